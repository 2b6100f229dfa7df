/*
 * Fits an effect template to the author's text, font, colours and timing, previews it in an
 * embedded browser and, on Add, puts its key frames into the movie. Control handlers record a
 * change and ask for a preview, at once or after a delay; a posted command then runs
 * UpdatePreview, which loads the template into the document, fits it and exports it. The build
 * pumps messages, so m_Busy holds off a second one and m_PreviewPending remembers the request. The
 * fitted key frames stay in the document until QxRunTextEffectTemplates has inserted them or
 * thrown them away.
 */
#include "effects/dialogs/TemplateDlg.h"

#include "actions/dialogs/ActionListButtons.h"
#include "app/MainFrame.h"
#include "app/PreviewPages.h"
#include "app/ViewFrameDlg.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "common/InfoAskAgain.h"
#include "common/MbcsString.h"
#include "common/NumberBox.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "file/ZivFile.h"
#include "model/KeyFrame.h"
#include "model/ZivMovie.h"
#include "platform/DC.h"
#include "platform/FileFind.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/WaitCursor.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>

IMPLEMENT_DYNAMIC(CTemplateDlg, CExpandingDialog)

namespace {

constexpr UINT kHelpTopic = 4499;
// The picture of the view buttons in the main window's button strip.
constexpr int kViewFrameCell = 35;
constexpr UINT IDC_STATIC_TEXT = 30150;
constexpr char kMissingText[] = "Missing 'Your Text'.";
constexpr char kUndoLabel[] = "Add Text Effects";
// The entries the lists offer past the movie's key frames.
constexpr int kAddedStarts = 20, kAddedEnds = 50;
// The longest text the text box hands on.
constexpr int kTextLimit = 511;
// The range of the offset arrows.
constexpr int kSpinLower = -1000, kSpinUpper = 1000;
// The text box's font size in points.
constexpr int kTextPoints = 8;

CString AddedEntry(int number)
{
    CString text;
    text.Format("Key Frame %d (added)", number);
    return text;
}

// The entry of shown key frame n: its name, else "Key Frame " and its number.
CString KeyFrameEntry(const CZivMovie& movie, int n)
{
    // n counts the shown key frames from 0, while GetKeyFrame takes an index among all of them,
    // hence the conversion.
    CKeyFrame* pFrame = movie.GetKeyFrame(movie.FindNthKeyFrameIndex(n));
    CString name = pFrame ? pFrame->GetUserName() : CString();
    if (name.IsEmpty())
        name.Format("Key Frame %d", n + 1);
    return name;
}

CString SpeedName(int i)
{
    // i must be 0 to 4: it indexes the names unchecked, and the string numbers run in step from
    // 2501 to 2505.
    static const char* const names[] = {"very slow", "slow", "medium", "fast", "very fast"};
    return AfxLoadStringOr(static_cast<UINT>(2501 + i), names[i]);
}

} // namespace

// Without an application object the folder is empty, and FillTemplateList then lists nothing.
CTemplateDlg::CTemplateDlg(CZivApp* pApp, CZivDoc* pDoc, CMainFrame* pMainFrame, int nStartKeyFrame, CWnd* pParent)
    : CTemplateDlg(IDD, "Text Effects Templates", TRUE, pApp ? pApp->m_strTextEffectsFolder : CString(), pApp, pDoc,
                   pMainFrame, nStartKeyFrame, pParent)
{
}

// The general form: bWithText says whether the text and font controls exist. BuildControls,
// DoDataExchange and OnInitDialog leave them out when it is FALSE, and the checks for a missing
// text are skipped.
CTemplateDlg::CTemplateDlg(UINT nTemplate, const CString& caption, BOOL bWithText, const CString& folder,
                           CZivApp* pApp, CZivDoc* pDoc, CMainFrame* pMainFrame, int nStartKeyFrame, CWnd* pParent)
    : CExpandingDialog(nTemplate, pParent, IDC_MARKER, IDC_ADVANCED, TRUE), CFontChoice(pMainFrame, nullptr),
      m_pApp(pApp), m_pDoc(pDoc), m_strCaption(caption), m_bWithText(bWithText),
      m_nConstructorFrame(nStartKeyFrame)
{
    m_Folder = folder;
    if (m_pApp)
        m_PreviewAll = m_pApp->bPreviewEntireMovie ? 1 : 0;
    m_SizeText = "40";
    for (COLORREF& color : m_SlotColor)
        color = RGB(255, 255, 255);
    MapCommand(kBuildPreview, &CTemplateDlg::UpdatePreview);
    MapNotify(LBN_SELCHANGE, IDC_TEMPLATES, &CTemplateDlg::OnTemplateChosen);
    MapNotify(EN_CHANGE, IDC_TEXT, &CTemplateDlg::OnTextChanged);
    for (UINT nID : {IDC_SIZE, IDC_X_OFFSET, IDC_Y_OFFSET})
        AddCommandEntry(EN_CHANGE, nID, nID, [this](UINT n) { OnBoxChanged(n); });
    for (UINT nID : {IDC_X_SPIN, IDC_Y_SPIN})
        AddCommandEntry(UDN_DELTAPOS, nID, nID, [this](UINT n) { OnOffsetStepped(n); });
    MapNotify(CBN_SELCHANGE, IDC_FACE, &CTemplateDlg::OnFaceChanged);
    MapNotify(CBN_SELCHANGE, IDC_STYLE, &CTemplateDlg::OnStyleSelected);
    MapNotify(CBN_SELCHANGE, IDC_SCRIPT, &CTemplateDlg::OnScriptChanged);
    MapNotify(CBN_SELCHANGE, IDC_SPEED, &CTemplateDlg::OnSpeedChanged);
    MapNotify(CBN_SELCHANGE, IDC_START, &CTemplateDlg::OnStartChanged);
    MapNotify(CBN_SELCHANGE, IDC_END, &CTemplateDlg::OnEndChanged);
    // i is captured by value, so each swatch keeps its own slot number after the loop has moved
    // on.
    for (int i = 0; i < kSlotCount; ++i)
        MapCommand(kSlotIds[i], [this, i] { OnSwatch(i); });
    for (UINT nID : {IDC_VIEW_START, IDC_VIEW_END})
        MapCommand(nID, [this, nID] { OnViewFrame(nID); });
    MapCommand(IDC_PREVIEW_ALL, &CTemplateDlg::OnPreviewAll);
    MapCommand(IDC_REPLAY, &CTemplateDlg::OnReplay);
    MapCommand(IDC_HELP, &CTemplateDlg::OnHelp);
    MapCommand(kAdd, &CTemplateDlg::OnAdd);
    MapCommand(IDC_ADVANCED, [this] {
        if (m_pMainFrame)
            m_pMainFrame->CloseFillDialog();
        ToggleExpanded();
    });
    // Enter in a box does not end the dialog.
    MapCommand(IDC_HIDDEN, [] {});
}

CTemplateDlg::~CTemplateDlg()
{
    FreeFontEntriesAfterClose();
    m_Browser.DestroyWindow();
}

void CTemplateDlg::BuildControls()
{
    SetTemplate(m_strCaption, 420, 300);
    // Enter goes to the default button. This hidden one takes that role with an empty command, so
    // Enter while typing neither adds nor closes.
    CButton* pHidden = AddButton("Button1", IDC_HIDDEN, 300, 2, 10, 8, BS_DEFPUSHBUTTON);
    if (pHidden)
        pHidden->ShowWindow(SW_HIDE);
    // The marker ends at y = 236. The Position and Timing groups start at 242, below it, and so
    // belong to the part that Advanced opens.
    AddStatic("", IDC_MARKER, 0, 0, 420, 236, SS_ETCHEDFRAME);
    AddButton("Add", kAdd, 364, 4, 50, 14);
    AddButton("Cancel", IDCANCEL, 364, 21, 50, 14);
    CComboBox *pFace = nullptr, *pStyle = nullptr, *pScript = nullptr;
    if (m_bWithText) {
        AddStatic("Your text", IDC_STATIC, 6, 6, 36, 9);
        AddEdit(IDC_TEXT, 44, 4, 230, 13);
        AddStatic("Font", IDC_STATIC, 6, 23, 36, 9);
        pFace = AddComboBox(IDC_FACE, 44, 21, 110, 150, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
        AddStatic("Style", IDC_STATIC, 160, 23, 22, 9);
        pStyle = AddComboBox(IDC_STYLE, 184, 21, 70, 80);
        AddStatic("Size", IDC_STATIC, 258, 23, 18, 9);
        AddEdit(IDC_SIZE, 276, 21, 24, 13, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER);
        AddStatic("Script", IDC_SCRIPT_LABEL, 6, 40, 36, 9);
        pScript = AddComboBox(IDC_SCRIPT, 44, 38, 110, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
    }
    AddButton("help", IDC_HELP, 398, 38, 16, 14);
    AddButton("Advanced >>", IDC_ADVANCED, 364, 55, 50, 14);
    AddStatic(GetListLabel(), IDC_STATIC, 6, 56, 60, 9);
    AddListBox(IDC_TEMPLATES, 6, 66, 110, 146, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | LBS_NOINTEGRALHEIGHT);
    CRect rcBrowser(120, 56, 360, 212);
    MapDialogRect(&rcBrowser);
    if (m_Browser.Create(WS_CHILD | WS_VISIBLE, rcBrowser, this, IDC_BROWSER))
        AddTemplateItem(IDC_BROWSER, 120, 56, 240, 156);
    AddStatic("Palette", IDC_STATIC_TEXT, 120, 219, 30, 9);
    for (int i = 0; i < kSlotCount; ++i) {
        // Each swatch is 15 units wide with a gap of 2: the one at i = 3 starts at 152 + 51 = 203.
        CRect rc(152 + 17 * i, 216, 152 + 17 * i + 15, 216 + 13);
        MapDialogRect(&rc);
        if (m_Swatches[i].Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, kSlotIds[i]))
            AddTemplateItem(kSlotIds[i], 152 + 17 * i, 216, 15, 13);
    }

    AddButton("Position", IDC_STATIC, 6, 242, 130, 50, BS_GROUPBOX);
    AddStatic("X offset", IDC_STATIC, 12, 256, 36, 9);
    CEdit* pX = AddEdit(IDC_X_OFFSET, 50, 254, 40, 13);
    AddStatic("Y offset", IDC_STATIC, 12, 274, 36, 9);
    CEdit* pY = AddEdit(IDC_Y_OFFSET, 50, 272, 40, 13);
    for (auto [nID, pSpin, pBuddy, y] : {std::tuple{IDC_X_SPIN, &m_spinX, pX, 254},
                                         std::tuple{IDC_Y_SPIN, &m_spinY, pY, 272}}) {
        CRect rc(92, y, 102, y + 13);
        MapDialogRect(&rc);
        if (pSpin->Create(WS_CHILD | WS_VISIBLE, rc, this, nID)) {
            AddTemplateItem(nID, 92, y, 10, 13);
            pSpin->SetBuddy(pBuddy);
        }
    }
    AddButton("Timing", IDC_STATIC, 142, 242, 272, 50, BS_GROUPBOX);
    AddStatic("Start at", IDC_STATIC, 148, 256, 30, 9);
    AddComboBox(IDC_START, 180, 254, 90, 120);
    AddStatic("End at", IDC_STATIC, 148, 274, 30, 9);
    AddComboBox(IDC_END, 180, 272, 90, 120);
    for (auto [nID, y, tip] : {std::tuple{IDC_VIEW_START, 254, "View Starting Frame in Underlying Movie"},
                               std::tuple{IDC_VIEW_END, 272, "View Ending Frame in Underlying Movie"}}) {
        if (CButton* pView = AddButton("view", nID, 272, y, 14, 13)) {
            pView->SetTip(tip);
            if (m_pMainFrame)
                pView->SetImage(&m_pMainFrame->m_bmpShared3, kViewFrameCell, QxListButtonCells::kWidth);
        }
    }
    AddStatic("Speed", IDC_STATIC, 290, 256, 24, 9);
    AddComboBox(IDC_SPEED, 316, 254, 60, 80);
    AddButton("Preview all", IDC_PREVIEW_ALL, 290, 274, 60, 10, BS_AUTOCHECKBOX);
    AddButton("Replay", IDC_REPLAY, 364, 272, 44, 14);
    // The text box is no preview of the chosen font: it keeps its own.
    if (m_bWithText)
        AttachControls(this, pFace, pStyle, pScript, nullptr);
}

void CTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CExpandingDialog::DoDataExchange(pDX);
    // The text itself is not exchanged here: OnTextChanged keeps m_Text. The start and end choices
    // likewise have their own handlers.
    if (m_bWithText) {
        DDX_Text(pDX, IDC_SIZE, m_SizeText);
        DDV_MaxChars(pDX, m_SizeText, 3);
    }
    DDX_Text(pDX, IDC_X_OFFSET, m_XOffset);
    // The same limits as the arrows have. A number outside them makes UpdateData, and so ReadBack,
    // return FALSE, and the callers then build no preview.
    DDV_MinMaxInt(pDX, m_XOffset, -1000, 1000);
    DDX_Text(pDX, IDC_Y_OFFSET, m_YOffset);
    DDV_MinMaxInt(pDX, m_YOffset, -1000, 1000);
    DDX_CBIndex(pDX, IDC_SPEED, m_Speed);
    DDX_Check(pDX, IDC_PREVIEW_ALL, m_PreviewAll);
}

BOOL CTemplateDlg::ReadBack()
{
    return UpdateData(TRUE);
}

BOOL CTemplateDlg::OnInitDialog()
{
    // Filled before the base class runs, because its data exchange selects entry m_Speed and an
    // empty list has nothing to select.
    if (auto* pSpeed = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SPEED)))
        for (int i = 0; i < 5; ++i)
            pSpeed->AddString(SpeedName(i));
    CExpandingDialog::OnInitDialog();
    // The text box keeps a small font of its own, in the interface's face,
    // whatever font the author picks for the effect.
    const CZivApp* pApp = m_pApp ? m_pApp : QxGetZivApp();
    m_RequestedFace = pApp ? pApp->m_strUiFontName : CString();
    {
        CDC screen;
        LOGFONT lf{};
        // Rounded from points to pixels: at 96 dots per inch, (768 + 36) / 72 gives 11.
        lf.lfHeight = -((kTextPoints * screen.GetDeviceCaps(LOGPIXELSX) + 36) / 72);
        lf.lfWeight = 500;
        lf.lfCharSet = pApp ? pApp->m_nFontCharSet : ANSI_CHARSET;
        std::strncpy(lf.lfFaceName, m_RequestedFace.GetString(), LF_FACESIZE - 1);
        m_TextFont.CreateFontIndirect(&lf);
    }
    QxSetUpHelpButton(*this, IDC_HELP, m_pMainFrame);
    if (auto* pText = dynamic_cast<CEdit*>(GetDlgItem(IDC_TEXT))) {
        pText->LimitText(kTextLimit);
        pText->SetFont(&m_TextFont);
    }
    for (CSpinButtonCtrl* pSpin : {&m_spinX, &m_spinY}) {
        pSpin->SetRange(kSpinLower, kSpinUpper);
        pSpin->SetPos(pSpin == &m_spinX ? m_XOffset : m_YOffset);
    }
    FillStartList();
    // The first end list starts after the current key frame; UpdatePreview fills it anew once a
    // template's length is known.
    if (CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr)
        FillEndList(pMovie->GetVisibleFrameNumber(m_nConstructorFrame), pMovie->GetVisibleFrameCount() + 1);

    if (m_bWithText) {
        FillFaceList(FALSE);
        ChooseInitialFace(FALSE);
        TakeSelectedFace();
        FillStyleList();
        FillScriptList();
        ChooseScript(FALSE);
        // Setting the text sends the same notice as typing; the flag makes OnTextChanged ignore
        // it.
        m_bSettingText = TRUE;
        SetDlgItemText(IDC_TEXT, m_Text);
        m_bSettingText = FALSE;
    }
    if (m_pDoc)
        m_pDoc->ClearTemplateSlots();
    ShowSlots();
    // From here on the handlers treat changes as the author's: OnBoxChanged and OnStyleSelected
    // wait for m_bStarted, and OnTemplateChosen insists on a text only once m_Opening is off.
    m_Opening = FALSE;
    m_bStarted = TRUE;
    ShowBlankPage();
    FillTemplateList();
    return TRUE;
}

void CTemplateDlg::FillStartList()
{
    auto* pStart = dynamic_cast<CComboBox*>(GetDlgItem(IDC_START));
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    if (!pStart || !pMovie)
        return;
    // An entry's index is the key frame's shown number, for the added ones too, so OnStartChanged
    // can use the selection as it is. With 3 shown key frames, index 3 is "Key Frame 4 (added)".
    pStart->ResetContent();
    const int shown = pMovie->GetVisibleFrameCount();
    for (int n = 0; n < shown; ++n)
        pStart->AddString(KeyFrameEntry(*pMovie, n));
    const int current = pMovie->GetVisibleFrameNumber(m_nConstructorFrame);
    if (current >= 0) {
        pStart->SetCurSel(current);
        m_StartIndex = current;
        m_nStartSel = current;
    }
    for (int i = 0; i < kAddedStarts; ++i)
        pStart->AddString(AddedEntry(shown + 1 + i));
}

void CTemplateDlg::FillEndList(int nAfter, int nFirstAdded)
{
    auto* pEnd = dynamic_cast<CComboBox*>(GetDlgItem(IDC_END));
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    if (!pEnd || !pMovie)
        return;
    // Entry i stands for shown number nAfter + 1 + i, which OnEndChanged relies on; nFirstAdded
    // must therefore carry on where the existing ones stop. With 3 key frames and nAfter = 5 there
    // are none left to list, and the first added number has to be 7.
    pEnd->ResetContent();
    const int shown = pMovie->GetVisibleFrameCount();
    for (int n = std::max(0, nAfter + 1); n < shown; ++n)
        pEnd->AddString(KeyFrameEntry(*pMovie, n));
    for (int number = nFirstAdded; number <= shown + kAddedEnds; ++number)
        pEnd->AddString(AddedEntry(number));
}

void CTemplateDlg::FillTemplateList()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_TEMPLATES));
    if (!pList)
        return;
    pList->ResetContent();
    CString pattern = m_Folder;
    AppendSlashIfMissing(pattern);
    CFileFind finder;
    BOOL bMore = !m_Folder.IsEmpty() && finder.FindFile(pattern + "*.ziv");
    while (bMore) {
        // FindNextFile makes the current file readable and says whether another follows, so the
        // last one is still handled after it returns FALSE.
        bMore = finder.FindNextFile();
        if (finder.IsDirectory())
            continue;
        // The four characters of ".ziv" are cut off below; FileOfEntry puts them back.
        CString name = finder.GetFileName();
        pList->AddString(EntryOfFile(name.Left(name.GetLength() - 4)));
    }
}

void CTemplateDlg::ShowFolder(const CString& folder)
{
    m_Folder = folder;
    ShowBlankPage();
    if (m_pDoc)
        m_pDoc->ClearTemplateSlots();
    std::fill(std::begin(m_SlotUsed), std::end(m_SlotUsed), 0);
    ShowSlots();
    // Without a path, a preview still on its way builds nothing.
    m_TemplatePath.Empty();
    m_Stretch = 1;
    m_EndSel = -1;
    if (auto* pEnd = dynamic_cast<CComboBox*>(GetDlgItem(IDC_END)))
        pEnd->SetCurSel(-1);
    FillTemplateList();
}

void CTemplateDlg::ShowBlankPage()
{
    QxShowBlankPreview(m_Browser, m_pApp);
}

void CTemplateDlg::ShowSlots()
{
    for (int i = 0; i < kSlotCount; ++i) {
        CPaletteBtn& swatch = m_Swatches[i];
        // A slot the template does not use shows white and is disabled, whatever colour its
        // members still hold.
        swatch.SetColor(m_SlotUsed[i] ? m_SlotColor[i] : RGB(255, 255, 255));
        swatch.SetTransparency(m_SlotUsed[i] ? m_SlotTransparency[i] : 0);
        swatch.SetDrawEdge(m_SlotUsed[i]);
        if (swatch.GetSafeHwnd())
            swatch.EnableWindow(m_SlotUsed[i]);
    }
}

void CTemplateDlg::RequestPreview()
{
    // The running build posts the next one itself when it ends.
    if (m_Busy) {
        m_PreviewPending = TRUE;
        return;
    }
    PostPreview();
}

void CTemplateDlg::PostPreview()
{
    // Posted, not called, so that the control's handler returns before the long export starts. The
    // flag tells OnAdd that a build is still in the queue.
    m_bPreviewPosted = TRUE;
    PostMessage(WM_COMMAND, kBuildPreview);
}

void CTemplateDlg::OnTemplateChosen()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_TEMPLATES));
    const int n = pList ? pList->GetCurSel() : LB_ERR;
    if (n == LB_ERR)
        return;
    if (m_bWithText && !m_Opening && m_Text.IsEmpty()) {
        ShowBlankPage();
        pList->SetCurSel(-1);
        // Not a .ziv file, so UpdatePreview drops it and builds nothing.
        m_TemplatePath = "\\";
        AfxMessageBox(kMissingText);
        return;
    }
    CString name;
    // The list is sorted, so the index says nothing about the file; the entry's text leads to it.
    pList->GetText(n, name);
    m_TemplatePath = FileOfEntry(name);
    if (m_pDoc)
        m_pDoc->ClearTemplateSlots();
    std::fill(std::begin(m_SlotUsed), std::end(m_SlotUsed), 0);
    m_Stretch = 1;
    m_EndSel = -1;
    if (m_Busy) {
        m_PreviewPending = TRUE;
        return;
    }
    UpdateData(FALSE);
    PostPreview();
}

void CTemplateDlg::UpdatePreview()
{
    if (m_Busy) {
        m_PreviewPending = TRUE;
        return;
    }
    // Cleared before the checks below: a request that cannot be built is used up all the same.
    m_PreviewPending = FALSE;
    m_bPreviewPosted = FALSE;
    if (m_pMainFrame)
        m_pMainFrame->CloseFillAndEffectDialogs();
    if (m_TemplatePath.IsEmpty() || !m_pDoc)
        return;
    if (!CZivDoc::HasExtension(m_TemplatePath, "ziv")) {
        m_TemplatePath.Empty();
        return;
    }
    if (m_bWithText && m_Text.IsEmpty()) {
        AfxMessageBox(kMissingText);
        m_TemplatePath.Empty();
        return;
    }
    CZivMovie* pMovie = m_pDoc->GetCurrentMovie();
    // The chosen template's text is read once and held while it stays
    // chosen: each preview reads it from memory.
    if (!m_pTemplateContent || m_strHeldTemplate != m_TemplatePath) {
        m_pTemplateContent.reset();
        m_pTemplateContent = std::make_unique<CZivFile::CHeldContent>(m_TemplatePath);
        m_strHeldTemplate = m_TemplatePath;
    }
    if (!pMovie || !m_pDoc->LoadFileForInsert(m_TemplatePath, PurgesLibraryOnPreview()))
        return;

    const int length = PrepareLoadedFrames();
    // At a stretch of 1 the effect runs at its own length, and the end follows from it. With start
    // 2 and length 5, m_EndFrame is 6, and entry 3 of the list is number 2 + 1 + 3 = 6. With
    // length 1 nothing is selected, as the list begins after the start. A larger stretch keeps the
    // author's choice.
    if (m_EndSel == -1 || m_Stretch == 1) {
        m_EffectLength = length;
        const int shown = pMovie->GetVisibleFrameCount();
        FillEndList(m_StartIndex, std::max(shown, m_StartIndex + 1) + 1);
        m_EndSel = std::max(-1, length - 2);
        if (auto* pEnd = dynamic_cast<CComboBox*>(GetDlgItem(IDC_END)))
            pEnd->SetCurSel(m_EndSel);
        m_EndFrame = m_StartIndex + length - 1;
    }

    // The palette shows the template's colours, each as the author set it.
    for (int i = 0; i < kSlotCount; ++i) {
        // Read here are the used flag at 0, the transparency at 1 and the colour at 3.
        const int* slot = m_pDoc->m_TemplateSlots[i];
        m_SlotUsed[i] = slot[0] ? 1 : 0;
        m_SlotColor[i] = slot[0] ? static_cast<COLORREF>(slot[3]) : RGB(255, 255, 255);
        m_SlotTransparency[i] = slot[0] ? slot[1] : 0;
    }
    ShowSlots();

    int offX = 0, offY = 0;
    QxPreviewOffsets(*m_pDoc, m_Browser, offX, offY);
    // Set before messages are pumped: handlers run inside PumpMessages and could otherwise start a
    // second build within this one.
    m_Busy = TRUE;
    std::optional<CWaitCursor> wait(std::in_place);
    m_pDoc->PumpMessages(FALSE);
    ShowBlankPage();
    m_pDoc->PumpMessages(FALSE);
    // These belong to the author's movie and would change its normal playback, so they are put
    // back right after the export.
    const BOOL bWasAlone = pMovie->m_bPlayAltOnly, bWasOver = pMovie->m_bOverlayAlt;
    const int oldOffset = pMovie->m_nAltOffset;
    if (m_PreviewAll) {
        pMovie->m_bOverlayAlt = 1;
        // An added start has no index of its own. It is counted on from the end of the movie: with
        // 10 key frames, 8 of them shown, start 8 gives 10 + 8 - 8 = 10, just past the last one.
        const int index = pMovie->FindNthKeyFrameIndex(m_StartIndex);
        pMovie->m_nAltOffset = index >= 0 ? index : pMovie->GetKeyFrameCount() + m_StartIndex - pMovie->GetVisibleFrameCount();
    } else {
        pMovie->m_bPlayAltOnly = 1;
    }
    m_pDoc->PreviewDocumentInBrowser(FALSE, offX, offY);
    pMovie->m_bPlayAltOnly = bWasAlone;
    pMovie->m_bOverlayAlt = bWasOver;
    pMovie->m_nAltOffset = oldOffset;
    QxShowPreviewPage(*m_pDoc, m_Browser);
    wait.reset();
    m_Busy = FALSE;
    ++m_nPreviewsBuilt;
    // A change came in while messages were pumped, so the page just shown is already out of date.
    if (m_PreviewPending)
        PostPreview();
}

int CTemplateDlg::PrepareLoadedFrames()
{
    CString text = m_Text;
    text.Trim();
    CString face;
    LONG weight = 400;
    BOOL bItalic = FALSE;
    int size = 6;
    BYTE charSet = 0;
    GetChosenFont(face, weight, bItalic, size, charSet);
    // The result is the number of key frames of the fitted effect, from which UpdatePreview works
    // out the end.
    return m_pDoc->GenerateTextEffect(text, face, weight, bItalic, charSet, size, m_Stretch, m_XOffset, m_YOffset,
                                      m_Speed, m_RequestedLength, m_TemplatePath);
}

CString CTemplateDlg::FileOfEntry(const CString& entry) const
{
    CString folder = m_Folder;
    AppendSlashIfMissing(folder);
    return folder + entry + ".ziv";
}

UINT CTemplateDlg::GetHelpTopic() const
{
    return kHelpTopic;
}

void CTemplateDlg::RestartDelay()
{
    if (m_TemplatePath.IsEmpty())
        return;
    // Each further change starts the second anew, so a burst of typing makes one preview.
    QxRestartTimer(*this, m_TimerId, kDelayTimer, 1000);
}

void CTemplateDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kDelayTimer) {
        CExpandingDialog::OnTimer(nIDEvent);
        return;
    }
    // Stopped first, because the message of a failed ReadBack runs its own message loop, in which
    // a running timer would fire again.
    QxStopTimer(*this, m_TimerId);
    if (ReadBack())
        RequestPreview();
}

void CTemplateDlg::OnTextChanged()
{
    if (m_bSettingText)
        return;
    CString text;
    GetDlgItemText(IDC_TEXT, text);
    MbcsMid(text, m_Text, 0, kTextLimit);
    // Another text can make an effect of another length, so an end picked for the old one no
    // longer counts.
    m_Stretch = 1;
    m_EndSel = -1;
    RestartDelay();
}

void CTemplateDlg::OnBoxChanged(UINT nID)
{
    if (!m_bStarted)
        return;
    if (nID != IDC_SIZE) {
        CString text;
        GetDlgItemText(static_cast<int>(nID), text);
        // A lone minus is the start of a negative number and would fail the number check.
        if (text == "-")
            return;
    }
    RestartDelay();
}

void CTemplateDlg::OnOffsetStepped(UINT nSpin)
{
    if (nSpin == IDC_X_SPIN)
        QxOnNumberArrow(*this, IDC_X_OFFSET, m_spinX, m_XOffset);
    else
        QxOnNumberArrow(*this, IDC_Y_OFFSET, m_spinY, m_YOffset);
    RestartDelay();
}

void CTemplateDlg::OnFaceChanged()
{
    FillStyleList();
    FinishFaceChange();
    RequestPreview();
}

void CTemplateDlg::OnStyleSelected()
{
    m_StyleIndex = m_pStyleList ? m_pStyleList->GetCurSel() : 0;
    ApplyStyleText();
    if (m_bStarted && ReadBack())
        RequestPreview();
}

void CTemplateDlg::OnScriptChanged()
{
    OnScriptSelected();
    RequestPreview();
}

void CTemplateDlg::OnSpeedChanged()
{
    if (ReadBack())
        RequestPreview();
}

void CTemplateDlg::OnStartChanged()
{
    auto* pStart = dynamic_cast<CComboBox*>(GetDlgItem(IDC_START));
    const int n = pStart ? pStart->GetCurSel() : CB_ERR;
    // Choosing the same entry again would only throw away the picked end.
    if (n == CB_ERR || n == m_nStartSel)
        return;
    m_nStartSel = n;
    m_Stretch = 1;
    m_StartIndex = n;
    // Makes UpdatePreview refill the end list, which has to begin after the new start.
    m_EndSel = -1;
    RequestPreview();
}

void CTemplateDlg::OnEndChanged()
{
    auto* pEnd = dynamic_cast<CComboBox*>(GetDlgItem(IDC_END));
    const int n = pEnd ? pEnd->GetCurSel() : CB_ERR;
    if (n == m_EndSel && n != CB_ERR)
        return;
    m_EndSel = n;
    if (n == CB_ERR) {
        m_EndFrame = -1;
        m_Stretch = 1;
    } else {
        CString first;
        // An empty first entry stands for the start itself, and then entry n is n key frames on
        // rather than n + 1.
        pEnd->GetLBText(0, first);
        m_EndFrame = m_StartIndex + n + (first.IsEmpty() ? 0 : 1);
        m_RequestedLength = m_EndFrame - m_StartIndex + 1;
        // The steps between key frames are stretched by a whole factor, rounded up. An effect of 5
        // has 4 steps; with 11 asked for, (10 + 3) / 4 = 3. An end at or before the effect's own
        // gives 1, and UpdatePreview then moves the selection back to that length. An effect of
        // one key frame has no steps to divide by.
        m_Stretch = m_EffectLength > 1 ? (m_RequestedLength - 1 + m_EffectLength - 2) / (m_EffectLength - 1) : 1;
        m_Stretch = std::max(1, m_Stretch);
    }
    RequestPreview();
}

void CTemplateDlg::OnViewFrame(UINT nButton)
{
    const BOOL bStart = nButton == IDC_VIEW_START;
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(bStart ? IDC_START : IDC_END));
    CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr;
    const int n = pList ? pList->GetCurSel() : CB_ERR;
    if (!pMovie || n == CB_ERR)
        return;
    // The key frame's number among the listed ones, counted as "End at" is.
    int shown = m_StartIndex;
    if (!bStart) {
        CString first;
        pList->GetLBText(0, first);
        shown = m_StartIndex + n + (first.IsEmpty() ? 0 : 1);
    }
    // Added key frames are not in the movie, so there is nothing to show.
    if (shown < 0 || shown >= pMovie->GetVisibleFrameCount())
        return;
    CKeyFrame* pFrame = pMovie->GetKeyFrame(pMovie->FindNthKeyFrameIndex(shown));
    if (!pFrame)
        return;
    CString caption;
    pList->GetLBText(n, caption);
    CRect rect;
    if (CWnd* pButton = GetDlgItem(static_cast<int>(nButton)))
        pButton->GetWindowRect(&rect);
    CViewFrame view(pFrame, caption, rect, this);
    view.DoModal();
}

void CTemplateDlg::OnSwatch(int nSlot)
{
    if (nSlot < 0 || nSlot >= kSlotCount || !m_SlotUsed[nSlot])
        return;
    m_CurSlot = nSlot;
    if (m_Busy)
        return;
    CPaletteColorDlg::Open(m_pMainFrame, this, this, nSlot, m_SlotColor[nSlot], m_SlotTransparency[nSlot]);
}

void CTemplateDlg::PaletteColorChosen(int nIndex, COLORREF crColor, int nTransparency)
{
    SetPaletteColor(nIndex, crColor, nTransparency);
}

void CTemplateDlg::SetPaletteColor(int nSlot, COLORREF crColor, int nTransparency)
{
    // A colour picked during a build is dropped, not kept for later.
    if (m_Busy || nSlot < 0 || nSlot >= kSlotCount || !m_pDoc)
        return;
    m_SlotColor[nSlot] = crColor;
    m_SlotTransparency[nSlot] = nTransparency;
    ShowSlots();
    // The document must get the colour too: UpdatePreview fills the members from its slots and
    // would undo a change made only here.
    m_pDoc->SetTemplateSlot(nSlot, crColor, nTransparency);
    RequestPreview();
}

void CTemplateDlg::OnPreviewAll()
{
    // Read straight from the box: UpdateData would also check the numbers, and a bad one would
    // block this switch.
    if (auto* pCheck = dynamic_cast<CButton*>(GetDlgItem(IDC_PREVIEW_ALL)))
        m_PreviewAll = pCheck->GetCheck() == BST_CHECKED ? 1 : 0;
    // Kept in the application object, where the next dialog's constructor finds it.
    if (m_pApp)
        m_pApp->bPreviewEntireMovie = m_PreviewAll;
    RequestPreview();
}

void CTemplateDlg::OnReplay()
{
    m_Browser.Refresh();
}

void CTemplateDlg::OnHelp()
{
    if (m_pMainFrame)
        m_pMainFrame->CloseFillDialog();
    CContextHelpDlg help(GetHelpTopic(), CContextHelpDlg::IDD, this);
    help.DoModal();
}

void CTemplateDlg::OnAdd()
{
    if (m_Busy)
        return;
    // A change still waiting for its preview has not reached the fitted
    // key frames yet: they are fitted to it now, so that what is added is
    // what the boxes say.
    const BOOL bChangeWaiting = m_TimerId != 0 || m_PreviewPending || m_bPreviewPosted;
    // Only after the test above, which needs the timer's number.
    QxStopTimer(*this, m_TimerId);
    if (!ReadBack())
        return;
    // Called directly, since a posted build would come after the dialog has ended.
    if (bChangeWaiting) {
        UpdatePreview();
        if (m_Busy)
            return;
    }
    if (m_pMainFrame)
        m_pMainFrame->CloseFillAndEffectDialogs();
    FreeFontEntries();
    EndDialog(static_cast<int>(kAdd));
}

void CTemplateDlg::OnCancel()
{
    QxStopTimer(*this, m_TimerId);
    // UpdatePreview is still on the stack here, inside its message pump; ending the dialog would
    // pull the window from under it.
    if (m_Busy)
        return;
    if (m_pMainFrame)
        m_pMainFrame->CloseFillAndEffectDialogs();
    FreeFontEntries();
    CExpandingDialog::OnCancel();
}

void CTemplateDlg::OnClose()
{
    OnCancel();
}

// ---------------------------------------------------------------------------
// The command

void QxRunTextEffectTemplates(CZivDoc& doc)
{
    CMainFrame* pFrame = QxBeginLibraryCommand(doc, TRUE, TRUE, TRUE, 32951);
    CZivApp* pApp = QxGetZivApp();
    if (!pFrame)
        return;
    // Shown at each run until the author ticks it away; the answer is kept in the application
    // object.
    if (pApp && !pApp->bDontShowTextLibAgain) {
        CInfoAskAgain notice("Text Effects Library Outdated",
                             "FYI this text effect library contains the first effects we created more than 14 years "
                             "ago. Motion scripts are far superior. See Effects menu bar.",
                             pFrame);
        notice.DoModal();
        pApp->bDontShowTextLibAgain = notice.m_bDontShowAgain;
    }
    CTemplateDlg dlg(pApp, &doc, pFrame, pFrame->GetCurrentKeyFrameIndex());
    const INT_PTR result = dlg.DoModal();
    if (CZivMovie* pMovie = doc.GetCurrentMovie()) {
        if (result == static_cast<INT_PTR>(CTemplateDlg::kAdd) && dlg.m_StartIndex >= 0)
            pMovie->InsertMovieFramesAtSelection(dlg.m_StartIndex, dlg.m_EndFrame, kUndoLabel, FALSE);
        // Done after Cancel as well, since a preview leaves its fitted key frames in the document.
        // It comes after the insertion, which takes its key frames from them.
        pMovie->DeleteAltKeyFrames();
    }
    pFrame->ReopenListWindows();
}
