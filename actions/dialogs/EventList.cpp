/*
 * Turns a movie's key frames into rows of event codes and shows them as a painted list with
 * clickable icons. The rows are built in passes over the key frames: start times first, then
 * sounds, actions and button events, where a later pass works around what an earlier one placed.
 * The owner holds the rows and the current row, and the list box reads both at every paint.
 * Painting also records where the icons were drawn, and the mouse handlers look up a click in that
 * record. Edits run in modal dialogs; after a changed event the owner is asked to refill its rows.
 */
#include "actions/dialogs/EventList.h"

#include "actions/Action.h"
#include "actions/dialogs/ButtonEventsDlg.h"
#include "actions/dialogs/FrameActionsDlg.h"
#include "app/MainFrame.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "panels/FrameDurationDlg.h"
#include "platform/ButtonFace.h"
#include "platform/Cursor.h"
#include "platform/Menu.h"
#include "platform/PaintDC.h"
#include "platform/PaintedList.h"
#include "platform/ScrollBar.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <set>

IMPLEMENT_DYNAMIC(CEventListBox, CWnd)

namespace {

// Codes 1 and 2 are made here for sounds, while the others share the number space of
// CAction::m_nType. In a row's frame codes 0 stands for an empty lane.
constexpr int kEventSoundStarts = 1, kEventSoundPlays = 2;
constexpr int kEventUnloadMovie = 6, kEventStopSounds = 7, kEventGoToFrame = 10, kEventGoesBack = 11, kEventGoesOn = 12;
constexpr double kEventListDoubleClickSeconds = 0.5;
constexpr int kEventListScrollBarWidth = 14;
constexpr UINT kEventListScrollBarId = 1158;

// The icon strip's cell of a code, or -1 for a blank cell.
int EventIconCell(int nCode)
{
    // The cells do not follow the order of the codes: 11 and 12 take cells 6 and 7, ahead of 8 in
    // cell 8. Code 2 has no cell because PaintCodes draws it as a dot before it asks for one.
    switch (nCode) {
    case 1: return 0;
    case 3: return 1;
    case 4: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    case 11: return 6;
    case 12: return 7;
    case 8: return 8;
    case 10: return 9;
    case 13: return 10;
    case 14: return 11;
    case 16: return 12;
    case 18: return 13;
    case 20: return 14;
    case 19: return 15;
    case 15: return 16;
    case 21: return 19;
    default: return -1;
    }
}

BOOL FrameHasActionOfType(const CKeyFrame* pFrame, int nType)
{
    for (int i = 0; i < pFrame->GetActionCount(); ++i)
        if (const CAction* pAction = pFrame->GetAction(i); pAction && pAction->m_nType == nType)
            return TRUE;
    return FALSE;
}

// The lane of a row: the codes grow as lanes are asked for.
int& EventLane(QxEventRow& row, size_t nLane)
{
    // Added lanes are 0, thus empty. The returned reference points into the vector, so it must be
    // used before the row grows again.
    if (row.frameCodes.size() <= nLane)
        row.frameCodes.resize(nLane + 1, 0);
    return row.frameCodes[nLane];
}

size_t FirstEmptyEventLane(const QxEventRow& row, size_t nFrom)
{
    // The result may equal the number of lanes or lie beyond it when nothing is free; EventLane
    // then grows the row to fit.
    size_t nLane = nFrom;
    while (nLane < row.frameCodes.size() && row.frameCodes[nLane] != 0)
        ++nLane;
    return nLane;
}

// The buttons placed in the object (a group's members too), each with
// its actions, at its first occurrence.
void AddButtonEventsOfShape(ShapeByFrame* pShape, QxEventRow& row, std::set<CShapeParent*>& seen)
{
    if (!pShape)
        return;
    CShapeParent* pParent = pShape->GetParentShape();
    // The insertion comes last in the test, so only buttons enter the set, and it succeeds once
    // per button. In a later row the same button adds nothing.
    if (pParent && pParent->IsButton() && seen.insert(pParent).second) {
        for (int i = 0; i < pParent->GetActionCount(); ++i) {
            if (const CAction* pAction = pParent->GetAction(i)) {
                // The two vectors grow together: buttonCodes[k] belongs to buttons[k], and
                // PaintCodes pairs them by that index.
                row.buttonCodes.push_back(pAction->m_nType);
                row.buttons.push_back(pParent);
            }
        }
    }
    // Members are visited even if the parent was no button or was already seen; the shared set
    // still keeps a button from being listed twice.
    for (int i = 0; i < pShape->GetMemberCount(); ++i)
        AddButtonEventsOfShape(pShape->GetMember(i), row, seen);
}

} // namespace

std::vector<QxEventRow> QxFillEventRows(CZivDoc* pDoc)
{
    std::vector<QxEventRow> rows;
    if (!pDoc)
        return rows;
    const int nRate = pDoc->m_nFrameRate;
    std::vector<double> starts;
    long long frames = 0;
    for (int i = 0; i < pDoc->GetKeyFrameCount(); ++i) {
        CKeyFrame* pFrame = pDoc->GetKeyFrame(i);
        // A skipped key frame gets no row and adds no time. Row numbers and key frame indexes can
        // therefore differ, which is why the row keeps nKeyFrameIndex.
        if (!pFrame || pFrame->IsMarked())
            continue;
        QxEventRow row;
        row.pKeyFrame = pFrame;
        row.nKeyFrameIndex = i;
        row.frameCodes.assign(kFrameEventLanes, 0);
        // The number passed for the label is the row's place among the listed key frames, counted
        // from 1, not the key frame's index.
        pFrame->GetLabel(row.strLabel, static_cast<int>(rows.size()) + 1, FALSE);
        // Frames are summed as whole numbers and divided only here, so no rounding error builds
        // up. At 12 frames per second a first key frame with 23 tweens lasts 24 frames, and the
        // next row starts at 2.0 seconds. Without a positive rate the rows all start at 0.
        const double start = nRate > 0 ? static_cast<double>(frames) / nRate : 0.0;
        row.strStartTime.Format("%#5.1f", start);
        row.strStartTime.TrimLeft();
        // Runs parallel to rows: starts[i] is the unrounded start of rows[i], which the sound pass
        // compares with the playing time.
        starts.push_back(start);
        frames += pFrame->GetTweenCount(QxProjectOf(pDoc)) + 1;
        rows.push_back(row);
    }
    // Sounds: each keeps one lane through the rows it plays in.
    for (size_t i = 0; i < rows.size(); ++i) {
        CKeyFrame* pFrame = rows[i].pKeyFrame;
        if (pFrame->GetSoundCount() == 0 || !pFrame->GetSound(0))
            continue;
        const int nLoops = pFrame->m_nSoundLoops == 0 ? 1 : pFrame->m_nSoundLoops;
        // A sound of 1.5 seconds with 2 loops plays for 3.0 seconds. A row that starts exactly 3.0
        // seconds later still counts as playing, since only a greater distance ends the sound.
        const double playTime = static_cast<double>(pFrame->GetSound(0)->m_fDuration) * nLoops;
        // The lane is chosen before anything is written, moving up past taken lanes through the
        // rows within the playing time. If lane 0 is taken only in the second of these rows, the
        // sound goes into lane 1 in the first row too.
        size_t nLane = 0;
        for (size_t j = i; j < rows.size() && starts[j] - starts[i] <= playTime; ++j)
            nLane = FirstEmptyEventLane(rows[j], nLane);
        for (size_t j = i; j < rows.size(); ++j) {
            CKeyFrame* pRowFrame = rows[j].pKeyFrame;
            if (FrameHasActionOfType(pRowFrame, kEventStopSounds) || FrameHasActionOfType(pRowFrame, kEventUnloadMovie))
                break;
            if (starts[j] - starts[i] > playTime)
                break;
            EventLane(rows[j], nLane) = j == i ? kEventSoundStarts : kEventSoundPlays;
        }
    }
    // Actions, each in the first empty lane of its row (a lane more when
    // all are taken).
    for (QxEventRow& row : rows) {
        CKeyFrame* pFrame = row.pKeyFrame;
        for (int k = 0; k < pFrame->GetActionCount(); ++k) {
            const CAction* pAction = pFrame->GetAction(k);
            if (!pAction)
                continue;
            int nCode = pAction->m_nType;
            // A jump is shown by its direction. On key frame index 4 a jump to 4 or higher becomes
            // code 12 and a jump to 2 becomes code 11. The comparison uses the key frame index, as
            // the row number would be off after skipped frames.
            if (nCode == kEventGoToFrame) {
                if (pAction->GoesToPreviousFrame())
                    nCode = kEventGoesBack;
                else if (pAction->GoesToNextFrame())
                    nCode = kEventGoesOn;
                else
                    nCode = pAction->GetGoToFrame() >= row.nKeyFrameIndex ? kEventGoesOn : kEventGoesBack;
            }
            // The sounds already hold their lanes, so actions fill the gaps around them: codes 0,
            // 1, 0 with actions of types 3 and 4 become 3, 1, 4.
            EventLane(row, FirstEmptyEventLane(row, 0)) = nCode;
        }
    }
    // Button events, at a button's first occurrence.
    std::set<CShapeParent*> seen;
    for (QxEventRow& row : rows)
        for (int k = 0; k < row.pKeyFrame->GetShapeCount(); ++k)
            AddButtonEventsOfShape(row.pKeyFrame->GetShape(k), row, seen);
    return rows;
}

CString QxEventDurationText(const CKeyFrame* pFrame, const CZivDoc* pDoc)
{
    if (!pFrame)
        return CString();
    // The key frame itself adds one frame to its tweens. At 12 frames per second 23 tweens give
    // 2.000 in unit 1, and 23 in other units. Without a document or a positive rate the tween
    // count is shown even for unit 1.
    const int nTweens = pFrame->GetTweenCount(QxProjectOf(pDoc));
    CString number;
    if (pFrame->GetTweenUnit() == 1 && pDoc && pDoc->m_nFrameRate > 0) {
        number.Format("%#8.3f", static_cast<double>(nTweens + 1) / pDoc->m_nFrameRate);
        number.TrimLeft();
        return number + " " + AfxLoadStringOr(2885, "sec");
    }
    number.Format("%d", nTweens);
    return number + " " + AfxLoadStringOr(2884, "tweens");
}

// ---------------------------------------------------------------------------
// CEventListBox

CEventListBox::CEventListBox()
{
    MapMessage(WM_PAINT, &CEventListBox::OnPaintMessage);
    MapMessage(WM_LBUTTONDOWN, &CEventListBox::OnLButtonDown);
    MapMessage(WM_MOUSEMOVE, &CEventListBox::OnMouseMove);
    MapMessage(WM_RBUTTONDOWN, &CEventListBox::OnRButtonDown);
    MapMessage(WM_VSCROLL, &CEventListBox::OnVScroll);
    MapCommand(kEllipsisId, &CEventListBox::OnEllipsis);
}

CEventListBox::~CEventListBox() = default;

BOOL CEventListBox::Create(const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    m_pScrollBar = QxCreatePaintedList(this, rect, pParentWnd, nID, kEventListScrollBarWidth, kEventListScrollBarId);
    if (!m_pScrollBar)
        return FALSE;
    // A missing interface font is no failure: the list is created all the same, and painting then
    // keeps the font of the device context.
    if (CMainFrame* pFrame = QxGetMainFrame(); pFrame && pFrame->m_fontUI.IsCreated()) {
        LOGFONT lf = pFrame->m_fontUI.GetLogFont();
        m_Font.CreateFontIndirect(&lf);
    }
    return TRUE;
}

void CEventListBox::SetupColumns()
{
    CRect rc;
    GetClientRect(&rc);
    // The units add up to 360, so the columns share out the client width. At 540 pixels u is 1.5
    // and the columns become 90, 52, 97, 97 and 202 pixels, with fractions cut off.
    const double u = rc.Width() / 360.0;
    const int units[5] = {60, 35, 65, 65, 135};
    for (int i = 0; i < 5; ++i)
        m_nColumns[i] = static_cast<int>(units[i] * u);
    // Forgets the remembered mark, so EditAgain does nothing until an icon is picked again.
    m_bFrameEvents = 0;
    m_pButton = nullptr;
    UpdateScrollBar();
}

CRect CEventListBox::GetCellRect(int nRow, int nCol) const
{
    // The first column starts 2 pixels outside the window and is 2 wider, so its right edge still
    // falls at its nominal width. With widths 90 and 52 the first two cells span -2 to 90 and 90
    // to 142.
    int left = -2;
    for (int i = 0; i < nCol; ++i)
        left += m_nColumns[i] + (i == 0 ? 2 : 0);
    const int width = m_nColumns[nCol] + (nCol == 0 ? 2 : 0);
    const int top = kHeaderHeight + (nRow - m_nTopRow) * kRowHeight;
    return CRect(left, top, left + width, top + kRowHeight);
}

int CEventListBox::RowFromPoint(CPoint point) const
{
    // The header and the space below the last row give -1. The mouse handlers pass this on to
    // SetCurrentRow untested, so the owner has to accept -1 as a row.
    if (!m_pOwner || point.y < kHeaderHeight)
        return -1;
    const int nRow = m_nTopRow + (point.y - kHeaderHeight) / kRowHeight;
    return nRow < static_cast<int>(m_pOwner->GetRows().size()) ? nRow : -1;
}

const CEventListBox::HitArea* CEventListBox::HitAreaAt(CPoint point) const
{
    // The result points into m_HitAreas and holds only until the next paint clears that vector; it
    // must not be kept across anything that can repaint.
    for (const HitArea& area : m_HitAreas)
        if (area.rect.PtInRect(point))
            return &area;
    return nullptr;
}

LRESULT CEventListBox::OnPaintMessage(WPARAM, LPARAM)
{
    CPaintDC dc(this);
    if (!dc.IsPainting())
        return 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(rcClient, GetSysColor(COLOR_WINDOW));
    dc.SetBkMode(TRANSPARENT);
    CFont* pOldFont = m_Font.IsCreated() ? dc.SelectObject(&m_Font) : nullptr;
    // The header.
    const char* const headings[5] = {"Key frames", "Sec", "Duration", "Frame events", "Button events"};
    dc.FillSolidRect(0, 0, rcClient.Width(), kHeaderHeight, GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < 5; ++i) {
        // Row 0 serves only for the column's left and right edges. Top and bottom are replaced, so
        // the header stays put when the list is scrolled.
        CRect rc = GetCellRect(0, i);
        rc.top = 0;
        rc.bottom = kHeaderHeight;
        rc.left += 2;
        dc.DrawText(headings[i], &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // The icons are those of this paint.
    m_HitAreas.clear();
    // The hover pointer pointed into the vector just emptied, so it has to go with it.
    m_pHoverArea = nullptr;
    const int nRows = m_pOwner ? static_cast<int>(m_pOwner->GetRows().size()) : 0;
    const int nCurrent = m_pOwner ? m_pOwner->GetCurrentRow() : -1;
    // One row more than fits whole is painted, for the part of a row left at the bottom. With top
    // row 4 and 10 whole rows, rows 4 to 14 are drawn if there are that many.
    const int nLast = std::min(nRows, m_nTopRow + GetVisibleRowCount() + 1);
    for (int i = m_nTopRow; i < nLast; ++i)
        PaintRow(dc, i, i == nCurrent);
    if (pOldFont)
        dc.SelectObject(pOldFont);
    // The button is placed as part of painting, so it follows the current row and the scroll
    // position after a mere Invalidate.
    if (nCurrent >= m_nTopRow && nCurrent < nLast)
        PlaceEllipsis(nCurrent);
    else if (m_bEllipsisCreated) {
        m_EllipsisBtn.ShowWindow(SW_HIDE);
        m_nEllipsisRow = -1;
    }
    return 0;
}

void CEventListBox::PaintRow(CDC& dc, int nRow, BOOL bSelected)
{
    const QxEventRow& row = m_pOwner->GetRows()[static_cast<size_t>(nRow)];
    CRect rcRow = GetCellRect(nRow, 0);
    CRect rcClient;
    GetClientRect(&rcClient);
    rcRow.left = 0;
    rcRow.right = rcClient.right;
    dc.FillSolidRect(rcRow, bSelected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW));
    const COLORREF crOld = dc.SetTextColor(bSelected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
    CZivDoc* pDoc = m_pOwner->GetMainFrame() ? m_pOwner->GetMainFrame()->GetDocument() : nullptr;
    const CString texts[3] = {row.strLabel, row.strStartTime, QxEventDurationText(row.pKeyFrame, pDoc)};
    for (int i = 0; i < 3; ++i) {
        CRect rc = GetCellRect(nRow, i);
        rc.left += 2;
        dc.DrawText(texts[i], &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SetTextColor(crOld);
    // The last two arguments decide what an icon opens: frame codes come with the key frame,
    // button codes with their parallel list of buttons.
    PaintCodes(dc, nRow, 3, row.frameCodes, nullptr, row.pKeyFrame);
    PaintCodes(dc, nRow, 4, row.buttonCodes, &row.buttons, nullptr);
}

void CEventListBox::PaintCodes(CDC& dc, int nRow, int nCol, const std::vector<int>& codes,
                               const std::vector<CShapeParent*>* pButtons, CKeyFrame* pKeyFrame)
{
    const CRect rcCell = GetCellRect(nRow, nCol);
    const CBitmap* pStrip = m_pOwner->GetIconStrip();
    for (size_t k = 0; k < codes.size(); ++k) {
        const int nCode = codes[k];
        // An empty lane still takes up its width, so a sound that keeps its lane stays at the same
        // x from row to row.
        const int x = rcCell.left + 2 + static_cast<int>(k) * kCell;
        const CRect rcIcon(x, rcCell.top, x + kCell, rcCell.top + kCell);
        if (nCode == 0)
            continue;
        // The dot gets no hit area, so a sound can be clicked only at the row where it starts.
        if (nCode == kEventSoundPlays) {
            const int y = (rcIcon.top + rcIcon.bottom) / 2 - 1;
            dc.FillSolidRect(x + 6, y, 3, 3, RGB(0, 0, 0));
            continue;
        }
        const int nCell = EventIconCell(nCode);
        if (nCell >= 0 && pStrip)
            QxDrawBitmap(&dc, x, rcIcon.top, pStrip, nCell * kCell, kCell, kCell);
        // A code without an icon cell draws nothing but still gets its area, so the event can be
        // opened by clicking the blank spot.
        HitArea area;
        area.rect = rcIcon;
        area.nRow = nRow;
        if (pButtons) {
            area.pButton = k < pButtons->size() ? (*pButtons)[k] : nullptr;
            if (!area.pButton)
                continue;
        } else {
            area.pKeyFrame = pKeyFrame;
            if (!pKeyFrame)
                continue;
        }
        m_HitAreas.push_back(area);
    }
}

void CEventListBox::PlaceEllipsis(int nRow)
{
    CRect rc = GetCellRect(nRow, 2);
    // A wide cell gets a button of 16 pixels at its right end, a narrow one is covered nearly
    // whole. A cell from 142 to 239 is still 95 wide after the inset, so the button runs from 222
    // to 238.
    rc.left += 2;
    if (rc.Width() > 25)
        rc.left = rc.right - 16;
    rc.OffsetRect(-1, 0);
    if (!m_bEllipsisCreated) {
        m_bEllipsisCreated = m_EllipsisBtn.Create("...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rc, this, kEllipsisId);
        if (m_bEllipsisCreated && m_Font.IsCreated())
            m_EllipsisBtn.SetFont(&m_Font);
    } else {
        m_EllipsisBtn.MoveWindow(&rc);
        m_EllipsisBtn.ShowWindow(SW_SHOW);
    }
    // The button takes the keyboard as it comes to a row.
    if (m_bEllipsisCreated && m_nEllipsisRow != nRow)
        m_EllipsisBtn.SetFocus();
    // Remembering the row keeps later paints of the same row from taking the focus again. Painting
    // resets it to -1 when the current row is out of view, so the button takes the focus anew when
    // the row returns.
    m_nEllipsisRow = m_bEllipsisCreated ? nRow : -1;
}

int CEventListBox::GetVisibleRowCount() const
{
    CRect rc;
    GetClientRect(&rc);
    // A partly visible row is not counted. The result is at least 1 even in a window lower than
    // the header, so the scroll page is never empty.
    return std::max(1, (rc.Height() - kHeaderHeight) / kRowHeight);
}

void CEventListBox::UpdateScrollBar()
{
    if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd())
        return;
    const int nRows = m_pOwner ? static_cast<int>(m_pOwner->GetRows().size()) : 0;
    const int nVisible = GetVisibleRowCount();
    const int nMaxTop = std::max(0, nRows - nVisible);
    // The rows may have become fewer or the window higher since the last call, so the top row is
    // brought back into range first. With 20 rows and 8 visible the highest top row is 12.
    m_nTopRow = std::clamp(m_nTopRow, 0, nMaxTop);
    CRect rc;
    GetClientRect(&rc);
    m_pScrollBar->MoveWindow(rc.right - kEventListScrollBarWidth, 0, kEventListScrollBarWidth, rc.Height());
    m_pScrollBar->SetScrollRange(0, nMaxTop, FALSE);
    m_pScrollBar->SetPageSize(static_cast<UINT>(nVisible));
    m_pScrollBar->SetScrollPos(m_nTopRow);
    m_pScrollBar->ShowWindow(nMaxTop > 0 ? SW_SHOW : SW_HIDE);
}

void CEventListBox::SetTopRow(int nRow)
{
    const int nRows = m_pOwner ? static_cast<int>(m_pOwner->GetRows().size()) : 0;
    nRow = std::clamp(nRow, 0, std::max(0, nRows - GetVisibleRowCount()));
    // Scrolling on at either end changes nothing after the clamp, so it causes no repaint.
    if (nRow == m_nTopRow)
        return;
    // The button is a window of its own and would stay at its old place until the repaint, which
    // shows it again if the current row is in view.
    if (m_bEllipsisCreated)
        m_EllipsisBtn.ShowWindow(SW_HIDE);
    m_nTopRow = nRow;
    UpdateScrollBar();
    Invalidate();
}

LRESULT CEventListBox::OnVScroll(WPARAM wParam, LPARAM)
{
    int nTop = m_nTopRow;
    if (QxScrolledTopRow(wParam, m_nTopRow, GetVisibleRowCount(), nTop))
        SetTopRow(nTop);
    return 0;
}

LRESULT CEventListBox::OnLButtonDown(WPARAM, LPARAM lParam)
{
    // The halves are taken as signed 16-bit values, so a position left of or above the window
    // stays negative.
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const auto now = std::chrono::steady_clock::now();
    // A double click is recognised here by time and place: the second press must come within half
    // a second and at most 2 pixels away in both directions. The first press has by then been
    // handled as a single click.
    const bool bDouble = std::chrono::duration<double>(now - m_lastPress).count() < kEventListDoubleClickSeconds &&
                         std::abs(point.x - m_ptLastPress.x) <= 2 && std::abs(point.y - m_ptLastPress.y) <= 2;
    m_lastPress = now;
    m_ptLastPress = point;
    if (!m_pOwner)
        return 0;
    if (bDouble) {
        // Clears the time of the press, so a quick third press counts as a new first one and not
        // as another double click.
        m_lastPress = {};
        DoubleClickAt(point);
        return 0;
    }
    m_pOwner->SetCurrentRow(RowFromPoint(point));
    m_pOwner->ShowCurrentKeyFrame();
    Invalidate();
    return 0;
}

LRESULT CEventListBox::OnMouseMove(WPARAM, LPARAM lParam)
{
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    m_pHoverArea = HitAreaAt(point);
    if (m_pHoverArea)
        SetCursor(AfxLoadCursor(kIconCursor));
    return 0;
}

LRESULT CEventListBox::OnRButtonDown(WPARAM, LPARAM lParam)
{
    const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    const HitArea* pArea = HitAreaAt(point);
    if (!m_pOwner || !pArea)
        return 0;
    // The mark is remembered for the menu's command (EditAgain).
    m_pButton = pArea->pButton;
    m_bFrameEvents = pArea->pButton ? 0 : 1;
    // The area is read for the last time here. The menu runs its own message loop, and a repaint
    // during it would clear the vector that pArea points into.
    CPoint at = pArea->rect.CenterPoint();
    m_pOwner->SetCurrentRow(RowFromPoint(at));
    Invalidate();
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    menu.AppendMenu(MF_STRING, kEditEventCommand, "Actions and Sounds...");
    at.y += 10;
    ClientToScreen(&at);
    // The parent window receives the chosen command, not this list, so the mark must be stored in
    // members before the menu opens.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, GetParent());
    return 0;
}

BOOL CEventListBox::DoubleClickAt(CPoint point)
{
    if (!m_pOwner)
        return FALSE;
    const int nRow = RowFromPoint(point);
    m_pOwner->SetCurrentRow(nRow);
    // The old mark is dropped before the lookup, so a double click beside the icons leaves nothing
    // for EditAgain to reopen.
    m_bFrameEvents = 0;
    m_pButton = nullptr;
    const HitArea* pArea = HitAreaAt(point);
    if (!pArea)
        return FALSE;
    if (pArea->pButton) {
        m_pButton = pArea->pButton;
        EditButtonEvents(m_pButton);
        return TRUE;
    }
    if (!pArea->pKeyFrame)
        return FALSE;
    m_bFrameEvents = 1;
    EditFrameEvents(pArea->nRow, TRUE);
    return TRUE;
}

void CEventListBox::EditAgain()
{
    // A frame is found again through the owner's current row, a button through the remembered
    // pointer. With neither, nothing opens.
    if (m_bFrameEvents && m_pOwner && m_pOwner->GetCurrentRow() >= 0)
        EditFrameEvents(m_pOwner->GetCurrentRow(), FALSE);
    else if (!m_bFrameEvents && m_pButton && m_pOwner)
        EditButtonEvents(m_pButton);
}

BOOL CEventListBox::EditButtonEvents(CShapeParent* pButton)
{
    CMainFrame* pFrame = m_pOwner->GetMainFrame();
    if (!pFrame || !pButton)
        return FALSE;
    CButtonEvents dialog(pButton);
    dialog.DoModal();
    if (!dialog.m_bChanged)
        return FALSE;
    pFrame->RefreshMovieOverview(1);
    pFrame->RefreshTimeline();
    // The event codes in the rows are copies made when the rows were filled, so they do not follow
    // the edit by themselves.
    m_pOwner->Refill();
    return TRUE;
}

BOOL CEventListBox::EditFrameEvents(int nRow, BOOL bMarkEffectRows)
{
    CMainFrame* pFrame = m_pOwner->GetMainFrame();
    const std::vector<QxEventRow>& rows = m_pOwner->GetRows();
    if (!pFrame || nRow < 0 || nRow >= static_cast<int>(rows.size()))
        return FALSE;
    // The row's own key frame, wherever frame-group entries put it among
    // the key frames of the movie.
    const int nSaved = pFrame->m_nCurrentKeyFrame;
    pFrame->m_nCurrentKeyFrame = rows[static_cast<size_t>(nRow)].nKeyFrameIndex;
    CFrameEvents dialog;
    dialog.DoModal();
    // Put back before the change is tested, so both ways out leave the main window on the key
    // frame it had.
    pFrame->m_nCurrentKeyFrame = nSaved;
    if (!dialog.m_bChanged)
        return FALSE;
    (void)bMarkEffectRows; // the timeline rebuilds its effect rows with its refresh
    pFrame->RefreshMovieOverview(1);
    pFrame->RefreshTimeline();
    m_pOwner->Refill();
    return TRUE;
}

void CEventListBox::OnEllipsis()
{
    if (!m_pOwner)
        return;
    const int nRow = m_pOwner->GetCurrentRow();
    const std::vector<QxEventRow>& rows = m_pOwner->GetRows();
    // The current row is -1 when none is chosen, and it is tested against the rows before it is
    // used as an index.
    if (nRow < 0 || nRow >= static_cast<int>(rows.size()))
        return;
    CKeyFrame* pKeyFrame = rows[static_cast<size_t>(nRow)].pKeyFrame;
    CMainFrame* pFrame = m_pOwner->GetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (!pKeyFrame || !pDoc)
        return;
    CFrameDurationDlg dialog(CFrameDurationDlg::IDD_FRAME, pKeyFrame->GetTweenCount(QxProjectOf(pDoc)), pKeyFrame->GetTweenUnit());
    if (dialog.DoModal() != IDOK)
        return;
    // One edit of the main window: undone with Edit > Undo, shown in the
    // navigation bar.
    pFrame->SetKeyFrameDurations({pKeyFrame}, dialog.m_nTweens, dialog.m_nUnit);
    Invalidate();
}
