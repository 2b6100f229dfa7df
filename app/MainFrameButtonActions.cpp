// The commands that open a button's action and sound editors: Button Actions
// (32944) for the one selected button, the button's sound (513), Edit
// Button Actions/Sounds... (767) for the selected button or the button
// whose states are being edited, and the Movie Overview's button entries
// (753). Each finds the one selected button first; a second selected
// button stops the command with a message. The Movie Overview's component
// entries (823) edit the component's change script, one undo step as the
// properties panel's row makes it.
#include "app/MainFrame.h"

#include "actions/dialogs/ButtonActionsDlg.h"
#include "actions/dialogs/ButtonEventsDlg.h"
#include "app/AllObjectsDlg.h"
#include "app/MovieItems.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ProcessWatcher.h"
#include "components/dialogs/ComponentRowCommands.h"
#include "components/dialogs/ContentEditors.h"
#include "media/dialogs/ButtonSoundDlgs.h"
#include "model/KeyFrame.h"
#include "model/MovieHolder.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"

#include <set>
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace {

constexpr UINT kButtonActions = 32944, kButtonSound = 513, kEditButtonEvents = 767, kOverviewButtonEvents = 753,
               kOverviewComponentScript = 823;
constexpr UINT kOneButtonForActions = 2078, kOneButtonForSounds = 2082;

// The first selected, editable button of the object goes into the slot (a
// selected group hands its members on as selected); FALSE at a second one.
BOOL TakeActionButton(ShapeByFrame* pShape, CShapeParent*& pSlot, BOOL bInSelection = FALSE)
{
    if (!pShape)
        return TRUE;
    const BOOL bSelected = bInSelection || pShape->IsSelectedAndEditable();
    if (pShape->IsButton()) {
        if (!bSelected)
            return TRUE;
        if (pSlot)
            return FALSE;
        pSlot = pShape->GetParentShape();
        return TRUE;
    }
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        if (!TakeActionButton(pShape->GetMember(i), pSlot, bSelected))
            return FALSE;
    return TRUE;
}

// Whether a selected, editable object that is not a button is there; with
// bLookIntoGroups a selected group counts by its members.
BOOL HasSelectedNonButton(ShapeByFrame* pShape, BOOL bLookIntoGroups, BOOL bInSelection = FALSE)
{
    if (!pShape)
        return FALSE;
    const BOOL bSelected = bInSelection || pShape->IsSelectedAndEditable();
    if (pShape->IsButton())
        return FALSE;
    if (bLookIntoGroups && pShape->GetMemberCount() > 0) {
        for (int i = 0; i < pShape->GetMemberCount(); ++i)
            if (HasSelectedNonButton(pShape->GetMember(i), TRUE, bSelected))
                return TRUE;
        return FALSE;
    }
    return bSelected;
}

// The button whose states are the timeline of the holder: the definition,
// in the movie or in the clips and buttons inside it, that holds it.
CShapeParent* FindStatesOwner(CZivMovie* pMovie, const CZivMovieHolder* pHolder, std::set<const CZivMovie*>& seen)
{
    if (!pMovie || !pHolder || !seen.insert(pMovie).second)
        return nullptr;
    for (int i = 0; i < pMovie->GetShapeParentCount(); ++i) {
        CShapeParent* pParent = pMovie->GetShapeParent(i);
        if (!pParent)
            continue;
        if (pParent->IsButton() && pParent->GetClipHolder() == pHolder)
            return pParent;
        if (CShapeParent* pFound = FindStatesOwner(pParent->GetClipMovie(), pHolder, seen))
            return pFound;
    }
    return nullptr;
}

} // namespace

CShapeParent* CMainFrame::FindSelectedButton(UINT nMessage, const char* pszMessage)
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (!pFrame || pFrame->GetShapeCount() == 0)
        return nullptr;
    m_pButtonMovie = nullptr;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        if (!TakeActionButton(pFrame->GetShape(i), m_pButtonMovie)) {
            AfxMessageBox(AfxLoadStringOr(nMessage, pszMessage), MB_OK);
            return nullptr;
        }
    }
    return m_pButtonMovie;
}

BOOL CMainFrame::OnlyButtonsSelected(BOOL bLookIntoGroups)
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    for (int i = 0; pFrame && i < pFrame->GetShapeCount(); ++i)
        if (HasSelectedNonButton(pFrame->GetShape(i), bLookIntoGroups))
            return FALSE;
    return TRUE;
}

void CMainFrame::MapButtonActionCommands()
{
    MapCommand(kButtonActions, [this] {
        if (m_bPlaying)
            return;
        CShapeParent* pButton = FindSelectedButton(kOneButtonForActions, "Actions can only be viewed or edited for "
                                                                         "a single button. Reduce the selections "
                                                                         "to one.");
        if (!pButton)
            return;
        CBtnActionsDlg dialog(pButton, this);
        dialog.DoModal();
        RefreshPropertiesPanel();
        RefreshMovieOverview(1);
        if (CZivDoc* pDoc = GetDocument())
            pDoc->SetModifiedFlag(TRUE);
    });
    MapUpdate(kButtonActions, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && m_bObjectsSelected && !IsEditingButtonMovie() && !m_bBonesMode &&
                       OnlyButtonsSelected(FALSE));
    });

    // The button's sound. Only OK hands the dialog's sound and loop count
    // to the button: Cancel leaves the button as it was.
    MapCommand(kButtonSound, [this] {
        if (m_bPlaying)
            return;
        CShapeParent* pButton = FindSelectedButton(kOneButtonForSounds, "Button sounds can only be viewed or edit "
                                                                        "for a single button. Reduce the "
                                                                        "selections to one.");
        if (!pButton)
            return;
        CBtnSoundDlg dialog(pButton->GetUpSound(), pButton->GetUpSoundLoop(), this);
        if (dialog.DoModal() == IDOK && dialog.m_bChanged) {
            pButton->SetUpSound(dialog.m_pSound);
            pButton->SetUpSoundLoop(dialog.m_nLoops);
            if (CZivDoc* pDoc = GetDocument())
                pDoc->SetModifiedFlag(TRUE);
        }
        RefreshPropertiesPanel();
        RefreshMovieOverview(1);
    });
    MapUpdate(kButtonSound, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(!m_bPlaying && m_bObjectsSelected && OnlyButtonsSelected(TRUE));
    });

    MapCommand(kEditButtonEvents, [this] {
        if (m_bPlaying)
            return;
        CZivDoc* pDoc = GetDocument();
        if (pDoc && pDoc->IsEditingButtonStates()) {
            // The button whose states are edited, from its Over or Down state.
            CShapeParent* pButton = m_pBonesShape ? m_pBonesShape->GetParentShape() : nullptr;
            if (!pButton || !pButton->IsButton()) {
                std::set<const CZivMovie*> seen;
                CZivMovieHolder* pMain = pDoc->GetMainMovieHolder();
                pButton = FindStatesOwner(pMain ? pMain->GetMovie() : nullptr, pDoc->GetCurrentMovieHolder(), seen);
            }
            if (pButton && (m_nButtonStateMode == 1 || m_nButtonStateMode == 2)) {
                const CZivApp* pApp = QxGetZivApp();
                QxEditorWatchFlag() = pApp ? !pApp->m_bEditorRunning : TRUE;
                CButtonEvents dialog(pButton);
                dialog.DoModal();
                QxEditorWatchFlag() = FALSE;
            }
        } else {
            CShapeParent* pButton = FindSelectedButton(kOneButtonForSounds, "Button sounds can only be viewed or "
                                                                            "edit for a single button. Reduce the "
                                                                            "selections to one.");
            if (!pButton)
                return;
            CButtonEvents dialog(pButton);
            dialog.DoModal();
        }
        RefreshPropertiesPanel();
        RefreshMovieOverview(1);
    });
    MapUpdate(kEditButtonEvents, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying); });

    MapCommand(kOverviewButtonEvents, [this] {
        auto* pOverview = dynamic_cast<CAllObjectsDlg*>(m_pAllObjectsDlg);
        if (m_bPlaying || !m_bAllObjectsDlgOpen || !pOverview || !pOverview->GetSafeHwnd())
            return;
        CTreeCtrlAllObjects& tree = pOverview->GetOverviewTree();
        const CMovieItem* pItem = tree.GetMovieItem(tree.GetSelectedItem());
        if (!pItem || !(pItem->IsButtonBlock() || pItem->IsButtonSoundBlock() || pItem->IsButtonActionBlock()))
            return;
        CShapeParent* pButton = pItem->GetDefinition();
        if (!pButton)
            return;
        const CZivApp* pApp = QxGetZivApp();
        QxEditorWatchFlag() = pApp ? !pApp->m_bEditorRunning : TRUE;
        CButtonEvents dialog(pButton);
        dialog.DoModal();
        QxEditorWatchFlag() = FALSE;
        if (dialog.m_bChanged)
            RefreshMovieOverview(1);
    });
    MapUpdate(kOverviewButtonEvents, [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bPlaying); });
    // The component of the overview's selected entry (or its script's block).
    MapCommand(kOverviewComponentScript, [this] {
        auto* pOverview = dynamic_cast<CAllObjectsDlg*>(m_pAllObjectsDlg);
        CZivDoc* pDoc = GetDocument();
        if (m_bPlaying || !pDoc || !m_bAllObjectsDlgOpen || !pOverview || !pOverview->GetSafeHwnd())
            return;
        CTreeCtrlAllObjects& tree = pOverview->GetOverviewTree();
        const CMovieItem* pItem = tree.GetMovieItem(tree.GetSelectedItem());
        if (!pItem || !(pItem->IsComponentBlock() || pItem->IsComponentActionBlock()))
            return;
        CShapeParent* pComponent = pItem->GetDefinition();
        if (!pComponent)
            return;
        // The overview is rebuilt after a change: its entry is not read again.
        QxEditContentAsUndoStep(pDoc->GetKeyFrame(m_nCurrentKeyFrame), {pComponent}, "On change",
                                [this, pComponent] { QxEditComponentScript(*this, pComponent); });
    });
}
