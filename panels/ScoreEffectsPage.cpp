/*
 * Shows one row per object of the scene with bars for its start, end and whole-life effects, and
 * lets the user drag the inner end of a start or end bar to change how many frames the effects
 * last. BuildRows takes the objects from the timeline window's rows and turns their effects into
 * columns; DrawBars paints these and records the bar rectangles that HitBarEnd tests. A press, the
 * moves and the release share m_drag, and the release passes the new count to ApplyCount, which
 * also registers undo and redo. The page adds the buttons and menus, whose commands act on the
 * highlighted rows, that is, on the objects selected in the current key frame.
 */
#include "panels/ScoreEffectsPage.h"
#include "panels/ScorePageShared.h"

#include "app/MainFrame.h"
#include "app/MotionScriptCommands.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "effects/Effect.h"
#include "effects/MotionScriptEffect.h"
#include "effects/dialogs/EffectSwitchDlgs.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "panels/RenameShapeDlg.h"
#include "panels/ScoreListBox.h"
#include "panels/ScoreWindow.h"
#include "platform/CmdTarget.h"
#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/PaintDC.h"
#include "platform/PointerTip.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <utility>

IMPLEMENT_DYNAMIC(CEffectsScorePage, CScorePage)

namespace {

constexpr COLORREF kBarOutline = RGB(102, 102, 102);
// The effect icon strip: cells 12 x 11 pixels.
constexpr UINT kEffectIcons = 4376;
constexpr int kIconWidth = 12, kIconHeight = 11, kNarrowIcon = 4, kNarrowBar = 14;
// Offsets into the strip start at 0, so a missing picture needs a negative value.
constexpr int kNoIcon = -1;
// The smallest distance between the two bars.
constexpr double kBarGap = 5.6;

// The members of a start or end group, as bits.
constexpr int kFade = 1, kGrow = 2, kZoom = 4, kRotate = 8;

// Returns the x offset of the picture in the icon strip for a set of bits: fade with rotation is 1
// | 8 = 9 and gives 156. Sets without a picture of their own, such as grow with zoom, give
// kNoIcon, and the bar is then drawn empty.
int StartIcon(int members)
{
    switch (members) {
    case kFade: return 0;
    case kGrow: return 24;
    case kZoom: return 48;
    case kRotate: return 96;
    case kFade | kGrow: return 108;
    case kFade | kZoom: return 120;
    case kFade | kRotate: return 156;
    case kGrow | kRotate: return 180;
    case kZoom | kRotate: return 204;
    case kFade | kGrow | kRotate: return 228;
    case kFade | kZoom | kRotate: return 240;
    default: return kNoIcon;
    }
}

// The counterpart for end bars, where the grow bit stands for shrinking and the zoom bit for
// zooming out. Rotation alone uses the same picture as at the start.
int EndIcon(int members)
{
    switch (members) {
    case kFade: return 12;
    case kGrow: return 36;
    case kZoom: return 60;
    case kRotate: return 96;
    case kFade | kGrow: return 132;
    case kFade | kZoom: return 144;
    case kFade | kRotate: return 168;
    case kGrow | kRotate: return 192;
    case kZoom | kRotate: return 216;
    case kFade | kGrow | kRotate: return 252;
    case kFade | kZoom | kRotate: return 264;
    default: return kNoIcon;
    }
}

// The whole-life effects: spin, plain rotation, motion script, 3D.
constexpr int kSpinBit = 1, kRotationBit = 2, kScriptBit = 4, k3DBit = 8;

// Motion script and 3D share a picture. Two or more whole-life effects together have none.
int WholeLifeIcon(int members)
{
    switch (members) {
    case kSpinBit: return 72;
    case kRotationBit: return 96;
    case kScriptBit:
    case k3DBit: return 276;
    default: return kNoIcon;
    }
}

// Ties a pair of fields in a row's v array to a bit. DrawBars reads v[nStart] as the first column
// and v[nStart + 1] as its partner, so the two fields must stay next to each other.
struct Member
{
    int nStart; // field of the start
    int nBit;
};
constexpr Member kStartGroup[] = {{QxEffectRow::kFadeIn, kFade},
                                  {QxEffectRow::kGrow, kGrow},
                                  {QxEffectRow::kZoomIn, kZoom},
                                  {QxEffectRow::kRotateStart, kRotate}};
constexpr Member kEndGroup[] = {{QxEffectRow::kFadeOut, kFade},
                                {QxEffectRow::kShrink, kGrow},
                                {QxEffectRow::kZoomOut, kZoom},
                                {QxEffectRow::kRotateEnd, kRotate}};
// Here the partner field holds the last column, not a frame count as in the two groups above. The
// tests in DrawBars differ for that reason.
constexpr Member kWholeLife[] = {{QxEffectRow::kSpin, kSpinBit},
                                 {QxEffectRow::kRotation, kRotationBit},
                                 {QxEffectRow::kMotionScript, kScriptBit},
                                 {QxEffectRow::k3D, k3DBit}};

// Draws a one pixel frame inside the rectangle and leaves the middle alone. Right and bottom are
// exclusive, hence the - 1.
void HollowRect(CDC& dc, const CRect& rc, COLORREF cr)
{
    dc.FillSolidRect(rc.left, rc.top, rc.Width(), 1, cr);
    dc.FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, cr);
    dc.FillSolidRect(rc.left, rc.top, 1, rc.Height(), cr);
    dc.FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), cr);
}

// The effects of a start group (fade in, grow, zoom in; rotations at the
// start) or an end group of a definition, with their frame counts.
struct GroupEffect
{
    CEffect* pEffect;
    BOOL bRotation;
};

// Collects the effects that one bar stands for, so that reading, setting and undoing a count work
// on the same set. A rotation with both flags is in the start group and in the end group. The
// pointers stay the property of the definition.
std::vector<GroupEffect> EffectsOfGroup(CShapeParent* pParent, BOOL bStart)
{
    std::vector<GroupEffect> effects;
    for (int i = 0; i < pParent->GetTransitionCount(); ++i)
        if (CEffect* e = pParent->GetTransition(i)) {
            const BOOL bIn = e->IsFadeIn() || e->IsExpand() || e->IsZoomIn();
            const BOOL bOut = e->IsFadeOut() || e->IsShrink() || e->IsZoomOut();
            if (bStart ? bIn : bOut)
                effects.push_back({e, FALSE});
        }
    for (int i = 0; i < pParent->GetSpinRotateCount(); ++i)
        if (CEffect* e = pParent->GetSpinRotate(i))
            if (bStart ? e->GetInitialFramesFlag() : e->GetFinalFramesFlag())
                effects.push_back({e, TRUE});
    return effects;
}

// Fades, growths and zooms have one frame count. A rotation has separate ones for its start and
// its end, so the side has to be known.
int CountOf(const GroupEffect& g, BOOL bStart)
{
    if (!g.bRotation)
        return g.pEffect->GetTransitionFrames();
    return bStart ? g.pEffect->GetStartFrames() : g.pEffect->GetEndFrames();
}

void SetCountOf(const GroupEffect& g, BOOL bStart, int nCount)
{
    if (!g.bRotation)
        g.pEffect->SetFrameCount(nCount);
    else if (bStart)
        g.pEffect->SetInitialFrameCount(nCount);
    else
        g.pEffect->SetFinalFrameCount(nCount);
}

// Whether the definition is still one of the document's current movie.
BOOL IsDefinitionOf(CZivDoc* pDoc, const CShapeParent* pParent)
{
    for (int i = 0; pDoc && i < pDoc->GetShapeParentCount(); ++i)
        if (pDoc->GetShapeParent(i) == pParent)
            return TRUE;
    return FALSE;
}

} // namespace

// ---------------------------------------------------------------------------
// CEffectsListBox

CEffectsListBox::CEffectsListBox()
{
    MapMessage(WM_LBUTTONDOWN, &CEffectsListBox::OnLButtonDown);
    MapMessage(WM_LBUTTONUP, &CEffectsListBox::OnLButtonUp);
    MapMessage(WM_MOUSEMOVE, &CEffectsListBox::OnMouseMove);
    MapMessage(WM_RBUTTONDOWN, &CEffectsListBox::OnRButtonDown);
    m_icons.LoadBitmap(kEffectIcons);
    m_kindIcons.LoadBitmap(kScoreKindIcons);
    m_hSizeCursor = LoadStandardCursor(IDC_SIZEWE);
}

CEffectsListBox::~CEffectsListBox() = default;

// Turns a bar's pixel width into frames, rounding down after a small allowance. Width 13 gives
// 16.2 / 8 = 2.025, so 2 frames; width 12 gives 1.9, so 1; width 4 gives 0.9, so 0, which EndDrag
// rejects.
int CEffectsListBox::CountForWidth(int nWidth)
{
    return static_cast<int>((nWidth + 3.2) / 8);
}

void CEffectsListBox::DeleteHitAreas()
{
    m_bars.clear();
    m_boxes.clear();
}

// The drag holds a definition and a row number of the old rows, so it is dropped with them.
void CEffectsListBox::ClearRows()
{
    m_drag = Drag();
    m_rows.clear();
    RowsChanged();
}

void CEffectsListBox::BuildRows()
{
    // A drag over rows that go ends with them.
    m_drag = Drag();
    m_rows.clear();
    if (m_pScoreDlg) {
        const std::vector<QxScoreRow>& objects = m_pScoreDlg->GetRows();
        for (size_t r = 0; r < objects.size(); ++r) {
            const QxScoreRow& object = objects[r];
            CShapeParent* pParent = object.pParent;
            // An object's life runs from its first to its last mark that is not absent; gaps in
            // between are ignored. Objects that do not occur in the scene get no row, so row
            // numbers here differ from those of the timeline window's list.
            const auto first = std::find_if(object.marks.begin(), object.marks.end(),
                                            [](char m) { return m != QxScoreRow::kAbsent; });
            if (!pParent || first == object.marks.end())
                continue;
            const auto last = std::find_if(object.marks.rbegin(), object.marks.rend(),
                                           [](char m) { return m != QxScoreRow::kAbsent; });
            const int s = static_cast<int>(first - object.marks.begin());
            // Converts the reverse iterator to an index. With five marks of which the second,
            // third and last are present, s is 1, and rend() - last is 5, so e is 4.
            const int e = static_cast<int>(object.marks.rend() - last) - 1;
            QxEffectRow row;
            row.pParent = pParent;
            row.strName = object.strName;
            row.layer = object.layer;
            row.bGroup = object.bGroup;
            row.bOpen = object.bOpen;
            row.nDepth = object.nDepth;
            row.nKindIcon = object.nKindIcon;
            row.nColumns = static_cast<int>(object.marks.size());
            auto& v = row.v;
            // The last effect of a kind gives its count.
            for (int i = 0; i < pParent->GetTransitionCount(); ++i) {
                const CEffect* t = pParent->GetTransition(i);
                if (!t)
                    continue;
                // Start effects are stored as the column s with their count, end effects as e - n
                // with their count. With e = 9 and a fade out of 3 frames the pair is 6 and 3;
                // DrawBars moves end bars one column on, so the bar covers columns 7, 8 and 9.
                const int n = t->GetTransitionFrames();
                if (t->IsFadeIn())
                    v[QxEffectRow::kFadeIn] = s, v[QxEffectRow::kFadeInCount] = n;
                else if (t->IsExpand())
                    v[QxEffectRow::kGrow] = s, v[QxEffectRow::kGrowCount] = n;
                else if (t->IsZoomIn())
                    v[QxEffectRow::kZoomIn] = s, v[QxEffectRow::kZoomInCount] = n;
                else if (t->IsFadeOut())
                    v[QxEffectRow::kFadeOut] = e - n, v[QxEffectRow::kFadeOutCount] = n;
                else if (t->IsShrink())
                    v[QxEffectRow::kShrink] = e - n, v[QxEffectRow::kShrinkCount] = n;
                else if (t->IsZoomOut())
                    v[QxEffectRow::kZoomOut] = e - n, v[QxEffectRow::kZoomOutCount] = n;
            }
            for (int i = 0; i < pParent->GetSpinRotateCount(); ++i) {
                const CEffect* r2 = pParent->GetSpinRotate(i);
                if (!r2)
                    continue;
                // A spin spans the object's whole life, so it has no count and its bar has no end
                // to drag.
                if (r2->IsSpin()) {
                    v[QxEffectRow::kSpin] = s, v[QxEffectRow::kSpinEnd] = e;
                    continue;
                }
                if (!r2->IsRotate())
                    continue;
                // A rotation can run at the start, at the end or at both, and then fills both
                // pairs of fields. Only one that is tied to neither end becomes a whole-life bar.
                if (r2->RotatesInitialFrames())
                    v[QxEffectRow::kRotateStart] = s, v[QxEffectRow::kRotateStartCount] = r2->GetStartFrames();
                if (r2->RotatesFinalFrames())
                    v[QxEffectRow::kRotateEnd] = e - r2->GetEndFrames(),
                    v[QxEffectRow::kRotateEndCount] = r2->GetEndFrames();
                if (!r2->RotatesInitialFrames() && !r2->RotatesFinalFrames())
                    v[QxEffectRow::kRotation] = s, v[QxEffectRow::kRotationEnd] = e;
            }
            // Motion scripts and 3D effects are shown as a short bar at the object's first column,
            // from s to s + 1, whatever the object's length.
            for (int i = 0; i < pParent->GetMotionScriptCount(); ++i)
                if (const CEffect* m = pParent->GetMotionScript(i);
                    m && m->IsMotionScript())
                    v[QxEffectRow::kMotionScript] = s, v[QxEffectRow::kMotionScriptEnd] = s + 1;
            for (int i = 0; i < pParent->Get3dEffectCount(); ++i)
                if (const CEffect* d = pParent->Get3dEffect(i); d && d->Is3dEffect())
                    v[QxEffectRow::k3D] = s, v[QxEffectRow::k3DEnd] = s + 1;
            m_rows.push_back(row);
        }
    }
    RowsChanged();
}

// The highlight is worked out anew from the document on each call and not stored, so it follows
// the selection made elsewhere. Matching goes by definition: one selected instance highlights the
// row of its definition. Without a document or key frame the result is empty.
std::vector<int> CEffectsListBox::GetHighlightedRows() const
{
    // The definitions of the objects selected in the current key frame.
    std::set<const CShapeParent*> selected;
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    const CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(pFrame->GetCurrentKeyFrameIndex()) : nullptr;
    for (int s = 0; pKeyFrame && s < pKeyFrame->GetShapeCount(); ++s)
        if (const ShapeByFrame* pShape = pKeyFrame->GetShape(s); pShape && pShape->IsSelected())
            selected.insert(pShape->GetParentShape());
    std::vector<int> rows;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (selected.count(m_rows[i].pParent))
            rows.push_back(static_cast<int>(i));
    return rows;
}

void CEffectsListBox::DrawRow(CDC& dc, int nRow, const CRect& rcItem)
{
    QxEffectRow& row = m_rows[static_cast<size_t>(nRow)];
    const std::vector<int> highlighted = GetHighlightedRows();
    const BOOL bHighlight = std::find(highlighted.begin(), highlighted.end(), nRow) != highlighted.end();
    // Indented by the groups around the object, after the room of a box.
    const int nIndent = 3 + 13 * row.nDepth;
    const CRect rcCells = DrawNameColumn(dc, rcItem, row.strName, bHighlight, nIndent + 13);
    // Kept for HitBarEnd, which needs the cell area of the row as it was last painted.
    row.rcCells = rcCells;
    // A group's box: a minus while its members have rows, else a plus.
    if (row.bGroup && rcItem.left + nIndent + 10 <= m_nFrameOrigin - kIconGap) {
        const CRect rcBox(rcItem.left + nIndent + 1, rcItem.top + 5, rcItem.left + nIndent + 10, rcItem.top + 14);
        dc.FillSolidRect(rcBox, RGB(128, 128, 128));
        dc.FillSolidRect(rcBox.left + 1, rcBox.top + 1, rcBox.Width() - 2, rcBox.Height() - 2, RGB(255, 255, 255));
        dc.FillSolidRect(rcBox.left + 2, rcBox.top + 4, rcBox.Width() - 4, 1, RGB(0, 0, 0));
        if (!row.bOpen)
            dc.FillSolidRect(rcBox.left + 4, rcBox.top + 2, 1, rcBox.Height() - 4, RGB(0, 0, 0));
        // The row number is kept with the rectangle, so a click finds its group without measuring
        // the indent again.
        m_boxes.emplace_back(rcBox, nRow);
    }
    // The object's kind and mask layer, as on the object page.
    QxDrawScoreRowIcons(dc, m_kindIcons, m_nFrameOrigin, rcItem.top, row.nKindIcon, row.layer);
    DrawBars(dc, nRow, rcCells);
}

// Walks the visible columns and draws each of the three bars once, at the first column where one
// of its effects is running. The rectangles of the start and end bars go into m_bars for hit
// testing; the whole-life bar is not recorded and so cannot be dragged.
void CEffectsListBox::DrawBars(CDC& dc, int nRow, const CRect& rcCells)
{
    QxEffectRow& row = m_rows[static_cast<size_t>(nRow)];
    const auto& v = row.v;
    const int n = row.nColumns;
    const int e = FirstVisibleColumn();
    const int left = rcCells.left, top = rcCells.top, right = rcCells.right;
    const auto x = [&](int i) { return ColumnX(left, i); };
    // The last column whose middle still fits into the cell area. Bars are cut to it on the right,
    // and HitBarEnd uses it to find the limit of a drag.
    int last = n - 1;
    for (int j = e; j < n; ++j)
        if (x(j) + 3 > right) {
            last = j - 1;
            break;
        }
    row.nLastVisible = last;

    CDC icons;
    const BOOL bIcons = m_icons.GetSection() && icons.CreateCompatibleDC(&dc);
    if (bIcons)
        icons.SelectObject(m_icons.GetSection());
    // nShift skips the left part of a picture. A narrow end bar shows the last 4 of the 12 pixels,
    // shift 8, while a narrow start bar shows the first 4.
    const auto icon = [&](int xDest, int nSource, int nWidth, int nShift) {
        if (bIcons && nSource != kNoIcon)
            dc.BitBlt(xDest, top + 4, nWidth, kIconHeight, &icons, nSource + nShift, 0, SRCCOPY);
    };

    int startReached = 0, endReached = 0, wholeReached = 0;
    BOOL bStartDrawn = FALSE, bEndDrawn = FALSE, bWholeDrawn = FALSE;
    // The walk starts at the first visible column, so an effect that began further left is still
    // met here while it runs, and its bar is cut at the left edge.
    for (int c = e; c < n; ++c) {
        for (const Member& m : kStartGroup)
            if (v[m.nStart] != -1 && v[m.nStart] <= c && c <= v[m.nStart] + v[m.nStart + 1])
                startReached |= m.nBit;
        for (const Member& m : kEndGroup)
            if (v[m.nStart] != -1 && v[m.nStart] <= c && c <= v[m.nStart] + v[m.nStart + 1])
                endReached |= m.nBit;
        for (const Member& m : kWholeLife)
            if (v[m.nStart] != -1 && v[m.nStart] <= c && c <= v[m.nStart + 1])
                wholeReached |= m.nBit;

        // The whole-life bar comes before the two others in a column, so a start or end bar is
        // painted over it and stays visible.
        if (!bWholeDrawn && wholeReached) {
            bWholeDrawn = TRUE;
            int lo = n, hi = -1;
            for (const Member& m : kWholeLife)
                if (wholeReached & m.nBit)
                    lo = std::min(lo, v[m.nStart]), hi = std::max(hi, v[m.nStart + 1]);
            // The last column belongs to the life, hence the + 1: the bar ends just before the
            // column after it.
            const int a = std::max(lo, e), b = std::min(hi, last) + 1;
            const CRect bar(x(a) - 2, top + 3, x(b) - 4, top + 16);
            if (bar.left < bar.right) {
                HollowRect(dc, bar, kBarOutline);
                // A start bar begins at the same column and has its own picture there, so the
                // whole-life picture is left out.
                if (!startReached)
                    icon(bar.left + 1, WholeLifeIcon(wholeReached), bar.Width() < kNarrowBar ? kNarrowIcon : kIconWidth,
                         0);
            }
        }
        for (int g = 0; g < 2; ++g) {
            const BOOL bStart = g == 0;
            const int reached = bStart ? startReached : endReached;
            BOOL& bDrawn = bStart ? bStartDrawn : bEndDrawn;
            if (bDrawn || !reached)
                continue;
            // Set before the size check, so a bar that is cut away completely is not tried again
            // at the next column.
            bDrawn = TRUE;
            int lo = n, hi = -1;
            for (const Member& m : bStart ? kStartGroup : kEndGroup)
                if (reached & m.nBit)
                    lo = std::min(lo, v[m.nStart]), hi = std::max(hi, v[m.nStart] + v[m.nStart + 1]);
            // Start bars cover count columns from lo on: first column 1 and count 3 give x(1) to
            // x(4), that is, columns 1, 2 and 3. End bars are shifted by one, so that their last
            // column is the object's last.
            const int a = std::max(lo, e) + (bStart ? 0 : 1);
            const int b = std::min(hi, last) + (bStart ? 0 : 1);
            const CRect bar(x(a) - 2, top + 3, x(b) - 4, top + 16);
            if (bar.left >= bar.right)
                continue;
            HollowRect(dc, bar, kBarOutline);
            const BOOL bNarrow = bar.Width() < kNarrowBar;
            const int w = bNarrow ? kNarrowIcon : kIconWidth;
            if (bStart)
                icon(bar.left + 1, StartIcon(reached), w, 0);
            else
                icon(bar.right - w - 1, EndIcon(reached), w, bNarrow ? kIconWidth - kNarrowIcon : 0);
            // The area keeps which effects the picture stands for, because the drag drawing below
            // builds its icon from these flags rather than from the row.
            QxEffectBarArea area;
            area.rect = bar;
            area.nRow = nRow;
            area.bStartBar = bStart;
            area.bFade = (reached & kFade) != 0;
            area.bGrow = (reached & kGrow) != 0;
            area.bZoom = (reached & kZoom) != 0;
            area.bRotate = (reached & kRotate) != 0;
            m_bars.push_back(area);
        }
        if (x(c) + 3 > right)
            break;
    }

    // While a bar of the row is dragged, the row shows its start and end
    // bars only, the dragged one where the mouse has taken its end.
    if (m_drag.bActive && m_drag.pParent == row.pParent) {
        dc.FillSolidRect(CRect(left - 2, top, right, rcCells.bottom), RGB(255, 255, 255));
        for (const QxEffectBarArea& area : m_bars) {
            if (area.nRow != nRow)
                continue;
            const CRect bar = area.bStartBar == m_drag.bStart ? m_drag.rect : area.rect;
            HollowRect(dc, bar, kBarOutline);
            const int members = (area.bFade ? kFade : 0) | (area.bGrow ? kGrow : 0) | (area.bZoom ? kZoom : 0) |
                                (area.bRotate ? kRotate : 0);
            const BOOL bNarrow = bar.Width() < kNarrowBar;
            const int w = bNarrow ? kNarrowIcon : kIconWidth;
            if (area.bStartBar)
                icon(bar.left + 1, StartIcon(members), w, 0);
            else
                icon(bar.right - w - 1, EndIcon(members), w, bNarrow ? kIconWidth - kNarrowIcon : 0);
        }
    }
}

// Looks for the end of a bar that can be dragged: the left end of an end bar or the right end of a
// start bar. It also works out how far that end may go. The drag argument is overwritten for bars
// that are merely at the same height, so callers may use it only after TRUE.
BOOL CEffectsListBox::HitBarEnd(CPoint point, Drag& drag) const
{
    for (const QxEffectBarArea& area : m_bars) {
        if (area.nRow < 0 || area.nRow >= static_cast<int>(m_rows.size()))
            continue;
        const QxEffectRow& row = m_rows[static_cast<size_t>(area.nRow)];
        const QxEffectBarArea* pStart = nullptr;
        const QxEffectBarArea* pEnd = nullptr;
        // Finds both bars of the same row, since each one limits the other.
        for (const QxEffectBarArea& other : m_bars)
            if (other.nRow == area.nRow)
                (other.bStartBar ? pStart : pEnd) = &other;
        const int lw = row.rcCells.left;
        // Where column 0 would lie if the list were not scrolled; it is left of the cell area once
        // it is.
        const int x0 = lw - kCellWidth * FirstVisibleColumn();
        if (point.y < area.rect.top || point.y >= area.rect.bottom)
            continue;
        const int l = area.rect.left - 1, r = area.rect.right + 1;
        drag = Drag();
        drag.pParent = row.pParent;
        drag.nRow = area.nRow;
        drag.rect = area.rect;
        // Three pixels take hold: the outline of the bar's left end and one on either side. The
        // test for the start bar below does the same at its right end, where rect.right is already
        // one past the outline.
        if (!area.bStartBar && point.x >= l && point.x < l + 3) {
            drag.bStart = FALSE;
            // With a start bar ending at 40 the limit is 45.6, cut to 45. Without one the bar may
            // go to the left edge of the cells. That edge is the start of the scene only when
            // column 0 is in view; otherwise no reason is given for the stop.
            drag.nLower = pStart ? static_cast<int>(pStart->rect.right + kBarGap) : lw;
            drag.nFarLimit = pStart ? Drag::kOtherBar : FirstVisibleColumn() == 0 ? Drag::kSceneEdge : Drag::kNoLimit;
            // Keeps the bar wider than one cell, so the result cannot fall below one frame. The
            // lower limit of a start bar serves the same end.
            drag.nUpper = area.rect.right - kCellWidth;
            return TRUE;
        }
        if (area.bStartBar && point.x >= r - 3 && point.x < r) {
            drag.bStart = TRUE;
            drag.nLower = area.rect.left + kCellWidth;
            if (pEnd) {
                drag.nUpper = static_cast<int>(pEnd->rect.left - kBarGap);
                drag.nFarLimit = Drag::kOtherBar;
            } else {
                // Without an end bar the limit is the end of the last visible column or the edge
                // of the cell area, whichever comes first. Only in the first case is it the end of
                // the scene and worth a tip.
                const int beyond = static_cast<int>(x0 + kCellWidth * (row.nLastVisible + 1) - 2 - kBarGap);
                drag.nUpper = beyond < row.rcCells.right ? beyond : row.rcCells.right;
                drag.nFarLimit = beyond < row.rcCells.right ? Drag::kSceneEdge : Drag::kNoLimit;
            }
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CEffectsListBox::OnLButtonDown(WPARAM wParam, LPARAM lParam)
{
    m_drag = Drag();
    if (!m_pScoreDlg)
        return 0;
    // Rows that no longer fit the document are rebuilt and the click is spent, because its
    // position refers to the old rows.
    if (m_pScoreDlg->AreRowsOutOfDate()) {
        m_pScoreDlg->RebuildRows();
        return 0;
    }
    const CPoint point(XOf(lParam), YOf(lParam));
    if (point.x <= m_nFrameOrigin) {
        // A group's box opens or closes the group.
        for (const auto& [rcBox, nBoxRow] : m_boxes)
            if (rcBox.PtInRect(point) && nBoxRow < static_cast<int>(m_rows.size())) {
                const QxEffectRow& row = m_rows[static_cast<size_t>(nBoxRow)];
                // The timeline window holds the open or closed state, so the request goes there
                // with the opposite of what the row shows.
                m_pScoreDlg->OpenGroup(row.pParent, !row.bOpen);
                return 0;
            }
        // A name: the object is selected in the first key frame of the scene
        // that holds it.
        const int nRow = m_nTopIndex + point.y / kRowHeight;
        if (point.y < 0 || nRow >= static_cast<int>(m_rows.size()))
            return 0;
        CShapeParent* pParent = m_rows[static_cast<size_t>(nRow)].pParent;
        // Effect rows do not keep the marks, so the object is looked up by definition among the
        // timeline window's rows. The index of its first present mark is the column to go to, and
        // Shift is passed along with it.
        for (const QxScoreRow& object : m_pScoreDlg->GetRows()) {
            if (object.pParent != pParent)
                continue;
            const auto first = std::find_if(object.marks.begin(), object.marks.end(),
                                            [](char m) { return m != QxScoreRow::kAbsent; });
            if (first != object.marks.end())
                m_pScoreDlg->SelectFromScore(pParent, static_cast<int>(first - object.marks.begin()),
                                             (wParam & MK_SHIFT) != 0);
            break;
        }
        return 0;
    }
    // The drag is worked out in a local copy and becomes current only on a hit, so a click
    // elsewhere leaves m_drag reset.
    Drag drag;
    if (HitBarEnd(point, drag)) {
        drag.bActive = TRUE;
        m_drag = drag;
        SetCursor(m_hSizeCursor);
    }
    return 0;
}

LRESULT CEffectsListBox::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    if (!m_pScoreDlg)
        return 0;
    const CPoint point(XOf(lParam), YOf(lParam));
    // This comes before the check for outdated rows and returns, because BuildRows would reset
    // m_drag and end the drag halfway.
    if (m_drag.bActive) {
        // The button went up where the list did not see it: the drag is
        // abandoned.
        if (!(wParam & MK_LBUTTON)) {
            m_drag = Drag();
            Invalidate(FALSE);
            return 0;
        }
        const int x = point.x;
        BOOL bAccepted = FALSE;
        // The moving end follows the mouse only within the limits. Outside them the rectangle
        // keeps its last accepted place, and the tip says why.
        if (!m_drag.bStart && m_drag.nLower <= x && x < m_drag.nUpper) {
            m_drag.rect.left = x;
            bAccepted = TRUE;
        } else if (m_drag.bStart && m_drag.nLower < x && x <= m_drag.nUpper) {
            m_drag.rect.right = x;
            bAccepted = TRUE;
        }
        if (bAccepted) {
            m_drag.bMoved = TRUE;
            Invalidate(FALSE);
            QxHidePointerTip();
        } else {
            // The far limit is where the bar would grow too long: above nUpper for a start bar,
            // below nLower for an end bar. Any other refused position means that the bar would
            // become too short.
            ShowLimitTip(point, m_drag.bStart ? x > m_drag.nUpper : x < m_drag.nLower);
        }
        SetCursor(m_hSizeCursor);
        return 0;
    }
    if (m_pScoreDlg->AreRowsOutOfDate()) {
        m_pScoreDlg->RebuildRows();
        return 0;
    }
    // The pointing hand over a group's box, the sizing arrows over a bar's end.
    for (const auto& box : m_boxes)
        if (box.first.PtInRect(point)) {
            SetCursor(LoadStandardCursor(IDC_HAND));
            return 0;
        }
    // HitBarEnd serves here only to choose the cursor; the drag it fills in is thrown away.
    Drag drag;
    SetCursor(point.x > m_nFrameOrigin && HitBarEnd(point, drag) ? m_hSizeCursor
                                                                  : LoadStandardCursor(IDC_ARROW));
    return 0;
}

LRESULT CEffectsListBox::OnLButtonUp(WPARAM, LPARAM)
{
    EndDrag();
    return 0;
}

// The tip depends on the side and on the far limit found when the drag began. At kNoLimit the text
// stays empty and a tip still showing is taken away.
void CEffectsListBox::ShowLimitTip(CPoint point, BOOL bFarLimit) const
{
    const BOOL bStart = m_drag.bStart;
    CString tip;
    if (!bFarLimit)
        tip = "An effect lasts at least one frame.";
    else if (m_drag.nFarLimit == Drag::kOtherBar)
        tip = bStart ? "The start effects end where the end effects begin: shorten the end bar first."
                     : "The end effects begin where the start effects end: shorten the start bar first.";
    else if (m_drag.nFarLimit == Drag::kSceneEdge)
        tip = bStart ? "The start effects cannot run past the last frame of the scene."
                     : "The end effects cannot begin before the first frame of the scene.";
    if (tip.IsEmpty())
        QxHidePointerTip();
    else
        QxShowPointerTip(const_cast<CEffectsListBox*>(this), point, tip);
}

void CEffectsListBox::EndDrag()
{
    // The state is copied and reset before anything else, because ApplyCount rebuilds the rows and
    // no drag may be active by then.
    const Drag drag = m_drag;
    m_drag = Drag();
    if (!drag.bActive)
        return;
    QxHidePointerTip();
    Invalidate(FALSE);
    // A press and release without a move of the bar's end changes nothing.
    if (!drag.bMoved || !drag.pParent)
        return;
    // The new count follows from the dragged width alone. An end bar from 73 to 86 is 13 pixels
    // wide and gives 2 frames.
    const int nCount = CountForWidth(drag.rect.Width());
    if (nCount >= 1)
        ApplyCount(drag.pParent, drag.bStart, nCount);
}

// Gives all effects of the group the same count and registers how to undo and redo it. The
// definition is checked first, as it may have left the document during the drag.
void CEffectsListBox::ApplyCount(CShapeParent* pParent, BOOL bStart, int nCount)
{
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (!pDoc || !IsDefinitionOf(pDoc, pParent))
        return;
    std::vector<std::pair<GroupEffect, int>> before;
    for (const GroupEffect& g : EffectsOfGroup(pParent, bStart)) {
        // The old count must be read before it is overwritten. With a fade of 3 and a growth of 5
        // dragged to 4, undo restores 3 and 5 and redo sets both to 4.
        before.emplace_back(g, CountOf(g, bStart));
        SetCountOf(g, bStart, nCount);
    }
    if (before.empty())
        return;
    const auto refresh = [pFrame, pDoc] {
        pDoc->SetModifiedFlag(TRUE);
        pDoc->NumberShapeOccurrences(pFrame->GetCurrentKeyFrameIndex());
        pFrame->RefreshPropertiesPanel();
        pFrame->InvalidateView(TRUE);
        pFrame->m_bTimelineEffectsDirty = 1;
    };
    // Undo puts the counts back and Redo sets them again, to the effects the
    // object still has. The document of that time may have gone: the
    // definition is looked for (by address only) among those of the
    // document open now.
    const auto setCounts = [pParent, bStart](const std::vector<std::pair<GroupEffect, int>>& counts) {
        CMainFrame* pMainFrame = QxGetMainFrame();
        CZivDoc* pNow = pMainFrame ? pMainFrame->GetDocument() : nullptr;
        if (!pNow || !IsDefinitionOf(pNow, pParent))
            return;
        const std::vector<GroupEffect> now = EffectsOfGroup(pParent, bStart);
        for (const auto& [g, n] : counts) {
            // A plain variable, because a lambda could not capture a structured binding before
            // C++20.
            const auto* pEffect = g.pEffect;
            // An effect removed since then is skipped; its address is compared but not followed.
            if (std::any_of(now.begin(), now.end(), [pEffect](const GroupEffect& o) { return o.pEffect == pEffect; }))
                SetCountOf(g, bStart, n);
        }
        pNow->SetModifiedFlag(TRUE);
        pNow->NumberShapeOccurrences(pMainFrame->GetCurrentKeyFrameIndex());
        pMainFrame->RefreshPropertiesPanel();
        pMainFrame->m_bTimelineEffectsDirty = 1;
    };
    std::vector<std::pair<GroupEffect, int>> after;
    // The redo list holds the same effects in the same order, each with the new count, so one
    // function serves both directions.
    for (const auto& entry : before)
        after.emplace_back(entry.first, nCount);
    pFrame->AddDefinitionEdit([setCounts, before] { setCounts(before); }, [setCounts, after] { setCounts(after); });
    refresh();
    if (m_pScoreDlg)
        m_pScoreDlg->RebuildRows();
}

// The menu concerns the highlighted rows and not the row under the mouse, so without a highlighted
// row none opens. A running drag is dropped first and the list repainted, so the bar returns to
// its old length.
LRESULT CEffectsListBox::OnRButtonDown(WPARAM, LPARAM lParam)
{
    m_drag = Drag();
    Invalidate(FALSE);
    if (!m_pScoreDlg)
        return 0;
    if (GetHighlightedRows().empty())
        return 0;
    if (m_pScoreDlg->AreRowsOutOfDate()) {
        m_pScoreDlg->RebuildRows();
        return 0;
    }
    CPoint point(XOf(lParam), YOf(lParam));
    ClientToScreen(&point);
    if (auto* pPage = dynamic_cast<CEffectsScorePage*>(GetParent()))
        pPage->ShowRowMenu(point);
    return 0;
}

// ---------------------------------------------------------------------------
// CEffectsScorePage

namespace {

using QxScore::kButtonCellWidth;
using QxScore::PageButton;
// The order has to match the arrays of button pointers in BuildControls and OnInitDialog, which
// are paired with these entries by position.
constexpr PageButton kEffectsButtons[] = {
    {CEffectsScorePage::IDC_ADD, 7, 31, 732, "Add Effect", "add"},
    {CEffectsScorePage::IDC_LENGTH, 22, 27, 2743, "Increase length of movie", "length"},
    {CEffectsScorePage::IDC_EDIT, 37, 51, 21209, "Cut/copy/paste and re-order key frames", "edit"},
};
using QxScore::kListOfKeyFramesCommand;
constexpr UINT kLengthMenu = 4421;
using QxScore::kAddBlankFrames;
using QxScore::kDuplicateLastFrame;
constexpr UINT kRenameObject = 33101, kCss3Animation = 33308, kMotionScript = 33126, kThreeD = 33234,
               kFadeSize = 734, kSpinRotate = 735;

} // namespace

CEffectsScorePage::CEffectsScorePage() : CScorePage(IDD)
{
    m_nHelpTopic = 4462;
    // Hands a command on to the main frame by posting it, so it runs after the page's own handler
    // has returned.
    const auto post = [this](UINT nMainId) {
        if (m_pMainFrame)
            m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nMainId), 0), 0);
    };
    MapCommand(IDC_ADD, &CEffectsScorePage::OnAdd);
    MapCommand(IDC_EDIT, [post] { post(kListOfKeyFramesCommand); });
    MapCommand(IDC_LENGTH, &CEffectsScorePage::OnLength);
    for (const UINT nID : {kAddBlankFrames, kDuplicateLastFrame}) {
        MapCommand(nID, [post, nID] { post(nID); });
        // The main frame carries out these two commands, so it is also asked whether they are
        // available.
        MapUpdate(nID, [this, nID](CCmdUI* pCmdUI) {
            pCmdUI->Enable(m_pMainFrame && QxIsCommandEnabled(m_pMainFrame, nID));
        });
    }
    MapCommand(kRenameObject, &CEffectsScorePage::OnRename);
    MapUpdate(kRenameObject, [this](CCmdUI* pCmdUI) {
        const CEffectsListBox* pList = GetEffectsList();
        // A name belongs to one object, so renaming needs exactly one highlighted row. OnRename
        // repeats the test, as the selection may have changed.
        pCmdUI->Enable(pList && pList->GetHighlightedRows().size() == 1);
    });
    // The effect dialogs look at the selected rows themselves.
    for (const UINT nID : {kFadeSize, kSpinRotate, kMotionScript, kCss3Animation, kThreeD}) {
        MapCommand(nID, [this, nID] { OnEffectSwitch(nID); });
        MapUpdate(nID, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    }
}

CEffectsScorePage::~CEffectsScorePage() = default;

// Null before the list has a window; the callers check for it.
CEffectsListBox* CEffectsScorePage::GetEffectsList() const
{
    return m_pRows && m_pRows->GetSafeHwnd() ? m_pRows.get() : nullptr;
}

void CEffectsScorePage::BuildControls()
{
    CScorePage::BuildControls();
    // Dialog units; MapDialogRect converts them for Create, and AddTemplateItem gets them
    // unconverted.
    CRect rc(7, 14, 7 + 230, 14 + 42);
    MapDialogRect(&rc);
    m_pRows = std::make_unique<CEffectsListBox>();
    if (m_pRows->Create(rc, this, IDC_ROWS))
        AddTemplateItem(IDC_ROWS, 7, 14, 230, 42);
    CBmpButton* buttons[] = {&m_add, &m_length, &m_edit};
    CreatePageButtons(buttons, kEffectsButtons, std::size(kEffectsButtons));
}

BOOL CEffectsScorePage::OnInitDialog()
{
    CScorePage::OnInitDialog();
    // The help button follows this page's own buttons.
    CRect rcHelp(52, 0, 52 + 15, 14);
    MapDialogRect(&rcHelp);
    m_help.MoveWindow(rcHelp.left, rcHelp.top, rcHelp.Width(), rcHelp.Height());
    CBmpButton* buttons[] = {&m_add, &m_length, &m_edit};
    DecoratePageButtons(buttons, kEffectsButtons, std::size(kEffectsButtons));
    return TRUE;
}

void CEffectsScorePage::GrowBy(int dx, int dy)
{
    CScorePage::GrowBy(dx, dy);
    if (CEffectsListBox* pList = GetEffectsList()) {
        CRect rc;
        pList->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The top left corner stays and the list takes up the whole change in size.
        pList->MoveWindow(rc.left, rc.top, rc.Width() + dx, rc.Height() + dy);
    }
}

// Takes out the entries that do not belong to the skill level, so 3D and CSS3 animation are never
// offered together. Without an application object the basic level applies and both go.
void CEffectsScorePage::RemoveEntriesOfOtherLevels(CMenu* pPopup) const
{
    const CZivApp* pApp = QxGetZivApp();
    const int level = pApp ? pApp->nSkillLevel : QX_SKILL_BASIC;
    if (level != QX_SKILL_ADVANCED && level != QX_SKILL_BONES)
        pPopup->RemoveMenu(kThreeD, MF_BYCOMMAND);
    if (level != QX_SKILL_HTML5_KEYFRAMES && level != QX_SKILL_JQUERY_MOBILE)
        pPopup->RemoveMenu(kCss3Animation, MF_BYCOMMAND);
}

void CEffectsScorePage::OnAdd()
{
    const CEffectsListBox* pList = GetEffectsList();
    // Only an empty selection is refused here. With several objects the menu still opens, and
    // OnEffectSwitch asks for a single one.
    if (!pList || pList->GetHighlightedRows().empty()) {
        AfxMessageBox("First select an object from the list to the right.", MB_OK);
        return;
    }
    CMenu menu;
    if (!menu.LoadMenu(kAddMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    RemoveEntriesOfOtherLevels(pPopup);
    CRect rc;
    m_add.GetWindowRect(&rc);
    pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
}

// Opened by the list's right click. The commands go to this page, which maps them for this menu
// and the add button's menu alike.
void CEffectsScorePage::ShowRowMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.LoadMenu(kRowMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    RemoveEntriesOfOtherLevels(pPopup);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
}

void CEffectsScorePage::OnLength()
{
    CMenu menu;
    if (!menu.LoadMenu(kLengthMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    CRect rc;
    m_length.GetWindowRect(&rc);
    pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
}

void CEffectsScorePage::OnEffectSwitch(UINT nID)
{
    CEffectsListBox* pList = GetEffectsList();
    if (!pList || !m_pMainFrame)
        return;
    // The highlight is read again at the time of the command, and the message tells the user why
    // nothing opens for none or several objects.
    const std::vector<int> rows = pList->GetHighlightedRows();
    if (rows.size() != 1) {
        AfxMessageBox(AfxLoadStringOr(2083, "Effects can be viewed or edited for a single selected shape. Reduce "
                                            "the selections to one."),
                      MB_OK);
        return;
    }
    CShapeParent* pDefinition = pList->GetRows()[static_cast<size_t>(rows.front())].pParent;
    if (!pDefinition)
        return;
    // The dialogs apply their own changes; the views follow whatever they
    // answered.
    // A refused object leaves the views as they are.
    if (nID == kMotionScript) {
        if (!QxEditMotionScriptOf(*m_pMainFrame, pDefinition))
            return;
    } else if (nID == kCss3Animation) {
        if (!QxEditCss3AnimationOf(*m_pMainFrame, pDefinition))
            return;
    } else if (nID == kThreeD) {
        if (!QxEdit3dEffectOf(*m_pMainFrame, pDefinition))
            return;
    } else if (nID == kFadeSize) {
        CFadeSizeTransitionsDlg dlg(pDefinition, m_pMainFrame);
        dlg.DoModal();
    } else {
        CRotateSpinEffectsDlg dlg(pDefinition, m_pMainFrame);
        dlg.DoModal();
    }
    m_pMainFrame->RefreshPropertiesPanel();
    if (m_pScoreDlg)
        m_pScoreDlg->RebuildRows();
    m_pMainFrame->InvalidateView(TRUE);
}

void CEffectsScorePage::OnRename()
{
    CEffectsListBox* pList = GetEffectsList();
    if (!pList || !m_pMainFrame)
        return;
    const std::vector<int> rows = pList->GetHighlightedRows();
    if (rows.size() != 1)
        return;
    CShapeParent* pDefinition = pList->GetRows()[static_cast<size_t>(rows.front())].pParent;
    if (!pDefinition)
        return;
    // The name is read before and after the dialog, because IDOK alone does not prove a change:
    // the dialog also closes with OK after refusing a name. An unchanged name leaves the document
    // unmarked and the panels as they are.
    CString before;
    pDefinition->GetName(before);
    CRenameShapeDlg dlg(pDefinition, m_pMainFrame, this);
    if (dlg.DoModal() != IDOK)
        return;
    CString after;
    pDefinition->GetName(after);
    if (after == before)
        return;
    m_pMainFrame->InvalidateView(TRUE);
    m_pMainFrame->RefreshObjectList(1);
    m_pMainFrame->RefreshMovieOverview(1);
    m_pMainFrame->RefreshPropertiesPanel();
    if (CZivDoc* pDoc = m_pMainFrame->GetDocument())
        pDoc->SetModifiedFlag(TRUE);
    // Comes last, as the rows carry the object's name and have to be built from the new one.
    if (m_pScoreDlg)
        m_pScoreDlg->RebuildRows();
}
