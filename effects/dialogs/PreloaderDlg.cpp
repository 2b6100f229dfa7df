#include "effects/dialogs/PreloaderDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/CheckedListBox.h"
#include "common/Globals.h"
#include "common/ContextHelpDlg.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "effects/Parameter.h"
#include "effects/ParameterRows.h"
#include "effects/Preloader.h"
#include "model/Gradient.h"
#include "model/Scene.h"
#include "panels/FillDlg.h"
#include "panels/GradientPage.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr UINT IDS_NOT_ZIV = 2024;

// The entry a class of the preloaders folder gets: the program's styles by
// their labels, any other class by its name.
struct ClassEntry
{
    const char* name;
    const char* label;
    UINT nID;
};
constexpr ClassEntry kClassEntries[] = {
    {"GlowBarPreloader", "Glow Bar", CPreloaderDlg::kGlowBar},
    {"GradientBarPreloader", "Gradient Bar", CPreloaderDlg::kGradientBar},
    {"MovingLinesPreloader", "Moving Lines", CPreloaderDlg::kMovingLines},
    {"TextMessagePreloader", "Text Message", CPreloaderDlg::kTextMessage},
};

// Whether the preloader is of the entry's style.
BOOL ShowsStyle(const CEffect* p, UINT nID, const CString& label)
{
    if (!p)
        return nID == CPreloaderDlg::kNoPreloader;
    switch (nID) {
    case CPreloaderDlg::kTextMessage: return p->IsTextPreloader();
    case CPreloaderDlg::kProjectFile: return p->IsZivFilePreloader();
    case CPreloaderDlg::kGradientBar: return p->IsCorvelPreloader();
    case CPreloaderDlg::kGlowBar: return p->IsGlowBarPreloader();
    case CPreloaderDlg::kMovingLines: return p->IsMovingLinesPreloader();
    case CPreloaderDlg::kUserDefined: {
        if (!p->IsUserDefinedPreloader())
            return FALSE;
        CString name;
        p->GetClassName(name);
        return name == label;
    }
    default: return FALSE;
    }
}

} // namespace

CPreloaderDlg::CPreloaderDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp, CWnd* pParent)
    : CParameterRowsDlg(IDD, pParent), m_pMainFrame(pMainFrame), m_pDoc(pDoc), m_pApp(pApp ? pApp : QxGetZivApp())
{
    for (UINT nID : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), IDC_HELP, IDC_HIDDEN, IDC_REPLAY,
                     IDC_CONNECTION})
        SetControlInfo(static_cast<WORD>(nID), ANCHOR_MOVE_X);
    SetControlInfo(IDC_BROWSER, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);

    AddCommandEntry(LBN_SELCHANGE, IDC_STYLES, IDC_STYLES, [this](UINT) { OnSelectStyle(); });
    AddCommandEntry(CBN_SELCHANGE, IDC_CONNECTION, IDC_CONNECTION,
                    [this](UINT) { PostMessage(WM_COMMAND, kBuildPreview); });
    MapParameterListCommands(m_Params, IDC_PARAMETERS);

    MapCommand(kNoPreloader, [this] {
        if (m_pDoc) {
            m_pDoc->SetPreloader(nullptr);
            m_pDoc->m_bHasPreloader = FALSE;
        }
        m_Params.EndEditing();
        m_Params.DeleteAllRows();
        m_Params.Invalidate();
        PostMessage(WM_COMMAND, kBuildPreview);
    });
    MapCommand(kTextMessage, [this] { Install(new CTextPreloader); });
    MapCommand(kProjectFile, [this] { Install(new CZivFilePreloader); });
    MapCommand(kGradientBar, [this] { Install(new CCorvelPreloader); });
    MapCommand(kGlowBar, [this] { Install(new CGlowBarPreloader); });
    MapCommand(kMovingLines, [this] { Install(new CMovingLinesPreloader); });
    MapCommand(kUserDefined, [this] {
        CListBox* pList = Styles();
        CString name;
        if (pList && m_nSelected >= 0 && m_nSelected < pList->GetCount())
            pList->GetText(m_nSelected, name);
        Install(new CUserDefinedPreloader(name));
    });
    for (UINT nID : kPlainValueRows)
        MapCommand(nID, [this] { OnRowChanged(); });
    MapCommand(kFontRow, [this] {
        m_Params.Invalidate();
        PostMessage(WM_COMMAND, kBuildPreview);
    });
    MapCommand(kColourRow, [this] { OnEditColor(); });
    MapCommand(kGradientRow, [this] { OnEditGradient(); });
    MapCommand(kPickFile, [this] { OnPickFile(); });
    MapCommand(kBuildPreview, &CPreloaderDlg::OnPreview);
    MapCommand(IDC_REPLAY, &CPreloaderDlg::OnReplay);
    MapCommand(IDC_HELP, &CPreloaderDlg::OnHelp);
    MapCommand(IDC_HIDDEN, [this] { CommitEdit(); });
    MapMessage(WM_SIZE, &CPreloaderDlg::OnSizeMessage);
}

CPreloaderDlg::~CPreloaderDlg()
{
    m_Browser.DestroyWindow();
}

void CPreloaderDlg::BuildControls()
{
    SetTemplate("Preloader", 376, 278, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
    CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 318, 2, 21, 8, BS_DEFPUSHBUTTON);
    if (pHidden)
        pHidden->ShowWindow(SW_HIDE);
    AddButton("OK", IDOK, 322, 16, 50, 14);
    AddButton("Cancel", IDCANCEL, 322, 33, 50, 14);
    AddButton("help", IDC_HELP, 356, 1, 16, 14);
    PlaceControl(IDC_STYLES, 3, 3, 91, 98, [this](const CRect& rc) {
        m_pStyles = std::make_unique<CCheckedListBox>();
        return m_pStyles->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY |
                                     LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                                 rc, this, IDC_STYLES);
    });
    PlaceParameterList(m_Params, IDC_PARAMETERS, 97, 3, 217, 98);
    PlaceControl(IDC_BROWSER, 3, 104, 369, 167,
                 [this](const CRect& rc) { return m_Browser.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_BROWSER); });
    AddButton("Replay", IDC_REPLAY, 322, 87, 50, 14);
    AddComboBox(IDC_CONNECTION, 322, 72, 50, 66);
}

void CPreloaderDlg::DoDataExchange(CDataExchange* pDX)
{
    CResizingDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_CONNECTION, m_nConnection);
}

CListBox* CPreloaderDlg::Styles() const
{
    return m_pStyles.get();
}

CEffect* CPreloaderDlg::Preloader() const
{
    return m_pDoc ? dynamic_cast<CEffect*>(m_pDoc->GetPreloader()) : nullptr;
}

BOOL CPreloaderDlg::OnInitDialog()
{
    if (auto* pConnection = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CONNECTION))) {
        pConnection->AddString("Dial-up");
        pConnection->AddString("DSL");
        pConnection->SetTip("Simulated download speed");
    }
    CResizingDialog::OnInitDialog();
    m_Params.Attach(this);
    QxSetUpHelpButton(*this, IDC_HELP, m_pMainFrame);

    CListBox* pList = Styles();
    CEffect* pCurrent = Preloader();
    const auto add = [&](const CString& label, UINT nID) {
        const int n = pList->AddString(label);
        pList->SetItemData(n, nID);
        if (m_nSelected < 0 && ShowsStyle(pCurrent, nID, label))
            m_nSelected = n;
    };
    add("No Preloader", kNoPreloader);
    if (m_pDoc && m_pDoc->IsAS3()) {
        for (int i = 0; i < m_pDoc->m_AS3PreloaderClasses.GetSize(); ++i) {
            const CString name = m_pDoc->m_AS3PreloaderClasses[i];
            const auto known = std::find_if(std::begin(kClassEntries), std::end(kClassEntries),
                                            [&](const ClassEntry& e) { return name == e.name; });
            if (known != std::end(kClassEntries))
                add(known->label, known->nID);
            else
                add(name, kUserDefined);
        }
    } else {
        add("Gradient Bar", kGradientBar);
        add("Text Message", kTextMessage);
        add("Mervolanth Movie (.ziv)", kProjectFile);
    }
    pList->SetCurSel(m_nSelected);
    m_bHadPreloader = pCurrent != nullptr;
    if (pCurrent)
        m_pBackup.reset(pCurrent->Clone());
    m_nPrevious = m_nSelected;
    pList->Invalidate();
    RebuildRows();
    PostMessage(WM_COMMAND, kBuildPreview);
    return TRUE;
}

void CPreloaderDlg::OnSelectStyle()
{
    StopTimers();
    CListBox* pList = Styles();
    const int n = pList ? pList->GetCurSel() : -1;
    if (n < 0 || n >= pList->GetCount())
        return;
    m_nPrevious = m_nSelected;
    m_nSelected = n;
    PostMessage(WM_COMMAND, static_cast<WPARAM>(pList->GetItemData(n)));
}

void CPreloaderDlg::Install(CEffect* pPreloader)
{
    if (!m_pDoc) {
        delete pPreloader;
        return;
    }
    m_Params.EndEditing();
    m_pDoc->SetPreloader(pPreloader);
    RebuildRows();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CPreloaderDlg::RebuildRows()
{
    m_Params.EndEditing();
    m_Params.DeleteAllRows();
    CListBox* pList = Styles();
    CEffect* pPreloader = Preloader();
    if (pList && m_nSelected >= 0 && m_nSelected < pList->GetCount() && pPreloader && pPreloader->HasParameters()) {
        pPreloader->DeleteParameters();
        pPreloader->BuildParameters();
        for (int i = 0; i < pPreloader->GetParameterCount(); ++i)
            m_Params.AddRow(QxCreateParameterRow(pPreloader->GetParameter(i), this));
    }
    m_Params.Invalidate();
}

void CPreloaderDlg::ReadBack()
{
    CListBox* pList = Styles();
    CEffect* pPreloader = Preloader();
    if (pList && m_nSelected >= 0 && m_nSelected < pList->GetCount() && pPreloader)
        pPreloader->FillPropertyList(&m_Params);
}

void CPreloaderDlg::OnRowChanged()
{
    if (m_Params.GetCurRow() < 0 && !m_Params.GetLastRow())
        return;
    ReadBack();
    m_Params.Invalidate();
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CPreloaderDlg::SetRowText(int nRow, const CString& text)
{
    CParameterRow* pRow = m_Params.GetRow(nRow);
    CEffect* pPreloader = Preloader();
    if (!pRow || !pPreloader)
        return;
    ReadBack();
    if (CParameter* pParameter = pPreloader->GetParameter(nRow))
        pParameter->SetText(text);
    pRow->m_Value = text;
    ReadBack();
    m_Params.RefreshRow(pRow);
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CPreloaderDlg::OnEditColor()
{
    const int nRow = m_Params.GetCurRow();
    CParameterRow* pRow = m_Params.GetRow(nRow);
    if (!pRow)
        return;
    CString chosen;
    if (QxPickRowColour(pRow->m_Value, m_pMainFrame, chosen))
        SetRowText(nRow, chosen);
}

void CPreloaderDlg::OnEditGradient()
{
    const int nRow = m_Params.GetCurRow();
    CParameterRow* pRow = m_Params.GetRow(nRow);
    if (!pRow)
        return;
    std::vector<std::unique_ptr<CFilterGradientBand>> stops;
    CCorvelPreloader::ParseGradientText(pRow->m_Value, stops);
    CGradient gradient;
    for (const auto& pStop : stops) {
        auto* pBand = new CGradientBand;
        pBand->m_crColor = pStop->m_crColor;
        pBand->m_nTransparency = pStop->m_nTransparency;
        pBand->m_fPosition = pStop->m_fPosition;
        gradient.AddBand(pBand);
    }
    CString chosen;
    if (QxPickRowGradient(gradient, m_pMainFrame, chosen))
        SetRowText(nRow, chosen);
}

void CPreloaderDlg::OnPickFile()
{
    const int nRow = m_Params.GetCurRow();
    CParameterRow* pRow = m_Params.GetRow(nRow);
    if (!pRow)
        return;
    CFileDialog dialog(TRUE, nullptr, pRow->m_Value, OFN_PATHMUSTEXIST | OFN_HIDEREADONLY, "*.ziv|*.ziv||", this);
    if (dialog.DoModal() != IDOK)
        return;
    CString file = dialog.GetPathName();
    CString extension = dialog.GetFileExt();
    if (extension.MakeLower() != "ziv") {
        AfxMessageBox(QxLoadText(IDS_NOT_ZIV));   // "Preloader file is not a .ziv file."
        file.Empty();
    }
    SetRowText(nRow, file);
}

void CPreloaderDlg::OnPreview()
{
    StopTimers();
    if (m_bBusy || !m_pDoc)
        return;
    m_bBusy = TRUE;
    CWaitCursor wait;
    CommitEdit();
    m_pDoc->PumpMessages(FALSE);
    QxShowBlankPreview(m_Browser, m_pApp);
    m_pDoc->PumpMessages(FALSE);
    if (Preloader()) {
        UpdateData(TRUE);
        m_pDoc->m_nSimulatedConnection = m_nConnection == 0 ? 1 : 0;
        CCurrentMovieSaver keep(m_pDoc);
        keep.SetMovie(m_pDoc->GetMainMovieHolder());
        QxPreviewPreloader(*m_pDoc);
        keep.Restore();
        ++m_nPreviewsBuilt;
        QxShowPreviewPage(*m_pDoc, m_Browser);
    }
    m_bBusy = FALSE;
}

void CPreloaderDlg::OnReplay()
{
    m_Browser.Refresh();
}

void CPreloaderDlg::OnHelp()
{
    CommitEdit();
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, this);
    help.DoModal();
}

void CPreloaderDlg::CommitEdit()
{
    if (m_Params.GetSafeHwnd())
        m_Params.EndEditing();
}

void CPreloaderDlg::StopTimers()
{
    QxStopTimer(*this, m_nResizeTimer);
}

LRESULT CPreloaderDlg::OnSizeMessage(WPARAM wParam, LPARAM lParam)
{
    QxParameterDlgSized(*this, wParam, lParam, m_nSizeCount, m_nResizeTimer, kResizeTimer);
    return 0;
}

void CPreloaderDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kResizeTimer) {
        KillTimer(kResizeTimer);
        m_nResizeTimer = 0;
        PostMessage(WM_COMMAND, IDC_REPLAY);
        return;
    }
    CResizingDialog::OnTimer(nIDEvent);
}

void CPreloaderDlg::OnOK()
{
    StopTimers();
    if (m_bBusy)
        return;
    CommitEdit();
    ReadBack();
    if (CEffect* pPreloader = Preloader())
        pPreloader->DeleteParameters();
    m_pBackup.reset();
    if (m_pDoc) {
        m_pDoc->m_bHasPreloader = Preloader() != nullptr;
        m_pDoc->SetModifiedFlag(TRUE);
    }
    EndDialog(IDOK);
}

void CPreloaderDlg::OnCancel()
{
    StopTimers();
    if (m_bBusy)
        return;
    m_Params.EndEditing();
    m_Params.DeleteAllRows();
    if (m_pDoc) {
        m_pDoc->SetPreloader(m_pBackup.release());
        m_pDoc->m_bHasPreloader = m_pDoc->GetPreloader() != nullptr;
    }
    EndDialog(IDCANCEL);
}

void QxRunPreloaderDialog(CZivDoc& doc)
{
    CMainFrame* pFrame = QxGetMainFrame();
    if (QxMainWindow().bPlaying || (pFrame && pFrame->m_bPlaying))
        return;
    if (pFrame)
        pFrame->EndCurrentMode(TRUE, TRUE);
    CPreloaderDlg dlg(pFrame, &doc, QxGetZivApp());
    dlg.DoModal();
}
