// The "Actions and Sounds" page of the timeline window: across the key
// frames of the current scene, one row per kind of frame action (several
// actions of one kind in a key frame take as many rows) and one row per
// frame sound, marked where the sound starts and in the key frames it goes
// on playing through. The page's "+ event" button adds an action to the
// current key frame; the actions offered follow the skill level and whether
// the movie is an ActionScript 3 movie. A click on a mark makes its key
// frame current and makes its action or sound the list's current one, which
// the right-click menu edits (an action with settings, in its own dialog),
// deletes or moves to the next or previous key frame.
#pragma once

#include "panels/ScorePage.h"
#include "panels/ScoreRowList.h"
#include "platform/Cursor.h"

#include <vector>

class CAction;
class CKeyFrame;
class CSwfSound;

// A row: an action kind, with the action's index in each key frame's list
// (-1: none), or a sound, with 2 where it starts and 1 where it goes on.
struct QxActionRow
{
    BOOL bSound = FALSE;
    int nType = 0;
    CString strName;
    std::vector<int> cells;
};

class CActionSoundListBox : public CScoreRowList
{
public:
    CActionSoundListBox();
    ~CActionSoundListBox() override;

    void BuildRows();
    // No rows until the next build (which the next idle or click makes).
    void ClearRows();
    // Whether the frame actions or sounds changed since the rows were built.
    BOOL AreRowsOutOfDate() const;
    const std::vector<QxActionRow>& GetRows() const { return m_rows; }
    struct CellArea
    {
        CRect rect;
        int nRow;
        int nColumn;
    };
    const std::vector<CellArea>& GetCellAreas() const { return m_cells; }

    // The action or sound last clicked, when it is still there.
    CKeyFrame* GetPickedKeyFrame() const;
    CAction* GetPickedAction() const;
    CSwfSound* GetPickedSound() const;
    BOOL HasPicked() const { return GetPickedAction() || GetPickedSound(); }
    // Asks, then takes the current action or sound out of its key frame.
    void DeletePicked();
    // Moves it to the next (nStep 1) or previous (-1) key frame of the scene.
    void ShiftPicked(int nStep);
    // Whether the current action has an editor, and its edit: the action's
    // dialog; a change marks the document modified and rebuilds the rows.
    BOOL CanEditPicked() const;
    void EditPicked();

protected:
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    void DrawRow(CDC& dc, int nRow, const CRect& rcItem) override;
    void DeleteHitAreas() override { m_cells.clear(); }

private:
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    // Picks what the mark under the point stands for and makes its key
    // frame current; FALSE when the point is on no mark.
    BOOL PickAt(CPoint point);
    void ClearPicks();
    // What the rows were built from.
    std::vector<intptr_t> Signature() const;
    void AfterChange();

    std::vector<QxActionRow> m_rows;
    std::vector<CellArea> m_cells;
    std::vector<intptr_t> m_builtFrom;
    int m_nPickedFrame = -1;
    CKeyFrame* m_pPickedFrame = nullptr; // compared only
    CAction* m_pPickedAction = nullptr;  // compared only
    CSwfSound* m_pPickedSound = nullptr; // compared only
    CBitmap m_icons;
    HCURSOR m_hPointer = nullptr;
};

class CActionSoundPage : public CScorePage
{
    DECLARE_DYNAMIC(CActionSoundPage)
public:
    static constexpr UINT IDD = 4443;
    static constexpr UINT IDC_ROWS = 1381, IDC_ADD = 1663, IDC_EDIT = 30217;
    static constexpr UINT kAdvancedMenu = 4446, kAS3Menu = 4749, kBasicMenu = 4452, kRowMenu = 4451;

    CActionSoundPage();
    ~CActionSoundPage() override;
    void GrowBy(int dx, int dy) override;
    CActionSoundListBox* GetActionList() const;
    // The right-click menu of the list at a point of the screen.
    void ShowRowMenu(CPoint ptScreen);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnAddEvent();
    // Adds a new action of the command's kind to the current key frame.
    void AddAction(UINT nID);
    // "Start Sound...": the sound of the current key frame.
    void OnStartSound();

    std::unique_ptr<CActionSoundListBox> m_pRows;
    CBmpButton m_add, m_edit;
};
