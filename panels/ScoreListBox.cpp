/*
 * Paints the rows of an object list, one mark per key frame column, and turns mouse input into
 * selection and grouping commands on the page behind m_pScoreDlg. The rows belong to that page;
 * the list reads them on every paint and keeps only the rectangles that painting leaves. Mouse
 * handlers look the pointer up in those rectangles, so painting has to come before marks and boxes
 * can be hit. When the page reports its rows out of date, a handler has them rebuilt and does
 * nothing else, as the rectangles may no longer fit. Two free functions choose the row pictures
 * and a third draws them.
 */
#include "panels/ScoreListBox.h"
#include "panels/ScorePageShared.h"

#include "model/ShapeParent.h"
#include "panels/ScorePage.h"
#include "panels/ScoreWindow.h"
#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/FrameWnd.h"
#include "platform/PaintDC.h"
#include "platform/PaintedList.h"
#include "platform/View.h"

#include <algorithm>
#include <utility>

namespace {

using QxScore::kGrid;
constexpr COLORREF kCurrentColumn = RGB(255, 224, 193);
constexpr COLORREF kMarkOutline = RGB(102, 102, 102);
constexpr COLORREF kMarkFill = RGB(90, 172, 255);
constexpr COLORREF kBoxOutline = RGB(128, 128, 128);
// The indent of a name per enclosing group, and the room of a group's box.
constexpr int kIndent = 13;

// A 5 x 5 circle: its outline, and filled inside when bFilled.
void DrawMark(CDC& dc, const CRect& rc, BOOL bFilled)
{
    // The corner pixels stay unpainted, which makes the square look round. With rc at (10, 20) the
    // strips cover x 11 to 13 on rows 20 and 24, and y 21 to 23 in columns 10 and 14.
    const int x = rc.left, y = rc.top;
    if (bFilled)
        dc.FillSolidRect(x + 1, y + 1, 3, 3, kMarkFill);
    dc.FillSolidRect(x + 1, y, 3, 1, kMarkOutline);
    dc.FillSolidRect(x + 1, y + 4, 3, 1, kMarkOutline);
    dc.FillSolidRect(x, y + 1, 1, 3, kMarkOutline);
    dc.FillSolidRect(x + 4, y + 1, 1, 3, kMarkOutline);
}

} // namespace

int QxScoreKindIcon(const CShapeParent* pParent)
{
    if (!pParent)
        return -1;
    // Each entry pairs a query with the x of its cell in the strip. The order matters because a
    // definition may answer to several queries: an entry moved up can take over the picture of
    // those below it.
    const CShapeParent& d = *pParent;
    // The first kind the definition answers to decides.
    const std::pair<BOOL (CShapeParent::*)() const, int> kinds[] = {
        {&CShapeParent::IsButton, 0},
        {&CShapeParent::IsText, 10},
        {&CShapeParent::IsTextField, 60},
        {&CShapeParent::IsSwfDefinition, 40},
        {&CShapeParent::IsVideoClipParent, 50},
        {&CShapeParent::IsGifClipParent, 290},
        {&CShapeParent::Is3DClipParent, 300},
        {&CShapeParent::IsScrollBar, 150},
        {&CShapeParent::IsPushButton, 160},
        {&CShapeParent::IsCheckBox, 170},
        {&CShapeParent::IsSlider, 210},
        {&CShapeParent::IsListBox, 180},
        {&CShapeParent::IsComboBox, 190},
        {&CShapeParent::IsScrollPaneDefinition, 200},
        {&CShapeParent::IsSlideShowDefinition, 220},
        {&CShapeParent::IsMediaPlayerDefinition, 230},
        {&CShapeParent::IsColorPicker, 240},
        {&CShapeParent::IsDateChooser, 250},
        {&CShapeParent::IsKnob, 260},
        {&CShapeParent::IsRichTextEditor, 270},
        {&CShapeParent::IsSpectrumAnalyzer, 280},
        {&CShapeParent::IsMenuDefinition, 310},
        {&CShapeParent::IsTreeDefinition, 320},
        {&CShapeParent::IsWindow, 320},
        {&CShapeParent::IsDivDefinition, 330},
        {&CShapeParent::IsMovieClipParent, 30},
        {&CShapeParent::HasVertices, 20},
        {&CShapeParent::IsNonTextDefinition, 20},
    };
    for (const auto& [query, x] : kinds)
        if ((d.*query)())
            return x;
    return -1;
}

int QxScoreLayerIcon(char layer)
{
    return layer == QxScoreRow::kMask ? 80 : layer == QxScoreRow::kMasked ? 70 : -1;
}

// The layer picture stands 15 pixels right of the kind's place even when there is no kind picture,
// so layer pictures line up from row to row. With neither picture, or without a loaded strip,
// nothing is drawn.
void QxDrawScoreRowIcons(CDC& dc, const CBitmap& strip, int nFrameOrigin, int top, int nKindIcon, char layer)
{
    const int nKind = nKindIcon;
    const int nLayer = QxScoreLayerIcon(layer);
    CDC icons;
    if ((nKind < 0 && nLayer < 0) || !strip.GetSection() || !icons.CreateCompatibleDC(&dc))
        return;
    icons.SelectObject(strip.GetSection());
    const int x = nFrameOrigin - CScoreRowList::kIconGap, y = top + 4;
    if (nKind >= 0)
        dc.BitBlt(x, y, 10, 11, &icons, nKind, 0, SRCCOPY);
    if (nLayer >= 0)
        dc.BitBlt(x + 15, y, 10, 11, &icons, nLayer, 0, SRCCOPY);
}

CScoreListBox::CScoreListBox()
{
    m_kindIcons.LoadBitmap(kScoreKindIcons);
    MapMessage(WM_LBUTTONDOWN, &CScoreListBox::OnLButtonDown);
    MapMessage(WM_MOUSEMOVE, &CScoreListBox::OnMouseMove);
    MapMessage(WM_RBUTTONDOWN, &CScoreListBox::OnRButtonDown);
    MapMessage(WM_CONTEXTMENU, &CScoreListBox::OnContextMenu);
}

// The window is destroyed here, while this class's members and overrides still exist; in the base
// destructor virtual calls would no longer reach them.
CScoreListBox::~CScoreListBox()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CScoreListBox::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CScoreRowList::Create(rect, pParentWnd, nID))
        return FALSE;
    m_hPointer = LoadStandardCursor(IDC_HAND);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Rows

int CScoreListBox::GetRowCount() const
{
    // Without a page there are no rows. DrawRow and DrawCells use m_pScoreDlg unchecked, so they
    // rely on being asked only for rows counted here.
    return m_pScoreDlg ? static_cast<int>(m_pScoreDlg->GetRows().size()) : 0;
}

// The areas go at once, not at the next paint, so a click in between finds no mark or box that is
// out of date.
void CScoreListBox::MarksChanged()
{
    DeleteHitAreas();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

// Painting only appends areas, so they have to be emptied before a repaint or old ones would pile
// up beside the new.
void CScoreListBox::DeleteHitAreas()
{
    m_Cells.clear();
    m_Expand.clear();
    m_Collapse.clear();
}

void CScoreListBox::DrawRow(CDC& dc, int nRow, const CRect& rcItem)
{
    const QxScoreRow& row = m_pScoreDlg->GetRows()[static_cast<size_t>(nRow)];
    // The name, highlighted while the object is selected in the current key
    // frame, indented by the groups around the object; a group's box before it.
    const int nIndent = 3 + kIndent * row.nDepth;
    // The room of a box is kept before every name, group or not, so names of equal depth align. At
    // depth 0 the indent is 3 and the name's is 16; at depth 2 they are 29 and 42.
    const CRect rcCells =
        DrawNameColumn(dc, rcItem, row.strName, m_pScoreDlg->IsRowHighlighted(nRow), nIndent + kIndent);
    if (row.bGroup) {
        const int boxLeft = rcItem.left + nIndent;
        // A box of 9 x 9 pixels. The stroke 4 pixels down is its middle line and makes a minus; a
        // closed group gets the upright stroke too, which makes a plus.
        const CRect rcBox(boxLeft + 1, rcItem.top + 5, boxLeft + 10, rcItem.top + 14);
        dc.FillSolidRect(rcBox, kBoxOutline);
        dc.FillSolidRect(rcBox.left + 1, rcBox.top + 1, rcBox.Width() - 2, rcBox.Height() - 2, RGB(255, 255, 255));
        dc.FillSolidRect(rcBox.left + 2, rcBox.top + 4, rcBox.Width() - 4, 1, RGB(0, 0, 0));
        CScoreHitArea area;
        area.rect = rcBox;
        area.nRow = nRow;
        area.pParent = row.pParent;
        if (row.bOpen) {
            m_Collapse.push_back(area);
        } else {
            dc.FillSolidRect(rcBox.left + 4, rcBox.top + 2, 1, rcBox.Height() - 4, RGB(0, 0, 0));
            m_Expand.push_back(area);
        }
    }
    // The object's kind, and whether it is a mask or under one.
    QxDrawScoreRowIcons(dc, m_kindIcons, m_nFrameOrigin, rcItem.top, row.nKindIcon, row.layer);

    DrawCells(dc, nRow, rcCells);
}

void CScoreListBox::DrawCells(CDC& dc, int nRow, const CRect& rcCells)
{
    const QxScoreRow& row = m_pScoreDlg->GetRows()[static_cast<size_t>(nRow)];
    const int n = static_cast<int>(row.marks.size());
    const int e = m_pScoreDlg->GetFirstVisibleFrame();
    const int f = m_pScoreDlg->GetCurrentColumn();
    const int left = rcCells.left, top = rcCells.top, right = rcCells.right, bottom = rcCells.bottom;
    // The centre of a column's mark, not its left edge; the column's left border lies 4 pixels
    // before it. With left 100, e 3 and 8-pixel columns, column 5 has its centre at 116, its
    // borders at 112 and 120, its mark from 114 to 118 and its shading from 113 to 119.
    const auto x = [&](int i) { return left + kCellWidth * (i - e); };

    // The current key frame's column, when it lies wholly in view.
    if (f >= 0 && x(f) - 3 > left - 4 && x(f) + 4 < right)
        dc.FillSolidRect(CRect(x(f) - 3, top, x(f) + 4, bottom), kCurrentColumn);
    // The grid, but for the borders of the current column.
    for (int j = e; j < n; ++j) {
        const int gx = x(j) - 4;
        if (gx >= right)
            break;
        if (gx >= left - 4 && j != f && j != f + 1)
            dc.FillSolidRect(gx, top, 1, bottom - top, kGrid);
    }
    // The marks, each leaving an area to click.
    int i = e;
    // The index outlives the loop because the closing line needs it. If the loop ends at a cut-off
    // column, the next border falls at or beyond the right edge and is not drawn; if it runs
    // through all columns, i is n and the last border is.
    for (; i < n; ++i) {
        const CRect rcMark(x(i) - 2, top + 7, x(i) + 3, top + 12);
        const char mark = row.marks[static_cast<size_t>(i)];
        if (mark != QxScoreRow::kAbsent) {
            DrawMark(dc, rcMark, mark == QxScoreRow::kSelected);
            CScoreHitArea area;
            area.nColumn = i;
            // The area is larger than the mark, 7 x 9 pixels, yet narrower than a column, so
            // neighbouring areas do not overlap.
            area.rect = CRect(rcMark.left - 1, rcMark.top - 2, rcMark.right + 1, rcMark.bottom + 2);
            area.nRow = nRow;
            area.pParent = row.pParent;
            m_Cells.push_back(area);
        }
        if (rcMark.right > right) {
            ++i;
            break;
        }
    }
    // The line that closes the last column.
    if (x(i) - 4 < right && i != f && i != f + 1)
        dc.FillSolidRect(x(i) - 4, top, 1, bottom - top, kGrid);
}

// ---------------------------------------------------------------------------
// The mouse

LRESULT CScoreListBox::OnMouseMove(WPARAM, LPARAM lParam)
{
    if (!m_pScoreDlg)
        return 0;
    if (m_pScoreDlg->AreRowsOutOfDate()) {
        m_pScoreDlg->RebuildRows();
        return 0;
    }
    const CPoint point(XOf(lParam), YOf(lParam));
    for (const auto* pAreas : {&m_Cells, &m_Expand, &m_Collapse})
        for (const CScoreHitArea& area : *pAreas)
            if (area.rect.PtInRect(point)) {
                SetCursor(m_hPointer);
                return 0;
            }
    SetCursor(LoadStandardCursor(IDC_ARROW));
    return 0;
}

LRESULT CScoreListBox::OnLButtonDown(WPARAM wParam, LPARAM lParam)
{
    if (!m_pScoreDlg)
        return 0;
    // Rows out of date are built again; the click is spent on that.
    if (m_pScoreDlg->AreRowsOutOfDate()) {
        m_pScoreDlg->RebuildRows();
        return 0;
    }
    const CPoint point(XOf(lParam), YOf(lParam));
    const BOOL bShift = (wParam & MK_SHIFT) != 0;
    // A group's box opens or closes the group.
    for (const BOOL bOpen : {TRUE, FALSE})
        for (const CScoreHitArea& area : bOpen ? m_Expand : m_Collapse)
            if (area.rect.PtInRect(point)) {
                CShapeParent* pGroup = area.pParent;
                m_pScoreDlg->OpenGroup(pGroup, bOpen);
                return 0;
            }
    // Right of the name column only marks react: a click on an empty cell ends here and leaves the
    // selection alone.
    if (point.x > m_nFrameOrigin) {
        for (const CScoreHitArea& area : m_Cells) {
            if (!area.rect.PtInRect(point))
                continue;
            // Copied: selecting rebuilds the areas.
            const CScoreHitArea hit = area;
            m_pScoreDlg->SelectFromScore(hit.pParent, hit.nColumn, bShift);
            return 0;
        }
        return 0;
    }
    // Names leave no area, so the row comes from the height: with top index 4, a click two and a
    // half rows down means row 6. The test for a negative y is needed because division rounds
    // towards zero, and a y of -3 would otherwise count as the top row.
    const int nRow = m_nTopIndex + point.y / kRowHeight;
    if (point.y >= 0 && nRow < static_cast<int>(m_pScoreDlg->GetRows().size()))
        OnNameClicked(nRow, bShift);
    return 0;
}

// The search covers all columns of the row, including those scrolled out of view. A row without
// any mark selects nothing.
void CScoreListBox::OnNameClicked(int nRow, BOOL bShift)
{
    const QxScoreRow& row = m_pScoreDlg->GetRows()[static_cast<size_t>(nRow)];
    // The first key frame of the scene that holds the object.
    for (size_t c = 0; c < row.marks.size(); ++c)
        if (row.marks[c] != QxScoreRow::kAbsent) {
            m_pScoreDlg->SelectFromScore(row.pParent, static_cast<int>(c), bShift);
            return;
        }
}

LRESULT CScoreListBox::OnRButtonDown(WPARAM, LPARAM lParam)
{
    ShowRowMenu(CPoint(XOf(lParam), YOf(lParam)));
    return 0;
}

LRESULT CScoreListBox::OnContextMenu(WPARAM, LPARAM)
{
    // From the keyboard: the menu opens near the list's top left corner.
    ShowRowMenu(CPoint(5, 5));
    return 0;
}

// Takes a client point and converts it to screen coordinates only once the menu is certain to
// open. The right click itself selects no row: the menu works on the rows already selected, and
// without one, or under a parent that is not a CSelectionScorePage, nothing opens.
void CScoreListBox::ShowRowMenu(CPoint point)
{
    auto* pPage = dynamic_cast<CSelectionScorePage*>(GetParent());
    if (!m_pScoreDlg || !pPage)
        return;
    // Rows out of date are built again; the click is spent on that.
    if (m_pScoreDlg->AreRowsOutOfDate()) {
        m_pScoreDlg->RebuildRows();
        return;
    }
    if (pPage->GetSelectedRows().empty())
        return;
    ClientToScreen(&point);
    pPage->ShowRowMenu(point);
}
