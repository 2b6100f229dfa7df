// Pane 0 of the status bar while the author works on the canvas: where the
// pointer is in movie coordinates, the stage size on the stage's border, and
// the box of what is being dragged, drawn or selected; with them the flags
// that tell whether anything is selected, and the properties panel's refresh.
// Here too: the questions other commands ask of the selection (exactly one
// selected object of a kind) and the place under a bar button where a
// drop-down window opens.
#include "app/MainFrame.h"

#include "app/TopToolBar.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kEmptyLow = 2147483648.0f;
constexpr float kEmptyHigh = -2147483648.0f;

// A number in the given format, without its leading blanks.
CString Number(const char* pszFormat, double value)
{
    CString text;
    text.Format(pszFormat, value);
    text.TrimLeft(' ');
    return text;
}

// Empty while each value lies within 1 of its reset value.
bool IsEmptyBounds(const float bounds[4])
{
    const auto near = [](float value, float reset) { return std::fabs(static_cast<double>(value) - reset) <= 1.0; };
    return near(bounds[0], kEmptyLow) && near(bounds[1], kEmptyHigh) && near(bounds[2], kEmptyLow) &&
           near(bounds[3], kEmptyHigh);
}

bool IsPointTool(int nTool)
{
    switch (nTool) {
    case 32881: case 32895: case 32915: case 32914: case 32787: case 32904: case 32788: case 32786: return true;
    default: return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Bounds

void CMainFrame::ResetDragBounds()
{
    m_rcDragBounds[0] = m_rcDragBounds[2] = kEmptyLow;
    m_rcDragBounds[1] = m_rcDragBounds[3] = kEmptyHigh;
}

void CMainFrame::ResetDrawBounds()
{
    m_rcDrawBounds[0] = m_rcDrawBounds[2] = kEmptyLow;
    m_rcDrawBounds[1] = m_rcDrawBounds[3] = kEmptyHigh;
}

BOOL CMainFrame::IsDragBoundsEmpty() const
{
    return IsEmptyBounds(m_rcDragBounds);
}

BOOL CMainFrame::IsDrawBoundsEmpty() const
{
    return IsEmptyBounds(m_rcDrawBounds);
}

// ---------------------------------------------------------------------------
// Texts

namespace {

// View pixels to movie coordinates: from the stage's corner while the main
// movie is edited, from the canvas origin in a clip's or button's timeline.
struct MovieMapping
{
    double ox = 0.0, oy = 0.0, zoom = 1.0;
    double X(double px) const { return (px - ox) / zoom; }
    double Y(double py) const { return (py - oy) / zoom; }
};

// A box: smallest x, smallest y ") x (" largest x, largest y ")", the
// opening bracket being the label's. Beyond the limit a value (and every
// later one) is "***"; the size follows when the box has a width and no
// value was beyond the limit, or always with bAlwaysSize.
CString FormatBox(const float bounds[4], const MovieMapping& map, double limit, bool bAlwaysSize)
{
    const double values[4] = {map.X(bounds[0]), map.Y(bounds[2]), map.X(bounds[1]), map.Y(bounds[3])};
    CString parts[4];
    bool bBeyond = false;
    for (int i = 0; i < 4; ++i) {
        if (limit > 0.0 && std::fabs(values[i]) > limit)
            bBeyond = true;
        parts[i] = bBeyond ? CString("***") : Number("%#6.1f", values[i]);
    }
    CString text = parts[0] + ", " + parts[1] + ")" + " x (" + parts[2] + ", " + parts[3] + ")";
    const double width = values[2] - values[0];
    if (bAlwaysSize || (width > 0.0 && !bBeyond))
        text += "  " + AfxLoadStringOr(3170, "W") + "=" + Number("%#6.1f", width) + ", " + " " + AfxLoadStringOr(3171, "H") + "=" +
                Number("%#6.1f", values[3] - values[1]);
    return text;
}

CString FormatScaleRot(const float values[4], const char* pszFormat, bool bShortZeros)
{
    static const char* const kLabels[4] = {"Sx", "Sy", "Rb", "Rc"};
    CString text = "  " + AfxLoadStringOr(3184, "Scale/Rot") + ":";
    for (int i = 0; i < 4; ++i) {
        CString value = Number(pszFormat, values[i]);
        // A leading zero goes (".50", "-.50"); a zero inside a number stays.
        if (bShortZeros) {
            const int sign = value.Left(1) == "-" ? 1 : 0;
            if (value.Mid(sign, 2) == "0.")
                value = value.Left(sign) + value.Mid(sign + 1);
        }
        text += CString(" ") + kLabels[i] + "=" + value;
    }
    return text;
}

} // namespace

CString CMainFrame::FormatCursorPosition(CPoint point) const
{
    CZivDoc* pDoc = GetDocument();
    // On the stage's border: the stage size.
    const CRect& rc = m_rcMovieFrame;
    const bool bOnHorizontal = point.x >= rc.left && point.x <= rc.right &&
                               (std::abs(point.y - rc.top) <= 2 || std::abs(point.y - rc.bottom) <= 2);
    const bool bOnVertical = point.y >= rc.top && point.y <= rc.bottom &&
                             (std::abs(point.x - rc.left) <= 2 || std::abs(point.x - rc.right) <= 2);
    if (bOnHorizontal || bOnVertical) {
        CString size;
        size.Format("%d x %d", pDoc ? pDoc->m_nMovieWidth : 0, pDoc ? pDoc->m_nMovieHeight : 0);
        return "  " + AfxLoadStringOr(2555, "Movie Frame:") + " " + size;
    }
    if (std::abs(point.x) > 100000 || std::abs(point.y) > 100000)
        return CString();

    MovieMapping map;
    map.zoom = m_fZoom;
    const bool bMainMovie = !pDoc || pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
    map.ox = bMainMovie ? rc.left : m_ptMovieOrigin.x;
    map.oy = bMainMovie ? rc.top : m_ptMovieOrigin.y;
    const double x = std::clamp(map.X(point.x), -5000.0, 5000.0);
    const double y = std::clamp(map.Y(point.y), -5000.0, 5000.0);
    auto coordinate = [this](double v) {
        if (static_cast<double>(m_fZoom) <= 1.0) {
            CString text;
            text.Format("%d", static_cast<int>(v));
            return text;
        }
        return Number("%#6.1f", v);
    };
    CString text = "  " + AfxLoadStringOr(2452, "Mouse: (") + coordinate(x) + ", " + coordinate(y) + ")";

    const CString selection = AfxLoadStringOr(2453, "  Selection: (");
    if (m_bVertexDrag && !IsDrawBoundsEmpty()) {
        text += "  Dragging: (" + FormatBox(m_rcDrawBounds, map, 90000.0, false);
    } else if (IsDragBoundsEmpty()) {
        if (m_fDragInfo[2] == 1.0f && (IsPointTool(m_nCurrentTool) || m_bPointsSelected))
            text += selection + Number("%#6.1f", map.X(m_fDragInfo[0])) + ", " +
                    Number("%#6.1f", map.Y(m_fDragInfo[1])) + ")";
    } else {
        text += selection + FormatBox(m_rcDragBounds, map, 90000.0, false);
        if (m_bHasSelectionBounds)
            text += FormatScaleRot(m_rcSelectionBounds, "%#6.2f", true);
    }
    return text;
}

CString CMainFrame::FormatSelectionSize() const
{
    if (IsDragBoundsEmpty())
        return CString();
    CZivDoc* pDoc = GetDocument();
    MovieMapping map;
    map.zoom = m_fZoom;
    const bool bMainMovie = !pDoc || pDoc->GetCurrentMovie() == pDoc->GetMainMovie();
    map.ox = bMainMovie ? m_rcMovieFrame.left : m_ptMovieOrigin.x;
    map.oy = bMainMovie ? m_rcMovieFrame.top : m_ptMovieOrigin.y;
    CString text = AfxLoadStringOr(2453, "  Selection: (") + FormatBox(m_rcDragBounds, map, 0.0, true);
    if (m_bHasSelectionBounds)
        text += FormatScaleRot(m_rcSelectionBounds, "%#6.1f", false);
    return text;
}

void CMainFrame::ShowCursorPosition(CPoint point)
{
    if (m_bPlaying || !m_wndStatusBar.GetSafeHwnd())
        return;
    // A point far out of reach shows nothing.
    const CString text = FormatCursorPosition(point);
    if (!text.IsEmpty())
        m_wndStatusBar.SetPaneText(0, text);
}

void CMainFrame::ShowSelectionSize()
{
    if (m_wndStatusBar.GetSafeHwnd())
        m_wndStatusBar.SetPaneText(0, FormatSelectionSize());
}

void CMainFrame::SetStatusText(LPCTSTR lpszText)
{
    if (m_bPlaying || !m_wndStatusBar.GetSafeHwnd())
        return;
    m_wndStatusBar.SetPaneText(0, CString("  ") + lpszText);
}

// ---------------------------------------------------------------------------
// Selection flags

void CMainFrame::UpdateSelectionState()
{
    m_bObjectsSelected = 0;
    m_bPointsSelected = 0;
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (!pFrame)
        return;
    // The first object that answers ends the walk: at most one flag is set.
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        if (pShape && pShape->NoteSelectedOrFlagged(&m_bObjectsSelected, &m_bPointsSelected))
            break;
    }
}

BOOL CMainFrame::HasSelectedObject() const
{
    CZivDoc* pDoc = GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(m_nCurrentKeyFrame) : nullptr;
    if (!pFrame)
        return FALSE;
    BOOL bSelected = FALSE;
    for (int i = 0; i < pFrame->GetShapeCount() && !bSelected; ++i)
        if (ShapeByFrame* pShape = pFrame->GetShape(i))
            pShape->NoteSelected(&bSelected);
    return bSelected;
}

// ---------------------------------------------------------------------------
// Single-selection queries

namespace {

// Asks each object of the current key frame (groups ask their members)
// through the per-kind query; true when exactly one selected, pickable
// object of the kind answered.
BOOL HasSingle(const CMainFrame* pMainFrame, BOOL (ShapeByFrame::*pQuery)(BOOL*))
{
    CZivDoc* pDoc = pMainFrame->GetDocument();
    CKeyFrame* pFrame = pDoc ? pDoc->GetKeyFrame(pMainFrame->m_nCurrentKeyFrame) : nullptr;
    if (!pFrame)
        return FALSE;
    BOOL bFound = FALSE;
    for (int i = 0; i < pFrame->GetShapeCount(); ++i) {
        ShapeByFrame* pShape = pFrame->GetShape(i);
        // A second match ends the walk with the answer no.
        if (pShape && !(pShape->*pQuery)(&bFound))
            return FALSE;
    }
    return bFound;
}

} // namespace

BOOL CMainFrame::HasSingleSelectedSymbol() const
{
    return HasSingle(this, &ShapeByFrame::FindSingleSelectedSymbol);
}

BOOL CMainFrame::HasSingleSelectedGroup() const
{
    return HasSingle(this, &ShapeByFrame::CountSelectedGroups);
}

BOOL CMainFrame::HasSingleSelectedSprite() const
{
    return HasSingle(this, &ShapeByFrame::FindSingleSelectedMovieClip);
}

BOOL CMainFrame::HasSingleSelectedObject() const
{
    return HasSingle(this, &ShapeByFrame::FindSingleSelected);
}

BOOL CMainFrame::HasSingleSelectedDrawnSymbol() const
{
    return HasSingle(this, &ShapeByFrame::FindSingleSelectedNonText);
}

BOOL CMainFrame::HasSingleSelectedMarkedText() const
{
    return HasSingle(this, &ShapeByFrame::FindSingleSelectedTextWithStates);
}

// ---------------------------------------------------------------------------
// Bar button anchors

void CMainFrame::GetBarButtonAnchor(UINT nID, CPoint& pt) const
{
    // The button among the bar's first nPositions places: the point just
    // below the bar, a little right of the button's left edge.
    const auto anchor = [&](CTopToolBar* pBar, int nPositions) {
        const int index = pBar->CommandToIndex(nID);
        CRect rcButton, rcBar;
        if (index < 0 || index >= nPositions || !pBar->GetButtonScreenRect(nID, rcButton))
            return false;
        pBar->GetWindowRect(rcBar);
        pt = CPoint(rcButton.left + 6, rcBar.bottom + 1);
        return true;
    };
    // The timeline bars of symbols and bones stand alone.
    if (CTopToolBar* pBar = GetDockingBar(BarIds::kSymbolBar)) {
        anchor(pBar, 19);
        return;
    }
    if (CTopToolBar* pBar = GetDockingBar(BarIds::kBonesBar)) {
        anchor(pBar, 16);
        return;
    }
    CTopToolBar* pNav = GetDockingBar(BarIds::kNavBar);
    if (!pNav || anchor(pNav, 18))
        return;
    const int nLevel = QxApp().nSkillLevel;
    const bool bListsA = nLevel == QX_SKILL_ADVANCED || nLevel == QX_SKILL_BONES || nLevel == QX_SKILL_BASIC ||
                         nLevel == QX_SKILL_HTML5_KEYFRAMES || nLevel == QX_SKILL_JQUERY_MOBILE;
    if (CTopToolBar* pListsA = GetDockingBar(BarIds::kListsBarA); pListsA && bListsA)
        anchor(pListsA, m_bListsBarWide ? 24 : 20);
    else if (CTopToolBar* pListsW = GetDockingBar(BarIds::kListsBarW))
        anchor(pListsW, 7);
}
