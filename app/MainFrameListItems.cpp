// The properties panel's Items row of a list component: the list-items
// editor on the definition of the topmost selected object.
#include "app/ListBoxItemsDlg.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"

namespace {

constexpr UINT kListItems = 822;

} // namespace

void CMainFrame::MapListItemsCommands()
{
    MapCommand(kListItems, &CMainFrame::OnListItems);
}

void CMainFrame::OnListItems()
{
    if (m_bPlaying)
        return;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetCurrentKeyFrameItem() : nullptr;
    ShapeByFrame* pTarget = pKeyFrame ? pKeyFrame->GetTopSelectedShape() : nullptr;
    CShapeParent* pParent = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pParent)
        return;
    // What the dialog changes it changes in the definition itself.
    CListBoxItems dlg(pParent, this, this);
    dlg.DoModal();
    RefreshPropertiesPanel();
    pDoc->SetModifiedFlag(TRUE);
}

void CMainFrame::RefreshTimeline()
{
    MarkTimelineRowsDirty();
    MarkTimelineFramesDirty();
}
