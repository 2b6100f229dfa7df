// The action dialogs the main window opens: the frame events dialog of the
// current key frame (752, Frames > Edit Actions/Sounds..., F8), the Actions
// and Sounds Overview (32907, Views > Actions and Sounds Overview...,
// Ctrl+E), the actions of the one selected movie clip (1498) and its
// parameters (755), both from rows of the properties panel; the script
// editor bound to the key frames (33243, Frames > Edit Action Script...);
// the events of a jQuery Mobile widget button (6221, from its row of the
// properties panel).
#include "actions/dialogs/ActionsOverviewDlg.h"
#include "actions/dialogs/ButtonEventsDlg.h"
#include "actions/dialogs/FrameActionsDlg.h"
#include "actions/dialogs/SpriteActionsDlg.h"
#include "app/MainFrame.h"
#include "app/ScriptEditorDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/ProcessWatcher.h"
#include "effects/Parameter.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <memory>
#include <vector>

namespace {

constexpr UINT kCmdFrameEvents = 752, kCmdClipParameters = 755, kCmdClipActions = 1498, kCmdOverview = 32907,
               kCmdEditScript = 33243, kCmdJQueryButtonEvents = 6221;
constexpr UINT kOneClipOnly = 2078;

// The first selected, editable clip of the object (a group asks its
// members) goes into the slot; FALSE at a second one.
BOOL TakeSelectedActionClip(ShapeByFrame* pShape, CShapeParent*& pSlot)
{
    if (!pShape)
        return TRUE;
    CShapeParent* pParent = pShape->GetParentShape();
    if (pParent && pParent->IsClipLikeDefinition() && pShape->IsSelectedAndEditable()) {
        if (pSlot)
            return FALSE;
        pSlot = pParent;
        return TRUE;
    }
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        if (!TakeSelectedActionClip(pShape->GetMember(i), pSlot))
            return FALSE;
    return TRUE;
}

// The one selected clip of the current key frame, or null (with the message
// when a second one is selected).
CShapeParent* FindSelectedActionClip(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(frame.m_nCurrentKeyFrame) : nullptr;
    frame.m_pButtonMovie = nullptr;
    CShapeParent* pClip = nullptr;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        if (!TakeSelectedActionClip(pFrame->GetShape(i), pClip)) {
            frame.m_pButtonMovie = pClip;
            AfxMessageBox(AfxLoadStringOr(kOneClipOnly, "Actions can only be viewed or edited for a single "
                                                          "button. Reduce the selections to one."),
                          MB_OK);
            return nullptr;
        }
    }
    frame.m_pButtonMovie = pClip;
    return pClip;
}

// Whether a selected object of the current key frame is not clip-like.
BOOL HasSelectedNonClip(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(frame.m_nCurrentKeyFrame) : nullptr;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        CShapeParent* pParent = pShape ? pShape->GetParentShape() : nullptr;
        if (pShape && pShape->IsSelectedAndEditable() && !(pParent && pParent->IsClipLikeDefinition()))
            return TRUE;
    }
    return FALSE;
}

} // namespace

void CMainFrame::MapFrameActionCommands()
{
    auto editingAllowed = [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode);
    };
    MapCommand(kCmdFrameEvents, [this] {
        if (m_bPlaying || !GetDocument())
            return;
        // The end of an outside audio edit started from the Sound page
        // reaches it while the dialog is open.
        const CZivApp* pApp = QxGetZivApp();
        QxEditorWatchFlag() = pApp ? !pApp->m_bEditorRunning : TRUE;
        CFrameEvents dialog;
        dialog.DoModal();
        QxEditorWatchFlag() = FALSE;
        if (dialog.m_bChanged)
            RefreshMovieOverview(1);
    });
    MapUpdate(kCmdFrameEvents, editingAllowed);

    MapCommand(kCmdOverview, [this] {
        if (m_bPlaying || !GetDocument())
            return;
        CFrameSound dialog(this);
        dialog.DoModal();
    });
    MapUpdate(kCmdOverview, editingAllowed);
    MapCommand(kCmdEditScript, [this] {
        CZivDoc* pDoc = GetDocument();
        if (m_bPlaying || !pDoc)
            return;
        CString script;
        CScriptEditorWithNavigationDlg editor(script, pDoc->IsAS3(), pDoc->GetSwfVersion() >= 10, QxGetZivApp());
        // The end of an outside editor may reach the windows while this one is open.
        const CZivApp* pApp = QxGetZivApp();
        QxEditorWatchFlag() = pApp ? !pApp->m_bEditorRunning : TRUE;
        editor.DoModal();
        QxEditorWatchFlag() = FALSE;
    });
    // Only at the jQuery Mobile level, for the topmost selected object.
    MapCommand(kCmdJQueryButtonEvents, [this] {
        CZivDoc* pDoc = GetDocument();
        if (m_bPlaying || !pDoc || QxApp().nSkillLevel != QX_SKILL_JQUERY_MOBILE)
            return;
        CKeyFrame* pFrame = pDoc->GetKeyFrame(m_nCurrentKeyFrame);
        ShapeByFrame* pShape = pFrame ? pFrame->GetTopSelectedShape() : nullptr;
        CShapeParent* pButton = pShape ? pShape->GetParentShape() : nullptr;
        if (!pShape || !pShape->IsJQueryButton() || !pButton) {
            AfxMessageBox("Selected object is not a JQuery widget button", MB_OK);
            return;
        }
        CJQueryButtonEvents dialog(pButton);
        dialog.DoModal();
        RefreshPropertiesPanel();
        RefreshMovieOverview(1);
    });
    MapUpdate(kCmdEditScript, [this](CCmdUI* pCmdUI) {
        const int nLevel = QxApp().nSkillLevel;
        pCmdUI->Enable(!m_bPlaying && !IsEditingButtonMovie() && !m_bBonesMode &&
                       (nLevel == QX_SKILL_ADVANCED || nLevel == QX_SKILL_BONES));
    });

    MapCommand(kCmdClipActions, [this] {
        if (m_bPlaying)
            return;
        CShapeParent* pClip = FindSelectedActionClip(*this);
        if (!pClip)
            return;
        CSpriteActionsDlg dialog(pClip, this, nullptr);
        dialog.DoModal();
        RefreshPropertiesPanel();
        if (CZivDoc* pDoc = GetDocument())
            pDoc->SetModifiedFlag(TRUE);
    });
    MapUpdate(kCmdClipActions, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && m_bObjectsSelected && !IsEditingButtonMovie() && !m_bBonesMode &&
                       !HasSelectedNonClip(*this));
    });

    MapCommand(kCmdClipParameters, [this] {
        if (m_bPlaying)
            return;
        CShapeParent* pClip = FindSelectedActionClip(*this);
        if (!pClip)
            return;
        // Copies of the parameters as they are, put back after Cancel.
        std::vector<std::unique_ptr<CParameter>> kept;
        for (int i = 0; i < pClip->GetParameterCount(); ++i)
            if (CParameter* pParameter = pClip->GetParameter(i))
                kept.emplace_back(pParameter->Clone());
        CSpriteParameters dialog(pClip, this);
        if (dialog.DoModal() == IDOK) {
            // A lock set or lifted is part of the project.
            if ((pClip->GetKpFlag() ? 1 : 0) != (dialog.m_Locked ? 1 : 0))
                if (CZivDoc* pDoc = GetDocument())
                    pDoc->SetModifiedFlag(TRUE);
            pClip->SetKpFlag(dialog.m_Locked);
        } else {
            pClip->DeleteParameters();
            for (auto& pCopy : kept)
                if (pCopy)
                    pClip->AddParameter(pCopy.release());
        }
        RefreshPropertiesPanel();
    });
    MapUpdate(kCmdClipParameters, editingAllowed);
}
