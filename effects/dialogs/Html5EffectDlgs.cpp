#include "effects/dialogs/Html5EffectDlgs.h"

#include "actions/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/CheckedListBox.h"
#include "common/Globals.h"
#include "common/ContextHelpDlg.h"
#include "effects/ParameterRows.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "effects/described/CodeTemplates.h"
#include "model/ShapeParent.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/StringTable.h"
#include "platform/SystemPath.h"
#include "platform/WaitCursor.h"

#include <tuple>

namespace {

constexpr UINT IDS_COULD_NOT_CREATE = 2007;

// Fills the catalogue with one entry a description of the folder.
template <class Kind>
void LoadDescriptions(CObArray& catalogue, const CString& folder)
{
    for (int i = catalogue.GetSize() - 1; i >= 0; --i)
        delete catalogue.GetAt(i);
    catalogue.RemoveAll();
    for (const QxDescribedTemplate& t : QxListDescribedTemplates(folder)) {
        auto* pEntry = new Kind(t.title);
        pEntry->SetId(t.id);
        catalogue.Add(pEntry);
    }
}

} // namespace

CMotionScriptsHtml5::CMotionScriptsHtml5(CShapeParent* pTarget, CMainFrame* pMainFrame, CZivDoc* pDoc,
                                         CZivApp* pApp, CWnd* pParent)
    : CParameterRowsDlg(IDD, pParent), m_pTarget(pTarget), m_pMainFrame(pMainFrame), m_pDoc(pDoc),
      m_pApp(pApp ? pApp : QxGetZivApp())
{
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), IDC_HIDDEN, IDC_EXAMPLES, IDC_HELP,
                     IDC_REPLAY, IDC_PREVIEW_ALL})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_X);
    SetControlInfo(IDC_LIST, ANCHOR_SIZE_Y);
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);

    AddCommandEntry(LBN_SELCHANGE, IDC_LIST, IDC_LIST, [this](UINT) { OnSelectEffect(); });
    MapParameterListCommands(m_Params, IDC_PARAMETERS);
    for (UINT nID : {kNumberRow, kTextRow, kTrueRow, kFalseRow, kChoiceRow, kIntegerRow})
        MapCommand(nID, [this] { OnParameterChanged(); });
    MapCommand(kBuildPreview, &CMotionScriptsHtml5::OnPreview);
    MapCommand(IDC_REPLAY, [this] { m_Browser.Refresh(); });
    MapCommand(IDC_EXAMPLES, &CMotionScriptsHtml5::OnExamples);
    MapCommand(IDC_HELP, &CMotionScriptsHtml5::OnHelp);
    MapCommand(IDC_HIDDEN, [this] { m_Params.EndEditing(); });
}

CMotionScriptsHtml5::~CMotionScriptsHtml5()
{
    ClearCatalogue();
    m_Browser.DestroyWindow();
}

void CMotionScriptsHtml5::BuildControls()
{
    SetTemplate("Html5 Motion Script Effects", 420, 240, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 366, 2, 21, 8, BS_DEFPUSHBUTTON);
    if (pHidden)
        pHidden->ShowWindow(SW_HIDE);
    AddButton("OK", IDOK, 366, 18, 50, 14);
    AddButton("Cancel", IDCANCEL, 366, 35, 50, 14);
    AddButton("Examples...", IDC_EXAMPLES, 366, 52, 50, 14);
    AddButton("help", IDC_HELP, 400, 1, 16, 14);
    PlaceControl(IDC_LIST, 4, 4, 116, 230, [this](const CRect& rc) {
        m_pList = std::make_unique<CCheckedListBox>();
        return m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY |
                                   LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                               rc, this, IDC_LIST);
    });
    PlaceParameterList(m_Params, IDC_PARAMETERS, 124, 4, 238, 230);
    // The preview, Replay and "Preview all" are there but never shown: the
    // movie of these levels plays in a web browser only.
    PlaceControl(IDC_BROWSER, 366, 120, 50, 40, [this](const CRect& rc) {
        return m_Browser.Create(WS_CHILD | WS_DISABLED, rc, this, IDC_BROWSER);
    });
    for (auto [nID, text, y, style] : {std::tuple{IDC_REPLAY, "Replay", 85, static_cast<DWORD>(BS_PUSHBUTTON)},
                                       {IDC_PREVIEW_ALL, "Preview all", 72, static_cast<DWORD>(BS_AUTOCHECKBOX)}}) {
        if (CButton* pButton = AddButton(text, nID, 366, y, 50, 12, style | WS_DISABLED))
            pButton->ShowWindow(SW_HIDE);
    }
}

CListBox* CMotionScriptsHtml5::List() const
{
    return m_pList.get();
}

void CMotionScriptsHtml5::LoadCatalogue()
{
    CMotionScriptHtml5Parameters probe;
    LoadDescriptions<CMotionScriptHtml5Parameters>(Catalogue(), probe.GetFolder());
}

CObArray& CMotionScriptsHtml5::Catalogue() const
{
    return m_pDoc->m_Html5MotionScripts;
}

CString CMotionScriptsHtml5::ExamplesPage() const
{
    return CMotionScriptParameters::ProgramFolder() + "/Motion Scripts Html5 Examples/Rotated Blocks.html";
}

void CMotionScriptsHtml5Text::LoadCatalogue()
{
    CMotionScriptHtml5TextParameters probe;
    LoadDescriptions<CMotionScriptHtml5TextParameters>(Catalogue(), probe.GetFolder());
}

CObArray& CMotionScriptsHtml5Text::Catalogue() const
{
    return m_pDoc->m_Html5TextMotionScripts;
}

CString CMotionScriptsHtml5Text::ExamplesPage() const
{
    return CMotionScriptParameters::ProgramFolder() + "/Motion Scripts Html5 Text Examples/attract.html";
}

void CMotionScriptsHtml5::ClearCatalogue()
{
    if (!m_pCatalogue)
        return;
    for (int i = m_pCatalogue->GetSize() - 1; i >= 0; --i)
        delete m_pCatalogue->GetAt(i);
    m_pCatalogue->RemoveAll();
    m_pCatalogue = nullptr;
}

BOOL CMotionScriptsHtml5::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    m_Params.Attach(this);
    if (auto* pHelp = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP))) {
        if (m_pMainFrame)
            pHelp->SetImage(&m_pMainFrame->m_bmpShared3, QxListButtonCells::kHelp, QxListButtonCells::kWidth);
        pHelp->SetTip(AfxLoadStringOr(IDS_HELP_TIP, "Help"));
    }
    if (auto* pAll = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW_ALL)))
        pAll->SetTip(AfxLoadStringOr(IDS_PREVIEW_ENTIRE_MOVIE, "Preview Entire Movie"));

    // The object's current script: its first motion script, when it is one
    // of the HTML5 scripts.
    const CMotionScriptHtml5Parameters* pCurrent = nullptr;
    if (m_pTarget && m_pTarget->GetMotionScriptCount() > 0)
        pCurrent = dynamic_cast<const CMotionScriptHtml5Parameters*>(m_pTarget->GetMotionScript(0));
    if (pCurrent && !pCurrent->IsHtml5Effect())
        pCurrent = nullptr;

    CListBox* pList = List();
    const int nNone = pList->AddString(AfxLoadStringOr(kNoEffect, "No effect"));
    pList->SetItemData(nNone, 0);
    if (!pCurrent)
        m_nSelected = nNone;
    if (m_pDoc) {
        LoadCatalogue();
        m_pCatalogue = &Catalogue();
        CObArray& catalogue = *m_pCatalogue;
        for (int i = 0; i < catalogue.GetSize(); ++i) {
            auto* pEntry = dynamic_cast<CMotionScriptHtml5Parameters*>(catalogue.GetAt(i));
            if (!pEntry)
                continue;
            const int n = pList->AddString(pEntry->GetName());
            pList->SetItemDataPtr(n, pEntry);
            // The last entry of the current script's id shows its values.
            if (pCurrent && pEntry->GetId() == pCurrent->GetId()) {
                m_nSelected = n;
                pEntry->LoadParameterDescription(pCurrent);
                m_pSelected = pEntry;
            }
        }
    }
    pList->SetCurSel(m_nSelected);
    m_nPrevSelected = m_nSelected;
    pList->Invalidate();
    FillParameterList();
    WritePlaceholder();
    PostMessage(WM_COMMAND, kBuildPreview);
    return TRUE;
}

void CMotionScriptsHtml5::FillParameterList()
{
    m_Params.EndEditing();
    m_Params.DeleteAllRows();
    if (m_pSelected) {
        m_pSelected->LoadParameterDescription(nullptr);
        for (int i = 0; i < m_pSelected->GetParameterCount(); ++i)
            m_Params.AddRow(QxCreateParameterRow(m_pSelected->GetParameter(i), this));
    }
    m_Params.Invalidate();
}

void CMotionScriptsHtml5::OnSelectEffect()
{
    StopPreviewTimer();
    CListBox* pList = List();
    const int n = pList->GetCurSel();
    if (n < 0 || n >= pList->GetCount())
        return;
    m_nPrevSelected = m_nSelected;
    m_nSelected = n;
    m_pSelected = static_cast<CMotionScriptHtml5Parameters*>(pList->GetItemDataPtr(n));
    // A motion script does not go with fade, size, spin or rotate effects.
    if (m_pSelected && m_pTarget &&
        (m_pTarget->GetTransitionCount() > 0 || m_pTarget->GetSpinRotateCount() > 0)) {
        AfxMessageBox(AfxLoadStringOr(IDS_NOT_WITH_TRANSITIONS,
                                      "Motion scripts cannot be used with regular fade, size, rotate, or spin "
                                      "effects."));
        m_nSelected = m_nPrevSelected;
        pList->SetCurSel(m_nSelected);
        m_pSelected = m_nSelected >= 0 ? static_cast<CMotionScriptHtml5Parameters*>(pList->GetItemDataPtr(m_nSelected))
                                       : nullptr;
        return;
    }
    FillParameterList();
    StartPreviewTimer(1000);
}

void CMotionScriptsHtml5::OnParameterChanged()
{
    if (m_Params.GetCurRow() < 0 && !m_Params.GetLastRow())
        return;
    if (!m_pSelected)
        return;
    m_pSelected->FillPropertyList(&m_Params);
    m_Params.Invalidate();
    StartPreviewTimer(1000);
}

void CMotionScriptsHtml5::WritePlaceholder()
{
    StopPreviewTimer();
    const CString page = QxPreviewPagePath();
    if (QxWriteBlankPage(page, m_pApp ? m_pApp->bMarkOfWeb : TRUE))
        m_Browser.Navigate(page);
}

void CMotionScriptsHtml5::OnPreview()
{
    StopPreviewTimer();
    if (m_bBusy)
        return;
    m_bBusy = TRUE;
    CWaitCursor wait;
    m_Params.EndEditing();
    if (m_pDoc && !m_pDoc->m_strPreviewPage.IsEmpty())
        m_Browser.Navigate(m_pDoc->m_strPreviewPage);
    if (m_pDoc)
        m_pDoc->PumpMessages(TRUE);
    m_bBusy = FALSE;
}

void CMotionScriptsHtml5::OnExamples()
{
    m_Params.EndEditing();
    const CString page = ExamplesPage();
    if (!SystemPath::Exists(page)) {
        AfxMessageBox(AfxLoadStringOr(IDS_COULD_NOT_CREATE, "Could not create the file") + CString("\n") + page);
        return;
    }
    QxShellOpenFile(page);
}

void CMotionScriptsHtml5::OnHelp()
{
    m_Params.EndEditing();
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, nullptr);
    help.DoModal();
}

void CMotionScriptsHtml5::StartPreviewTimer(UINT nPeriod)
{
    StopPreviewTimer();
    m_nPreviewTimer = SetTimer(kPreviewTimer, nPeriod, nullptr);
    if (!m_nPreviewTimer)
        AfxMessageBox("Unable to obtain timer", MB_OK | MB_SYSTEMMODAL);
}

void CMotionScriptsHtml5::StopPreviewTimer()
{
    if (m_nPreviewTimer) {
        KillTimer(m_nPreviewTimer);
        m_nPreviewTimer = 0;
    }
}

void CMotionScriptsHtml5::OnTimer(UINT_PTR nIDEvent)
{
    if (m_nPreviewTimer && nIDEvent == m_nPreviewTimer) {
        StopPreviewTimer();
        PostMessage(WM_COMMAND, kBuildPreview);
        return;
    }
    CResizingDialog::OnTimer(nIDEvent);
}

void CMotionScriptsHtml5::OnOK()
{
    StopPreviewTimer();
    m_Params.EndEditing();
    if (m_pTarget) {
        m_pTarget->DeleteMotionScripts();
        if (m_pSelected) {
            m_pSelected->FillPropertyList(&m_Params);
            if (auto* pClone = dynamic_cast<CMotionScriptEffect*>(m_pSelected->Clone()))
                m_pTarget->AddMotionScript(pClone);
            if (m_pDoc)
                m_pDoc->SetModifiedFlag(TRUE);
        }
    }
    EndDialog(IDOK);
}

void CMotionScriptsHtml5::OnCancel()
{
    StopPreviewTimer();
    EndDialog(IDCANCEL);
}
