/*
 * Runs a tutorial whose pages explain a step while the main window carries it out. The pages are
 * members of the sheet, and each supplies its own controls through AddTexts while the shared base
 * handles font and buttons. Leaving certain pages with Next posts a WM_COMMAND to the main window,
 * and requests to close take the same posted route. The pages reach the main window through the
 * sheet, which hands itself to them when it is initialised. The sheet deletes itself after its
 * window is gone, so it has to be created with new and not deleted by its creator.
 */
#include "app/GuideWizard.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "platform/StringTable.h"

IMPLEMENT_DYNAMIC(CGuidePage, CPropertyPage)
IMPLEMENT_DYNAMIC(CGuideWizard, CPropertySheet)

namespace {

// Commands the pages post to the main window.
constexpr UINT kAddTextNoClick = 952, kImportImage = 32979, kMotionScript = 731, kAddFramePopup = 860;

constexpr int kPageCx = 330, kPageCy = 61;
// The first page offers no Back, the middle pages offer both directions, and the last one replaces
// Next with Finish.
constexpr DWORD kNext = PSWIZB_NEXT, kBackNext = PSWIZB_BACK | PSWIZB_NEXT,
                kBackFinish = PSWIZB_BACK | PSWIZB_FINISH;

const char* const kClickNext = "Click Next.";

} // namespace

// ---------------------------------------------------------------------------
// CGuidePage

CGuidePage::CGuidePage(UINT nIDTemplate, LPCTSTR lpszCaption, DWORD dwButtons)
    : CPropertyPage(nIDTemplate, lpszCaption), m_dwButtons(dwButtons)
{
}

// The steps common to the pages are kept here. The template comes first because AddTexts then
// places the page's controls in it; WS_CHILD lets the page sit inside the sheet.
void CGuidePage::BuildControls()
{
    SetTemplate(GetCaption(), kPageCx, kPageCy, WS_CHILD);
    AddTexts();
}

BOOL CGuidePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The texts in the interface font at the user's font size, medium weight.
    const CZivApp* pApp = QxGetZivApp();
    // Without an application object the texts fall back to 8 points, the ANSI character set and
    // Arial.
    const int nPoints = pApp ? pApp->nFontSize : 8;
    CDC screen;
    LOGFONT lf{};
    // Adding 36, half of 72, rounds the division to the nearest pixel. At 96 dpi, 8 points give
    // (768 + 36) / 72 = 11, where plain division would give 10. The minus sign asks for a
    // character height, not a cell height.
    lf.lfHeight = -((nPoints * screen.GetDeviceCaps(LOGPIXELSY) + 36) / 72);
    lf.lfWeight = 500;
    lf.lfCharSet = pApp ? pApp->m_nFontCharSet : ANSI_CHARSET;
    const CString face = pApp ? pApp->m_strUiFontName : CString("Arial");
    // Copies at most LF_FACESIZE - 1 characters. The structure was zeroed above, so even a name
    // that is cut short keeps its terminating zero.
    for (int i = 0; i < LF_FACESIZE - 1 && i < face.GetLength(); ++i)
        lf.lfFaceName[i] = face[i];
    // The font is a member because a control does not own the font it is given; it must live as
    // long as the controls that draw with it.
    m_Font.CreateFontIndirect(&lf);
    // One list serves the different pages. An identifier that a page does not use finds no control
    // and is skipped, but a control with a new identifier must be added here to get the font.
    for (UINT nID : {IDC_TEXT1, IDC_TEXT2, IDC_TEXT3, CGuideIntroPage::IDC_TEXT, CGuideIntroPage::IDC_IMAGE})
        if (CWnd* pText = GetDlgItem(static_cast<int>(nID)))
            pText->SetFont(&m_Font);
    return TRUE;
}

BOOL CGuidePage::OnSetActive()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(m_dwButtons));
    return CPropertyPage::OnSetActive();
}

// Hands the request to the sheet instead of closing anything here. The pointer is null until the
// sheet's OnInitDialog has run, and until then the call does nothing.
void CGuidePage::OnCancel()
{
    if (m_pWizard)
        m_pWizard->RequestClose();
}

void CGuidePage::PostToMainFrame(UINT nID) const
{
    // Posting returns at once, so the wizard can turn its page before the main window starts the
    // command. The zero high word and zero LPARAM make it look like a menu choice. The identifier
    // must fit 16 bits; the largest used here, 32979, does.
    if (m_pWizard && m_pWizard->GetMainFrame())
        m_pWizard->GetMainFrame()->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
}

// ---------------------------------------------------------------------------
// The pages

CGuideIntroPage::CGuideIntroPage() : CGuidePage(8618, "Interactive Tutorial", kNext) {}

void CGuideIntroPage::AddTexts()
{
    AddStatic("The purpose of this Guide is to provide a quick start. Since most people use text and images in "
              "their movies, let's start there.",
              IDC_TEXT1, 7, 3, 316, 18);
    AddStatic("Which would you like to add first?", IDC_TEXT2, 7, 25, 150, 10);
    // WS_GROUP starts the radio group, and the order of the two buttons gives the index: Text is 0
    // and Image is 1.
    AddButton("Text", IDC_TEXT, 160, 24, 50, 11, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Image", IDC_IMAGE, 215, 24, 50, 11, BS_AUTORADIOBUTTON);
    AddStatic(kClickNext, IDC_TEXT3, 7, 46, 150, 10);
}

void CGuideIntroPage::DoDataExchange(CDataExchange* pDX)
{
    CGuidePage::DoDataExchange(pDX);
    // DDX_Radio is given the first button of the group and stores the position of the checked one,
    // not its identifier.
    DDX_Radio(pDX, IDC_TEXT, m_nStart);
}

LRESULT CGuideIntroPage::OnWizardNext()
{
    // Fetches the radio choice before it is used. Returning -1 keeps the wizard on this page,
    // while 0 lets it go on to the next.
    if (!UpdateData(TRUE))
        return -1;
    PostToMainFrame(m_nStart == 1 ? kImportImage : kAddTextNoClick);
    return 0;
}

CGuideIntroAfter::CGuideIntroAfter() : CGuidePage(8620, "Import and Drawing Tools", kBackNext) {}

void CGuideIntroAfter::AddTexts()
{
    AddStatic("All drawing and import tools are located on the left toolbar.", IDC_TEXT1, 7, 10, 316, 18);
    AddStatic(kClickNext, IDC_TEXT2, 7, 46, 150, 10);
}

CGuideAddObjectPage::CGuideAddObjectPage() : CGuidePage(8621, "Adding Text and Images", kBackNext) {}

void CGuideAddObjectPage::AddTexts()
{
    AddStatic("The object (text or image) you just added can be moved by dragging it with the mouse. It's "
              "properties can be changed by double-clicking on it.",
              IDC_TEXT1, 7, 6, 316, 28);
    AddStatic(kClickNext, IDC_TEXT2, 7, 46, 150, 10);
}

CGuideEffectPage::CGuideEffectPage() : CGuidePage(8619, "Apply Effect", kBackNext) {}

void CGuideEffectPage::AddTexts()
{
    AddStatic("Most people are interested in text or image effects, so let's apply one to the object we just "
              "added.",
              IDC_TEXT1, 7, 6, 316, 28);
    AddStatic(kClickNext, IDC_TEXT2, 7, 46, 150, 10);
}

LRESULT CGuideEffectPage::OnWizardNext()
{
    // The command is queued before the page changes, so the following page explains the effect
    // that was just started.
    PostToMainFrame(kMotionScript);
    return 0;
}

CGuideEffectAfterPage::CGuideEffectAfterPage() : CGuidePage(8622, "Effects", kBackNext) {}

void CGuideEffectAfterPage::AddTexts()
{
    AddStatic("Effects are found under Effects menu bar. They can be applied to almost any object.", IDC_TEXT1, 7,
              10, 315, 18);
    AddStatic(kClickNext, IDC_TEXT2, 7, 46, 150, 10);
}

CGuideAddFramePage::CGuideAddFramePage() : CGuidePage(8624, "Add Frame (Extend Movie)", kBackNext) {}

void CGuideAddFramePage::AddTexts()
{
    AddStatic("An animation consists of frames. You can think of them as slides in a slide show. Action takes "
              "place by making changes to each frame -- changing the position, color, size of items in the frame. ",
              IDC_TEXT1, 7, 2, 316, 22);
    AddStatic("After clicking Next, select \"Add Copy of Frame\". This will place a new frame immediately after "
              "the first frame.",
              IDC_TEXT2, 7, 25, 316, 18);
    AddStatic(kClickNext, IDC_TEXT3, 7, 47, 150, 10);
}

LRESULT CGuideAddFramePage::OnWizardNext()
{
    // Opens the pop-up that holds the entry this page's text told the user to select.
    PostToMainFrame(kAddFramePopup);
    return 0;
}

CGuideAfterAddFramePage::CGuideAfterAddFramePage() : CGuidePage(8625, "Second Frame Added", kBackNext) {}

void CGuideAfterAddFramePage::AddTexts()
{
    AddStatic("You started on Key Frame 1 and now are on Key Frame 2 due to the previous action. You can navigate "
              "from frame to frame using the bottom navigation toolbar. ",
              IDC_TEXT1, 7, 2, 316, 18);
    AddStatic(kClickNext, IDC_TEXT2, 7, 47, 150, 10);
    AddStatic("The duration between frames is shown on the right of the Plus icon. Click the Clock icon on the "
              "bottom toolbar. Enter a time in seconds or a number in tweens.",
              IDC_TEXT3, 7, 23, 316, 20);
}

CGuideFinish::CGuideFinish() : CGuidePage(8623, "Conclusion", kBackFinish) {}

void CGuideFinish::AddTexts()
{
    AddStatic("This is a quick start for creating animations. More detailed information can be found in the "
              "tutorials and in the help. Other useful tips are:",
              IDC_TEXT1, 7, 2, 316, 18);
    AddStatic("1) To test your animation, use the VCR play button on the bottom toolbar.", IDC_TEXT2, 7, 24, 316,
              10);
    AddStatic("2) To export your animation, use File > Export Movie.", IDC_TEXT3, 7, 37, 316, 10);
}

BOOL CGuideFinish::OnWizardFinish()
{
    if (m_pWizard)
        m_pWizard->RequestClose();
    // FALSE keeps the sheet from ending itself on Finish. The window is then destroyed by the
    // posted command alone, as with Cancel.
    return FALSE;
}

// ---------------------------------------------------------------------------
// CGuideWizard

CGuideWizard::CGuideWizard(CMainFrame* pMainFrame, LPCTSTR lpszCaption, CWnd* /*pParent*/, UINT /*nFirstPage*/)
    : m_pMainFrame(pMainFrame)
{
    SetTitle(lpszCaption);
    // The order added is the order shown. Each page that posts a command must be directly followed
    // by the page that explains its result: intro and intro-after, effect and effect-after,
    // add-frame and after-add-frame.
    for (CGuidePage* pPage : std::initializer_list<CGuidePage*>{
             &m_IntroPage, &m_IntroAfter, &m_AddObjectPage, &m_EffectPage, &m_EffectAfterPage, &m_AddFramePage,
             &m_AfterAddFramePage, &m_FinishPage})
        AddPage(pPage);
}

// A temporary caption string lives until the delegated constructor has finished, so the pointer
// stays valid while SetTitle uses it.
CGuideWizard::CGuideWizard(CMainFrame* pMainFrame, UINT nIDCaption, CWnd* pParent, UINT nFirstPage)
    : CGuideWizard(pMainFrame, static_cast<LPCTSTR>(AfxLoadStringOr(nIDCaption, "")), pParent, nFirstPage)
{
}

CGuideWizard::~CGuideWizard() = default;

BOOL CGuideWizard::OnInitDialog()
{
    // Done before the base call, so that a page created or activated there can already reach the
    // sheet. The cast holds because the constructor adds only CGuidePage objects.
    for (int i = 0; i < GetPageCount(); ++i)
        static_cast<CGuidePage*>(GetPage(i))->m_pWizard = this;
    CPropertySheet::OnInitDialog();
    // SWP_NOSIZE makes the two zero sizes count for nothing; the window is only moved.
    SetWindowPos(nullptr, 50, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    return TRUE;
}

// Posting lets the button handler that called this return before the window is destroyed and the
// object deleted. Without a main window nothing is posted.
void CGuideWizard::RequestClose() const
{
    if (m_pMainFrame)
        m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kCloseCommand), 0), 0);
}

// The base handler is not called, so the sheet does not close itself here but waits for the main
// window's command.
void CGuideWizard::OnCancel()
{
    RequestClose();
}

void CGuideWizard::PostNcDestroy()
{
    CPropertySheet::PostNcDestroy();
    // The record is cleared only if it still points at this sheet, so a tutorial opened in the
    // meantime keeps its own pointer and flag.
    if (m_pMainFrame && m_pMainFrame->m_pGuideWizard == this) {
        m_pMainFrame->m_pGuideWizard = nullptr;
        m_pMainFrame->m_bGuideOpen = 0;
    }
    // Must stay the last statement, since no member may be touched after it.
    delete this;
}
