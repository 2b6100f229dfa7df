/*
 * Gives the tool palette its two small option pages, one for shapes and one for lines, and the
 * colour windows they open. The pages keep no drawing settings of their own: ShowDefaults reads
 * colour, transparency and width from the main window, and the handlers write them back there.
 * Both pages use the same border fields, so a width or colour chosen on one is also the other's
 * default. A colour window stores its result only on OK, then refreshes the palette's swatch and
 * the page that opened it, and posts a command to the main window.
 */
#include "tools/DrawingOptionDialogs.h"

#include "app/MainFrame.h"
#include "app/ToolPalette.h"

#include <cmath>

namespace {

// Posted to the main window by PostClose after OK and Cancel alike.
constexpr UINT kCmdCloseFillDialog = 497;

// A row's position is its meaning: the index conversions below count on this order. The shape list
// has a leading "0" for no border, so its rows stand one further down than the same widths in the
// line list.
const char* const kShapeWidths[] = {"0", ".25", ".5", "1", "2", "3", "4", "5", "6", "7", "8"};
const char* const kLineWidths[] = {".25", ".5", "1", "2", "3", "4", "5", "6", "7", "8"};

// The arrays arrive as plain pointers, so nCount has to be kept equal to the number of texts by
// hand.
void FillList(CComboBox& list, const char* const* ppTexts, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        list.AddString(ppTexts[i]);
}

} // namespace

// ---------------------------------------------------------------------------
// Width lists

QxDrawWidth QxShapeWidthOfIndex(int nIndex)
{
    // A width is a whole thickness times a factor; only the widths below 1 need a factor other
    // than 1. Row 2 (".5") gives 1 x 0.5, row 3 ("1") gives 3 - 2 = 1, and row 10 ("8") gives 8.
    // No selection (-1) counts as width 1.
    switch (nIndex) {
    case -1: return {1, 1.0f};
    case 0: return {0, 1.0f};
    case 1: return {1, 0.25f};
    case 2: return {1, 0.5f};
    default: return {nIndex - 2, 1.0f};
    }
}

QxDrawWidth QxLineWidthOfIndex(int nIndex)
{
    // One row less than the shape list: row 2 ("1") gives 2 - 1 = 1, row 9 ("8") gives 8.
    switch (nIndex) {
    case -1: return {1, 1.0f};
    case 0: return {1, 0.25f};
    case 1: return {1, 0.5f};
    default: return {nIndex - 1, 1.0f};
    }
}

int QxShapeIndexOfWidth(int nThickness, float fFactor)
{
    // The inverse of QxShapeWidthOfIndex, working on the product, so that different pairs of equal
    // width find the same row. The limits lie a little below the listed values to absorb float
    // rounding.
    const float x = static_cast<float>(nThickness) * fFactor;
    // Adding 0.1 before the cut keeps a value just under a whole number on its row: 2.95 becomes 3
    // and gives row 5 ("3"), while 2.5 is cut to 2 and gives row 4. A width of 9 gives 11, one
    // past the last row.
    if (x > 0.99f)
        return static_cast<int>(std::trunc(x + 0.1f)) + 2;
    if (x > 0.48f)
        return 2;
    return x > 0.2f ? 1 : 0;
}

int QxLineIndexOfWidth(int nThickness, float fFactor)
{
    // Same limits as for shapes, with each listed width one row higher up: 1 x 0.25 gives row 0,
    // and 3 gives row 4.
    const float x = static_cast<float>(nThickness) * fFactor;
    if (x > 0.99f)
        return static_cast<int>(std::trunc(x + 0.1f)) + 1;
    if (x > 0.48f)
        return 1;
    // Nothing thinner than ".25" is on the list: a missing line shows "1".
    return x > 0.2f ? 0 : 2;
}

// ---------------------------------------------------------------------------
// Pages

CDrawOptionPage::CDrawOptionPage(UINT nIDTemplate, CMainFrame* pMainFrame, CWnd* pPalette)
    : TStackedPage(nIDTemplate, pPalette), m_pMainFrame(pMainFrame), m_pPalette(pPalette)
{
}

BOOL CDrawOptionPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Comes after the base call, whose data exchange attaches the control members, and replaces
    // the row that DDX_CBIndex selected from m_nIndex.
    ShowDefaults();
    return TRUE;
}

void CDrawOptionPage::ShowWidthIndex(int nIndex)
{
    // An index past the list's end (a thickness above 8) shows no entry.
    m_WidthList.SetCurSel(nIndex >= 0 && nIndex < m_WidthList.GetCount() ? nIndex : -1);
}

CDrawOptionPage::~CDrawOptionPage()
{
    // An open colour window no longer has this page to show its result on.
    if (auto* pDlg = dynamic_cast<CDrawFillColorDlg*>(m_pMainFrame ? m_pMainFrame->m_pFillDlg : nullptr))
        pDlg->ForgetOpener(this);
}

void CDrawOptionPage::OpenColorDialog(CDrawFillColorDlg* pDlg, const char* pszCaption)
{
    // The main window keeps a single fill dialog pointer, so the previous window is closed before
    // the new one is recorded.
    m_pMainFrame->CloseFillDialog();
    m_pMainFrame->m_bFillDlgOpen = 1;
    m_pMainFrame->m_pFillDlg = pDlg;
    // Set before the window is created, since BuildControls reads the caption.
    pDlg->SetCaption(pszCaption);
    pDlg->Create(CDrawFillColorDlg::IDD, m_pMainFrame);
    pDlg->ShowWindow(SW_SHOW);
}

CDrawShapeOptionDlg::CDrawShapeOptionDlg(CMainFrame* pMainFrame, CWnd* pPalette)
    : CDrawOptionPage(IDD, pMainFrame, pPalette)
{
    MapCommand(IDC_FILL_SWATCH, &CDrawShapeOptionDlg::OnFillColorButton);
    MapCommand(IDC_BORDER_SWATCH, &CDrawShapeOptionDlg::OnBorderColorButton);
    MapNotify(CBN_SELCHANGE, IDC_WIDTH_LIST, &CDrawShapeOptionDlg::OnThicknessChange);
}

void CDrawShapeOptionDlg::BuildControls()
{
    SetTemplate("", 35, 47, WS_CHILD);
    AddStatic("", IDC_STATIC, 0, 0, 35, 47, SS_ETCHEDFRAME);
    AddButton("bod", IDC_FILL_SWATCH, 3, 3, 14, 14, BS_OWNERDRAW);
    AddButton("bor", IDC_BORDER_SWATCH, 18, 3, 14, 14, BS_OWNERDRAW);
    FillList(*AddComboBox(IDC_WIDTH_LIST, 3, 22, 29, 120), kShapeWidths, 11);
}

void CDrawShapeOptionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(IDC_WIDTH_LIST), m_WidthList);
    DDX_Control(pDX, static_cast<int>(IDC_FILL_SWATCH), m_FillSwatch);
    DDX_Control(pDX, static_cast<int>(IDC_BORDER_SWATCH), m_BorderSwatch);
    DDX_CBIndex(pDX, static_cast<int>(IDC_WIDTH_LIST), m_nIndex);
}

void CDrawShapeOptionDlg::ShowDefaults()
{
    // The colour windows and others may call this before the controls are attached; there is
    // nothing to show then.
    if (!m_FillSwatch.GetSafeHwnd())
        return;
    m_FillSwatch.SetColor(m_pMainFrame->m_crFillColor);
    m_FillSwatch.SetTransparency(m_pMainFrame->m_nFillTransparency);
    m_BorderSwatch.SetColor(m_pMainFrame->m_crBorderColor);
    m_BorderSwatch.SetTransparency(m_pMainFrame->m_nBorderTransparency);
    m_WidthList.SetTip("Draw tool border thickness");
    m_FillSwatch.SetTip("Draw tool fill color");
    m_BorderSwatch.SetTip("Draw tool border color");
    ShowWidthIndex(QxShapeIndexOfWidth(m_pMainFrame->m_nBorderWidth, m_pMainFrame->m_fBorderWidthScale));
}

void CDrawShapeOptionDlg::OnThicknessChange()
{
    const QxDrawWidth width = QxShapeWidthOfIndex(m_WidthList.GetCurSel());
    m_pMainFrame->m_nBorderWidth = width.nThickness;
    m_pMainFrame->m_fBorderWidthScale = width.fFactor;
}

void CDrawShapeOptionDlg::OnFillColorButton()
{
    // Not deleted here: the window is modeless and deletes itself in PostNcDestroy.
    auto* pDlg = new CDrawFillColorDlg(m_pMainFrame->m_crFillColor, m_pMainFrame->m_nFillTransparency, m_pMainFrame,
                                       this);
    OpenColorDialog(pDlg, "Fill Color");
}

void CDrawShapeOptionDlg::OnBorderColorButton()
{
    auto* pDlg = new CDrawBorderColorDlg(m_pMainFrame->m_crBorderColor, m_pMainFrame->m_nBorderTransparency,
                                         m_pMainFrame, this);
    OpenColorDialog(pDlg, "Border Color");
}

CDrawLineOptionDlg::CDrawLineOptionDlg(CMainFrame* pMainFrame, CWnd* pPalette)
    : CDrawOptionPage(IDD, pMainFrame, pPalette)
{
    MapCommand(IDC_BORDER_SWATCH, &CDrawLineOptionDlg::OnLineColorButton);
    MapNotify(CBN_SELCHANGE, IDC_WIDTH_LIST, &CDrawLineOptionDlg::OnThicknessChange);
}

void CDrawLineOptionDlg::BuildControls()
{
    SetTemplate("", 35, 47, WS_CHILD);
    AddStatic("", IDC_STATIC, 0, 0, 35, 47, SS_ETCHEDFRAME);
    AddButton("bor", IDC_BORDER_SWATCH, 10, 3, 14, 14, BS_OWNERDRAW);
    FillList(*AddComboBox(IDC_WIDTH_LIST, 3, 22, 29, 120), kLineWidths, 10);
}

void CDrawLineOptionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(IDC_WIDTH_LIST), m_WidthList);
    DDX_Control(pDX, static_cast<int>(IDC_BORDER_SWATCH), m_BorderSwatch);
    DDX_CBIndex(pDX, static_cast<int>(IDC_WIDTH_LIST), m_nIndex);
}

void CDrawLineOptionDlg::ShowDefaults()
{
    if (!m_BorderSwatch.GetSafeHwnd())
        return;
    m_BorderSwatch.SetColor(m_pMainFrame->m_crBorderColor);
    m_BorderSwatch.SetTransparency(m_pMainFrame->m_nBorderTransparency);
    m_WidthList.SetTip("Draw tool line thickness");
    m_BorderSwatch.SetTip("draw tool line color");
    ShowWidthIndex(QxLineIndexOfWidth(m_pMainFrame->m_nBorderWidth, m_pMainFrame->m_fBorderWidthScale));
}

void CDrawLineOptionDlg::OnThicknessChange()
{
    const QxDrawWidth width = QxLineWidthOfIndex(m_WidthList.GetCurSel());
    m_pMainFrame->m_nBorderWidth = width.nThickness;
    m_pMainFrame->m_fBorderWidthScale = width.fFactor;
}

void CDrawLineOptionDlg::OnLineColorButton()
{
    auto* pDlg = new CDrawLineColorDlg(m_pMainFrame->m_crBorderColor, m_pMainFrame->m_nBorderTransparency,
                                       m_pMainFrame, this);
    OpenColorDialog(pDlg, "Line Color");
}

// ---------------------------------------------------------------------------
// Colour windows

CDrawFillColorDlg::CDrawFillColorDlg(COLORREF crColor, int nTransparency, CMainFrame* pMainFrame,
                                     CDrawOptionPage* pOpener)
    : CFillDlg(IDD, crColor, pMainFrame), m_pMainFrame(pMainFrame), m_pOpener(pOpener),
      m_nRed(GetRValue(crColor)), m_nGreen(GetGValue(crColor)), m_nBlue(GetBValue(crColor)),
      m_nTransparency(nTransparency)
{
}

void CDrawFillColorDlg::BuildControls()
{
    BuildRgbForm(m_strCaption, true);
}

void CDrawFillColorDlg::DoDataExchange(CDataExchange* pDX)
{
    CFillDlg::DoDataExchange(pDX);
    ExchangeRgb(pDX, m_nRed, m_nGreen, m_nBlue, &m_nTransparency);
}

void CDrawFillColorDlg::PostClose()
{
    // Posted, not sent, so that the command is handled after OnOK or OnCancel has returned.
    // Destroying the window inside them would delete the object while its own method is still
    // running.
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, kCmdCloseFillDialog, 0);
}

void CDrawFillColorDlg::OnOK()
{
    // When the fields fail to validate, the window stays open and the defaults are untouched.
    if (!UpdateData(TRUE))
        return;
    // StoreDefaults reads m_crColor, so the colour is put together first. The border window's
    // StoreDefaults writes the border fields instead of the fill.
    m_crColor = RGB(m_nRed, m_nGreen, m_nBlue);
    StoreDefaults();
    EndDialog(IDOK);
    PostClose();
}

void CDrawFillColorDlg::OnCancel()
{
    EndDialog(IDCANCEL);
    PostClose();
}

void CDrawFillColorDlg::StoreDefaults()
{
    m_pMainFrame->m_crFillColor = m_crColor;
    m_pMainFrame->m_nFillTransparency = m_nTransparency;
    if (CToolsDlgBase* pPalette = QxOptionPagesPalette(m_pMainFrame))
        pPalette->SetFillColorSwatch(m_crColor, m_nTransparency);
    // The page may have been destroyed while this window was open; its destructor then calls
    // ForgetOpener.
    if (m_pOpener)
        m_pOpener->ShowDefaults();
}

void CDrawFillColorDlg::PostNcDestroy()
{
    // Requires that the object was made with new, and nothing may touch a member after this.
    delete this;
}

void CDrawBorderColorDlg::StoreDefaults()
{
    // The border and the line are one default: the line page's swatch
    // follows at once, whichever page the window was opened from.
    m_pMainFrame->m_crBorderColor = m_crColor;
    m_pMainFrame->m_nBorderTransparency = m_nTransparency;
    if (CToolsDlgBase* pPalette = QxOptionPagesPalette(m_pMainFrame))
        pPalette->SetLineColorSwatch(m_crColor, m_nTransparency);
    if (m_pOpener)
        m_pOpener->ShowDefaults();
}
