#include "components/dialogs/SlideContentDlg.h"

#include "actions/dialogs/GetUrlDlgs.h"
#include "app/AppLists.h"
#include "app/MainFrame.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "components/SlidePage.h"
#include "components/SlideShow.h"
#include "components/dialogs/SetContentDlg.h"
#include "effects/described/CodeTemplates.h"
#include "effects/dialogs/Html5EffectDlgs.h"
#include "import/ShapeBitmap.h"
#include "media/MP3Sound.h"
#include "media/WavSound.h"
#include "panels/FillDlg.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr UINT kIdsImageFilter = 3561;
constexpr char kSlidePictureFilter[] =
    "All Formats|*.gif;*.jpg;*.png|GIF (Graphics Interchange Format)|*.gif|JPG (JPEG)|*.jpg|PNG (Portable "
    "Network Graphics)|*.png||";
constexpr UINT kIdsSoundFilter = 2729;
constexpr char kSoundFilter[] = "All Formats|*.mp3;*.wav|*.mp3|*.mp3|*.wav|*.wav||";
constexpr UINT kIdsExternalWav = 3645;

CComboBox* Combo(CDialog& dlg, UINT nID)
{
    return dynamic_cast<CComboBox*>(dlg.GetDlgItem(nID));
}

// Fills a combo box with the strings of the ids (each with its text when the
// table has none) and selects the index.
void FillCombo(CDialog& dlg, UINT nID, std::initializer_list<std::pair<UINT, const char*>> entries, int selected)
{
    CComboBox* p = Combo(dlg, nID);
    if (!p)
        return;
    p->ResetContent();
    for (const auto& entry : entries)
        p->AddString(entry.first ? AfxLoadStringOr(entry.first, entry.second) : CString(entry.second));
    p->SetCurSel(selected);
}

void FillSeconds(CDialog& dlg, UINT nID, int selected)
{
    FillCombo(dlg, nID,
              {{0, "1"}, {0, "2"}, {0, "3"}, {0, "4"}, {0, "5"}, {0, "6"}, {0, "7"}, {0, "8"}, {0, "9"}, {0, "10"}},
              selected);
}

BOOL IsWavPath(const CString& path)
{
    CString lower = path;
    lower.MakeLower();
    return lower.Right(4) == ".wav";
}

void ShowItem(CDialog& dlg, UINT nID, BOOL bShow)
{
    if (CWnd* p = dlg.GetDlgItem(nID)) {
        p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        p->EnableWindow(bShow);
    }
}

// The picture file dialog of both slide forms; on OK the picture as the
// project stores it, or empty when it cannot be read. FALSE after Cancel.
BOOL ChooseSlidePicture(CWnd* pParent, CZivDoc* pDoc, CString& image)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       AfxLoadStringOr(kIdsImageFilter, kSlidePictureFilter), pParent);
    dialog.SetTitle(AfxLoadStringOr(2455, "Import Image Graphic"));
    if (dialog.DoModal() != IDOK)
        return FALSE;
    const CString path = dialog.GetPathName();
    CString folder, name;
    QxSplitChosenPath(path, folder, name);
    if (pDoc)
        pDoc->m_strMediaFolder = folder;
    // A picture that cannot be read is not taken.
    CShapeBitmap bitmap(path);
    if (!bitmap.LoadImage(pDoc, 0, 0, 0))
        image.Empty();
    else
        image = pDoc ? pDoc->MakeRelativePath(path) : path;
    return TRUE;
}

} // namespace


// ---------------------------------------------------------------------------
// Editing through the dialogs

BOOL QxEditTextOverlay(CTextOverlayItem& overlay, CWnd* pParent)
{
    CTextOverlay dlg(overlay, pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    overlay.m_strText = dlg.m_strText;
    overlay.m_nX = dlg.m_nX;
    overlay.m_nY = dlg.m_nY;
    overlay.m_nHeight = dlg.m_nHeight;
    overlay.m_nRadius = dlg.m_nRadius;
    overlay.m_bFromBottom = dlg.m_nFromBottom;
    overlay.m_strLink = dlg.m_strLink;
    overlay.m_crFill = dlg.m_crFill;
    overlay.m_crBorder = dlg.m_crBorder;
    return TRUE;
}

BOOL QxEditSlide(CSlidePage& slide, CShapeSlideShow* pShow, CZivDoc* pDoc, CWnd* pParent)
{
    if (QxAtHtml5Level()) {
        CString duration;
        duration.Format("%d", slide.m_nSlideDuration);
        CSlideContentHtml5 dlg(pShow, &slide, slide.m_strImage, duration, pDoc, pParent);
        if (dlg.DoModal() == IDOK) {
            slide.m_strImage = dlg.m_strImage;
            slide.m_nSlideDuration = std::atoi(dlg.m_strDuration);
        }
        return 1;
    }
    const UINT nTemplate =
        pShow && pShow->IsVersion9() ? CSlideContentDlg::IDD_AS3 : CSlideContentDlg::IDD;
    CSlideContentDlg dlg(nTemplate, pShow, &slide, pDoc, pParent);
    if (dlg.DoModal() == IDOK)
        dlg.TakeInto(slide);
    return 1;
}

// ---------------------------------------------------------------------------
// The slide dialog

CSlideContentDlg::CSlideContentDlg(UINT nTemplate, CShapeSlideShow* pShow, CSlidePage* pPage, CZivDoc* pDoc,
                                   CWnd* pParent)
    : CDialog(nTemplate == IDD_AS3 ? IDD_AS3 : IDD, pParent), m_strTransition(pPage->m_strTransition),
      m_nScaleMode(pPage->m_nScaleMode), m_nTransitionTime(pPage->m_nTransitionTime), m_nTone(pPage->m_nTone),
      m_nOverlayTransition(pPage->m_nOverlayTransition), m_strImage(pPage->m_strImage),
      m_strLabel(pPage->m_strLabel), m_strSound(pPage->m_strSound), m_crBackground(pPage->m_crBackground),
      m_bExternalImage(pPage->m_bExternalImage), m_bExternalSound(pPage->m_bExternalSound),
      m_nOverlayDuration(pPage->m_nOverlayDuration), m_nOverlayTransitionTime(pPage->m_nOverlayTransitionTime),
      m_strLink(pPage->m_strLink), m_strLinkTarget(pPage->m_strLinkTarget), m_pShow(pShow), m_pPage(pPage),
      m_pDoc(pDoc)
{
    m_strDuration.Format("%d", pPage->m_nSlideDuration);
    MapCommand(IDC_PICTURE_BROWSE, &CSlideContentDlg::OnPictureBrowse);
    MapCommand(IDC_SOUND_BROWSE, &CSlideContentDlg::OnSoundBrowse);
    MapCommand(IDC_SOUND_REMOVE, &CSlideContentDlg::OnSoundRemove);
    MapCommand(IDC_BACKGROUND, &CSlideContentDlg::OnBackground);
    MapCommand(IDC_LINK, &CSlideContentDlg::OnLink);
    MapCommand(IDC_ADD, &CSlideContentDlg::OnAdd);
    MapCommand(IDC_EDIT, &CSlideContentDlg::OnEdit);
    MapCommand(IDC_DELETE, &CSlideContentDlg::OnDelete);
    MapNotify(CBN_SELCHANGE, IDC_TRANSITION, &CSlideContentDlg::OnTransitionChange);
    MapNotify(CBN_SELCHANGE, IDC_SOUND_LOAD, &CSlideContentDlg::OnSoundLoad);
    MapNotify(LBN_SELCHANGE, IDC_OVERLAYS, &CSlideContentDlg::OnListChange);
    MapNotify(LBN_DBLCLK, IDC_OVERLAYS, &CSlideContentDlg::OnEdit);
}

CSlideContentDlg::~CSlideContentDlg() = default;

void CSlideContentDlg::BuildControls()
{
    SetTemplate("Slide", 330, 300);
    AddStatic("Image file", IDC_STATIC, 7, 9, 50, 8);
    AddEdit(IDC_PICTURE, 60, 7, 240, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_PICTURE_BROWSE, 304, 7, 20, 14);
    AddStatic("Label", IDC_STATIC, 7, 27, 50, 8);
    AddEdit(IDC_LABEL, 60, 25, 120, 14, ES_AUTOHSCROLL | WS_BORDER);
    AddButton("Hyperlink...", IDC_LINK, 190, 25, 60, 14);
    AddStatic("Slide duration (sec)", IDC_STATIC, 7, 45, 80, 8);
    AddEdit(IDC_DURATION, 90, 43, 30, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddStatic("Crop/scale", IDC_STATIC, 130, 45, 40, 8);
    AddComboBox(IDC_SCALE, 175, 43, 80, 80);
    AddStatic("Tone", IDC_STATIC, 7, 63, 50, 8);
    AddComboBox(IDC_TONE, 60, 61, 120, 90);
    AddStatic("Background color", IDC_STATIC, 190, 63, 64, 8);
    AddButton("canvas", IDC_BACKGROUND, 256, 60, 40, 14, BS_OWNERDRAW);
    AddStatic("Transition", IDC_STATIC, 7, 81, 50, 8);
    AddComboBox(IDC_TRANSITION, 60, 79, 150, 120);
    AddStatic("Transition duration (sec)", IDC_STATIC, 216, 81, 70, 8);
    AddComboBox(IDC_TRANSITION_TIME, 288, 79, 36, 120);
    AddStatic("Embed/load image", IDC_STATIC, 7, 99, 60, 8);
    AddComboBox(IDC_PICTURE_LOAD, 70, 97, 160, 60);
    AddStatic("Sound file", IDC_STATIC, 7, 117, 50, 8);
    AddEdit(IDC_SOUND, 60, 115, 216, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_SOUND_BROWSE, 280, 115, 20, 14);
    AddButton("Remove", IDC_SOUND_REMOVE, 304, 115, 20, 14);
    AddStatic("Embed/load sound", IDC_STATIC, 7, 135, 60, 8);
    AddComboBox(IDC_SOUND_LOAD, 70, 133, 160, 60);
    AddButton("Text Overlays", IDC_STATIC, 7, 152, 317, 120, BS_GROUPBOX);
    AddListBox(IDC_OVERLAYS, 14, 164, 250, 60, LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
    AddButton("add", IDC_ADD, 270, 164, 50, 14);
    AddButton("edit", IDC_EDIT, 270, 182, 50, 14);
    AddButton("Del", IDC_DELETE, 270, 200, 50, 14);
    AddStatic("Transition", IDC_STATIC, 14, 232, 40, 8);
    AddComboBox(IDC_OVERLAY_TRANSITION, 56, 230, 110, 90);
    AddStatic("Transition duration (sec)", IDC_OVERLAY_TIME_LABEL, 172, 232, 80, 8);
    AddComboBox(IDC_OVERLAY_TIME, 256, 230, 36, 120);
    AddStatic("Overlay duration (sec)", IDC_OVERLAY_DURATION_LABEL, 14, 250, 80, 8);
    AddEdit(IDC_OVERLAY_DURATION, 96, 248, 30, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddButton("OK", IDOK, 218, 280, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 274, 280, 50, 14);
}

BOOL CSlideContentDlg::OnInitDialog()
{
    const BOOL bVersion9 = IsVersion9Template();
    CDialog::OnInitDialog();
    FillCombo(*this, IDC_SCALE, {{3558, "scale to fit"}, {3559, "scale and crop"}, {3560, "crop"}}, m_nScaleMode);
    if (bVersion9)
        FillCombo(*this, IDC_TONE,
                  {{3562, "normal"}, {3563, "sepia"}, {3564, "B/W"}, {3566, "transition uses color channels"},
                   {3957, "ease out"}, {3956, "bounce"}},
                  m_nTone);
    else
        FillCombo(*this, IDC_TONE,
                  {{3562, "normal"}, {3563, "sepia"}, {3564, "B/W"}, {3566, "transition uses color channels"}},
                  m_nTone);
    QxFillTransitionList(Combo(*this, IDC_TRANSITION), m_strTransition);
    FillSeconds(*this, IDC_TRANSITION_TIME, m_nTransitionTime);
    FillSeconds(*this, IDC_OVERLAY_TIME, m_nOverlayTransitionTime);
    for (UINT nID : {IDC_PICTURE_LOAD, IDC_SOUND_LOAD})
        FillCombo(*this, nID, {{3630, "embed in swf file"}, {3631, "load externally from same folder as swf"}},
                  nID == IDC_PICTURE_LOAD ? m_bExternalImage : m_bExternalSound);
    FillCombo(*this, IDC_OVERLAY_TRANSITION,
              {{3632, "none"}, {3633, "fade in/fade out"}, {3634, "slide in/out from top"},
               {3635, "slide in/out from right"}, {3636, "slide in/out from bottom"},
               {3637, "slide in/out from left"}},
              m_nOverlayTransition);
    m_btnBackground.SetColor(m_crBackground);
    for (const auto& pOverlay : m_pPage->m_Overlays)
        m_Overlays.emplace_back(pOverlay->Clone());
    m_nSelected = m_Overlays.empty() ? -1 : 0;
    FillOverlayList();
    // The version-8 form has no label, link or overlay timing; the
    // version-9 one loads sounds only one way.
    for (UINT nID : {IDC_LABEL, IDC_LINK, IDC_OVERLAY_TIME, IDC_OVERLAY_DURATION, IDC_OVERLAY_TIME_LABEL,
                     IDC_OVERLAY_DURATION_LABEL})
        ShowItem(*this, nID, bVersion9);
    ShowItem(*this, IDC_SOUND_LOAD, !bVersion9);
    if (CButton* p = dynamic_cast<CButton*>(GetDlgItem(IDC_ADD)))
        p->SetTip(AfxLoadStringOr(3627, "Add Text Overlay"));
    if (CButton* p = dynamic_cast<CButton*>(GetDlgItem(IDC_EDIT)))
        p->SetTip(AfxLoadStringOr(3628, "Edit Text Overlay"));
    if (CButton* p = dynamic_cast<CButton*>(GetDlgItem(IDC_DELETE)))
        p->SetTip(AfxLoadStringOr(3629, "Delete Text Overlay"));
    if (CButton* p = dynamic_cast<CButton*>(GetDlgItem(IDC_PICTURE_BROWSE)))
        p->SetTip(AfxLoadStringOr(1493, "Select Image"));
    if (CButton* p = dynamic_cast<CButton*>(GetDlgItem(IDC_SOUND_BROWSE)))
        p->SetTip(AfxLoadStringOr(4247, "Select Sound"));
    if (CButton* p = dynamic_cast<CButton*>(GetDlgItem(IDC_SOUND_REMOVE)))
        p->SetTip(AfxLoadStringOr(4248, "Delete Sound"));
    return TRUE;
}

void CSlideContentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BACKGROUND, m_btnBackground);
    DDX_Text(pDX, IDC_PICTURE, m_strImage);
    DDX_Text(pDX, IDC_SOUND, m_strSound);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Text(pDX, IDC_DURATION, m_strDuration);
    DDX_CBIndex(pDX, IDC_TRANSITION_TIME, m_nTransitionTime);
    DDX_CBIndex(pDX, IDC_SCALE, m_nScaleMode);
    DDX_CBIndex(pDX, IDC_TONE, m_nTone);
    DDX_CBIndex(pDX, IDC_PICTURE_LOAD, m_bExternalImage);
    DDX_CBIndex(pDX, IDC_SOUND_LOAD, m_bExternalSound);
    DDX_CBIndex(pDX, IDC_OVERLAY_TRANSITION, m_nOverlayTransition);
    DDX_CBIndex(pDX, IDC_OVERLAY_TIME, m_nOverlayTransitionTime);
    DDX_Text(pDX, IDC_OVERLAY_DURATION, m_nOverlayDuration);
}

void CSlideContentDlg::TakeInto(CSlidePage& page) const
{
    page.m_strTransition = m_strTransition;
    page.m_nScaleMode = m_nScaleMode;
    page.m_nTransitionTime = m_nTransitionTime;
    page.m_nOverlayDuration = m_nOverlayDuration;
    page.m_nOverlayTransitionTime = m_nOverlayTransitionTime;
    page.m_nSlideDuration = std::atoi(m_strDuration);
    page.m_nTone = m_nTone;
    page.m_nOverlayTransition = m_nOverlayTransition;
    page.m_bExternalImage = m_bExternalImage;
    page.m_bExternalSound = m_bExternalSound;
    page.m_strImage = m_strImage;
    page.m_strLabel = m_strLabel;
    page.m_strSound = m_strSound;
    page.m_crBackground = m_crBackground;
    page.m_strLink = m_strLink;
    page.m_strLinkTarget = m_strLinkTarget;
    page.DeleteAllOverlays();
    for (const auto& pOverlay : m_Overlays)
        page.AddOverlay(pOverlay->Clone());
}

void CSlideContentDlg::OnPictureBrowse()
{
    if (ChooseSlidePicture(this, m_pDoc, m_strImage))
        SetDlgItemText(IDC_PICTURE, m_strImage);
}

BOOL CSlideContentDlg::RefuseExternalWav()
{
    CComboBox* p = Combo(*this, IDC_SOUND_LOAD);
    if (!p || !p->IsWindowEnabled() || p->GetCurSel() != 1 || !IsWavPath(m_strSound))
        return FALSE;
    m_strSound.Empty();
    SetDlgItemText(IDC_SOUND, m_strSound);
    AfxMessageBox(AfxLoadStringOr(kIdsExternalWav, "Wav sound can't be externally loaded."));
    return TRUE;
}

void CSlideContentDlg::OnSoundBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       AfxLoadStringOr(kIdsSoundFilter, kSoundFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    m_strSound = path;
    if (RefuseExternalWav())
        return;
    CString folder, name;
    QxSplitChosenPath(path, folder, name);
    if (m_pDoc)
        m_pDoc->m_strMediaFolder = folder;
    // Only a WAV or MP3 file that reads as one is taken.
    std::unique_ptr<CSwfSound> pSound;
    if (CZivDoc::HasExtension(path, "wav"))
        pSound = std::make_unique<CWavSound>(path);
    else if (CZivDoc::HasExtension(path, "mp3"))
        pSound = std::make_unique<CMP3Sound>(path);
    m_strSound = pSound && pSound->Load(m_pDoc, 1) ? (m_pDoc ? m_pDoc->MakeRelativePath(path) : path) : CString();
    SetDlgItemText(IDC_SOUND, m_strSound);
}

void CSlideContentDlg::OnSoundRemove()
{
    m_strSound.Empty();
    SetDlgItemText(IDC_SOUND, m_strSound);
}

void CSlideContentDlg::OnSoundLoad()
{
    RefuseExternalWav();
}

void CSlideContentDlg::OnBackground()
{
    CBasicColorNoTransDlg dlg(m_crBackground, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_crBackground = dlg.GetColor();
    m_btnBackground.SetColor(m_crBackground);
}

void CSlideContentDlg::OnLink()
{
    CGetURLDlg dlg(m_strLink, m_strLinkTarget, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_strLink = dlg.m_strURL;
    m_strLinkTarget = dlg.m_strWindow;
}

void CSlideContentDlg::OnTransitionChange()
{
    const CString id = QxSelectedTransitionId(Combo(*this, IDC_TRANSITION));
    if (!id.IsEmpty())
        m_strTransition = id;
}

void QxFillTransitionList(CComboBox* pList, const CString& selectedId)
{
    CZivApp* pApp = QxGetZivApp();
    if (pApp)
        pApp->LoadTransitionIds();
    if (!pList)
        return;
    pList->ResetContent();
    const int count = pApp ? pApp->GetTransitionIdCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CTransitionID* pEntry = pApp->GetTransitionId(i);
        const int at = pList->AddString(pEntry ? pEntry->m_strName : CString());
        pList->SetItemData(at, static_cast<DWORD_PTR>(i));
        if (pEntry && pEntry->m_strId == selectedId)
            pList->SetCurSel(at);
    }
}

CString QxSelectedTransitionId(CComboBox* pList)
{
    const CZivApp* pApp = QxGetZivApp();
    if (!pList || !pApp || pList->GetCurSel() < 0)
        return CString();
    const int index = static_cast<int>(pList->GetItemData(pList->GetCurSel()));
    const CTransitionID* pEntry = pApp->GetTransitionId(index);
    return pEntry ? pEntry->m_strId : CString();
}

void CSlideContentDlg::FillOverlayList()
{
    auto* p = dynamic_cast<CListBox*>(GetDlgItem(IDC_OVERLAYS));
    if (!p)
        return;
    p->ResetContent();
    for (const auto& pOverlay : m_Overlays) {
        CString label;
        pOverlay->GetListLabel(label);
        p->AddString(label);
    }
    p->SetCurSel(m_nSelected);
}

void CSlideContentDlg::OnListChange()
{
    if (auto* p = dynamic_cast<CListBox*>(GetDlgItem(IDC_OVERLAYS)))
        m_nSelected = p->GetCurSel();
}

void CSlideContentDlg::OnAdd()
{
    auto pOverlay = std::make_unique<CTextOverlayItem>();
    // The new box starts where the slide's own first overlay stands, else
    // where the first overlay of the last slide that has one stands.
    const CTextOverlayItem* pModel = m_pPage->GetOverlay(0);
    for (int i = m_pShow ? m_pShow->GetSlideCount() - 1 : -1; !pModel && i >= 0; --i) {
        const CSlidePage* pSlide = m_pShow->GetSlidePage(i);
        if (pSlide && pSlide != m_pPage)
            pModel = pSlide->GetOverlay(0);
    }
    if (pModel) {
        pOverlay->m_nX = pModel->m_nX;
        pOverlay->m_nY = pModel->m_nY;
        pOverlay->m_nRadius = pModel->m_nRadius;
        pOverlay->m_nHeight = pModel->m_nHeight;
        pOverlay->m_bFromBottom = pModel->m_bFromBottom;
        pOverlay->m_crFill = pModel->m_crFill;
        pOverlay->m_crBorder = pModel->m_crBorder;
    }
    if (!QxEditTextOverlay(*pOverlay, this))
        return;
    m_Overlays.push_back(std::move(pOverlay));
    m_nSelected = static_cast<int>(m_Overlays.size()) - 1;
    FillOverlayList();
}

void CSlideContentDlg::OnEdit()
{
    OnListChange();
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_Overlays.size()))
        return;
    if (QxEditTextOverlay(*m_Overlays[static_cast<size_t>(m_nSelected)], this))
        FillOverlayList();
}

void CSlideContentDlg::OnDelete()
{
    OnListChange();
    if (m_nSelected < 0 || m_nSelected >= static_cast<int>(m_Overlays.size()))
        return;
    m_Overlays.erase(m_Overlays.begin() + m_nSelected);
    m_nSelected -= 1;
    FillOverlayList();
}

// ---------------------------------------------------------------------------
// The slide dialog of the HTML5 levels

CSlideContentHtml5::CSlideContentHtml5(CShapeSlideShow* pShow, CSlidePage* pPage, const CString& image,
                                       const CString& duration, CZivDoc* pDoc, CWnd* pParent)
    : CDialog(IDD, pParent), m_strImage(image), m_strDuration(duration), m_pShow(pShow), m_pPage(pPage),
      m_pDoc(pDoc)
{
    MapCommand(IDC_PICTURE_BROWSE, &CSlideContentHtml5::OnPictureBrowse);
    MapCommand(IDC_TRANSITION_EDIT, &CSlideContentHtml5::OnTransition);
}

CSlideContentHtml5::~CSlideContentHtml5() = default;

void CSlideContentHtml5::BuildControls()
{
    SetTemplate("Slide", 300, 84);
    AddStatic("Image file", IDC_STATIC, 7, 9, 60, 8);
    AddEdit(IDC_PICTURE, 70, 7, 200, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_PICTURE_BROWSE, 274, 7, 20, 14);
    AddStatic("Transition", IDC_STATIC, 7, 27, 60, 8);
    AddEdit(IDC_TRANSITION, 70, 25, 200, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    AddButton("...", IDC_TRANSITION_EDIT, 274, 25, 20, 14);
    AddStatic("Slide duration (sec)", IDC_STATIC, 7, 45, 80, 8);
    AddEdit(IDC_DURATION, 90, 43, 30, 14, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER);
    AddButton("OK", IDOK, 188, 64, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 244, 64, 50, 14);
}

BOOL CSlideContentHtml5::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowTransition();
    if (CButton* p = dynamic_cast<CButton*>(GetDlgItem(IDC_PICTURE_BROWSE)))
        p->SetTip(AfxLoadStringOr(1493, "Select Image"));
    return TRUE;
}

void CSlideContentHtml5::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PICTURE, m_strImage);
    DDX_Text(pDX, IDC_DURATION, m_strDuration);
}

void CSlideContentHtml5::ShowTransition()
{
    CString text;
    if (const CTransitionHtml5Parameters* p = m_pPage ? m_pPage->GetHtml5Transition() : nullptr)
        p->GetDescription(text);
    SetDlgItemText(IDC_TRANSITION, text);
}

void CSlideContentHtml5::OnPictureBrowse()
{
    if (ChooseSlidePicture(this, m_pDoc, m_strImage))
        SetDlgItemText(IDC_PICTURE, m_strImage);
}

void CSlideContentHtml5::OnTransition()
{
    if (!m_pPage)
        return;
    // The transition as it was before the first change, for Cancel.
    if (!m_bTransitionEdited) {
        const CTransitionHtml5Parameters* p = m_pPage->GetHtml5Transition();
        m_pSavedTransition.reset(p ? dynamic_cast<CTransitionHtml5Parameters*>(p->Clone()) : nullptr);
    }
    m_bTransitionEdited = TRUE;
    CTransitionsHtml5 dlg(m_pPage, QxGetMainFrame(), m_pDoc, QxGetZivApp());
    dlg.DoModal();
    ShowTransition();
}

void CSlideContentHtml5::OnOK()
{
    m_pSavedTransition.reset();
    CDialog::OnOK();
}

void CSlideContentHtml5::OnCancel()
{
    if (m_bTransitionEdited && m_pPage)
        m_pPage->SetHtml5Transition(m_pSavedTransition.release());
    m_pSavedTransition.reset();
    CDialog::OnCancel();
}

// ---------------------------------------------------------------------------
// The overlay dialog

CTextOverlay::CTextOverlay(const CTextOverlayItem& item, CWnd* pParent)
    : CDialog(IDD, pParent), m_strText(item.m_strText), m_nX(item.m_nX), m_nY(item.m_nY),
      m_nHeight(item.m_nHeight), m_nRadius(item.m_nRadius), m_nFromBottom(item.m_bFromBottom ? 1 : 0),
      m_strLink(item.m_strLink), m_crFill(item.m_crFill), m_crBorder(item.m_crBorder)
{
    AddCommandEntry(CN_COMMAND, IDC_FILL, IDC_FILL, [this](UINT) { OnColor(m_crFill, m_btnFill); });
    AddCommandEntry(CN_COMMAND, IDC_BORDER, IDC_BORDER, [this](UINT) { OnColor(m_crBorder, m_btnBorder); });
}

void CTextOverlay::BuildControls()
{
    SetTemplate("Text Overlay", 260, 210);
    AddStatic("Text", IDC_STATIC, 7, 7, 40, 8);
    AddEdit(IDC_TEXT, 7, 18, 246, 50, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER);
    AddButton("Box Surrounding Text", IDC_STATIC, 7, 74, 246, 82, BS_GROUPBOX);
    AddStatic("X position", IDC_STATIC, 14, 88, 50, 8);
    AddEdit(IDC_X, 70, 86, 36, 12, ES_NUMBER | WS_BORDER);
    AddStatic("Y position", IDC_STATIC, 14, 104, 50, 8);
    AddEdit(IDC_Y, 70, 102, 36, 12, ES_NUMBER | WS_BORDER);
    AddStatic("Height", IDC_STATIC, 14, 120, 50, 8);
    AddEdit(IDC_HEIGHT, 70, 118, 36, 12, ES_NUMBER | WS_BORDER);
    AddStatic("Corner radius", IDC_STATIC, 14, 136, 50, 8);
    AddEdit(IDC_RADIUS, 70, 134, 36, 12, ES_NUMBER | WS_BORDER);
    AddButton("From top", IDC_FROM_TOP, 120, 88, 60, 10, BS_AUTORADIOBUTTON | WS_GROUP);
    AddButton("From bottom", IDC_FROM_BOTTOM, 120, 102, 60, 10, BS_AUTORADIOBUTTON);
    AddStatic("Background color", IDC_STATIC, 120, 120, 64, 8);
    AddButton("", IDC_FILL, 200, 118, 40, 12, BS_OWNERDRAW);
    AddStatic("Border color", IDC_STATIC, 120, 136, 64, 8);
    AddButton("", IDC_BORDER, 200, 134, 40, 12, BS_OWNERDRAW);
    AddStatic("http:// Link (Optional)", IDC_STATIC, 7, 162, 90, 8);
    AddEdit(IDC_LINK, 100, 160, 153, 12, ES_AUTOHSCROLL | WS_BORDER);
    AddButton("OK", IDOK, 146, 188, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 203, 188, 50, 14);
}

BOOL CTextOverlay::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnFill.SetColor(m_crFill);
    m_btnBorder.SetColor(m_crBorder);
    return TRUE;
}

void CTextOverlay::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILL, m_btnFill);
    DDX_Control(pDX, IDC_BORDER, m_btnBorder);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDX_Text(pDX, IDC_X, m_nX);
    DDV_MinMaxInt(pDX, m_nX, 0, 500);
    DDX_Text(pDX, IDC_Y, m_nY);
    DDV_MinMaxInt(pDX, m_nY, 0, 400);
    DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
    DDV_MinMaxInt(pDX, m_nHeight, 10, 400);
    DDX_Text(pDX, IDC_RADIUS, m_nRadius);
    DDV_MinMaxInt(pDX, m_nRadius, 0, 30);
    DDX_Radio(pDX, IDC_FROM_TOP, m_nFromBottom);
    DDX_Text(pDX, IDC_LINK, m_strLink);
}

void CTextOverlay::OnColor(COLORREF& color, CColorBtn& button)
{
    CBasicColorNoTransDlg dlg(color, this);
    if (dlg.DoModal() != IDOK)
        return;
    color = dlg.GetColor();
    button.SetColor(color);
}
