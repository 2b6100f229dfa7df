// The properties panel's dialog rows for morphing and motion: the morph
// hint of the selected objects (Morphing Hints) and the motion path of the
// selected object (Motion Path). Both act on the current key frame's
// topmost selected object and do nothing while the movie plays.
#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/MessageBox.h"
#include "tools/MorphingHints.h"
#include "tools/MotionPathDlg.h"

namespace {

constexpr UINT kMorphingHints = 931, kMotionPath = 6138;
constexpr UINT kSingleFrameMessage = 3848;   // "The object must occupy more than a single frame."

} // namespace

void CMainFrame::MapMotionPathCommands()
{
    MapCommand(kMorphingHints, &CMainFrame::OnMorphingHints);
    MapCommand(kMotionPath, &CMainFrame::OnMotionPath);
}

void CMainFrame::OnMorphingHints()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetCurrentKeyFrameItem() : nullptr;
    ShapeByFrame* pTarget = pKeyFrame ? pKeyFrame->GetTopSelectedShape() : nullptr;
    if (!pTarget || !pTarget->GetParentShape())
        return;
    CMorphingHints dlg(pTarget->GetParentShape()->GetMorphHintNu() ? 1 : 0);
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->SetModifiedFlag(TRUE);
    // Definitions that hold no hint ignore it.
    for (int i = 0; i < pKeyFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pKeyFrame->GetShape(i);
        if (pShape && pShape->m_nValid == 1 && pShape->IsSelected() && pShape->GetParentShape())
            pShape->GetParentShape()->SetMorphHintNu(dlg.m_nNotRotation);
    }
    if (pKeyFrame->GetShapeCount() > 0)
        InvalidateView(TRUE);
    RefreshPropertiesPanel();
}

void CMainFrame::OnMotionPath()
{
    if (m_bPlaying)
        return;
    EndCurrentMode(1, 1);
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetCurrentKeyFrameItem() : nullptr;
    ShapeByFrame* pTarget = pKeyFrame ? pKeyFrame->GetTopSelectedShape() : nullptr;
    CShapeParent* pParent = pTarget ? pTarget->GetParentShape() : nullptr;
    if (!pParent || pParent->IsSlideShowDefinition() || pParent->IsMediaPlayerDefinition())
        return;
    CZivMovie* pMovie = pDoc->GetCurrentMovie();
    if (!pMovie)
        return;
    int first = -1, last = -1;
    for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
        if (pFrame && pFrame->FindShapeByParent(pParent)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first == last) {
        AfxMessageBox(kSingleFrameMessage);
        return;
    }
    CMotionPathDlg dlg(pParent, this, pDoc, QxGetZivApp());
    if (dlg.DoModal() != IDOK)
        return;
    pDoc->SetModifiedFlag(TRUE);
    InvalidateView(TRUE);
    RefreshPropertiesPanel();
}
