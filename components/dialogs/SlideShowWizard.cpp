#include "components/dialogs/SlideShowWizard.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "common/IntroDlg.h"
#include "common/PathDialog.h"
#include "components/ComponentByFrame.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/dialogs/SlideContentDlg.h"
#include "import/DavBitmap.h"
#include "text/fonts/GlyphHolder.h"
#include "model/KeyFrame.h"
#include "model/NSidedShape.h"
#include "model/NonTextSymbol.h"
#include "model/Scene.h"
#include "model/ZivMovie.h"
#include "platform/Controls.h"
#include "platform/FileFind.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "platform/UserFolders.h"

#include <algorithm>

namespace {

// The patterns searched, in this order; the first and the last only for
// the key frame road, whose pictures the program reads itself.
struct PicturePattern
{
    const char* pattern;
    BOOL bKeyFramesOnly;
};
constexpr PicturePattern kPicturePatterns[] = {
    {"*.bmp", TRUE}, {"*.gif", FALSE}, {"*.jpg", FALSE}, {"*.png", FALSE}, {"*.tif", TRUE}};

constexpr int kMaxMovieSide = 2880;
constexpr int kMinShowSide = 75;
// The fade of the key frame road: in over two steps of 6 frames, the
// picture's own duration, out over two steps of 6 frames.
constexpr int kFadeTweens = 6;
constexpr int kInvisible = 255, kHalfSeen = 127, kOpaque = 0;
constexpr int kShapeNameLength = 18;   // characters
constexpr UINT kSelectMoveCommand = 32882;
constexpr int kBrowseCell = 23, kUpCell = 1, kDownCell = 2, kCellWidth = 16;
constexpr int kUnitTweens = 0, kUnitSeconds = 1;

// The first n characters (not bytes) of a UTF-8 text.
CString LeadingCharacters(const CString& text, int n)
{
    const char* s = text.GetString();
    int bytes = 0, chars = 0;
    const int length = text.GetLength();
    while (bytes < length && chars < n) {
        ++bytes;
        while (bytes < length && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80)
            ++bytes;
        ++chars;
    }
    return text.Left(bytes);
}

// A picture's key frame and shape name: the file name without its
// extension, blanks made underscores, at most 18 characters.
CString ShapeNameOf(const CString& fileName)
{
    CString name = fileName.Left(std::max(0, fileName.GetLength() - 4));
    name.Replace(" ", "_");
    return LeadingCharacters(name, kShapeNameLength);
}

void SetBitmapButton(CWnd* pWnd, int nCell, UINT nTipId, const char* tip)
{
    auto* pButton = dynamic_cast<CButton*>(pWnd);
    if (!pButton)
        return;
    if (CMainFrame* pFrame = QxGetMainFrame())
        pButton->SetImage(&pFrame->m_bmpShared3, nCell, kCellWidth);
    pButton->SetTip(AfxLoadStringOr(nTipId, tip));
}

} // namespace

// ---------------------------------------------------------------------------
// CWizardPropertySheet

CFrameItem* CWizardPropertySheet::GetFrameItem(int index) const
{
    return index >= 0 && index < GetFrameItemCount() ? m_FrameItems[static_cast<size_t>(index)].get() : nullptr;
}

void CWizardPropertySheet::AddFrameItem(CFrameItem* pItem)
{
    if (pItem)
        m_FrameItems.emplace_back(pItem);
}

void CWizardPropertySheet::MoveSelectedUp()
{
    const auto first = std::find_if(m_FrameItems.begin(), m_FrameItems.end(),
                                     [](const auto& p) { return p->IsSelected(); });
    if (first == m_FrameItems.end() || first == m_FrameItems.begin())
        return;
    // The block goes where the item before the first marked one stood.
    std::stable_partition(first - 1, m_FrameItems.end(), [](const auto& p) { return p->IsSelected(); });
}

void CWizardPropertySheet::MoveSelectedDown()
{
    const auto last = std::find_if(m_FrameItems.rbegin(), m_FrameItems.rend(),
                                   [](const auto& p) { return p->IsSelected(); });
    if (last == m_FrameItems.rend() || last == m_FrameItems.rbegin())
        return;
    // The block follows the item after the last marked one.
    const auto end = last.base() + 1;
    std::stable_partition(m_FrameItems.begin(), end, [](const auto& p) { return !p->IsSelected(); });
}

// ---------------------------------------------------------------------------
// CSlideShowWizardSheet

CSlideShowWizardSheet::CSlideShowWizardSheet(UINT nIDCaption, int nWidth, int nHeight, COLORREF crBackground,
                                             CZivDoc* pDoc, CMainFrame* pMainFrame)
    : m_pDoc(pDoc), m_pMainFrame(pMainFrame)
{
    SetTitle(AfxLoadStringOr(nIDCaption, "Create Slide Show Wizard"));
    m_settings.nWidth = nWidth;
    m_settings.nHeight = nHeight;
    m_settings.crBackground = crBackground;
    m_strTransitionId = kDefaultSlideTransition;
    for (CPropertyPage* pPage : std::initializer_list<CPropertyPage*>{&m_folderPage, &m_arrangePage, &m_durationPage,
                                                                       &m_settingsPage, &m_finishPage})
        AddPage(pPage);
}

BOOL CSlideShowWizardSheet::OnInitDialog()
{
    m_durationPage.m_nDurationIndex = m_nDurationIndex;
    m_durationPage.m_nTransitionIndex = m_nKeyFrameTransition;
    m_durationPage.m_strTransitionId = m_strTransitionId;
    m_settings.bUserDefined = 0;
    m_settings.nEmbedLoad = 0;
    m_settings.nCropScale = 2;
    m_settingsPage.m_nWidth = m_settings.nWidth;
    m_settingsPage.m_nHeight = m_settings.nHeight;
    m_settingsPage.m_crBackground = m_settings.crBackground;
    m_settingsPage.m_bUserDefined = m_settings.bUserDefined;
    m_settingsPage.m_nEmbedLoad = m_settings.nEmbedLoad;
    m_settingsPage.m_nCropScale = m_settings.nCropScale;
    m_settingsPage.m_pSettings = &m_settings;
    m_folderPage.m_pSheet = m_arrangePage.m_pSheet = m_durationPage.m_pSheet = m_finishPage.m_pSheet = this;
    // The pictures are the author's: the chooser starts among the user's
    // documents, not in the program's scratch folder.
    m_strFolder = UserFolders::DocumentsFolder();
    return CWizardPropertySheet::OnInitDialog();
}

CString CSlideShowWizardSheet::PicturePath(const CFrameItem& item) const
{
    CString path = m_strFolder;
    if (path.IsEmpty() || (path.Right(1) != "/" && path.Right(1) != "\\"))
        path += "/";
    return path + item.m_strFileName;
}

void CSlideShowWizardSheet::OnCancel()
{
    if (m_bBuilt) {
        // What was built stays: the window closes as Finish closes it.
        EndDialog(ID_WIZFINISH);
        return;
    }
    CWizardPropertySheet::OnCancel();
}

// ---------------------------------------------------------------------------
// Step 1

CSlideFolderPage::CSlideFolderPage() : CPropertyPage(IDD, "Step 1: Select Folder with Slide Images")
{
    MapCommand(IDC_BROWSE, &CSlideFolderPage::OnBrowse);
    MapCommand(IDC_COMPONENT, [this] { m_nConstructionMode = 0; });
    MapCommand(IDC_KEY_FRAMES, [this] { m_nConstructionMode = 1; });
}

void CSlideFolderPage::BuildControls()
{
    SetTemplate("Step 1: Select Folder with Slide Images", 280, 140, WS_CHILD);
    AddStatic("Folder with the slide images", IDC_STATIC, 7, 7, 200, 8);
    AddEdit(IDC_FOLDER, 7, 19, 240, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_BROWSE, 252, 18, 20, 14);
    AddButton("Build", IDC_STATIC, 7, 40, 266, 44, BS_GROUPBOX);
    AddButton("Action script based (recommended)", IDC_COMPONENT, 14, 53, 200, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("Key frame based *", IDC_KEY_FRAMES, 14, 67, 200, 10, BS_AUTORADIOBUTTON);
    AddStatic("* It uses a lot of memory and has few transitions. Close other large applications and allocate a "
              "generous amount of virtual memory.",
              IDC_STATIC, 7, 92, 266, 26);
}

void CSlideFolderPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_COMPONENT, m_nConstructionMode);
}

BOOL CSlideFolderPage::OnInitDialog()
{
    if (m_pSheet)
        m_nConstructionMode = m_pSheet->m_nConstructionMode;
    CPropertyPage::OnInitDialog();
    SetBitmapButton(GetDlgItem(IDC_BROWSE), kBrowseCell, 1495, "Select Path");
    if (m_pSheet)
        SetDlgItemText(IDC_FOLDER, m_pSheet->m_strFolder);
    return TRUE;
}

BOOL CSlideFolderPage::OnSetActive()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

void CSlideFolderPage::OnBrowse()
{
    if (!m_pSheet)
        return;
    CPathDialog chooser(AfxLoadStringOr(2705, "Select Folder"), nullptr, m_pSheet->m_strFolder, this);
    if (chooser.DoModal() != IDOK)
        return;
    m_pSheet->m_strFolder = chooser.GetPathName();
    SetDlgItemText(IDC_FOLDER, m_pSheet->m_strFolder);
}

LRESULT CSlideFolderPage::OnWizardNext()
{
    if (!UpdateData(TRUE))
        return -1;
    if (m_pSheet) {
        m_pSheet->m_nConstructionMode = m_nConstructionMode;
        // The key frames show the pictures as they are: no loading options.
        m_pSheet->m_settings.bHideLoadingOptions = m_nConstructionMode == 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Step 2

CArrangeSlidesPage::CArrangeSlidesPage() : CPropertyPage(IDD, "Step 2: Arrange Slide Images")
{
    MapCommand(IDC_UP, [this] { OnMove(TRUE); });
    MapCommand(IDC_DOWN, [this] { OnMove(FALSE); });
}

void CArrangeSlidesPage::BuildControls()
{
    SetTemplate("Step 2: Arrange Slide Images", 280, 140, WS_CHILD);
    AddStatic("Select one or more images and move them up or down.", IDC_STATIC, 7, 5, 240, 8);
    CRect rc(7, 17, 7 + 240, 17 + 116);
    MapDialogRect(&rc);
    m_List.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, rc, this,
                  IDC_LIST);
    AddTemplateItem(IDC_LIST, 7, 17, 240, 116);
    AddButton("Up", IDC_UP, 252, 17, 20, 14);
    AddButton("Down", IDC_DOWN, 252, 34, 20, 14);
}

BOOL CArrangeSlidesPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CRect rc;
    m_List.GetClientRect(&rc);
    m_List.InsertColumn(0, "", LVCFMT_LEFT, std::max(40, static_cast<int>(rc.Width()) - 4));
    SetBitmapButton(GetDlgItem(IDC_UP), kUpCell, 4274, "Move Up");
    SetBitmapButton(GetDlgItem(IDC_DOWN), kDownCell, 4275, "Move Down");
    return TRUE;
}

BOOL CArrangeSlidesPage::OnSetActive()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    ListPictures();
    return CPropertyPage::OnSetActive();
}

void CArrangeSlidesPage::ListPictures()
{
    if (!m_pSheet)
        return;
    m_pSheet->DeleteFrameItems();
    // The folder is read where it is: the working folder never changes. A
    // folder that cannot be read lists nothing.
    const BOOL bKeyFrames = m_pSheet->m_nConstructionMode == 1;
    CString folder = m_pSheet->m_strFolder;
    if (!folder.IsEmpty() && folder.Right(1) != "/" && folder.Right(1) != "\\")
        folder += "/";
    for (const PicturePattern& p : kPicturePatterns) {
        if (p.bKeyFramesOnly && !bKeyFrames)
            continue;
        CFileFind finder;
        BOOL bMore = !folder.IsEmpty() && finder.FindFile(folder + p.pattern);
        while (bMore) {
            bMore = finder.FindNextFile();
            if (!finder.IsDirectory())
                m_pSheet->AddFrameItem(new CFrameItem(finder.GetFileName()));
        }
    }
    FillList();
}

void CArrangeSlidesPage::FillList()
{
    m_List.DeleteAllItems();
    if (!m_pSheet)
        return;
    for (int i = 0; i < m_pSheet->GetFrameItemCount(); ++i) {
        const CFrameItem* pItem = m_pSheet->GetFrameItem(i);
        m_List.InsertItem(i, pItem->m_strFileName);
        if (pItem->IsSelected())
            m_List.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CArrangeSlidesPage::OnMove(BOOL bUp)
{
    if (!m_pSheet)
        return;
    for (int i = 0; i < m_pSheet->GetFrameItemCount(); ++i)
        m_pSheet->GetFrameItem(i)->m_bSelected = (m_List.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) ? 1 : 0;
    if (m_List.GetSelectedCount() == 0)
        return;
    if (bUp)
        m_pSheet->MoveSelectedUp();
    else
        m_pSheet->MoveSelectedDown();
    FillList();
}

// ---------------------------------------------------------------------------
// Step 3

CSlideDurationPage::CSlideDurationPage() : CPropertyPage(IDD, "Step 3: Timing")
{
    MapNotify(CBN_SELCHANGE, IDC_DURATION, &CSlideDurationPage::OnDurationChange);
    MapNotify(CBN_SELCHANGE, IDC_TRANSITION, &CSlideDurationPage::OnTransitionChange);
    MapCommand(IDC_EXAMPLES, &CSlideDurationPage::OnExamples);
}

void CSlideDurationPage::BuildControls()
{
    SetTemplate("Step 3: Timing", 280, 140, WS_CHILD);
    AddStatic("Slide duration (sec)", IDC_STATIC, 7, 9, 80, 8);
    CComboBox* pDuration = AddComboBox(IDC_DURATION, 90, 7, 50, 120);
    for (const char* seconds : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})
        pDuration->AddString(seconds);
    AddStatic("Slide transition", IDC_STATIC, 7, 29, 80, 8);
    AddComboBox(IDC_TRANSITION, 90, 27, 160, 150);
    AddButton("Examples...", IDC_EXAMPLES, 90, 46, 60, 14);
    AddStatic("Examples... shows what the transitions of the list do.", IDC_EXAMPLES_NOTE, 7, 68, 266, 16);
}

BOOL CSlideDurationPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (auto* pDuration = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DURATION)))
        pDuration->SetCurSel(m_nDurationIndex);
    FillTransitions();
    return TRUE;
}

BOOL CSlideDurationPage::OnSetActive()
{
    FillTransitions();
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return CPropertyPage::OnSetActive();
}

void CSlideDurationPage::FillTransitions()
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TRANSITION));
    if (!pList || !m_pSheet)
        return;
    const BOOL bKeyFrames = m_pSheet->m_nConstructionMode == 1;
    for (UINT nID : {IDC_EXAMPLES, IDC_EXAMPLES_NOTE}) {
        if (CWnd* pWnd = GetDlgItem(nID)) {
            pWnd->ShowWindow(bKeyFrames ? SW_HIDE : SW_SHOW);
            pWnd->EnableWindow(!bKeyFrames);
        }
    }
    if (!bKeyFrames) {
        QxFillTransitionList(pList, m_strTransitionId);
        return;
    }
    pList->ResetContent();
    pList->AddString(AfxLoadStringOr(2494, "None"));
    pList->AddString(AfxLoadStringOr(2950, "Fade in/fade out"));
    pList->SetCurSel(1);
    m_nTransitionIndex = 1;
    m_pSheet->m_nKeyFrameTransition = 1;
}

void CSlideDurationPage::OnDurationChange()
{
    auto* pDuration = dynamic_cast<CComboBox*>(GetDlgItem(IDC_DURATION));
    if (!pDuration || pDuration->GetCurSel() < 0)
        return;
    m_nDurationIndex = pDuration->GetCurSel();
    if (m_pSheet)
        m_pSheet->m_nDurationIndex = m_nDurationIndex;
}

void CSlideDurationPage::OnTransitionChange()
{
    auto* pList = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TRANSITION));
    if (!pList || !m_pSheet || pList->GetCurSel() < 0)
        return;
    if (m_pSheet->m_nConstructionMode == 1) {
        m_nTransitionIndex = pList->GetCurSel();
        m_pSheet->m_nKeyFrameTransition = m_nTransitionIndex;
        return;
    }
    const CString id = QxSelectedTransitionId(pList);
    if (id.IsEmpty())
        return;
    m_strTransitionId = id;
    m_pSheet->m_strTransitionId = id;
}

void CSlideDurationPage::OnExamples()
{
    const CZivApp* pApp = QxGetZivApp();
    const CString folder = pApp ? pApp->m_strProgramFolder : CString();
    CIntroDlg dlg(448, folder + "/Bin/transition_explorer.html", 600, 360, AfxLoadStringOr(3164, "Play"), this);
    dlg.DoModal();
}

// ---------------------------------------------------------------------------
// Step 5

CFinishSlideWizardPage::CFinishSlideWizardPage() : CPropertyPage(IDD, "Step 5: Finish") {}

CFinishSlideWizardPage::~CFinishSlideWizardPage()
{
    StopBuildTimer();
}

void CFinishSlideWizardPage::BuildControls()
{
    SetTemplate("Step 5: Finish", 280, 140, WS_CHILD);
    AddStatic("The slide show is being made from the pictures.", IDC_STATIC, 7, 7, 266, 8);
    CRect rc(7, 22, 7 + 266, 22 + 12);
    MapDialogRect(&rc);
    m_Progress.Create(WS_CHILD | WS_VISIBLE, rc, this, IDC_PROGRESS);
    AddTemplateItem(IDC_PROGRESS, 7, 22, 266, 12);
    AddEdit(IDC_STATUS, 7, 42, 266, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
}

BOOL CFinishSlideWizardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const int count = m_pSheet ? m_pSheet->GetFrameItemCount() : 0;
    m_Progress.SetRange(0, count > 0 ? count : 1);
    return TRUE;
}

BOOL CFinishSlideWizardPage::OnSetActive()
{
    if (CPropertySheet* pSheet = GetSheet())
        pSheet->SetWizardButtons(PSWIZB_FINISH);
    m_nRunGuard = 0;
    StartBuildTimer();
    return CPropertyPage::OnSetActive();
}

BOOL CFinishSlideWizardPage::OnWizardFinish()
{
    BuildSlideShow();
    return TRUE;
}

void CFinishSlideWizardPage::StartBuildTimer()
{
    StopBuildTimer();
    m_nTimer = SetTimer(kBuildTimer, kBuildDelay, nullptr);
    if (!m_nTimer)
        MessageBox("Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
}

void CFinishSlideWizardPage::StopBuildTimer()
{
    if (m_nTimer && GetSafeHwnd())
        KillTimer(m_nTimer);
    m_nTimer = 0;
}

void CFinishSlideWizardPage::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kBuildTimer && m_nTimer) {
        StopBuildTimer();
        BuildSlideShow();
        return;
    }
    CPropertyPage::OnTimer(nIDEvent);
}

void CFinishSlideWizardPage::BuildSlideShow()
{
    if (m_nRunGuard > 0 || !m_pSheet || !m_pSheet->m_pDoc || !m_pSheet->m_pDoc->GetCurrentMovie())
        return;
    ++m_nRunGuard;
    StopBuildTimer();
    // From here on the movie changes: Cancel would no longer change nothing.
    m_pSheet->m_bBuilt = 1;
    if (CWnd* pCancel = m_pSheet->GetDlgItem(IDCANCEL))
        pCancel->EnableWindow(FALSE);
    m_nLargestWidth = m_nLargestHeight = 0;
    CZivDoc& doc = *m_pSheet->m_pDoc;
    const int made = m_pSheet->m_nConstructionMode == 1 ? BuildKeyFrames(doc) : BuildComponent(doc);
    CString status;
    status.Format("%d %s", made, AfxLoadStringOr(2949, "slides created").GetString());
    SetDlgItemText(IDC_STATUS, status);
}

void CFinishSlideWizardPage::ShowPictureRead(CZivDoc& doc, int i)
{
    m_Progress.SetPos(i + 1);
    SetDlgItemText(IDC_STATUS, m_pSheet->GetFrameItem(i)->m_strFileName);
    if (CWnd* pStatus = GetDlgItem(IDC_STATUS))
        pStatus->UpdateWindow();
    doc.PumpMessages(FALSE);
}

void CFinishSlideWizardPage::FitMovieTo(int width, int height)
{
    m_nLargestWidth = std::max(m_nLargestWidth, width);
    m_nLargestHeight = std::max(m_nLargestHeight, height);
    if (m_pSheet->m_settings.bUserDefined)
        return;
    // A picture too large for a movie limits only its own side.
    m_pSheet->m_settings.nWidth = std::min(m_nLargestWidth, kMaxMovieSide);
    m_pSheet->m_settings.nHeight = std::min(m_nLargestHeight, kMaxMovieSide);
}

int CFinishSlideWizardPage::BuildComponent(CZivDoc& doc)
{
    CZivMovie* pMovie = doc.GetCurrentMovie();
    CWizardPropertySheet& sheet = *m_pSheet;
    CString name;
    pMovie->MakeSlideShowInstanceName(name);
    auto* pShow = new CShapeSlideShow;
    pShow->AssignNextLevelIn(pMovie);
    // A show whose clip is missing stays at version 6, which needs none.
    if (!pShow->AttachComponentClip(&doc, TRUE))
        pShow->ConvertComponentVersion(&doc, 6);
    doc.AddShapeParent(pShow);
    pShow->SetName(name);
    auto* pShape = new CSlideShowByFrame(pShow);
    pShape->SetXTranslate(0.0f);
    pShape->SetYTranslate(0.0f);

    int made = 0;
    for (int i = 0; i < sheet.GetFrameItemCount(); ++i) {
        const CString stored = doc.MakeRelativePath(m_pSheet->PicturePath(*sheet.GetFrameItem(i)));
        CDavBitmap picture(stored);
        if (!picture.LoadImage(&doc, 1, 1, 1))
            continue;
        auto* pSlide = new CSlidePage;
        pSlide->m_nSlideDuration = sheet.m_nDurationIndex + 1;
        pSlide->m_strTransition = sheet.m_strTransitionId;
        pSlide->m_crBackground = sheet.m_settings.crBackground;
        pSlide->m_strImage = stored;
        pSlide->m_nScaleMode = sheet.m_settings.nCropScale;
        pSlide->m_bExternalImage = sheet.m_settings.nEmbedLoad;
        pShow->AddSlide(pSlide);
        ++made;
        FitMovieTo(picture.GetWidth(), picture.GetHeight());
        ShowPictureRead(doc, i);
    }
    pShape->SetWidth(static_cast<float>(std::max(sheet.m_settings.nWidth, kMinShowSide)));
    pShape->SetHeight(static_cast<float>(std::max(sheet.m_settings.nHeight, kMinShowSide)));

    CKeyFrame* pFrame = pMovie->GetCurrentKeyFrame();
    CMainFrame* pMainFrame = m_pSheet->m_pMainFrame;
    if (!pFrame || !pMovie->PlaceNewObject(pFrame, pShape))
        return made;
    // The selection tool first: taking it up leaves nothing selected.
    const CZivApp* pApp = QxGetZivApp();
    if (pMainFrame && !(pApp && pApp->bDrawModeAfter))
        pMainFrame->SendMessage(WM_COMMAND, kSelectMoveCommand, 0);
    if (pMainFrame)
        pMainFrame->RefreshListWindows(0);
    pFrame->SelectOnly(pShape);
    if (pMainFrame)
        pMainFrame->UpdateSelectionState();
    return made;
}

int CFinishSlideWizardPage::BuildKeyFrames(CZivDoc& doc)
{
    CZivMovie* pMovie = doc.GetCurrentMovie();
    CWizardPropertySheet& sheet = *m_pSheet;
    const int r = m_pSheet->m_pMainFrame ? m_pSheet->m_pMainFrame->m_nCurrentKeyFrame : 0;
    const int s = pMovie->GetKeyFrameCount();
    const int c = doc.NewObjectNumber();
    const CString label = AfxLoadStringOr(2948, "Add slide");
    const int secondsTweens = (sheet.m_nDurationIndex + 1) * doc.m_nFrameRate;
    int n = 0;
    // The key frame the next slide goes into: the existing ones from the
    // current one on, then new ones at the end of the movie (of the scene).
    auto nextKeyFrame = [&]() -> CKeyFrame* {
        int index = r + n;
        if (index >= s) {
            const BOOL bSceneGrows = doc.UsesScenes() && doc.GetSceneCount() == 1;
            index = pMovie->InsertBlankKeyFrame(r, TRUE);
            // Several scenes count their new frame themselves; a single one
            // is counted here.
            if (bSceneGrows)
                if (CScene* pScene = doc.GetScene(0))
                    pScene->SetFrameCount(pScene->GetFrameCount() + 1);
        }
        ++n;
        CKeyFrame* pFrame = pMovie->GetKeyFrame(index);
        if (pFrame)
            pFrame->NewModFrame(TRUE, label, c);
        return pFrame;
    };

    int made = 0;
    for (int i = 0; i < sheet.GetFrameItemCount(); ++i) {
        const CFrameItem& item = *sheet.GetFrameItem(i);
        const CString shapeName = ShapeNameOf(item.m_strFileName);
        CShapeBitmap* pBitmap = doc.GetBitmapOfFile(doc.MakeRelativePath(m_pSheet->PicturePath(item)));
        if (!pBitmap)
            continue;
        const int w = pBitmap->GetWidth(), h = pBitmap->GetHeight();
        FitMovieTo(w, h);

        // The picture's symbol: a rectangle of its size filled with it.
        CString glyphName;
        doc.GetNewShapeName(glyphName);
        auto* pGlyphParent = new CNonTextGlyphParent(glyphName, TRUE);
        pGlyphParent->AssignNextLevelIn(pMovie);
        doc.AddSpriteParent(pGlyphParent);
        pGlyphParent->SetShapeBitmap(pBitmap);
        auto* pGlyph = new CNonTextGlyph(pGlyphParent, RGB(255, 255, 255), 0, 0, TRUE);
        pGlyph->SetBodyTransparency(0);
        pGlyph->SetBorderTransparency(0);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        pGlyph->AddLineVertex(0.0f, 0.0f, FALSE);
        pGlyph->AddLineVertex(fw, 0.0f, FALSE);
        pGlyph->AddLineVertex(fw, fh, FALSE);
        pGlyph->AddLineVertex(0.0f, fh, FALSE);
        auto* pHolder = new CGlyphHolder;
        doc.AddGlyphHolder(pHolder);
        pHolder->SetShape(pGlyph);
        auto* pSymbol = new CShapeNonText(shapeName, pHolder);
        pSymbol->AssignNextLevelIn(pMovie);
        doc.AddShapeParent(pSymbol);
        auto* pShape = new CNonTextByFrame(pSymbol, RGB(255, 255, 255), 0, 0, TRUE);
        pShape->SetBodyTransparency(0);
        pShape->SetBorderTransparency(0);

        CKeyFrame* pFrame = nextKeyFrame();
        if (!pFrame || !pFrame->AddShape(pShape)) {
            delete pShape;
            continue;
        }
        pFrame->SetName(shapeName);
        pMovie->CentreNewObject(pShape);
        doc.ForEachShapeInFrames(pSymbol);
        ++made;
        if (sheet.m_nKeyFrameTransition == 0) {
            pFrame->SetTweenUnit(kUnitSeconds);
            pFrame->SetTweenCount(secondsTweens);
        } else {
            pShape->SetBodyTransparency(kInvisible);
            pFrame->SetTweenUnit(kUnitTweens);
            pFrame->SetTweenCount(kFadeTweens);
            struct FadeStep
            {
                int transparency, unit, tweens;
            };
            const FadeStep steps[] = {{kHalfSeen, kUnitTweens, kFadeTweens},
                                      {kOpaque, kUnitSeconds, secondsTweens},
                                      {kHalfSeen, kUnitTweens, kFadeTweens},
                                      {kInvisible, kUnitTweens, kFadeTweens}};
            for (const FadeStep& step : steps) {
                CKeyFrame* pNext = nextKeyFrame();
                ShapeByFrame* pCopy = pShape->CloneFrame();
                if (!pNext || !pCopy || !pNext->AddShape(pCopy)) {
                    delete pCopy;
                    continue;
                }
                pNext->SetName("");
                pCopy->Deselect();
                pCopy->SetBodyTransparency(step.transparency);
                pNext->SetTweenUnit(step.unit);
                pNext->SetTweenCount(step.tweens);
            }
        }
        ShowPictureRead(doc, i);
    }
    return made;
}
