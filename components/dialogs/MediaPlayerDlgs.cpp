#include "components/dialogs/MediaPlayerDlgs.h"

#include "app/MainFrame.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/ContextHelpDlg.h"
#include "common/Globals.h"
#include "common/TextFile.h"
#include "components/MediaPlayer.h"
#include "components/PlayerItem.h"
#include "components/SlidePage.h"
#include "components/dialogs/ContentEditors.h"
#include "components/dialogs/SetContentDlg.h"
#include "components/dialogs/SlideContentDlg.h"
#include "effects/dialogs/ParameterDlgParts.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "panels/FillDlg.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr UINT kIdsSelectPath = 1495;
constexpr char kMediaFilter[] =
    "All Formats|*.flv;*.gif;*.jpg;*.mp3;*.mp4;*.m4v;*.m4a;*.mov;*.3gp;*.png|FLV (Flash Video)|*.flv|GIF (Graphics "
    "Interchange Format)|*.gif|JPG (JPEG)|*.jpg|MP3 (MPEG-1 Audio Layer 3)|*.mp3|MPEG-4|*.mp4;*.m4v;*.m4a|QuickTime "
    "Movie|*.mov|3GP|*.3gp|PNG (Portable Network Graphics)|*.png||";
constexpr char kVideoFilter[] = "All Formats|*.mp4;*.ogv;*.webm;*.3gp|MPEG-4|*.mp4|OGG|*.ogv|WebM|*.webm|3GP|*.3gp||";
constexpr char kH264Note[] =
    "If this video doesn't display in the Flash player, it is probably because it's video format is not H.264 (the "
    "only codec supported by the Flash player). There are applications which can convert movies to different "
    "formats, e.g. AVS Video Converter. The minimum version of the Flash player to support H.264 encoded movies is "
    "9.0.115.0.";
// The cell of the main window's 16-pixel strip for the browse button.
constexpr int kBrowseCell = 23, kCellWidth = 16;

// The text after the last '.' of the file name.
CString ExtensionOf(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return dot > slash ? path.Mid(dot + 1) : CString();
}

// Places a bitmap button of the dialog.
void CreateDialogButton(CDialog& dlg, CButton& button, UINT nID, LPCTSTR text, int x, int y, int cx, int cy)
{
    CRect rc(x, y, x + cx, y + cy);
    dlg.MapDialogRect(&rc);
    button.Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rc, &dlg, nID);
}

// The browse button's picture and tip.
void SetUpBrowseButton(CButton& button)
{
    if (CMainFrame* pFrame = QxGetMainFrame())
        button.SetImage(&pFrame->m_bmpShared3, kBrowseCell, kCellWidth);
    button.SetTip(AfxLoadStringOr(kIdsSelectPath, "Select Path"));
}

} // namespace

// ---------------------------------------------------------------------------
// Media Player Content

CMediaContentDlg::CMediaContentDlg(CShapeMediaPlayer* pPlayer, CPlayerItem* pItem, const CString& label,
                                   const CString& file, int bFrequencyData, int scaleMode, int overlayTransition,
                                   int overlayDuration, int overlayTransitionTime, CZivDoc* pDoc, CWnd* pParent)
    : CDialog(IDD, pParent), m_strFile(file), m_strLabel(label), m_bFrequencyData(bFrequencyData ? 1 : 0),
      m_nScaleMode(scaleMode), m_nOverlayTransition(overlayTransition), m_nOverlayDuration(overlayDuration),
      m_nOverlayTransitionTime(overlayTransitionTime), m_pPlayer(pPlayer), m_pItem(pItem), m_pDoc(pDoc)
{
    MapCommand(IDC_BROWSE, &CMediaContentDlg::OnBrowse);
    MapCommand(IDC_HELP, &CMediaContentDlg::OnHelp);
    MapCommand(IDC_ADD, &CMediaContentDlg::OnAdd);
    MapCommand(IDC_EDIT, &CMediaContentDlg::OnEdit);
    MapCommand(IDC_DELETE, &CMediaContentDlg::OnDelete);
    MapCommand(IDC_FREQUENCY, [this] {
        if (auto* p = dynamic_cast<CButton*>(GetDlgItem(IDC_FREQUENCY)))
            m_bFrequencyData = p->GetCheck() == BST_CHECKED ? 1 : 0;
    });
    MapNotify(LBN_SELCHANGE, IDC_OVERLAYS, &CMediaContentDlg::OnSelChange);
    MapNotify(LBN_DBLCLK, IDC_OVERLAYS, &CMediaContentDlg::OnEdit);
}

CMediaContentDlg::~CMediaContentDlg() = default;

CTextOverlayItem* CMediaContentDlg::GetOverlay(int index) const
{
    return index >= 0 && index < GetOverlayCount() ? m_Overlays[static_cast<size_t>(index)].get() : nullptr;
}

void CMediaContentDlg::BuildControls()
{
    SetTemplate("Media Player Content", 300, 222);
    AddStatic("Media file", IDC_STATIC, 6, 8, 44, 8);
    AddEdit(IDC_FILE, 52, 6, 200, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    CreateDialogButton(*this, m_btnBrowse, IDC_BROWSE, "...", 256, 6, 18, 14);
    CreateDialogButton(*this, m_btnHelp, IDC_HELP, "help", 278, 6, 16, 14);
    AddStatic("Label", IDC_STATIC, 6, 28, 44, 8);
    AddEdit(IDC_LABEL, 52, 26, 242, 14);
    AddButton("Include frequency data", IDC_FREQUENCY, 52, 44, 120, 10, BS_AUTOCHECKBOX);
    AddStatic("Crop/scale", IDC_SCALE_LABEL, 6, 62, 44, 8);
    AddComboBox(IDC_SCALE, 52, 60, 100, 60);
    AddButton("Text Overlays", IDC_OVERLAY_GROUP, 6, 78, 288, 118, BS_GROUPBOX);
    AddListBox(IDC_OVERLAYS, 14, 92, 240, 52, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL);
    CreateDialogButton(*this, m_btnAdd, IDC_ADD, "add", 260, 92, 18, 14);
    CreateDialogButton(*this, m_btnEdit, IDC_EDIT, "edit", 260, 110, 18, 14);
    CreateDialogButton(*this, m_btnDelete, IDC_DELETE, "Del", 260, 128, 18, 14);
    AddStatic("Transition", IDC_TRANSITION_LABEL, 14, 152, 70, 8);
    AddComboBox(IDC_TRANSITION, 90, 150, 110, 100);
    AddStatic("Transition duration (sec)", IDC_TIME_LABEL, 14, 166, 80, 8);
    AddComboBox(IDC_TRANSITION_TIME, 100, 164, 40, 100);
    AddStatic("Overlay duration (sec)", IDC_DURATION_LABEL, 14, 180, 80, 8);
    AddEdit(IDC_OVERLAY_DURATION, 100, 178, 40, 12);
    AddButton("OK", IDOK, 188, 202, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 244, 202, 50, 14);
}

BOOL CMediaContentDlg::OnInitDialog()
{
    if (auto* p = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SCALE)))
        for (const char* text : {"scale to fit", "scale and crop", "crop"})
            p->AddString(text);
    if (auto* p = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TRANSITION)))
        for (const char* text : {"none", "fade in/fade out", "slide in/out from top", "slide in/out from right",
                                 "slide in/out from bottom", "slide in/out from left"})
            p->AddString(text);
    if (auto* p = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TRANSITION_TIME)))
        for (int i = 1; i <= 10; ++i) {
            CString seconds;
            seconds.Format("%d", i);
            p->AddString(seconds);
        }
    // The opening check compares the extension as written.
    CheckFrequencyData(FALSE);
    if (m_pItem)
        for (int i = 0; i < m_pItem->GetOverlayCount(); ++i)
            m_Overlays.emplace_back(m_pItem->GetOverlay(i)->Clone());
    m_nSelection = m_Overlays.empty() ? -1 : 0;
    CDialog::OnInitDialog();
    FillOverlays();
    SetUpBrowseButton(m_btnBrowse);
    QxSetUpHelpButton(*this, IDC_HELP, QxGetMainFrame());
    if (CMainFrame* pFrame = QxGetMainFrame()) {
        m_btnAdd.SetImage(&pFrame->m_bmpShared3, 10, kCellWidth);
        m_btnEdit.SetImage(&pFrame->m_bmpShared3, 0, kCellWidth);
        m_btnDelete.SetImage(&pFrame->m_bmpShared3, 3, kCellWidth);
    }
    m_btnAdd.SetTip("Add Text Overlay");
    m_btnEdit.SetTip("Edit Text Overlay");
    m_btnDelete.SetTip("Delete Text Overlay");
    // Overlays, crop/scale and frequency data belong to the version-9 player.
    if (!m_pPlayer || !m_pPlayer->IsVersion9())
        for (UINT nID : {IDC_FREQUENCY, IDC_SCALE, IDC_SCALE_LABEL, IDC_OVERLAY_GROUP, IDC_OVERLAYS, IDC_ADD, IDC_EDIT,
                         IDC_DELETE, IDC_TRANSITION, IDC_TRANSITION_LABEL, IDC_TRANSITION_TIME, IDC_TIME_LABEL,
                         IDC_OVERLAY_DURATION, IDC_DURATION_LABEL})
            ShowItem(nID, FALSE);
    return TRUE;
}

void CMediaContentDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FILE, m_strFile);
    DDX_Text(pDX, IDC_LABEL, m_strLabel);
    DDX_Check(pDX, IDC_FREQUENCY, m_bFrequencyData);
    DDX_CBIndex(pDX, IDC_SCALE, m_nScaleMode);
    DDX_CBIndex(pDX, IDC_TRANSITION, m_nOverlayTransition);
    DDX_CBIndex(pDX, IDC_TRANSITION_TIME, m_nOverlayTransitionTime);
    DDX_Text(pDX, IDC_OVERLAY_DURATION, m_nOverlayDuration);
}

void CMediaContentDlg::ShowItem(UINT nID, BOOL bShow)
{
    if (CWnd* p = GetDlgItem(nID)) {
        p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        p->EnableWindow(bShow);
    }
}

void CMediaContentDlg::CheckFrequencyData(BOOL bCaseBlind)
{
    CString ext = ExtensionOf(m_strFile);
    if (bCaseBlind)
        ext.MakeLower();
    if (ext != "mp3") {
        ShowItem(IDC_FREQUENCY, FALSE);
        return;
    }
    // An MP3 of a project never saved: the check box stays as it is.
    if (!m_pDoc || (!bCaseBlind && m_pDoc->m_strProjectFolder.IsEmpty()))
        return;
    CString fd = m_strFile;
    m_pDoc->MakeAbsolutePath(fd);
    fd = fd.Left(fd.GetLength() - 4) + ".fd";
    const BOOL bFound = SafeFile::Exists(fd);
    ShowItem(IDC_FREQUENCY, bFound);
    if (!bFound) {
        m_bFrequencyData = 0;
        if (auto* p = dynamic_cast<CButton*>(GetDlgItem(IDC_FREQUENCY)))
            p->SetCheck(BST_UNCHECKED);
    }
}

void CMediaContentDlg::FillOverlays()
{
    auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_OVERLAYS));
    if (!pList)
        return;
    pList->ResetContent();
    for (const auto& pOverlay : m_Overlays) {
        CString label;
        pOverlay->GetListLabel(label);
        pList->AddString(label);
    }
    pList->SetCurSel(m_nSelection);
}

void CMediaContentDlg::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kMediaFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    m_strFile = m_pDoc ? m_pDoc->MakeRelativePath(path) : path;
    CheckFrequencyData(TRUE);
    CString ext = ExtensionOf(path);
    ext.MakeLower();
    if (ext == "mp4" || ext == "mov" || ext == "3gp")
        AfxMessageBox(kH264Note);
    CString folder, name;
    QxSplitChosenPath(path, folder, name);
    if (m_pDoc)
        m_pDoc->m_strMediaFolder = folder;
    SetDlgItemText(IDC_FILE, m_strFile);
}

void CMediaContentDlg::OnHelp()
{
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, this);
    help.DoModal();
}

const CTextOverlayItem* CMediaContentDlg::ModelOverlay() const
{
    if (m_pItem && m_pItem->GetOverlayCount() > 0)
        return m_pItem->GetOverlay(0);
    for (int i = m_pPlayer ? m_pPlayer->GetItemCount() - 1 : -1; i >= 0; --i) {
        const CPlayerItem* pOther = m_pPlayer->GetItem(i);
        if (pOther != m_pItem && pOther->GetOverlayCount() > 0)
            return pOther->GetOverlay(0);
    }
    return nullptr;
}

void CMediaContentDlg::OnAdd()
{
    auto pOverlay = std::make_unique<CTextOverlayItem>();
    if (const CTextOverlayItem* pModel = ModelOverlay()) {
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
    m_nSelection = GetOverlayCount() - 1;
    FillOverlays();
}

void CMediaContentDlg::OnEdit()
{
    CTextOverlayItem* pOverlay = GetOverlay(m_nSelection);
    if (pOverlay && QxEditTextOverlay(*pOverlay, this))
        FillOverlays();
}

void CMediaContentDlg::OnDelete()
{
    if (!GetOverlay(m_nSelection))
        return;
    m_Overlays.erase(m_Overlays.begin() + m_nSelection);
    --m_nSelection;
    FillOverlays();
}

void CMediaContentDlg::OnSelChange()
{
    if (auto* pList = dynamic_cast<CListBox*>(GetDlgItem(IDC_OVERLAYS)))
        m_nSelection = pList->GetCurSel();
}

// ---------------------------------------------------------------------------
// Play List

CMediaPlayerContent::CMediaPlayerContent(UINT nTemplate, CShapeMediaPlayer* pPlayer, CMainFrame* pMainFrame,
                                         CZivDoc* pDoc)
    : CPageListDlg(nTemplate == IDD_HTML5 ? IDD_HTML5 : IDD, pPlayer, kMediaItems, pMainFrame, pDoc),
      m_pPlayer(pPlayer)
{
    const char* const tips[] = {"Add Media", "Edit Media", "Delete Media", "Move Up Media", "Move Down Media"};
    for (int i = 0; i < 5; ++i) {
        m_Tips[i] = tips[i];
        m_TipIds[i] = 6099 + static_cast<UINT>(i);
    }
    m_nListWidth = 268;
    m_nListHeight = 80;
    m_bOkButton = FALSE;
}

void CMediaPlayerContent::BuildExtraControls()
{
    SetTemplate(m_nIDTemplate == IDD_HTML5 ? "Video Sources" : "Play List", 282, 150);
    AddEdit(IDC_NOTE, 7, 108, 268, 36, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER);
}

BOOL CMediaPlayerContent::OnInitDialog()
{
    CPageListDlg::OnInitDialog();
    if (QxAtHtml5Level()) {
        const CZivApp* pApp = QxGetZivApp();
        CString note;
        const CString path = pApp ? pApp->m_strProgramFolder + "/Bin/Html5/mobilevideo.txt" : CString();
        // A file that cannot be read is reported by the reader.
        if (!ReadTextFile(path, note))
            note.Empty();
        SetDlgItemText(IDC_NOTE, note);
    } else if (CWnd* pNote = GetDlgItem(IDC_NOTE)) {
        pNote->ShowWindow(SW_HIDE);
        pNote->EnableWindow(FALSE);
    }
    return TRUE;
}

CString CMediaPlayerContent::LabelOf(CObject* pEntry) const
{
    CString text;
    if (auto* pItem = dynamic_cast<CPlayerItem*>(pEntry))
        pItem->GetDisplayText(text);
    return text;
}

CObject* CMediaPlayerContent::NewEntry()
{
    return m_pPlayer ? new CPlayerItem : nullptr;
}

BOOL CMediaPlayerContent::EditEntry(CObject* pEntry)
{
    auto* pItem = dynamic_cast<CPlayerItem*>(pEntry);
    return pItem && pItem->Edit(m_pPlayer);
}

BOOL CMediaPlayerContent::KeepsNewEntry(CObject* pEntry) const
{
    auto* pItem = dynamic_cast<CPlayerItem*>(pEntry);
    return pItem && !pItem->m_strFile.IsEmpty();
}

// ---------------------------------------------------------------------------
// Media Player Color Options

CMediaPlayerColors::CMediaPlayerColors(const COLORREF (&colors)[6], CWnd* pParent) : CDialog(IDD, pParent)
{
    for (int i = 0; i < 6; ++i) {
        m_Colors[i] = colors[i];
        MapCommand(kColorIds[i], [this, i] { OnColor(i); });
    }
    MapCommand(IDC_HELP, &CMediaPlayerColors::OnHelp);
}

void CMediaPlayerColors::BuildControls()
{
    SetTemplate("Media Player Color Options", 220, 140);
    const char* const labels[] = {"Display background", "Component background", "Control base",
                                  "Control 1",          "Control 2",            "Control 3"};
    for (int i = 0; i < 6; ++i) {
        const int y = 8 + i * 16;
        AddButton("", kColorIds[i], 8, y, 20, 12, BS_OWNERDRAW);
        AddStatic(labels[i], IDC_STATIC, 34, y + 2, 100, 8);
    }
    AddStatic("Note: See Skin property for description of which colors can be changed.", IDC_STATIC, 8, 104, 150,
              16);
    CreateDialogButton(*this, m_btnHelp, IDC_HELP, "help", 196, 8, 16, 14);
    AddButton("OK", IDOK, 108, 122, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 164, 122, 50, 14);
}

BOOL CMediaPlayerColors::OnInitDialog()
{
    CDialog::OnInitDialog();
    QxSetUpHelpButton(*this, IDC_HELP, QxGetMainFrame());
    for (int i = 0; i < 6; ++i)
        m_Buttons[i].SetColor(m_Colors[i]);
    return TRUE;
}

void CMediaPlayerColors::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < 6; ++i)
        DDX_Control(pDX, static_cast<int>(kColorIds[i]), m_Buttons[i]);
}

void CMediaPlayerColors::OnColor(int index)
{
    CBasicColorNoTransDlg picker(m_Colors[index], QxGetMainFrame());
    if (picker.DoModal() != IDOK)
        return;
    m_Colors[index] = picker.GetColor();
    m_Buttons[index].SetColor(m_Colors[index]);
}

void CMediaPlayerColors::OnHelp()
{
    CContextHelpDlg help(kHelpTopic, CContextHelpDlg::IDD, this);
    help.DoModal();
}

// ---------------------------------------------------------------------------
// Video Source

CVideoSource::CVideoSource(CShapeMediaPlayer* pPlayer, CPlayerItem* pItem, const CString& path, CZivDoc* pDoc,
                           CWnd* pParent)
    : CDialog(IDD, pParent), m_strPath(path), m_pPlayer(pPlayer), m_pItem(pItem), m_pDoc(pDoc)
{
    MapCommand(IDC_BROWSE, &CVideoSource::OnBrowse);
}

void CVideoSource::BuildControls()
{
    SetTemplate("Video Source", 260, 52);
    AddStatic("Video source", IDC_STATIC, 6, 10, 44, 8);
    AddEdit(IDC_PATH, 52, 8, 178, 14, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER);
    CreateDialogButton(*this, m_btnBrowse, IDC_BROWSE, "...", 234, 8, 20, 14);
    AddButton("OK", IDOK, 148, 32, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 204, 32, 50, 14);
}

BOOL CVideoSource::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PATH, m_strPath);
    SetUpBrowseButton(m_btnBrowse);
    return TRUE;
}

void CVideoSource::OnBrowse()
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       AfxLoadStringOr(21137, kVideoFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    const CString path = dialog.GetPathName();
    m_strPath = m_pDoc ? m_pDoc->MakeRelativePath(path) : path;
    CString folder, name;
    QxSplitChosenPath(path, folder, name);
    if (m_pDoc)
        m_pDoc->m_strMediaFolder = folder;
    SetDlgItemText(IDC_PATH, m_strPath);
}

// ---------------------------------------------------------------------------
// The properties panel's commands

namespace {

CShapeMediaPlayer* SelectedPlayer(CMainFrame& frame)
{
    ShapeByFrame* pShape = frame.TopSelectedShape();
    return pShape ? dynamic_cast<CShapeMediaPlayer*>(pShape->GetParentShape()) : nullptr;
}

} // namespace

void QxRunMediaPlaylistCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc || frame.m_bPlaying)
        return;
    CShapeMediaPlayer* pPlayer = SelectedPlayer(frame);
    if (!pPlayer)
        return;
    const UINT nTemplate = QxAtHtml5Level() ? CMediaPlayerContent::IDD_HTML5 : CMediaPlayerContent::IDD;
    const BOOL bChanged = QxEditContentAsUndoStep(
        pDoc->GetCurrentKeyFrameItem(), pPlayer, nTemplate == CMediaPlayerContent::IDD ? "Play List" : "Video Sources",
        [&] {
            CMediaPlayerContent dlg(nTemplate, pPlayer, &frame, pDoc);
            dlg.DoModal();
        });
    QxEndContentEdit(frame, bChanged);
}

void QxRunMediaPlayerColorsCommand(CMainFrame& frame)
{
    CZivDoc* pDoc = frame.GetDocument();
    if (!pDoc)
        return;
    frame.EndCurrentMode(TRUE, TRUE);
    CShapeMediaPlayer* pPlayer = SelectedPlayer(frame);
    if (!pPlayer)
        return;
    pDoc->SetModifiedFlag(TRUE);
    COLORREF colors[6];
    for (int i = 0; i < 6; ++i)
        colors[i] = pPlayer->GetSkinColor(i + 1);
    CMediaPlayerColors dlg(colors, &frame);
    if (dlg.DoModal() != IDOK)
        return;
    // Every selected, editable player (or slide show) of the key frame, in
    // one step.
    CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(frame.GetCurrentKeyFrameIndex());
    std::vector<CShapeParent*> targets;
    for (int i = 0; pKeyFrame && i < pKeyFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pKeyFrame->GetShape(i);
        if (pShape && pShape->GetParentShape() && pShape->IsSelected() && pShape->IsEditable())
            targets.push_back(pShape->GetParentShape());
    }
    QxEditContentAsUndoStep(pKeyFrame, targets, "Media Player Color Options", [&] {
        for (CShapeParent* pParent : targets) {
            pParent->SetMediaDc(dlg.m_Colors[0]);
            pParent->SetMediaCb(dlg.m_Colors[1]);
            pParent->SetMediaBc(dlg.m_Colors[2]);
            pParent->SetMediaC1(dlg.m_Colors[3]);
            pParent->SetMediaC2(dlg.m_Colors[4]);
            pParent->SetMediaC3(dlg.m_Colors[5]);
        }
    });
    frame.RefreshPropertiesPanel();
}
