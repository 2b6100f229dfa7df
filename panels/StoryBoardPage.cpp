/*
 * Draws a movie's key frames as grids of small pictures, on a timeline page and in a modal dialog.
 * Each class owns a board button and registers as its owner, and PaintPreview then draws into the
 * surface of the button it is given. The command handlers draw nothing themselves: they change a
 * size or a first key frame and invalidate the board. The page works out columns, rows, scale and
 * first key frame inside its paint and leaves them in members, so its getters report the last
 * paint. The dialog keeps a fixed grid and moves only its first key frame. Both hold a MaskingOff
 * while pictures are drawn.
 */
#include "panels/StoryBoardPage.h"
#include "panels/ScorePageShared.h"

#include "app/MainFrame.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "panels/ScoreWindow.h"
#include "platform/CmdTarget.h"
#include "platform/DC.h"
#include "platform/Menu.h"
#include "platform/StringTable.h"
#include "view/DibSurface.h"

#include <algorithm>
#include <cstdio>

IMPLEMENT_DYNAMIC(CStoryBoardPage, CScorePage)

namespace {

constexpr int kShadowWidth = 3;
constexpr COLORREF kCurrentOutline = RGB(153, 0, 0);
constexpr COLORREF kSelectedOutline = RGB(228, 166, 139);
using QxScore::kButtonCellWidth;
constexpr int kSizeCell = 32;

// Rounds a value of zero or more to the nearest whole number, halves going up: 2.5 becomes 3.
int Near(double v)
{
    return static_cast<int>(v + 0.5);
}

// Switches the main window's "Show All Masking" off for a drawing and puts
// it back however the drawing ends.
class MaskingOff
{
public:
    // A null frame is accepted and turns both the constructor and the destructor into no-ops, so
    // callers need no test of their own.
    explicit MaskingOff(CMainFrame* pFrame) : m_pFrame(pFrame)
    {
        if (!m_pFrame)
            return;
        m_bWasOn = m_pFrame->m_bShowAllMasking;
        m_pFrame->m_bShowAllMasking = 0;
        // The masks hold a show state of their own, so clearing the frame's flag is not enough.
        // They are touched only when the option was on, and the destructor tests the same saved
        // value to undo exactly that.
        if (m_bWasOn)
            ShowMasks(0);
    }
    ~MaskingOff()
    {
        if (!m_pFrame)
            return;
        m_pFrame->m_bShowAllMasking = m_bWasOn;
        if (m_bWasOn)
            ShowMasks(1);
    }
    MaskingOff(const MaskingOff&) = delete;
    MaskingOff& operator=(const MaskingOff&) = delete;

private:
    void ShowMasks(int bShow)
    {
        CZivDoc* pDoc = m_pFrame->GetDocument();
        for (int i = 0; pDoc && i < pDoc->GetShapeParentCount(); ++i)
            if (CShapeParent* pDef = pDoc->GetShapeParent(i); pDef && pDef->IsMask())
                pDef->SetShowMasking(bShow);
    }

    CMainFrame* m_pFrame;
    BOOL m_bWasOn = 0;
};

// A border of width 2 inside rc.
void Outline(CDibSurface& surface, const CRect& rc, COLORREF cr)
{
    // Four filled strips make the border; the corners are painted twice in the same colour.
    const int r = GetRValue(cr), g = GetGValue(cr), b = GetBValue(cr);
    surface.FillRect(rc.left, rc.top, rc.Width(), 2, r, g, b);
    surface.FillRect(rc.left, rc.bottom - 2, rc.Width(), 2, r, g, b);
    surface.FillRect(rc.left, rc.top, 2, rc.Height(), r, g, b);
    surface.FillRect(rc.right - 2, rc.top, 2, rc.Height(), r, g, b);
}

} // namespace

// ---------------------------------------------------------------------------
// CStoryBoardPage

CStoryBoardPage::CStoryBoardPage() : CScorePage(IDD)
{
    m_nHelpTopic = 4464;
    m_nColumns = 0;
    m_nRows = 0;
    MapCommand(IDC_SIZE, &CStoryBoardPage::OnSize);
    const struct
    {
        UINT nID;
        int nSize;
    } sizes[] = {{kSmall, kSmallSize}, {kMedium, kMediumSize}, {kLarge, kLargeSize}};
    for (const auto& s : sizes) {
        // The lambdas below outlive the constructor, so they capture this copy of the size and not
        // a reference into the local table.
        const int nSize = s.nSize;
        MapCommand(s.nID, [this, nSize] { SetThumbnailSize(nSize); });
        MapUpdate(s.nID, [nSize](CCmdUI* pCmdUI) {
            const CZivApp* pApp = QxGetZivApp();
            pCmdUI->Enable(TRUE);
            // The check mark is read from the application's setting at each update, so it follows
            // a change made through any of the three commands.
            pCmdUI->SetCheck(pApp && pApp->nStoryBoardSize == nSize ? 1 : 0);
        });
    }
}

CStoryBoardPage::~CStoryBoardPage() = default;

void CStoryBoardPage::BuildControls()
{
    CScorePage::BuildControls();
    CRect rc(7, 14, 7 + 230, 14 + 42);
    // MapDialogRect turns dialog units into pixels for Create, while AddTemplateItem is given the
    // same place still in dialog units.
    MapDialogRect(&rc);
    if (m_board.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, IDC_BOARD))
        AddTemplateItem(IDC_BOARD, 7, 14, 230, 42);
    CRect rcSize(7, 0, 7 + 15, 14);
    MapDialogRect(&rcSize);
    if (m_size.Create("size", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcSize, this, IDC_SIZE))
        AddTemplateItem(IDC_SIZE, 7, 0, 15, 14);
}

BOOL CStoryBoardPage::OnInitDialog()
{
    CScorePage::OnInitDialog();
    // The help button follows this page's own buttons.
    CRect rcHelp(22, 0, 22 + 15, 14);
    MapDialogRect(&rcHelp);
    m_help.MoveWindow(rcHelp.left, rcHelp.top, rcHelp.Width(), rcHelp.Height());
    if (m_pMainFrame)
        m_size.SetBitmapStrip(&m_pMainFrame->m_bmpShared3, kSizeCell, kButtonCellWidth, IDC_SIZE);
    m_size.SetTip(AfxLoadStringOr(2790, "Resize thumbnails"));
    m_board.SetOwner(this);
    // The captions in a small face of the interface's font.
    LOGFONT lf{};
    LOGFONT menu{};
    if (QxGetMenuFont(menu))
        std::copy(std::begin(menu.lfFaceName), std::end(menu.lfFaceName), std::begin(lf.lfFaceName));
    // Six points at 96 dots per inch, with 36 added to round the division by 72: 612 / 72 gives 8.
    // The minus sign asks for character height, not cell height.
    lf.lfHeight = -((6 * 96 + 36) / 72);
    lf.lfWeight = 500;
    lf.lfCharSet = DEFAULT_CHARSET;
    m_captionFont.CreateFontIndirect(&lf);
    return TRUE;
}

// The board takes up the whole change in size and keeps its top left corner. Its rectangle comes
// in screen coordinates and has to be turned into the page's before MoveWindow.
void CStoryBoardPage::GrowBy(int dx, int dy)
{
    CScorePage::GrowBy(dx, dy);
    if (m_board.GetSafeHwnd()) {
        CRect rc;
        m_board.GetWindowRect(&rc);
        ScreenToClient(&rc);
        m_board.MoveWindow(rc.left, rc.top, rc.Width() + dx, rc.Height() + dy);
    }
}

void CStoryBoardPage::InvalidateBoard()
{
    if (m_board.GetSafeHwnd())
        m_board.Invalidate();
}

// Opens the size menu with its right edge on the button's. The page is the menu's owner, so a
// choice comes back as one of the commands mapped in the constructor.
void CStoryBoardPage::OnSize()
{
    CMenu menu;
    if (!menu.LoadMenu(kSizeMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    CRect rc;
    m_size.GetWindowRect(&rc);
    pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
}

// The size is kept in the application object, not in the page. The next paint reads it from there,
// so invalidating the board is all that is needed to lay the grid out again.
void CStoryBoardPage::SetThumbnailSize(int nSize)
{
    CZivApp* pApp = QxGetZivApp();
    if (!pApp || pApp->nStoryBoardSize == nSize)
        return;
    pApp->nStoryBoardSize = nSize;
    InvalidateBoard();
}

// Joins the start time and the name with two spaces. At 12 frames a second, 30 elapsed frames give
// "2.5s" before the name. Without a document or a positive frame rate the time part is left out,
// which also avoids a division by zero.
CString CStoryBoardPage::Caption(CZivDoc* pDoc, int k, int n, int nElapsedFrames)
{
    CString name;
    if (CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(k) : nullptr)
        pKeyFrame->GetDisplayName(name, n, TRUE, TRUE);
    CString time;
    if (pDoc && pDoc->m_nFrameRate > 0) {
        char text[32];
        std::snprintf(text, sizeof text, "%#5.1f", static_cast<double>(nElapsedFrames) / pDoc->m_nFrameRate);
        // The format pads the number to five characters; the padding is dropped here.
        for (const char* p = text; *p; ++p)
            if (*p != ' ')
                time += *p;
        time += "s";
    }
    return time + "  " + name;
}

void CStoryBoardPage::PaintPreview(CPreviewMovieBtn* pButton)
{
    // Cleared before the tests below, so that a paint that stops early leaves no captions of an
    // earlier one behind.
    m_captions.clear();
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pDoc || !m_pScoreDlg || !pButton || m_pScoreDlg->GetActivePageId() != IDD)
        return;
    CDibSurface& surface = pButton->GetSurface();
    CDC* pDC = surface.GetDC();
    // Runs over every key frame of the document, not just those in view, and before the first cell
    // is painted.
    for (int k = 0; k < pDoc->GetKeyFrameCount(); ++k)
        pDoc->NumberShapeOccurrences(k);
    CRect rcBoard;
    pButton->GetClientRect(&rcBoard);
    const int W = rcBoard.Width(), H = rcBoard.Height();
    const CRect page = m_pMainFrame->m_rcMovieFrame;
    const int Wm = page.Width(), Hm = page.Height();
    surface.FillColor(pDoc->m_crBackground);
    // A movie without an area has nothing to show.
    if (Wm <= 0 || Hm <= 0 || W <= 0 || H <= 0 || !pDC)
        return;
    const double aspect = static_cast<double>(Wm) / Hm;

    // The font stays selected until the last lines of the method, so a return added in between
    // would have to put the old one back.
    CFont* pOldFont = m_captionFont.IsCreated() ? pDC->SelectObject(&m_captionFont) : nullptr;
    // The text height plus 13 pixels of spacing; the caption rectangle below takes the 13 off
    // again.
    const int nCaptionHeight = pDC->GetTextExtent("fg").cy + 13;
    const CZivApp* pApp = QxGetZivApp();
    const int S = pApp ? pApp->nStoryBoardSize : kSmallSize;
    m_nRows = std::max(H / S, 1);
    // The height left for a picture. With size 75 and text 12 high, the caption takes 25 and the
    // picture gets 45.
    const int budget = S - nCaptionHeight - 5;
    const int nCellWidth = static_cast<int>(budget * aspect) + kShadowWidth + 12;
    m_nColumns = nCellWidth > 0 ? Near(static_cast<double>(W) / nCellWidth) : 0;
    // A remainder of more than a quarter of a cell earns another column, and the pictures shrink
    // to fit. With cells of 105 on a board 560 wide, 5.33 rounds to 5, the 35 left over exceed 26,
    // and there are 6 columns.
    if (nCellWidth > 0 && W - m_nColumns * nCellWidth > nCellWidth / 4)
        ++m_nColumns;
    // The minimum also covers a cell width of zero or less, which leaves 0 columns above; the
    // divisions below need a positive count.
    m_nColumns = std::max(m_nColumns, 4);
    // The tighter of height and width decides. For a 640 x 320 page in the examples above, 45 /
    // 320 allows 0.141 but 78.3 / 640 only 0.122, so pictures come out 78 x 39.
    const double scale = std::min(static_cast<double>(budget) / Hm,
                                  (static_cast<double>(W) / m_nColumns - 15) / Wm);
    // A board too narrow, or a caption taller than the cell, gives a negative scale. Zero stands
    // for that and means no pictures and no captions.
    m_fScale = std::max(scale, 0.0);
    m_nHorizontalGap = kShadowWidth;
    m_nVerticalStep = nCaptionHeight;

    const int nCurrent = m_pMainFrame->GetCurrentKeyFrameIndex();
    const int nSceneFirst = std::max(pDoc->GetCurrentSceneFirstFrame(), 0);
    const int nSceneEnd = std::min(pDoc->GetCurrentSceneEndFrame(), pDoc->GetKeyFrameCount());
    int first = nSceneFirst + m_pScoreDlg->GetFirstVisibleFrame();
    // With the scene's last key frame current, the row ends on it: in a scene of key frames 0 to
    // 19 with 6 columns, the first shown is 14.
    if (nCurrent == nSceneEnd - 1)
        first = nCurrent - m_nColumns + 1;
    if (first > nSceneEnd - m_nColumns)
        first = nSceneEnd - m_nColumns;
    // This limit must come last. A scene shorter than one row makes the previous step go below the
    // scene's start: key frames 10 to 12 with 6 columns give 7, which is put back to 10.
    if (first < nSceneFirst)
        first = nSceneFirst;
    m_nFirstShown = first;

    // Where picture n of the board stands, as the key frames draw themselves.
    const auto pictureOf = [&](int column, int row) {
        const int w = Near(Wm * m_fScale), h = Near(Hm * m_fScale);
        // The width left over is shared among the columns, with half a share before the first. At
        // 560 wide with 6 pictures of 78, g is 13.3 and column 2 starts at 156 + 33 = 189.
        const double g = static_cast<double>(W - m_nColumns * (w + kShadowWidth - 1)) / m_nColumns;
        const int left = w * column + static_cast<int>(g * 0.5 + g * column);
        const int top = h * row + nCaptionHeight * row + 5;
        return CRect(left, top, left + w, top + h);
    };

    std::vector<std::pair<int, CRect>> shown;
    {
        // The inner block ends the guard's life, so the masks are back before the captions are
        // drawn.
        const MaskingOff masking(m_pMainFrame);
        if (m_fScale > 0)
            for (int k = first; k < nSceneEnd; ++k) {
                const int row = (k - first) / m_nColumns;
                if (row >= m_nRows)
                    break;
                const int column = k - first - row * m_nColumns;
                if (CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(k))
                    pKeyFrame->PaintStoryboardCell(&surface, m_nColumns, column, row, kShadowWidth, nCaptionHeight,
                                                   static_cast<float>(m_fScale), page);
                // Recorded even when the key frame is null, so that captions stay in step with the
                // cells.
                shown.emplace_back(k, pictureOf(column, row));
            }
        // A second pass, so that no neighbouring picture is painted over the outline. The
        // rectangle is one pixel larger on each side, which puts half of the border outside the
        // picture.
        for (const auto& [k, rc] : shown)
            if (k == nCurrent)
                Outline(surface, CRect(rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1), kCurrentOutline);
    }

    // The captions: the time each key frame starts at, and its name.
    int elapsed = 0;
    // Times count from the document's first key frame, not the scene's. Each key frame lasts one
    // frame plus its tweens: three with 4, 0 and 9 tweens make 5 + 1 + 10 = 16.
    for (int k = 0; k < first && k < pDoc->GetKeyFrameCount(); ++k)
        if (const CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(k))
            elapsed += 1 + pKeyFrame->GetTweenCount(pDoc);
    const COLORREF crOld = pDC->SetTextColor(RGB(0, 0, 0));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    int n = 1;
    for (const auto& [k, rc] : shown) {
        // The sum is used before this key frame's own length is added, which makes it a start
        // time. The number n restarts at 1 with the first picture shown, whatever its index k.
        const CString caption = Caption(pDoc, k, n++, elapsed);
        m_captions.push_back(caption);
        CRect rcText(rc.left, rc.bottom + 3, rc.right, rc.bottom + 3 + nCaptionHeight - 13);
        // DT_NOPREFIX keeps an ampersand in a name as a plain character.
        pDC->DrawText(caption, &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        if (const CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(k))
            elapsed += 1 + pKeyFrame->GetTweenCount(pDoc);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(crOld);
    if (pOldFont)
        pDC->SelectObject(pOldFont);
}

// ---------------------------------------------------------------------------
// CStoryBoardDlg

CStoryBoardDlg::CStoryBoardDlg(CZivDoc* pDoc, CMainFrame* pMainFrame, CWnd* pParentWnd)
    : CDialog(IDD, pParentWnd), m_pDoc(pDoc), m_pMainFrame(pMainFrame)
{
    m_nColumns = kColumns;
    m_nRows = kRows;
    m_nFirstShown = 0;
    // The first page is shown whatever is selected, so a selection of 24 or more has no outline
    // until its page is reached.
    m_nSelected = pMainFrame ? pMainFrame->GetCurrentKeyFrameIndex() : 0;
    MapCommand(IDC_NEXT, &CStoryBoardDlg::OnNext);
    MapCommand(IDC_PREVIOUS, &CStoryBoardDlg::OnPrevious);
    MapCommand(IDC_GOTO, &CStoryBoardDlg::OnGoTo);
}

void CStoryBoardDlg::BuildControls()
{
    SetTemplate(AfxLoadStringOr(2787, "Story Board"), 394, 277);
    CRect rc(2, 16, 2 + 389, 16 + 259);
    MapDialogRect(&rc);
    if (m_board.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, IDC_BOARD))
        AddTemplateItem(IDC_BOARD, 2, 16, 389, 259);
    AddButton("Next", IDC_NEXT, 273, 2, 51, 12);
    AddButton("Previous", IDC_PREVIOUS, 219, 2, 51, 12);
    AddButton("Go To", IDC_GOTO, 339, 2, 51, 12);
}

BOOL CStoryBoardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_board.SetOwner(this);
    m_board.SetOwnerDialog(this);
    UpdateButtons();
    return TRUE;
}

// To be called after each change of m_nFirstShown. With 30 key frames and 24 a page, Next is
// enabled at 0 and disabled at 24, and Previous the other way round.
void CStoryBoardDlg::UpdateButtons()
{
    const int nFrames = m_pDoc ? m_pDoc->GetKeyFrameCount() : 0;
    if (CWnd* pNext = GetDlgItem(IDC_NEXT))
        pNext->EnableWindow(m_nFirstShown + kPageSize < nFrames);
    if (CWnd* pPrevious = GetDlgItem(IDC_PREVIOUS))
        pPrevious->EnableWindow(m_nFirstShown - kPageSize >= 0);
}

void CStoryBoardDlg::OnNext()
{
    const int nFrames = m_pDoc ? m_pDoc->GetKeyFrameCount() : 0;
    if (m_nFirstShown + kPageSize >= nFrames)
        return;
    m_nFirstShown = std::min(m_nFirstShown + kPageSize, nFrames - 1);
    m_board.Invalidate();
    UpdateButtons();
}

void CStoryBoardDlg::OnPrevious()
{
    if (m_nFirstShown - kPageSize < 0)
        return;
    m_nFirstShown = std::max(m_nFirstShown - kPageSize, 0);
    m_board.Invalidate();
    UpdateButtons();
}

void CStoryBoardDlg::OnGoTo()
{
    // The flag records that the dialog was closed by Go To; the current key frame is not changed
    // here.
    m_bGoTo = TRUE;
    EndDialog(IDOK);
}

void CStoryBoardDlg::PaintPreview(CPreviewMovieBtn* pButton)
{
    if (!m_pDoc || !pButton)
        return;
    CDibSurface& surface = pButton->GetSurface();
    CRect rcBoard;
    pButton->GetClientRect(&rcBoard);
    // Cells are square, so the board's width alone sets their size and its height is not
    // consulted.
    const int side = rcBoard.Width() / kColumns;
    const CRect page = m_pMainFrame ? m_pMainFrame->m_rcMovieFrame : CRect();
    int nDrawn = 0;
    {
        const MaskingOff masking(m_pMainFrame);
        // A movie without an area, or a board too small for a cell, leaves
        // the cells of its key frames empty.
        const BOOL bPictures = side > 0 && page.Width() > 0 && page.Height() > 0;
        for (int j = m_nFirstShown; j < m_pDoc->GetKeyFrameCount(); ++j) {
            const int row = (j - m_nFirstShown) / kColumns;
            if (row >= kRows)
                break;
            const int column = j - m_nFirstShown - row * kColumns;
            if (CKeyFrame* pKeyFrame = m_pDoc->GetKeyFrame(j); pKeyFrame && bPictures)
                pKeyFrame->PaintGridCellFitted(&surface, nullptr, kColumns, column, row,
                                               CRect(0, 0, page.Width(), page.Height()), CPoint(0, 0));
            // Counts cells left empty too, so the range in the title covers every key frame of the
            // page.
            ++nDrawn;
        }
        // Negative or past the page when the selection is on another page. Selection 31 on the
        // page from 24 is cell 7, in column 1 of row 1.
        const int cell = m_nSelected - m_nFirstShown;
        if (nDrawn > 0 && side > 0 && cell >= 0 && cell < kPageSize) {
            const int x = side * (cell % kColumns), y = side * (cell / kColumns);
            Outline(surface, CRect(x + 5, y + 5, x + side - 5, y + side - 5), kSelectedOutline);
        }
    }
    CString caption;
    // The title is set while painting because the number of the last key frame is known only now.
    // The casts are needed because Format takes variable arguments; the temporary strings live
    // until the call ends.
    caption.Format("%s%d%s%d", static_cast<const char*>(AfxLoadStringOr(2506, "Story Board of Frames ")),
                   m_nFirstShown + 1, static_cast<const char*>(AfxLoadStringOr(2507, " to ")),
                   m_nFirstShown + nDrawn);
    SetWindowText(caption);
}
