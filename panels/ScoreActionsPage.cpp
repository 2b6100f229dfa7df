/*
 * Shows the frame actions and sounds of the current scene as rows of marks and lets the user add,
 * edit, delete or move them. BuildRows turns the document's key frames into rows, DrawRow paints
 * them and records a hit rectangle for each clickable mark, and the mouse handlers turn such a
 * rectangle back into a key frame with its action or sound. The page owns the list, shows the
 * menus and routes their commands to it. Rows hold indices and picks hold bare addresses, so both
 * are checked against the document before use. Changes made here end in a rebuild, which also
 * drops the pick.
 */
#include "panels/ScoreActionsPage.h"
#include "panels/ScorePageShared.h"

#include "actions/Action.h"
#include "actions/ButtonGetURL.h"
#include "actions/JavascriptActions.h"
#include "actions/ButtonMovieControl.h"
#include "actions/DynamicText.h"
#include "actions/GoToFrame.h"
#include "actions/LoadMovie.h"
#include "actions/ScriptActions.h"
#include "app/MainFrame.h"
#include "app/SkillLevel.h"
#include "app/ZivApp.h"
#include "app/ZivDoc.h"
#include "common/Globals.h"
#include "media/dialogs/FrameSoundDlgs.h"
#include "media/SwfSound.h"
#include "model/KeyFrame.h"
#include "model/ShapeParent.h"
#include "model/ZivMovie.h"
#include "panels/ScoreWindow.h"
#include "platform/CmdTarget.h"
#include "platform/Cursor.h"
#include "platform/DC.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/PaintDC.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <functional>
#include <iterator>

IMPLEMENT_DYNAMIC(CActionSoundPage, CScorePage)

namespace {

using QxScore::kGrid;
// The action-and-sound strip: cells of 5 x 9 pixels (action, sound start,
// sound going on).
constexpr UINT kMarkIcons = 4447;
constexpr int kMarkWidth = 5, kMarkHeight = 9;
constexpr int kSoundStart = 2, kSoundGoesOn = 1;
// The action types that end the frame sounds.
constexpr int kTypeUnloadMovie = 6, kTypeStopSounds = 7;

// A null key frame counts as having no actions. BuildRows also asks this of the key frame a sound
// starts in, so a stopping action there leaves the sound with its start mark alone.
BOOL EndsSounds(const CKeyFrame* pFrame)
{
    for (int i = 0; pFrame && i < pFrame->GetActionCount(); ++i)
        if (const CAction* pAction = pFrame->GetAction(i);
            pAction && (pAction->m_nType == kTypeStopSounds || pAction->m_nType == kTypeUnloadMovie))
            return TRUE;
    return FALSE;
}

// Column c of a row stands for key frame nFirst + c of the document. Zero columns means that there
// is no movie or that the scene is empty.
struct SceneRange
{
    int nFirst = 0;
    int nColumns = 0;
};

SceneRange SceneOf(CZivDoc* pDoc)
{
    SceneRange range;
    if (!pDoc || !pDoc->GetCurrentMovie())
        return range;
    // The end frame is exclusive and is cut to the key frames that exist. With first 4, end 9 and
    // 7 key frames in all, the range is 4 with 3 columns: key frames 4, 5 and 6. The outer max
    // calls keep both values from going negative, which matters because the column count becomes a
    // vector size.
    range.nFirst = std::max(pDoc->GetCurrentSceneFirstFrame(), 0);
    range.nColumns =
        std::max(std::min(pDoc->GetCurrentSceneEndFrame(), pDoc->GetKeyFrameCount()) - range.nFirst, 0);
    return range;
}

} // namespace

// ---------------------------------------------------------------------------
// CActionSoundListBox

CActionSoundListBox::CActionSoundListBox()
{
    MapMessage(WM_LBUTTONDOWN, &CActionSoundListBox::OnLButtonDown);
    MapMessage(WM_RBUTTONDOWN, &CActionSoundListBox::OnRButtonDown);
    MapMessage(WM_MOUSEMOVE, &CActionSoundListBox::OnMouseMove);
    m_icons.LoadBitmap(kMarkIcons);
    m_hPointer = LoadStandardCursor(IDC_HAND);
}

CActionSoundListBox::~CActionSoundListBox() = default;

// Flattens what BuildRows reads into a list of numbers, so that a plain comparison shows whether
// the rows still fit. Actions and sounds enter by address: an action edited in place keeps its
// address and goes unnoticed here, which is why EditPicked rebuilds through AfterChange. Without a
// document the list is empty.
std::vector<intptr_t> CActionSoundListBox::Signature() const
{
    std::vector<intptr_t> signature;
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (!pDoc)
        return signature;
    const SceneRange scene = SceneOf(pDoc);
    // The frame rate belongs here because it decides how many key frames a sound reaches across.
    signature = {reinterpret_cast<intptr_t>(pDoc->GetCurrentMovie()), scene.nFirst, scene.nColumns,
                 pDoc->m_nFrameRate};
    // Key frames outside the scene count too, since a sound that starts in an earlier scene can
    // leave marks in this one.
    for (int k = 0; k < pDoc->GetKeyFrameCount(); ++k) {
        const CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(k);
        signature.push_back(reinterpret_cast<intptr_t>(pKeyFrame));
        if (!pKeyFrame)
            continue;
        signature.push_back(pKeyFrame->GetTweenCount(pDoc));
        signature.push_back(pKeyFrame->m_nSoundLoops);
        for (int i = 0; i < pKeyFrame->GetActionCount(); ++i)
            signature.push_back(reinterpret_cast<intptr_t>(pKeyFrame->GetAction(i)));
        // The -1 and the -2 below close the action list and the sound list. Without them an object
        // leaving the end of one list and entering the start of the next could give the same
        // sequence.
        signature.push_back(-1);
        for (int i = 0; i < pKeyFrame->GetSoundCount(); ++i)
            signature.push_back(reinterpret_cast<intptr_t>(pKeyFrame->GetSound(i)));
        signature.push_back(-2);
    }
    return signature;
}

// ClearRows empties m_builtFrom, so with a document open this turns true and the next mouse
// message rebuilds the rows. It walks all key frames on each call.
BOOL CActionSoundListBox::AreRowsOutOfDate() const
{
    return Signature() != m_builtFrom;
}

// Rows appear in the order in which the key frames first need them. The picks go first, because a
// rebuild may follow the removal of the very objects they point to.
void CActionSoundListBox::BuildRows()
{
    ClearPicks();
    m_rows.clear();
    m_builtFrom = Signature();
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (pDoc && pDoc->GetCurrentMovie()) {
        const SceneRange scene = SceneOf(pDoc);
        const int nFrames = pDoc->GetKeyFrameCount();
        // Finds the row of a sound by name, or appends one, so that sounds of the same name share
        // a row. The returned reference points into m_rows and dies with the next push_back, so
        // callers use it within the same statement. Sound cells start at 0 for silence, whereas
        // action cells start at -1 because 0 is a valid action index.
        const auto soundRow = [&](const CString& name) -> QxActionRow& {
            for (QxActionRow& row : m_rows)
                if (row.bSound && row.strName == name)
                    return row;
            QxActionRow row;
            row.bSound = TRUE;
            row.strName = name;
            row.cells.assign(static_cast<size_t>(scene.nColumns), 0);
            m_rows.push_back(row);
            return m_rows.back();
        };
        const auto inScene = [&](int k) { return k - scene.nFirst >= 0 && k - scene.nFirst < scene.nColumns; };
        // The walk covers the whole document and not only the scene; inScene decides which cells
        // are written. Otherwise a sound running on from an earlier scene would be missed.
        for (int k = 0; k < nFrames; ++k) {
            const CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(k);
            if (!pKeyFrame)
                continue;
            // Only the first sound of a key frame shows.
            if (const CSwfSound* pSound = pKeyFrame->GetSoundCount() > 0 ? pKeyFrame->GetSound(0) : nullptr) {
                // The start mark is written unconditionally and replaces a going-on mark left by
                // an earlier sound of the same name; the loop below never does the reverse.
                if (inScene(k))
                    soundRow(pSound->GetName()).cells[static_cast<size_t>(k - scene.nFirst)] = kSoundStart;
                // A loop count of zero or less plays once. The play time is compared with elapsed
                // frames divided by the frame rate, so it is in seconds.
                const int loops = pKeyFrame->m_nSoundLoops > 0 ? pKeyFrame->m_nSoundLoops : 1;
                const double play = static_cast<double>(pSound->m_fDuration) * loops;
                int elapsedFrames = 0;
                double elapsed = 0.0;
                // Follows the sound until it is stopped or over. At 12 frames a second, with a 2
                // second sound and key frames of 11 tweens, each key frame takes 12 frames or 1
                // second: the next two begin at 1.0 and 2.0 and are marked, the third at 3.0 ends
                // the walk. A key frame that begins exactly at the end is still marked.
                for (int j = k; j < nFrames; ++j) {
                    const CKeyFrame* pWalked = pDoc->GetKeyFrame(j);
                    if (!pWalked || EndsSounds(pWalked) || elapsed > play)
                        break;
                    if (j > k && inScene(j)) {
                        int& cell = soundRow(pSound->GetName()).cells[static_cast<size_t>(j - scene.nFirst)];
                        if (cell != kSoundStart)
                            cell = kSoundGoesOn;
                    }
                    elapsedFrames += pWalked->GetTweenCount(pDoc) + 1;
                    // With no usable frame rate the elapsed time stays 0, so only a stopping
                    // action, a null key frame or the end of the document ends the walk.
                    if (pDoc->m_nFrameRate > 0)
                        elapsed = static_cast<double>(elapsedFrames) / pDoc->m_nFrameRate;
                }
            }
            if (!inScene(k))
                continue;
            const size_t c = static_cast<size_t>(k - scene.nFirst);
            // Each action takes the first row of its kind still free in
            // this key frame, so that two of a kind take two rows.
            for (int i = 0; i < pKeyFrame->GetActionCount(); ++i) {
                const CAction* pAction = pKeyFrame->GetAction(i);
                if (!pAction)
                    continue;
                // Two actions of one type in key frame c: the first takes a row and sets its cell
                // to 0, the second finds that cell taken, gets a new row and sets its cell to 1.
                // The row keeps the name of the action that created it.
                auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const QxActionRow& row) {
                    return !row.bSound && row.nType == pAction->m_nType && row.cells[c] == -1;
                });
                if (it == m_rows.end()) {
                    QxActionRow row;
                    row.nType = pAction->m_nType;
                    row.strName = pAction->m_strName;
                    row.cells.assign(static_cast<size_t>(scene.nColumns), -1);
                    m_rows.push_back(row);
                    it = m_rows.end() - 1;
                }
                // The cell keeps the action's index in the key frame's list, not its address.
                // PickAt turns it back into an action, so the index holds only while the list is
                // unchanged.
                it->cells[c] = i;
            }
        }
    }
    RowsChanged();
}

void CActionSoundListBox::ClearRows()
{
    ClearPicks();
    m_rows.clear();
    m_builtFrom.clear();
    RowsChanged();
}

// Paints one row from the first visible column on and records the clickable marks in m_cells as it
// goes, so hit testing matches what is on screen.
void CActionSoundListBox::DrawRow(CDC& dc, int nRow, const CRect& rcItem)
{
    const QxActionRow& row = m_rows[static_cast<size_t>(nRow)];
    const CRect rcCells = DrawNameColumn(dc, rcItem, row.strName, FALSE, 3);
    const int n = static_cast<int>(row.cells.size());
    const int e = FirstVisibleColumn();
    const int left = rcCells.left, top = rcCells.top, right = rcCells.right, bottom = rcCells.bottom;
    const auto x = [&](int i) { return ColumnX(left, i); };
    for (int j = e; j < n; ++j) {
        const int gx = x(j) - 4;
        if (gx >= right)
            break;
        if (gx >= left - 4)
            dc.FillSolidRect(gx, top, 1, bottom - top, kGrid);
    }
    CDC icons;
    const BOOL bIcons = m_icons.GetSection() && icons.CreateCompatibleDC(&dc);
    if (bIcons)
        icons.SelectObject(m_icons.GetSection());
    int i = e;
    for (; i < n; ++i) {
        // The five pixels of the mark, around the column's centre. The hit area below widens this
        // to the icon's full height, top + 5 to top + 14, and one pixel on either side.
        const CRect rcMark(x(i) - 2, top + 7, x(i) + 3, top + 12);
        const int cell = row.cells[static_cast<size_t>(i)];
        int nSource = -1;
        BOOL bArea = FALSE;
        if (!row.bSound && cell >= 0)
            nSource = 0, bArea = TRUE;
        else if (row.bSound && cell == kSoundStart)
            nSource = kMarkWidth, bArea = TRUE;
        else if (row.bSound && cell == kSoundGoesOn)
            nSource = 2 * kMarkWidth;
        // When the icon strip could not be loaded only the picture is left out; the hit areas are
        // still recorded.
        if (nSource >= 0 && bIcons)
            dc.BitBlt(x(i) - 2, top + 5, kMarkWidth, kMarkHeight, &icons, nSource, 0, SRCCOPY);
        // Only actions and sound starts can be clicked. A going-on mark gets no area, since its
        // key frame does not hold the sound.
        if (bArea)
            m_cells.push_back({CRect(rcMark.left - 1, rcMark.top - 2, rcMark.right + 1, rcMark.bottom + 2), nRow, i});
        if (rcMark.right > right) {
            ++i;
            break;
        }
    }
    // Here i is one past the last column handled, so this line closes the grid on the right,
    // unless it would fall outside the cell area.
    if (x(i) - 4 < right)
        dc.FillSolidRect(x(i) - 4, top, 1, bottom - top, kGrid);
}

void CActionSoundListBox::ClearPicks()
{
    m_nPickedFrame = -1;
    m_pPickedFrame = nullptr;
    m_pPickedAction = nullptr;
    m_pPickedSound = nullptr;
}

// Looks the key frame up again by index and compares it with the remembered address. The
// remembered pointer is never followed, so it may outlive its key frame; an insertion or removal
// before it makes the pick lapse.
CKeyFrame* CActionSoundListBox::GetPickedKeyFrame() const
{
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    CKeyFrame* pKeyFrame = pDoc && m_nPickedFrame >= 0 ? pDoc->GetKeyFrame(m_nPickedFrame) : nullptr;
    // The key frame must still be the one picked, where it was picked.
    return pKeyFrame && pKeyFrame == m_pPickedFrame ? pKeyFrame : nullptr;
}

// Searches the key frame's present list for the remembered address and returns it only when found,
// so a deleted action is never touched.
CAction* CActionSoundListBox::GetPickedAction() const
{
    const CKeyFrame* pKeyFrame = GetPickedKeyFrame();
    for (int i = 0; pKeyFrame && m_pPickedAction && i < pKeyFrame->GetActionCount(); ++i)
        if (pKeyFrame->GetAction(i) == m_pPickedAction)
            return m_pPickedAction;
    return nullptr;
}

CSwfSound* CActionSoundListBox::GetPickedSound() const
{
    const CKeyFrame* pKeyFrame = GetPickedKeyFrame();
    for (int i = 0; pKeyFrame && m_pPickedSound && i < pKeyFrame->GetSoundCount(); ++i)
        if (pKeyFrame->GetSound(i) == m_pPickedSound)
            return m_pPickedSound;
    return nullptr;
}

// Expects cleared picks: it sets either the action or the sound and leaves the other alone, and a
// leftover action of the same key frame would win over a newly picked sound.
BOOL CActionSoundListBox::PickAt(CPoint point)
{
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    if (!pDoc || point.x <= m_nFrameOrigin)
        return FALSE;
    for (const CellArea& area : m_cells) {
        // The hit areas date from the last painting, so the row number is checked against the
        // present rows.
        if (!area.rect.PtInRect(point) || area.nRow >= static_cast<int>(m_rows.size()))
            continue;
        const QxActionRow& row = m_rows[static_cast<size_t>(area.nRow)];
        const SceneRange scene = SceneOf(pDoc);
        if (area.nColumn < 0 || area.nColumn >= scene.nColumns)
            return FALSE;
        const int nFrame = scene.nFirst + area.nColumn;
        CKeyFrame* pKeyFrame = pDoc->GetKeyFrame(nFrame);
        if (!pKeyFrame)
            return FALSE;
        if (row.bSound) {
            if (pKeyFrame->GetSoundCount() == 0)
                return FALSE;
            // BuildRows shows the first sound of a key frame, so the first is also the one picked.
            m_pPickedSound = pKeyFrame->GetSound(0);
        } else {
            // The index comes from the last build and is checked against the key frame's present
            // count before use.
            const int index = row.cells[static_cast<size_t>(area.nColumn)];
            if (index < 0 || index >= pKeyFrame->GetActionCount())
                return FALSE;
            m_pPickedAction = pKeyFrame->GetAction(index);
        }
        m_nPickedFrame = nFrame;
        m_pPickedFrame = pKeyFrame;
        if (nFrame != pFrame->GetCurrentKeyFrameIndex())
            pFrame->SetCurrentKeyFrame(nFrame, 0, 1, 0, 1, 1, 0);
        if (m_pScoreDlg)
            m_pScoreDlg->UpdateSelectionMarks();
        Invalidate(FALSE);
        return TRUE;
    }
    return FALSE;
}

LRESULT CActionSoundListBox::OnLButtonDown(WPARAM, LPARAM lParam)
{
    ClearPicks();
    // With stale rows the marks on screen may stand for something else. The click is spent on the
    // rebuild and picks nothing.
    if (AreRowsOutOfDate()) {
        BuildRows();
        return 0;
    }
    PickAt(CPoint(XOf(lParam), YOf(lParam)));
    return 0;
}

LRESULT CActionSoundListBox::OnRButtonDown(WPARAM, LPARAM lParam)
{
    ClearPicks();
    if (AreRowsOutOfDate()) {
        BuildRows();
        return 0;
    }
    CPoint point(XOf(lParam), YOf(lParam));
    // No menu opens beside a mark, so its commands have a pick to work on. ClientToScreen must
    // come after PickAt, which needs client coordinates.
    if (!PickAt(point))
        return 0;
    ClientToScreen(&point);
    if (auto* pPage = dynamic_cast<CActionSoundPage*>(GetParent()))
        pPage->ShowRowMenu(point);
    return 0;
}

LRESULT CActionSoundListBox::OnMouseMove(WPARAM, LPARAM lParam)
{
    if (AreRowsOutOfDate()) {
        BuildRows();
        return 0;
    }
    const CPoint point(XOf(lParam), YOf(lParam));
    for (const CellArea& area : m_cells)
        if (area.rect.PtInRect(point)) {
            SetCursor(m_hPointer);
            return 0;
        }
    SetCursor(LoadStandardCursor(IDC_ARROW));
    return 0;
}

// Closes each change made through the list. BuildRows clears the pick, so moving the same item a
// second time takes another click on it.
void CActionSoundListBox::AfterChange()
{
    CMainFrame* pFrame = QxGetMainFrame();
    if (CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr)
        pDoc->SetModifiedFlag(TRUE);
    BuildRows();
}

// The action is asked for first and the sound only when there is none, so one call removes one
// thing.
void CActionSoundListBox::DeletePicked()
{
    CKeyFrame* pKeyFrame = GetPickedKeyFrame();
    CAction* pAction = GetPickedAction();
    CSwfSound* pSound = pAction ? nullptr : GetPickedSound();
    if (!pKeyFrame || (!pAction && !pSound))
        return;
    const char* pszQuestion =
        pAction ? "Are you sure you want to remove the action?" : "Are you sure you want to remove the sound?";
    if (AfxMessageBox(pszQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    // The answer took time: what was picked must still be there.
    if (pAction && GetPickedAction() == pAction)
        pKeyFrame->RemoveAction(pAction);
    else if (pSound && GetPickedSound() == pSound)
        pKeyFrame->RemoveSound(pSound, pDoc ? pDoc->GetCurrentMovie() : nullptr);
    else
        return;
    AfterChange();
}

// Moves within the scene only. With key frames 4 to 6 in the scene, the item of key frame 6 and a
// step of 1 give 7, which is outside, and nothing happens.
void CActionSoundListBox::ShiftPicked(int nStep)
{
    CMainFrame* pFrame = QxGetMainFrame();
    CZivDoc* pDoc = pFrame ? pFrame->GetDocument() : nullptr;
    CKeyFrame* pKeyFrame = GetPickedKeyFrame();
    CAction* pAction = GetPickedAction();
    CSwfSound* pSound = pAction ? nullptr : GetPickedSound();
    if (!pDoc || !pKeyFrame || (!pAction && !pSound))
        return;
    const SceneRange scene = SceneOf(pDoc);
    const int nTo = m_nPickedFrame + nStep;
    if (m_nPickedFrame < scene.nFirst || nTo < scene.nFirst || nTo >= scene.nFirst + scene.nColumns)
        return;
    CKeyFrame* pTo = pDoc->GetKeyFrame(nTo);
    if (!pTo)
        return;
    if (pAction) {
        // The action goes over as a clone, and the original is removed only after the clone is in
        // place. If cloning fails, both key frames stay as they were.
        CAction* pCopy = pAction->Clone();
        if (!pCopy)
            return;
        pTo->AddAction(pCopy);
        pKeyFrame->RemoveAction(pAction);
    } else {
        // The sound moves as the same object. It is added before it is removed, so a key frame
        // holds it throughout.
        pTo->AddSound(pSound);
        pKeyFrame->RemoveSound(pSound, pDoc->GetCurrentMovie());
    }
    AfterChange();
}

BOOL CActionSoundListBox::CanEditPicked() const
{
    // A sound is edited in the frame sound dialog, which is not here yet.
    const CAction* pAction = GetPickedAction();
    return pAction && pAction->HasEditor();
}

void CActionSoundListBox::EditPicked()
{
    CAction* pAction = GetPickedAction();
    // When the editor returns FALSE, the document is not marked modified and the rows stay, along
    // with the pick.
    if (!pAction || !pAction->HasEditor() || !pAction->Edit(FALSE))
        return;
    AfterChange();
    if (CMainFrame* pFrame = QxGetMainFrame())
        pFrame->RefreshTimeline();
}

// ---------------------------------------------------------------------------
// CActionSoundPage

namespace {

using QxScore::kButtonCellWidth;
using QxScore::kListOfKeyFramesCommand;
constexpr UINT kStartSound = 1150, kStopSoundsCommand = 32958;
constexpr UINT kRowEdit = 33179, kRowDelete = 33180, kRowShiftRight = 33188, kRowShiftLeft = 33189;

// The actions the popups add: the command, and the new action with its
// defaults, which its own editor then sets up.
struct NewAction
{
    UINT nID;
    CAction* (*pfnCreate)();
    // Offered only while the current movie holds a text field.
    bool bNeedsTextField;
};
// Gives every action class the same plain function signature, so it fits into the table. The
// caller owns the new object.
template <typename T>
CAction* Make()
{
    return new T;
}
// At the HTML5 levels the entry reads "Load TextArea..." and loads a text
// file into a text area of the page.
CAction* MakeLoadDynamicText()
{
    // The level is read when the command runs, so a change of level after the page was built takes
    // effect. Without an application object the basic level applies.
    const CZivApp* pApp = QxGetZivApp();
    const int level = pApp ? pApp->nSkillLevel : QX_SKILL_BASIC;
    if (QxIsHtml5Level(level))
        return new CLoadTextAreaHtml5;
    return new CLoadVariables;
}
// One table serves both the page's constructor, which maps each command, and AddAction, which
// creates the action. A new menu entry of this sort needs only a line here and the item in the
// menu.
constexpr NewAction kNewActions[] = {
    {587, &Make<CActionScripting>, false},
    {32962, &Make<CGetURL>, false},
    {32972, &Make<CGoToFrame>, false},
    {32957, &Make<CLoadMovie>, false},
    {32959, &Make<CUnloadMovie>, false},
    {32956, &Make<CPlayMovie>, false},
    {32955, &Make<CStopMovie>, false},
    {32958, &Make<CStopSounds>, false},
    {33064, &Make<CSetDynamicText>, true},
    {33068, &MakeLoadDynamicText, true},
    {32992, &Make<CFSCommand>, false},
    {561, &Make<CJavascript>, false},
    {33302, &Make<CJavascriptHtml5>, false},
};

// Whether the movie holds a text field among its shape definitions.
BOOL MovieHasTextField(const CZivMovie* pMovie)
{
    for (int i = 0; pMovie && i < pMovie->GetShapeParentCount(); ++i)
        if (const CShapeParent* pParent = pMovie->GetShapeParent(i); pParent && pParent->IsTextField())
            return TRUE;
    return FALSE;
}

} // namespace

CActionSoundPage::CActionSoundPage() : CScorePage(IDD)
{
    m_nHelpTopic = 4463;
    MapCommand(IDC_ADD, &CActionSoundPage::OnAddEvent);
    MapCommand(IDC_EDIT, [this] {
        // Posted rather than sent, so the main frame handles the command after this button's
        // handler has returned.
        if (m_pMainFrame)
            m_pMainFrame->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(kListOfKeyFramesCommand), 0), 0);
    });
    for (const NewAction& a : kNewActions) {
        const UINT nID = a.nID;
        MapCommand(nID, [this, nID] { AddAction(nID); });
        if (a.bNeedsTextField)
            MapUpdate(nID, [this](CCmdUI* pCmdUI) {
                CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
                pCmdUI->Enable(pDoc && MovieHasTextField(pDoc->GetCurrentMovie()));
            });
        else
            MapUpdate(nID, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    }
    MapCommand(kStartSound, &CActionSoundPage::OnStartSound);
    MapUpdate(kStartSound, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
    MapCommand(kRowEdit, [this] {
        if (CActionSoundListBox* pList = GetActionList())
            pList->EditPicked();
    });
    MapUpdate(kRowEdit, [this](CCmdUI* pCmdUI) {
        CActionSoundListBox* pList = GetActionList();
        pCmdUI->Enable(pList && pList->CanEditPicked());
    });
    MapCommand(kRowDelete, [this] {
        if (CActionSoundListBox* pList = GetActionList())
            pList->DeletePicked();
    });
    MapCommand(kRowShiftRight, [this] {
        if (CActionSoundListBox* pList = GetActionList())
            pList->ShiftPicked(1);
    });
    MapCommand(kRowShiftLeft, [this] {
        if (CActionSoundListBox* pList = GetActionList())
            pList->ShiftPicked(-1);
    });
    // These stay enabled without looking at the pick; DeletePicked and ShiftPicked return quietly
    // when nothing is picked.
    for (const UINT nID : {kRowDelete, kRowShiftRight, kRowShiftLeft})
        MapUpdate(nID, [](CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); });
}

CActionSoundPage::~CActionSoundPage() = default;

// Null until the list has a window, so callers test the result. GrowBy and the commands can
// therefore run before BuildControls.
CActionSoundListBox* CActionSoundPage::GetActionList() const
{
    return m_pRows && m_pRows->GetSafeHwnd() ? m_pRows.get() : nullptr;
}

void CActionSoundPage::BuildControls()
{
    CScorePage::BuildControls();
    // Positions are in dialog units. MapDialogRect turns the rectangle into pixels for Create,
    // while AddTemplateItem is given the units themselves.
    CRect rc(7, 14, 7 + 230, 14 + 42);
    MapDialogRect(&rc);
    m_pRows = std::make_unique<CActionSoundListBox>();
    if (m_pRows->Create(rc, this, IDC_ROWS))
        AddTemplateItem(IDC_ROWS, 7, 14, 230, 42);
    CRect rcAdd(7, 0, 7 + 15, 14);
    MapDialogRect(&rcAdd);
    if (m_add.Create("+ event", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcAdd, this, IDC_ADD))
        AddTemplateItem(IDC_ADD, 7, 0, 15, 14);
    CRect rcEdit(22, 0, 22 + 15, 14);
    MapDialogRect(&rcEdit);
    if (m_edit.Create("edit", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rcEdit, this, IDC_EDIT))
        AddTemplateItem(IDC_EDIT, 22, 0, 15, 14);
}

BOOL CActionSoundPage::OnInitDialog()
{
    CScorePage::OnInitDialog();
    // The help button follows this page's own buttons.
    CRect rcHelp(37, 0, 37 + 15, 14);
    MapDialogRect(&rcHelp);
    m_help.MoveWindow(rcHelp.left, rcHelp.top, rcHelp.Width(), rcHelp.Height());
    if (m_pMainFrame) {
        m_add.SetBitmapStrip(&m_pMainFrame->m_bmpShared3, 31, kButtonCellWidth, IDC_ADD);
        m_edit.SetBitmapStrip(&m_pMainFrame->m_bmpShared3, 51, kButtonCellWidth, IDC_EDIT);
    }
    m_add.SetTip(AfxLoadStringOr(2789, "Add Action or Sound"));
    m_edit.SetTip(AfxLoadStringOr(21209, "Cut/copy/paste and re-order key frames"));
    return TRUE;
}

// The list takes the whole change in size and keeps its top left corner.
void CActionSoundPage::GrowBy(int dx, int dy)
{
    CScorePage::GrowBy(dx, dy);
    if (CActionSoundListBox* pList = GetActionList()) {
        CRect rc;
        pList->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pList->MoveWindow(rc.left, rc.top, rc.Width() + dx, rc.Height() + dy);
    }
}

void CActionSoundPage::OnAddEvent()
{
    const CZivApp* pApp = QxGetZivApp();
    const int level = pApp ? pApp->nSkillLevel : QX_SKILL_BASIC;
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    // The advanced and bones levels get the ActionScript 3 menu or the advanced one, depending on
    // the document; other levels, and a missing application object, get the basic menu.
    UINT nMenu = kBasicMenu;
    if (level == QX_SKILL_ADVANCED || level == QX_SKILL_BONES)
        nMenu = pDoc && pDoc->IsAS3() ? kAS3Menu : kAdvancedMenu;
    CMenu menu;
    if (!menu.LoadMenu(nMenu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    // The HTML5 levels share the basic menu but are not offered its two sound entries.
    if (nMenu == kBasicMenu && QxIsHtml5Level(level)) {
        pPopup->RemoveMenu(kStartSound, MF_BYCOMMAND);
        pPopup->RemoveMenu(kStopSoundsCommand, MF_BYCOMMAND);
    }
    CRect rc;
    m_add.GetWindowRect(&rc);
    pPopup->TrackPopupMenu(TPM_RIGHTALIGN | TPM_LEFTBUTTON, rc.right, rc.top, this);
}

void CActionSoundPage::ShowRowMenu(CPoint ptScreen)
{
    CMenu menu;
    if (!menu.LoadMenu(kRowMenu))
        return;
    if (CMenu* pPopup = menu.GetSubMenu(0))
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, this);
}

void CActionSoundPage::AddAction(UINT nID)
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    const int nCurrent = m_pMainFrame ? m_pMainFrame->GetCurrentKeyFrameIndex() : -1;
    CKeyFrame* pKeyFrame = pDoc ? pDoc->GetKeyFrame(nCurrent) : nullptr;
    const auto it = std::find_if(std::begin(kNewActions), std::end(kNewActions),
                                 [nID](const NewAction& a) { return a.nID == nID; });
    if (!pKeyFrame || it == std::end(kNewActions))
        return;
    // The action belongs to this method until AddAction hands it to the key frame, so a cancelled
    // editor has to delete it here.
    CAction* pAction = it->pfnCreate();
    if (!pAction->Edit(TRUE)) {
        delete pAction;
        return;
    }
    pKeyFrame->AddAction(pAction);
    pDoc->SetModifiedFlag(TRUE);
    // In the first key frame the whole action list is searched, not only the new action. The break
    // keeps the message to one per call.
    if (nCurrent == 0)
        for (int i = 0; i < pKeyFrame->GetActionCount(); ++i)
            if (const CAction* pOther = pKeyFrame->GetAction(i); pOther && pOther->IsStopMovie()) {
                AfxMessageBox("It is unreliable to put a stop movie action in the first frame. ",
                              MB_OK | MB_ICONINFORMATION);
                break;
            }
    m_pMainFrame->RefreshTimeline();
    if (CActionSoundListBox* pList = GetActionList())
        pList->BuildRows();
}

// The dialog does the work on the document itself and reports through m_bChanged whether the
// timeline and the rows need refreshing.
void CActionSoundPage::OnStartSound()
{
    CZivDoc* pDoc = m_pMainFrame ? m_pMainFrame->GetDocument() : nullptr;
    if (!pDoc || !pDoc->GetKeyFrame(m_pMainFrame->GetCurrentKeyFrameIndex()))
        return;
    CFrameSoundDlg dialog(this);
    dialog.SetProject(pDoc);
    dialog.DoModal();
    if (!dialog.m_bChanged)
        return;
    m_pMainFrame->RefreshTimeline();
    if (CActionSoundListBox* pList = GetActionList())
        pList->BuildRows();
}
