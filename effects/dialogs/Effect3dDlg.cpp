/*
 * Lets the author try 3D effects on one object and see each choice in an embedded browser page. A
 * click in the list makes OnSelect send the row's item data as a command, and the constructor's
 * map leads it to ApplyKind or ApplyNoEffect, which change the object itself. The parameter rows
 * are a view of the object's first 3D effect: GetCurrentEffect copies them back into it, so it has
 * to run after an edit and before the effect is exported or kept. The copies taken in OnInitDialog
 * are what RestoreOpening hands back on Cancel.
 */
#include "effects/dialogs/Effect3dDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "effects/3d/Builtin3dEffect.h"
#include "effects/MotionScriptEffect.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"
#include "effects/text/ByCharEffect.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "panels/FillDlg.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"

#include <cstdlib>

namespace {

constexpr UINT IDS_FIRST_3D_SLOT_FOLDER = 3599;
constexpr UINT kFirst3dSlot = 6014;

// The ready-made kinds in the list's order (by name).
constexpr UINT kListOrder[] = {6066, 6052, 6020, 6021, 6067, 6022, 6068, 6053, 6025, 6054, 6055,
                               6069, 6070, 6056, 6028, 6029, 6057, 6058, 6071, 6034, 6035, 6072,
                               6073, 6074, 6075, 6076, 6042, 6059, 6044, 6077, 6038, 6039, 6078,
                               6079, 6040, 3577, 6060, 3579, 3581, 6061, 6041, 6062, 6080};

} // namespace

BOOL CEffect3dDlg::UserSlotExists(int n)
{
    // Slot n reads string 3599 + n - 1, so slot 3 reads 3601. A slot without a folder name counts
    // as absent.
    const CString folder = AfxLoadStringOr(IDS_FIRST_3D_SLOT_FOLDER + static_cast<UINT>(n - 1), "");
    if (folder.IsEmpty())
        return FALSE;
    CString relative = folder;
    relative.Replace('\\', '/');
    for (const CString& location : QxUserScriptLocations())
        if (SystemPath::Exists(location + "/" + relative + "/effect.txt"))
            return TRUE;
    return FALSE;
}

std::vector<UINT> CEffect3dDlg::ListedKinds()
{
    std::vector<UINT> kinds(std::begin(kListOrder), std::end(kListOrder));
    // A missing slot does not shift the ids of the later ones: with scripts in slots 1 and 4 only,
    // the list gains 6014 and 6017.
    for (int n = 1; n <= 5; ++n)
        if (UserSlotExists(n))
            kinds.push_back(kFirst3dSlot + static_cast<UINT>(n - 1));
    return kinds;
}

CEffect3dDlg::CEffect3dDlg(CShapeParent* pObject, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                           BOOL bMovieIsAS3, CWnd* pParent)
    : CObjectEffectDlg(IDD, kHelpTopic, pObject, pMainFrame, pDoc, pApp, bMovieIsAS3, pParent)
{
    MapCommand(kNoEffect, [this] { ApplyNoEffect(); });
    // The commands come from the cards and not from ListedKinds, so a kind without a row can still
    // be applied by its command. The id is captured by value because the loop variable is gone
    // when the command arrives.
    for (const Qx3dEffectCard& card : Qx3dEffectCards()) {
        const UINT nID = card.nameId;
        MapCommand(nID, [this, nID] { ApplyKind(nID); });
    }
    for (UINT nID : kPlainValueRows)
        MapCommand(nID, [this] { OnParameterChanged(); });
    // The handler does not read the rows itself; OnPreview does so through GetCurrentEffect when
    // the delay is over.
    MapCommand(kFontRow, [this] {
        m_Params.Invalidate();
        SchedulePreview(1000);
    });
    MapCommand(kColourRow, [this] { OnEditColorParameter(); });
}

void CEffect3dDlg::BuildControls()
{
    SetTemplate("3D Effects", 376, 283, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    AddListBox(IDC_LIST, 4, 4, 96, 258, LBS_NOTIFY | WS_BORDER | WS_VSCROLL);
    PlaceParameterList(m_Params, IDC_PARAMETERS, 104, 4, 130, 258);
    PlaceControl(IDC_BROWSER, 238, 4, 80, 258,
                 [this](const CRect& rc) { return m_Browser.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_BROWSER); });
    AddButton("OK", IDOK, 322, 18, 50, 14);
    AddButton("Cancel", IDCANCEL, 322, 35, 50, 14);
    AddButton("Preview all", IDC_PREVIEW_ALL, 322, 55, 50, 10, BS_AUTOCHECKBOX);
    AddButton("Replay", IDC_REPLAY, 322, 68, 50, 14);
    AddButton("help", IDC_HELP, 356, 1, 16, 14);
    CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 322, 2, 21, 8, BS_DEFPUSHBUTTON);
    if (pHidden)
        pHidden->ShowWindow(SW_HIDE);
    AddStatic("*  Reduce number of frames to increase speed or decrease swf file size", IDC_NOTE, 4, 268, 300, 8);
}

BOOL CEffect3dDlg::OnInitDialog()
{
    CObjectEffectDlg::OnInitDialog();
    // The copies have to be taken before RebuildParameterList below, which already deletes and
    // rebuilds the parameters of the object's own effect. Without an object both lists stay empty.
    m_Saved.clear();
    m_SavedScripts.clear();
    for (int i = 0; m_pObject && i < m_pObject->GetMotionScriptCount(); ++i)
        if (CEffect* pClone = m_pObject->GetMotionScript(i)->Clone())
            m_SavedScripts.emplace_back(pClone);
    for (int i = 0; m_pObject && i < m_pObject->Get3dEffectCount(); ++i)
        if (CEffect* pEffect = m_pObject->Get3dEffect(i))
            if (CEffect* pClone = pEffect->Clone())
                m_Saved.emplace_back(pClone);
    FillList();
    m_nPrevSel = m_nCurSel;
    RebuildParameterList();
    ShowBlankPage();
    // Posted and not sent, so that the command is handled only after this method has returned.
    PostMessage(WM_COMMAND, kBuildPreview);
    return TRUE;
}

void CEffect3dDlg::FillList()
{
    CListBox* pList = List();
    if (!pList)
        return;
    pList->ResetContent();
    UINT nCurrent = 0;
    if (m_pObject && m_pObject->Get3dEffectCount() > 0)
        if (auto* p = dynamic_cast<CBuiltIn3dEffect*>(m_pObject->Get3dEffect(0)))
            nCurrent = p->Card().nameId;
    // Stays -1 when the object has a 3D effect whose kind is not listed. Then no row is selected,
    // and GetCurrentEffect and OnPreview treat the dialog as having nothing to show.
    m_nCurSel = -1;
    const int nNone = pList->AddString(AfxLoadStringOr(kNoEffect, "No effect"));
    pList->SetItemData(nNone, kNoEffect);
    if (!m_pObject || m_pObject->Get3dEffectCount() == 0)
        m_nCurSel = nNone;
    // The list box has no sort style, so rows keep the order of insertion and a row number stored
    // in m_nCurSel is not shifted by later rows.
    for (UINT nID : ListedKinds()) {
        const int nRow = pList->AddString(QxLoadText(nID));
        pList->SetItemData(nRow, nID);
        if (nID == nCurrent)
            m_nCurSel = nRow;
    }
    pList->SetCurSel(m_nCurSel);
}

CEffect* CEffect3dDlg::GetCurrentEffect()
{
    CListBox* pList = List();
    if (!pList || m_nCurSel < 0 || m_nCurSel >= pList->GetCount() || !m_pObject || m_pObject->Get3dEffectCount() == 0)
        return nullptr;
    CEffect* pEffect = m_pObject->Get3dEffect(0);
    // Rows are read back only when their number matches the effect's parameters. While
    // RebuildParameterList has emptied the list for an effect with, say, 5 parameters, 0 differs
    // from 5 and the effect keeps its values.
    if (m_Params.GetSafeHwnd() && m_Params.GetRowCount() == pEffect->GetParameterCount())
        pEffect->FillPropertyList(&m_Params);
    return pEffect;
}

void CEffect3dDlg::RebuildParameterList()
{
    // The old rows must go before GetCurrentEffect is called, or rows of the previous kind could
    // be written into the new effect when both have the same number of parameters.
    m_Params.DeleteAllRows();
    CEffect* pEffect = GetCurrentEffect();
    if (pEffect) {
        // Row i is made from parameter i. OnEditColorParameter relies on this when it uses the row
        // number as the parameter index.
        pEffect->DeleteParameters();
        pEffect->BuildParameters();
        for (int i = 0; i < pEffect->GetParameterCount(); ++i)
            m_Params.AddRow(QxCreateParameterRow(pEffect->GetParameter(i), this));
    }
    m_Params.Invalidate();
}

void CEffect3dDlg::OnSelect()
{
    StopTimers();
    CListBox* pList = List();
    const int nRow = pList ? pList->GetCurSel() : -1;
    if (nRow < 0 || nRow >= pList->GetCount())
        return;
    // Kept so that ApplyKind can go back to this row if it refuses the new kind.
    m_nPrevSel = m_nCurSel;
    m_nCurSel = nRow;
    // SendMessage returns after the handler has run. m_nCurSel must be set by then, since
    // RebuildParameterList reaches the effect through GetCurrentEffect, which checks it.
    SendMessage(WM_COMMAND, static_cast<WPARAM>(pList->GetItemData(nRow)));
}

void CEffect3dDlg::ApplyKind(UINT nID)
{
    // Created before anything is deleted: an id that yields no effect leaves the object as it was.
    std::unique_ptr<CBuiltIn3dEffect> pEffect(CBuiltIn3dEffect::Create(nID));
    if (!pEffect || !m_pObject)
        return;
    // Transitions and spins do not go with a 3D effect; a motion script
    // only when it is the "No effect" one of a preview.
    const BOOL bOthers = m_pObject->GetTransitionCount() > 0 || m_pObject->GetSpinRotateCount() > 0 ||
                         m_pObject->GetMotionScriptCount() > 0;
    if (bOthers && !(m_pObject->GetMotionScriptCount() > 0 && QxIsNoEffectScript(m_pObject->GetMotionScript(0)))) {
        AfxMessageBox(AfxLoadStringOr(IDS_NOT_WITH_TRANSITIONS,
                                      "Motion scripts cannot be used with regular fade, size, rotate, or spin effects."),
                      MB_OK);
        // A refusal has changed neither the object nor the rows, so only the selection has to go
        // back.
        m_nCurSel = m_nPrevSel;
        if (CListBox* pList = List())
            pList->SetCurSel(m_nCurSel);
        return;
    }
    m_pObject->DeleteMotionScripts();
    m_pObject->Delete3dEffects();
    // The object owns the effect from here on. It must be in place before the rows are rebuilt,
    // because they are built from the object's first 3D effect.
    m_pObject->Add3dEffect(pEffect.release());
    RebuildParameterList();
    SchedulePreview(1000);
}

void CEffect3dDlg::ApplyNoEffect()
{
    if (!m_pObject)
        return;
    m_pObject->Delete3dEffects();
    m_Params.DeleteAllRows();
    m_Params.Invalidate();
    SchedulePreview(1000);
}

void CEffect3dDlg::OnParameterChanged()
{
    if (m_Params.GetCurRow() < 0 && !m_Params.GetLastRow())
        return;
    // The call is made for what it does as much as for its result: it writes the edited rows into
    // the effect.
    if (!GetCurrentEffect())
        return;
    m_Params.Invalidate();
    SchedulePreview(1000);
}

void CEffect3dDlg::OnEditColorParameter()
{
    const int nRow = m_Params.GetCurRow();
    CParameterRow* pRow = m_Params.GetRow(nRow);
    if (!pRow)
        return;
    CString chosen;
    if (!QxPickRowColour(pRow->m_Value, m_pMainFrame, chosen))
        return;
    // This writes all rows back, and the row still holds the old colour, so the chosen one must be
    // set in the parameter after the call.
    CEffect* pEffect = GetCurrentEffect();
    if (!pEffect)
        return;
    if (CParameter* pParameter = pEffect->GetParameter(nRow))
        pParameter->SetText(chosen);
    // The row needs the colour too, or the next read-back would return the parameter to the old
    // one.
    pRow->m_Value = chosen;
    m_Params.RefreshRow(pRow);
    SchedulePreview(1000);
}

void CEffect3dDlg::SchedulePreview(UINT nPeriod)
{
    if (m_bMovieIsAS3 && m_bPreviewAll)
        nPeriod = 1500;
    // Restarting a single timer folds a run of edits into one build: with 1000 ms, edits at 0, 400
    // and 900 ms lead to one preview at about 1900 ms.
    QxRestartTimer(*this, m_nPreviewTimer, kPreviewTimer, nPeriod);
    ShowBlankPage();
}

void CEffect3dDlg::OnPreview()
{
    StopTimers();
    if (m_bBusy || !m_pDoc || !m_pObject)
        return;
    // PumpMessages below can dispatch a click while the preview is being built. OnOK and OnCancel
    // test this flag, so the dialog does not end while the object's effects are detached.
    m_bBusy = TRUE;
    CWaitCursor wait;
    // Text still in the edit field has to reach its row before GetCurrentEffect reads the rows.
    CommitEdit();
    m_pDoc->PumpMessages(FALSE);
    CEffect* pCurrent = GetCurrentEffect();
    // With no effect and no selected row there is nothing to export. When "No effect" is selected
    // the build goes on with a null copy.
    if (!pCurrent && m_nCurSel < 0) {
        m_bBusy = FALSE;
        return;
    }
    int offX = 0, offY = 0;
    QxPreviewOffsets(*m_pDoc, m_Browser, offX, offY);

    // The export sees a copy of the effect on the object; the object's own
    // lists come back whole afterwards.
    std::vector<CEffect*> detached;
    for (int i = 0; i < m_pObject->Get3dEffectCount(); ++i)
        detached.push_back(m_pObject->Get3dEffect(i));
    m_pObject->Detach3dEffects();
    std::unique_ptr<CEffect> pCopy(pCurrent ? pCurrent->Clone() : nullptr);
    // The object borrows the copy; pCopy still owns it. It must therefore be detached, not
    // deleted, before pCopy is reset.
    if (pCopy)
        m_pObject->Add3dEffect(pCopy.get());
    const int nSavedVersion = m_pDoc->m_nSwfVersion;
    if (m_bPreviewAll)
        m_pDoc->PreviewShapeInBrowser(m_pObject, m_pDoc->GetSwfVersion(), 0, offX, offY);
    else {
        // The object alone, written as an ActionScript 1/2 movie.
        if (m_bMovieIsAS3)
            m_pDoc->m_nSwfVersion = 8;
        if (pCopy)
            m_pDoc->Preview3dEffectInBrowser(pCopy.get(), offX, offY);
        else
            m_pDoc->PreviewMotionScriptInBrowser(nullptr, offX, offY);
    }
    // Put back in both cases, so that the version set for the preview does not stay in the
    // document.
    m_pDoc->m_nSwfVersion = nSavedVersion;
    m_pObject->Detach3dEffects();
    for (CEffect* p : detached)
        m_pObject->Add3dEffect(p);
    pCopy.reset();
    ++m_nPreviewsBuilt;
    QxShowPreviewPage(*m_pDoc, m_Browser);
    m_bBusy = FALSE;
}

void CEffect3dDlg::OnPreviewAll()
{
    m_bPreviewAll = !m_bPreviewAll;
    if (m_pApp)
        m_pApp->bPreviewEntireMovie = m_bPreviewAll;
    SchedulePreview(1000);
}

void CEffect3dDlg::OnOK()
{
    StopTimers();
    if (m_bBusy)
        return;
    // Has to come before the rows are read back for the last time, or text still being typed would
    // be lost.
    CommitEdit();
    // A motion script the object kept (no 3D effect was chosen) stays; a
    // chosen 3D effect has already replaced it.
    if (CEffect* pCurrent = GetCurrentEffect())
        pCurrent->DeleteParameters();
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(TRUE);
    m_Saved.clear();
    m_SavedScripts.clear();
    UpdateData(TRUE);
    EndDialog(IDOK);
}

// Empties both lists of the object and refills them from the copies, motion scripts included. The
// copies are handed over, so a second call would leave the object without effects.
void CEffect3dDlg::RestoreOpening()
{
    if (!m_pObject)
        return;
    m_pObject->DeleteMotionScripts();
    m_pObject->Delete3dEffects();
    for (auto& pSaved : m_Saved)
        m_pObject->Add3dEffect(pSaved.release());
    for (auto& pSaved : m_SavedScripts)
        if (auto* pScript = dynamic_cast<CMotionScriptEffect*>(pSaved.get())) {
            // AddMotionScript takes over the pointer, so the unique_ptr lets go of it first;
            // otherwise the script would be deleted when the saved list is cleared.
            pSaved.release();
            m_pObject->AddMotionScript(pScript);
        }
    m_Saved.clear();
    m_SavedScripts.clear();
}

void CEffect3dDlg::OnCancel()
{
    StopTimers();
    // During a build the object carries the preview's copy, and restoring would delete it while
    // pCopy still owns it.
    if (m_bBusy)
        return;
    RestoreOpening();
    EndDialog(IDCANCEL);
}
