#include "library/dialogs/SymbolLibrary.h"

#include "common/ContextHelpDlg.h"

#include "app/MainFrame.h"
#include "app/TitleBarDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/IdleUpdate.h"
#include "platform/ListCtrl.h"
#include "platform/StringTable.h"
#include "view/DibSurface.h"

IMPLEMENT_DYNAMIC(CFrameThumbnailBtn3, CPreviewMovieBtn)
IMPLEMENT_DYNAMIC(CSymbolLibrary, CDialog)
IMPLEMENT_DYNAMIC(CSymbolLibraryAS1, CSymbolLibrary)
IMPLEMENT_DYNAMIC(CSymbolLibraryAS3, CSymbolLibrary)

namespace {

// The title-bar pictures' cells and the collapse button's tip.
constexpr int kTitleCellWidth = 9;
constexpr UINT kCollapseTip = 2733;

constexpr UINT kCommandIds[] = {
    CSymbolLibrary::IDC_ADD,    CSymbolLibrary::IDC_EDIT,   CSymbolLibrary::IDC_LINKAGE, CSymbolLibrary::IDC_PLAY,
    CSymbolLibrary::IDC_DESCRIBE, CSymbolLibrary::IDC_USAGE, CSymbolLibrary::IDC_DELETE, CSymbolLibrary::IDC_REPLACE,
    CSymbolLibrary::IDC_NEW,    CSymbolLibrary::IDC_CLEANUP,
};

} // namespace

// ---------------------------------------------------------------------------
// The preview

void CFrameThumbnailBtn3::Show(CZivMovie* pMovie, int nWidth, int nHeight)
{
    m_pMovie = pMovie;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    if (GetSafeHwnd())
        Invalidate();
}

void CFrameThumbnailBtn3::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct)
        return;
    const CRect rcItem(lpDrawItemStruct->rcItem);
    // The surface is made once, at the first drawing, and kept.
    CreateOnce(rcItem);
    if (!IsSurfaceCreated())
        return;
    CDibSurface& surface = GetSurface();
    CZivDoc* pDoc = QxGetDocument();
    surface.FillColor(pDoc ? pDoc->m_crBackground : RGB(255, 255, 255));
    // Only a timeline the library still lists is drawn.
    CKeyFrame* pFrame = m_pMovie && pDoc && pDoc->IsLibraryMovie(m_pMovie) ? m_pMovie->GetKeyFrame(0) : nullptr;
    if (pFrame && pFrame->GetShapeCount() > 0 && m_nWidth > 0 && m_nHeight > 0)
        pFrame->PaintZoomed(&surface, nullptr, m_nWidth, m_nHeight);
    surface.BlitTo(lpDrawItemStruct->hDC, 0, 0);
}

// ---------------------------------------------------------------------------
// The sheet

CSymbolLibrarySheet::CSymbolLibrarySheet(CZivDoc* pDoc)
    : m_movieClipsPage(pDoc), m_buttonsPage(pDoc), m_componentsPage(pDoc), m_soundsPage(pDoc), m_bitmapsPage(pDoc),
      m_binariesPage(pDoc), m_fontsPage(pDoc)
{
    AddPage(&m_movieClipsPage);
    AddPage(&m_buttonsPage);
    AddPage(&m_componentsPage);
}

CSymbolLibrarySheet::~CSymbolLibrarySheet() = default;

CSymbolLibrarySheetAS1::CSymbolLibrarySheetAS1(CZivDoc* pDoc) : CSymbolLibrarySheet(pDoc) {}

CSymbolLibrarySheetAS3::CSymbolLibrarySheetAS3(CZivDoc* pDoc) : CSymbolLibrarySheet(pDoc)
{
    AddPage(&m_soundsPage);
    AddPage(&m_bitmapsPage);
    AddPage(&m_binariesPage);
    AddPage(&m_fontsPage);
}

CSymbolLibraryPage* CSymbolLibrarySheet::GetActiveLibraryPage() const
{
    return dynamic_cast<CSymbolLibraryPage*>(GetActivePage());
}

CAssetLibraryPage* CSymbolLibrarySheet::GetActiveAssetPage() const
{
    return dynamic_cast<CAssetLibraryPage*>(GetActivePage());
}

void CSymbolLibrarySheet::OnCreatePage(CDialog* pPage, CWnd* pParent)
{
    auto* pWindow = dynamic_cast<CSymbolLibrary*>(pParent);
    if (auto* pLibraryPage = dynamic_cast<CSymbolLibraryPage*>(pPage))
        pLibraryPage->SetOwner(pWindow);
    else if (auto* pAssetPage = dynamic_cast<CAssetLibraryPage*>(pPage))
        pAssetPage->SetOwner(pWindow);
    else if (pPage == &m_fontsPage)
        m_fontsPage.SetOwner(pWindow);
}

void CSymbolLibrarySheet::OnPageShown(CDialog* pPage, int cx, int cy)
{
    if (auto* pLibraryPage = dynamic_cast<CSymbolLibraryPage*>(pPage)) {
        pLibraryPage->OnSheetSize(cx, cy);
        pLibraryPage->OnSetActive();
    } else if (auto* pAssetPage = dynamic_cast<CAssetLibraryPage*>(pPage)) {
        pAssetPage->OnSheetSize(cx, cy);
        pAssetPage->OnSetActive();
    } else if (pPage == &m_fontsPage) {
        m_fontsPage.OnSheetSize(cx, cy);
        m_fontsPage.OnSetActive();
    }
}

void CSymbolLibrarySheet::RunCommand(UINT nID)
{
    if (CSymbolLibraryPage* pPage = GetActiveLibraryPage()) {
        pPage->RunCommand(nID);
        return;
    }
    if (CAssetLibraryPage* pPage = GetActiveAssetPage()) {
        pPage->RunCommand(nID);
        return;
    }
    if (GetActivePage() != &m_fontsPage)
        return;
    switch (nID) {
    case CSymbolLibrary::IDC_NEW: m_fontsPage.OnNew(); break;
    case CSymbolLibrary::IDC_LINKAGE: m_fontsPage.OnLinkage(); break;
    case CSymbolLibrary::IDC_DELETE: m_fontsPage.OnDelete(); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The window

CSymbolLibrary::CSymbolLibrary(CMainFrame* pMainFrame) : CDialog(IDD, pMainFrame), m_pMainFrame(pMainFrame)
{
    for (UINT nID : kCommandIds)
        MapCommand(nID, [this, nID] {
            if (!IsCommandEnabled(nID))
                return;
            if (CSymbolLibrarySheet* pSheet = GetSheet())
                pSheet->RunCommand(nID);
        });
    MapNotify(TCN_SELCHANGE, CSymbolLibrarySheet::IDC_TABS, &CSymbolLibrary::OnSelChangeTabs);
    MapMessage(WM_IDLEUPDATECMDUI, &CSymbolLibrary::OnIdleUpdate);
    MapCommand(IDC_COLLAPSE, &CSymbolLibrary::OnCollapse);
    MapCommand(IDC_HELP, [this] {
        CContextHelpDlg help(IDS_HELP, CContextHelpDlg::IDD, nullptr);
        help.DoModal();
    });
}

CZivDoc* CSymbolLibrary::GetDocument() const
{
    return m_pMainFrame ? m_pMainFrame->GetDocument() : QxGetDocument();
}

BOOL CSymbolLibrary::IsSymbolOpen() const
{
    return m_pMainFrame && m_pMainFrame->m_pLibraryEditSymbol;
}

void CSymbolLibrary::BuildControls()
{
    SetTemplate("Symbol Library", 414, 202);
    AddStatic("", IDC_FRAME, 0, 0, 257, 195)->ShowWindow(SW_HIDE);
    AddButton("", IDC_PREVIEW, 257, 16, 97, 67, BS_OWNERDRAW);
    AddButton("Play", IDC_PLAY, 281, 85, 50, 11);
    AddButton("help", IDC_HELP, 393, 13, 16, 14);
    AddButton("Close", IDCANCEL, 359, 28, 50, 14);
    AddButton("Add to Movie", IDC_ADD, 359, 44, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Linkage ID", IDC_LINKAGE, 359, 64, 50, 14);
    AddButton("Describe", IDC_DESCRIBE, 359, 80, 50, 14);
    AddButton("New", IDC_NEW, 359, 100, 50, 14);
    AddButton("Edit", IDC_EDIT, 359, 116, 50, 14);
    AddButton("Delete", IDC_DELETE, 359, 132, 50, 14);
    AddButton("Usage", IDC_USAGE, 359, 152, 50, 14);
    AddButton("Cleanup", IDC_CLEANUP, 359, 168, 50, 14);
    AddButton("Replace", IDC_REPLACE, 359, 184, 50, 14);
    CRect rc(401, 3, 401 + 8, 3 + 6);
    MapDialogRect(&rc);
    if (m_btnCollapse.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, IDC_COLLAPSE))
        AddTemplateItem(IDC_COLLAPSE, 401, 3, 8, 6);
}

BOOL CSymbolLibrary::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_preview.SubclassDlgItem(IDC_PREVIEW, this);
    // The collapse button shows the first cell of the main window's strip
    // of title-bar pictures.
    if (CWnd* pHelp = GetDlgItem(IDC_HELP))
        static_cast<CButton*>(pHelp)->SetTip("Help");
    if (m_btnCollapse.GetSafeHwnd()) {
        if (m_pMainFrame)
            m_btnCollapse.SetBitmapStrip(&m_pMainFrame->m_bmpShared2, 0, kTitleCellWidth, IDC_COLLAPSE);
        m_btnCollapse.SetTip(AfxLoadStringOr(kCollapseTip, "Collapse to Title Bar"));
    }
    if (CSymbolLibrarySheet* pSheet = GetSheet()) {
        CRect frame;
        GetDlgItem(IDC_FRAME)->GetWindowRect(&frame);
        ScreenToClient(&frame);
        pSheet->Create(this, frame, CSymbolLibrarySheet::IDC_TABS);
        // Every page once, so that each lays itself out, then the first.
        for (int i = 0; i < pSheet->GetPageCount(); ++i)
            pSheet->SetActivePage(i);
        pSheet->SetActivePage(0);
    }
    if (IsAS3()) {
        SetDlgItemText(IDC_LINKAGE, "Class Name");
        SetWindowText("Symbol Library (Action Script 3.0)");
    } else {
        SetWindowText("Symbol Library (Action Script 1.0)");
    }
    if (const CZivApp* pApp = QxGetZivApp())
        SetWindowPos(nullptr, pApp->nXSymbolsDlg, pApp->nYSymbolsDlg, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    QxEnableIdleUpdates(this);
    OnIdleUpdate(0, 0);
    m_bInitialized = TRUE;
    return TRUE;
}

void CSymbolLibrary::OnSelChangeTabs()
{
    if (CSymbolLibrarySheet* pSheet = GetSheet())
        pSheet->SetActivePage(pSheet->GetTabCtrl().GetCurSel());
    OnIdleUpdate(0, 0);
}

BOOL CSymbolLibrary::IsCommandEnabled(UINT nID)
{
    CSymbolLibrarySheet* pSheet = GetSheet();
    if (!pSheet)
        return FALSE;
    if (CSymbolLibraryPage* pPage = pSheet->GetActiveLibraryPage())
        return pPage->IsCommandEnabled(nID);
    if (CAssetLibraryPage* pPage = pSheet->GetActiveAssetPage())
        return pPage->IsCommandEnabled(nID);
    if (pSheet->GetActivePage() != &pSheet->m_fontsPage)
        return FALSE;
    // The Fonts page acts on its selected row.
    switch (nID) {
    case IDC_NEW: return !IsSymbolOpen();
    case IDC_LINKAGE: return pSheet->m_fontsPage.GetSelectedRow() >= 0;
    case IDC_DELETE: return pSheet->m_fontsPage.GetSelectedRow() >= 0 && !IsSymbolOpen();
    default: return FALSE;
    }
}

LRESULT CSymbolLibrary::OnIdleUpdate(WPARAM, LPARAM)
{
    for (UINT nID : kCommandIds)
        if (CWnd* pButton = GetDlgItem(static_cast<int>(nID)))
            pButton->EnableWindow(IsCommandEnabled(nID));
    return 0;
}

void CSymbolLibrary::RefreshPages()
{
    CSymbolLibrarySheet* pSheet = GetSheet();
    if (!pSheet)
        return;
    for (CSymbolLibraryPage* pPage :
         {static_cast<CSymbolLibraryPage*>(&pSheet->m_movieClipsPage),
          static_cast<CSymbolLibraryPage*>(&pSheet->m_buttonsPage),
          static_cast<CSymbolLibraryPage*>(&pSheet->m_componentsPage)})
        pPage->FillList();
    if (pSheet->IsAS3()) {
        for (CAssetLibraryPage* pPage : {static_cast<CAssetLibraryPage*>(&pSheet->m_soundsPage),
                                         static_cast<CAssetLibraryPage*>(&pSheet->m_bitmapsPage),
                                         static_cast<CAssetLibraryPage*>(&pSheet->m_binariesPage)})
            if (pPage->GetSafeHwnd())
                pPage->FillList();
        if (pSheet->m_fontsPage.GetSafeHwnd())
            pSheet->m_fontsPage.FillList();
    }
    RefreshPreview();
}

void CSymbolLibrary::RefreshPreview()
{
    CSymbolLibrarySheet* pSheet = GetSheet();
    CSymbolLibraryPage* pPage = pSheet ? pSheet->GetActiveLibraryPage() : nullptr;
    if (pPage && pPage->GetKind() != CSymbolLibraryPage::Kind::Components)
        pPage->ShowPreview();
    else
        ClearLibraryPreview();
}

void CSymbolLibrary::ClearLibraryPreview()
{
    m_preview.Show(nullptr, 0, 0);
}

void CSymbolLibrary::OnCollapse()
{
    auto* pTitle = m_pMainFrame ? dynamic_cast<CTitleBarDlg*>(m_pMainFrame->m_pSymbolsTitle) : nullptr;
    if (pTitle && pTitle->GetSafeHwnd())
        pTitle->StandInFor(this);
}

void CSymbolLibrary::OnCancel()
{
    // "Close" and Escape: the main window closes its library.
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, kCloseCommand, 0);
    else
        DestroyWindow();
}

void CSymbolLibrary::OnClose()
{
    OnCancel();
}

void CSymbolLibrary::OnDestroy()
{
    // The next opening comes back to this place.
    if (CZivApp* pApp = QxGetZivApp(); pApp && m_bInitialized) {
        CRect rc;
        GetWindowRect(&rc);
        pApp->nXSymbolsDlg = rc.left;
        pApp->nYSymbolsDlg = rc.top;
    }
    CDialog::OnDestroy();
}

void CSymbolLibrary::PostNcDestroy()
{
    CDialog::PostNcDestroy();
    if (m_pMainFrame && m_pMainFrame->m_pSymbolLibrary == this) {
        m_pMainFrame->m_pSymbolLibrary = nullptr;
        m_pMainFrame->m_bSymbolLibraryOpen = 0;
    }
    delete this;
}
