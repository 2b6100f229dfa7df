// The motion path dialog: the list of path kinds, the preview of the
// object's first or last key frame with the path, and the backup of the
// path found that Cancel puts back.
#include "tools/MotionPathDlg.h"

#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/CheckedListBox.h"
#include "common/ContextHelpDlg.h"
#include "model/KeyFrame.h"
#include "model/MotionPath.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "platform/DC.h"
#include "platform/MessageBox.h"
#include "platform/PictureButton.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kHelpMotionPath = 6144;   // "Context Help\motionpath.htm"
constexpr UINT kContextHelpTemplate = 4454;
constexpr COLORREF kStageOutline = RGB(204, 204, 153);
constexpr COLORREF kPathColor = RGB(255, 0, 0);
constexpr COLORREF kMarkColor = RGB(0, 0, 0);
constexpr int kFadeOthers = 210;

// The stage's top left corner in canvas coordinates.
float StageLeft(const CZivDoc* pDoc) { return 304.0f - pDoc->m_nMovieWidth / 2.0f; }
// Both functions centre the stage on the canvas point (304, 203): a movie 400 wide and 300 high
// has its corner at (104, 53).
float StageTop(const CZivDoc* pDoc) { return 203.0f - pDoc->m_nMovieHeight / 2.0f; }

void Line(CDC* pDC, float x1, float y1, float x2, float y2)
{
    pDC->MoveTo(static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1)));
    pDC->LineTo(static_cast<int>(std::lround(x2)), static_cast<int>(std::lround(y2)));
}

// A cross of four strokes from 6 to 2 pixels away from the mark.
void Cross(CDC* pDC, float x, float y)
{
    Line(pDC, x - 6, y, x - 2, y);
    Line(pDC, x + 6, y, x + 2, y);
    Line(pDC, x, y - 6, x, y - 2);
    Line(pDC, x, y + 6, x, y + 2);
}

} // namespace

CMotionPathDlg::CMotionPathDlg(CShapeParent* pParent, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp)
    : CResizingDialog(IDD, nullptr), m_pParent(pParent), m_pMainFrame(pMainFrame), m_pDoc(pDoc), m_pApp(pApp)
{
    SetControlInfo(IDC_HIDDEN, 1);
    SetControlInfo(IDOK, 1);
    SetControlInfo(IDCANCEL, 1);
    SetControlInfo(IDC_HELP, 1);
    SetControlInfo(IDC_LIST, 8);
    SetControlInfo(IDC_PREVIEW_BUTTON, 1);
    SetControlInfo(IDC_PREVIEW, 12);
    SetControlInfo(IDC_VIEW, 1);
    MapNotify(LBN_SELCHANGE, IDC_LIST, &CMotionPathDlg::OnListChange);
    MapNotify(CBN_SELCHANGE, IDC_VIEW, &CMotionPathDlg::OnViewChange);
    // The range runs from 6141 to 6145 and so takes in 6144, which is no path kind; OnPathCommand
    // ignores it.
    MapCommandRange(kLinear, kNone, &CMotionPathDlg::OnPathCommand);
    MapCommand(IDC_HELP, &CMotionPathDlg::OnHelp);
    // The hidden buttons do nothing.
    MapCommand(IDC_HIDDEN, [] {});
    MapCommand(IDC_PREVIEW_BUTTON, [] {});
}

CMotionPathDlg::~CMotionPathDlg() = default;

void CMotionPathDlg::BuildControls()
{
    SetTemplate("Motion Path", 400, 286);
    AddButton("Button1", IDC_HIDDEN, 208, 2, 21, 8)->ShowWindow(SW_HIDE);
    AddButton("OK", IDOK, 293, 2, 50, 14, BS_DEFPUSHBUTTON);
    AddButton("Cancel", IDCANCEL, 346, 2, 50, 14);
    AddButton("help", IDC_HELP, 2, 1, 16, 14)->SetTip(AfxLoadStringOr(2793, "Help"));
    // The path kinds: a list with check marks, entries of a fixed height.
    CRect rcList(3, 19, 3 + 58, 19 + 260);
    // The rectangle is in dialog units, while Create takes pixels, so it is converted first.
    MapDialogRect(&rcList);
    m_pList = std::make_unique<CCheckedListBox>();
    m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWFIXED |
                        LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    rcList, this, IDC_LIST);
    CButton* pPreviewButton = AddButton("Preview", IDC_PREVIEW_BUTTON, 155, 2, 50, 14, WS_DISABLED);
    pPreviewButton->ShowWindow(SW_HIDE);
    // The preview area shows the picture the dialog draws.
    CRect rc(65, 19, 65 + 332, 19 + 260);
    MapDialogRect(&rc);
    m_pPreview = std::make_unique<CPictureButton>();
    m_pPreview->Create("", WS_CHILD | WS_VISIBLE, rc, this, IDC_PREVIEW);
    // DrawPreview makes its surface and bitmap exactly this size, in pixels.
    m_nPreviewWidth = rc.Width();
    m_nPreviewHeight = rc.Height();
    AddComboBox(IDC_VIEW, 91, 3, 58, 95);
    AddStatic("View", IDC_STATIC, 65, 5, 25, 8);
}

void CMotionPathDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_LBIndex(pDX, IDC_LIST, m_nSelection);
}

BOOL CMotionPathDlg::OnInitDialog()
{
    auto* pView = static_cast<CComboBox*>(GetDlgItem(IDC_VIEW));
    pView->AddString(AfxLoadStringOr(3846, "first frame"));
    pView->AddString(AfxLoadStringOr(3847, "last frame"));
    pView->SetCurSel(m_nView);

    // The first and last key frames of the current movie that hold the object.
    if (CZivMovie* pMovie = m_pDoc ? m_pDoc->GetCurrentMovie() : nullptr) {
        // The first hit sets the first pair and every hit overwrites the last pair, so an object
        // in a single key frame has both pairs equal. If it is in none, the four pointers stay
        // null and the preview shows the empty stage with its outline.
        for (int i = 0; i < pMovie->GetKeyFrameCount(); ++i) {
            CKeyFrame* pFrame = pMovie->GetKeyFrame(i);
            ShapeByFrame* pShape = pFrame ? pFrame->FindShapeByParent(m_pParent) : nullptr;
            if (!pShape)
                continue;
            if (!m_pFirstFrame) {
                m_pFirstFrame = pFrame;
                m_pFirstShape = pShape;
            }
            m_pLastFrame = pFrame;
            m_pLastShape = pShape;
        }
    }

    // Keep a copy of the path found; without one the object has "no path"
    // while the dialog is open.
    int nameId = 0;
    // The copy belongs to the dialog, because the definition's own path object is replaced as soon
    // as another kind is chosen. Without a path the backup stays empty, which OnCancel later turns
    // back into "no path object".
    if (CMotionPath* pPath = m_pParent->GetMotionPath()) {
        nameId = pPath->GetNameId();
        m_pBackup.reset(pPath->CreateSame());
    } else {
        m_pParent->SetMotionPath(new CNoMotionPath);
    }

    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    // The item data of a row is the command id of its path kind. OnListChange sends that id on, so
    // it needs no knowledge of the row order.
    pList->SetItemData(pList->AddString(AfxLoadStringOr(kNone, "None")), kNone);
    pList->SetItemData(pList->AddString(AfxLoadStringOr(kLinear, "Linear")), kLinear);
    // These row numbers must follow the order of the two AddString calls above. A path with any
    // other name id leaves m_nSelection as it was, -1 by default.
    if (nameId == 0)
        m_nSelection = 0;
    else if (nameId == static_cast<int>(kLinear))
        m_nSelection = 1;
    m_nPrevSelection = m_nSelection;
    // The base class call comes after m_nSelection is set, so that the data exchange at the start
    // of the dialog finds the right row to select.
    CResizingDialog::OnInitDialog();
    RestartTimer();
    return TRUE;
}

// Turns the chosen row into a path command. SendMessage returns after OnPathCommand has run, so
// the definition already has its new path when this handler ends.
void CMotionPathDlg::OnListChange()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    const int row = pList->GetCurSel();
    if (row < 0 || row >= pList->GetCount())
        return;
    m_nPrevSelection = m_nSelection;
    m_nSelection = row;
    SendMessage(WM_COMMAND, static_cast<WPARAM>(pList->GetItemData(row)));
}

void CMotionPathDlg::OnPathCommand(UINT nID)
{
    CMotionPath* pPath = nullptr;
    switch (nID) {
    case kNone: pPath = new CNoMotionPath; break;
    case kLinear: pPath = new CLinearMotionPath; break;
    case kQuadratic: pPath = new CQuadraticMotionPath; break;
    case kCubic: pPath = new CCubicMotionPath; break;
    // An unknown id returns before SetMotionPath, so the current path is kept and no redraw is
    // started.
    default: return;
    }
    m_pParent->SetMotionPath(pPath);
    RestartTimer();
}

void CMotionPathDlg::OnViewChange()
{
    // GetCurSel gives -1 without a selection; that counts as the first key frame.
    m_nView = std::max(static_cast<CComboBox*>(GetDlgItem(IDC_VIEW))->GetCurSel(), 0);
    RestartTimer();
}

void CMotionPathDlg::OnHelp()
{
    CContextHelpDlg help(kHelpMotionPath, kContextHelpTemplate, this);
    help.DoModal();
}

// Starts the delay before the preview is drawn. A running timer is stopped first, so several quick
// changes of path or view lead to one drawing, 250 milliseconds after the last of them.
void CMotionPathDlg::RestartTimer()
{
    StopTimer();
    // SetTimer returns 0 on failure. The running flag then stays 0, so StopTimer does not try to
    // kill a timer that was never set.
    if (SetTimer(kPreviewTimer, kPreviewDelay, nullptr) == 0) {
        MessageBox("Unable to obtain timer", "IDT_TIMER_0", MB_OK | MB_SYSTEMMODAL);
        return;
    }
    m_bTimerRunning = 1;
}

void CMotionPathDlg::StopTimer()
{
    if (m_bTimerRunning)
        KillTimer(kPreviewTimer);
    m_bTimerRunning = 0;
}

void CMotionPathDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kPreviewTimer)
        return;
    // A Windows timer keeps firing until it is killed; stopping it here makes it a single shot per
    // change.
    StopTimer();
    DrawPreview();
}

void CMotionPathDlg::OnOK()
{
    StopTimer();
    if (m_bBusy)
        return;
    // "None" leaves no path object behind.
    if (CMotionPath* pPath = m_pParent->GetMotionPath(); pPath && pPath->GetNameId() == 0)
        m_pParent->SetMotionPath(nullptr);
    // The chosen path is already on the definition, so accepting it means no more than dropping
    // the copy.
    m_pBackup.reset();
    EndDialog(IDOK);
}

void CMotionPathDlg::OnCancel()
{
    StopTimer();
    if (m_bBusy)
        return;
    // release() hands the copy over to the definition and leaves m_pBackup empty. The flag keeps a
    // second call from putting that empty pointer in place of the restored path.
    if (!m_bRestored) {
        m_pParent->SetMotionPath(m_pBackup.release());
        m_bRestored = 1;
    }
    EndDialog(IDCANCEL);
}

float CMotionPathDlg::PreviewScale(int width, int height, int movieWidth, int movieHeight)
{
    // Guards the divisions below against a movie without a size.
    if (movieWidth <= 0 || movieHeight <= 0)
        return 1.0f;
    // The smaller of the two ratios lets both sides fit. A movie of 500 by 400 in a preview of 480
    // by 360 gives 480 / 600 = 0.8 and 360 / 480 = 0.75, so the scale is 0.75.
    float s = std::min(width / (1.2f * movieWidth), height / (1.2f * movieHeight));
    if (s <= 0.0f || s > 1.0f)
        s = 1.0f;
    return s;
}

void CMotionPathDlg::ToPreview(float x, float y, float& px, float& py) const
{
    // Takes the distance from the stage's corner, scales it and adds the corner's place in the
    // preview. For a movie 400 wide, a preview 480 wide and scale 0.5, the origin is 140, and
    // canvas x 304 becomes 140 + 200 * 0.5 = 240, the middle of the preview.
    px = m_fOriginX + (x - StageLeft(m_pDoc)) * m_fScale;
    py = m_fOriginY + (y - StageTop(m_pDoc)) * m_fScale;
}

void CMotionPathDlg::MarkOf(ShapeByFrame* pShape, float& x, float& y) const
{
    // The bounds in canvas units: zoom 1, no transform.
    CRect rc;
    pShape->GetBounds(rc, CPoint(0, 0), 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0);
    if (pShape->HasMovie()) {
        x = static_cast<float>(rc.left);
        y = static_cast<float>(rc.top);
    } else {
        x = (rc.left + rc.right) / 2.0f;
        y = (rc.top + rc.bottom) / 2.0f;
    }
    // The input coordinates are passed by value, so x and y can serve as input and output at once.
    ToPreview(x, y, x, y);
}

// Paints the stage, the objects and the path into m_Surface, then copies the result into the
// bitmap of the preview control. It returns early, leaving the old picture in place, when no valid
// row is selected or the surface cannot be created.
void CMotionPathDlg::DrawPreview()
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (!pList || m_nSelection < 0 || m_nSelection >= pList->GetCount() || !m_pDoc)
        return;
    const int W = m_nPreviewWidth, H = m_nPreviewHeight;
    if (W <= 0 || H <= 0 || !m_Surface.Create(W, H))
        return;
    const int movieW = m_pDoc->m_nMovieWidth, movieH = m_pDoc->m_nMovieHeight;
    // The scale and origin must be set before anything is placed, since ToPreview and MarkOf read
    // them from the members.
    m_fScale = PreviewScale(W, H, movieW, movieH);
    m_fOriginX = (W - movieW * m_fScale) / 2.0f;
    m_fOriginY = (H - movieH * m_fScale) / 2.0f;

    // The key frame of the view, its objects faded but the edited one.
    m_Surface.FillColor(m_pDoc->m_crBackground);
    CKeyFrame* pFrame = m_nView == 1 ? m_pLastFrame : m_pFirstFrame;
    if (pFrame) {
        pFrame->AttachShapesToDocument(m_pDoc);
        ShapePaintArgs args;
        args.pDoc = m_pDoc;
        args.pSurface = &m_Surface;
        args.zoom = m_fScale;
        // This is where canvas point (0, 0) falls in the preview, which makes the painted objects
        // line up with ToPreview. With origin 140, stage left 104 and scale 0.5 it is 140 - 52 =
        // 88.
        args.origin = CPoint(static_cast<int>(std::lround(m_fOriginX - StageLeft(m_pDoc) * m_fScale)),
                             static_cast<int>(std::lround(m_fOriginY - StageTop(m_pDoc) * m_fScale)));
        args.nFade = -1;
        for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
            if (ShapeByFrame* pShape = pFrame->GetShape(i))
                pShape->PaintHighlighting(m_pParent, args);
        }
    }
    CDC* pDC = m_Surface.GetDC();
    const int border = m_pMainFrame ? m_pMainFrame->m_nMovieBorderWidth : 1;
    CPen outline(PS_SOLID, border, kStageOutline);
    CPen* pOld = pDC->SelectObject(&outline);
    // The rectangle is moved outwards by the border width, so the outline runs around the stage
    // instead of over its edge.
    const float l = m_fOriginX - border, t = m_fOriginY - border;
    const float r = m_fOriginX + movieW * m_fScale + 1 + border, b = m_fOriginY + movieH * m_fScale + 1 + border;
    Line(pDC, l, t, r, t);
    Line(pDC, r, t, r, b);
    Line(pDC, r, b, l, b);
    Line(pDC, l, b, l, t);

    // The path from the first mark to the last.
    CMotionPath* pPath = m_pParent->GetMotionPath();
    // The line needs both occurrences of the object and a path kind that asks for it. It runs from
    // the first to the last whichever key frame the view shows.
    if (pPath && pPath->DrawsPreviewLine() && m_pFirstShape && m_pLastShape) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        MarkOf(m_pFirstShape, x1, y1);
        MarkOf(m_pLastShape, x2, y2);
        CPen red(PS_SOLID, 1, kPathColor);
        pDC->SelectObject(&red);
        Line(pDC, x1, y1, x2, y2);
        CPen black(PS_SOLID, 1, kMarkColor);
        pDC->SelectObject(&black);
        Cross(pDC, x1, y1);
        Cross(pDC, x2, y2);
    }
    pDC->SelectObject(pOld);

    // Show the picture in the preview area.
    m_Picture.DeleteObject();
    if (m_Picture.CreateBitmap(W, H)) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                m_Picture.SetPixel(x, y, m_Surface.GetPixel(x, y));
        if (m_pPreview)
            m_pPreview->SetImage(&m_Picture, 0, W);
    }
}
