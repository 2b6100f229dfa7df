// Objects > Hide Objects (Ctrl+H) hides the definitions of the selected
// objects in the whole movie and, chosen again as Show Objects, shows every
// definition; Objects > Invert Selection (Ctrl+I) selects what was not
// selected and unselects what was. Neither keeps an undo step: hiding is a
// view of the movie, and the selection lives outside the edit history.
#include "app/MainFrame.h"

#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/Menu.h"
#include "platform/StringTable.h"
#include "tools/GlobalSelect.h"

namespace {

constexpr UINT kHideObjects = 32902, kInvertSelection = 32903;
constexpr UINT kShowObjectsText = 2268;   // "Show Objects\tCtrl+H"
constexpr UINT kHideObjectsText = 2269;   // "Hide Objects\tCtrl+H"

} // namespace

void CMainFrame::MapHideCommands()
{
    MapCommand(kHideObjects, [this] { OnHideObjects(); });
    MapUpdate(kHideObjects, [this](CCmdUI* pCmdUI) {
        // While objects are hidden the command stays available to show them.
        pCmdUI->Enable(!m_bPlaying && (m_bObjectsSelected || m_bHideObjects) && !IsEditingButtonMovie() &&
                       !m_bBonesMode);
    });
    MapCommand(kInvertSelection, [this] { OnInvertSelection(); });
    MapUpdate(kInvertSelection, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && m_bObjectsSelected && !IsEditingButtonMovie() && !m_bBonesMode);
    });
}

void CMainFrame::OnHideObjects()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    if (!pDoc)
        return;
    UINT nText = 0;
    if (!m_bHideObjects) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
        if (!pFrame || pFrame->GetShapeCount() == 0)
            return;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i)
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                pShape->ResetParentFlagAndDeselect();
        m_bHideObjects = 1;
        nText = kShowObjectsText;
    } else {
        for (int i = 0; i < pDoc->GetShapeParentCount(); ++i)
            if (CShapeParent* pParent = pDoc->GetShapeParent(i))
                pParent->m_bVisible = 1;
        m_bHideObjects = 0;
        nText = kHideObjectsText;
    }
    if (CMenu* pMenu = GetMenu()) {
        pMenu->ModifyMenu(kHideObjects, MF_BYCOMMAND | MF_STRING, kHideObjects, AfxLoadStringOr(nText, ""));
        DrawMenuBar();
    }
    UpdateSelectionState();
    InvalidateView(TRUE);
    RefreshPropertiesPanel();
    RefreshObjectList(1);
    RefreshMovieOverview(1);
}

void CMainFrame::OnInvertSelection()
{
    if (m_bPlaying)
        return;
    m_bObjectsSelected = 0;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (!pFrame || pFrame->GetShapeCount() == 0)
        return;
    // Hidden, locked and masking objects keep their state.
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (!pShape || !pShape->IsEditable())
            continue;
        if (pShape->IsSelected()) {
            pShape->Deselect();
        } else {
            CGlobalSelectShape(this, pShape).Execute();
            m_bObjectsSelected = 1;
        }
    }
    InvalidateView(TRUE);
    RefreshListSelections(1);
    RefreshOverviewSelection();
}
