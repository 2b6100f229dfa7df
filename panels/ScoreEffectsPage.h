// The "Effects" page of the timeline window: one row per object of the
// object page, with bars for the effects attached to the object. A start
// bar covers the first frames of the object's life that its fade in, grow,
// zoom in and rotate-at-start effects run over; an end bar its last frames
// (fade out, shrink, zoom out, rotate at end); a whole-life bar stands for a
// spin, a plain rotation, a motion script or a 3D effect. The list paints
// the bars itself and leaves an area behind for every start and end bar.
//
// The right end of a start bar and the left end of an end bar can be
// dragged: on release the bar's new length in frame columns becomes the
// frame count of every effect of that group of the object, as one step of
// Edit > Undo, which Edit > Redo does again. A click that does not move the
// end changes nothing; a bar never becomes shorter than one column nor runs
// into the other bar or past the scene's frames: where the drag goes
// beyond, the end stays and a tip beside the pointer says why.
//
// As on the object page, a group's row has a box that opens the group (its
// members get rows below it, indented) or closes it, and a click on a name
// selects the object in the first key frame of the scene that holds it.
//
// The page's "add" button and the list's right-click menu offer the effect
// editors for the one selected object; editors that do not exist yet are
// offered disabled.
#pragma once

#include "panels/ScorePage.h"
#include "panels/ScoreRowList.h"
#include "platform/Cursor.h"

#include <array>
#include <vector>

class CShapeParent;

// One object's effects, in columns of the current scene (-1: none).
struct QxEffectRow
{
    enum Field {
        kFadeIn, kFadeInCount, kFadeOut, kFadeOutCount, kGrow, kGrowCount, kShrink, kShrinkCount,
        kZoomIn, kZoomInCount, kZoomOut, kZoomOutCount, kRotateStart, kRotateStartCount,
        kRotateEnd, kRotateEndCount, kSpin, kSpinEnd, kRotation, kRotationEnd,
        kMotionScript, kMotionScriptEnd, k3D, k3DEnd, kFieldCount
    };
    CShapeParent* pParent = nullptr; // not owned
    CString strName;
    char layer = ' '; // as the object page shows it: a mask, or under one
    bool bGroup = false; // a group's row, with the box that opens or closes it
    bool bOpen = false;  // a group's row whose members have rows
    int nDepth = 0;      // how many groups enclose the object
    int nKindIcon = -1;  // the picture of the object's kind
    int nColumns = 0;
    std::array<int, kFieldCount> v;
    // Where the last paint put the row's cells, and the last column it showed.
    CRect rcCells;
    int nLastVisible = -1;
    QxEffectRow() { v.fill(-1); }
};

// A bar the last paint drew: where, of which row, and which effects it shows.
struct QxEffectBarArea
{
    CRect rect;
    int nRow = -1;
    BOOL bStartBar = FALSE;
    // The members of the bar's group it shows (fade, grow, zoom, rotate).
    BOOL bFade = FALSE, bGrow = FALSE, bZoom = FALSE, bRotate = FALSE;
};

class CEffectsListBox : public CScoreRowList
{
public:
    CEffectsListBox();
    ~CEffectsListBox() override;

    // The rows from the object page's rows: the objects those show.
    void BuildRows();
    // No rows: nothing the list shows stands for an object any more.
    void ClearRows();
    const std::vector<QxEffectRow>& GetRows() const { return m_rows; }
    const std::vector<QxEffectBarArea>& GetBarAreas() const { return m_bars; }
    BOOL IsDragging() const { return m_drag.bActive; }
    // The rows of the objects selected in the current key frame.
    std::vector<int> GetHighlightedRows() const;

    // The frame count a bar of that width stands for.
    static int CountForWidth(int nWidth);

protected:
    int GetRowCount() const override { return static_cast<int>(m_rows.size()); }
    void DrawRow(CDC& dc, int nRow, const CRect& rcItem) override;
    void DeleteHitAreas() override;

private:
    struct Drag
    {
        BOOL bActive = FALSE;
        BOOL bStart = FALSE; // the start bar's right end, else the end bar's left end
        BOOL bMoved = FALSE;
        CShapeParent* pParent = nullptr; // not owned
        int nRow = -1;
        int nLower = 0, nUpper = 0;
        // What stops the bar at its far limit: the other bar, or the scene's
        // first or last frame; none when the page's visible edge does.
        enum { kNoLimit, kOtherBar, kSceneEdge } nFarLimit = kNoLimit;
        CRect rect;
    };

    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    // The bar whose end lies under the point, with the drag it begins.
    BOOL HitBarEnd(CPoint point, Drag& drag) const;
    void EndDrag();
    // Tells beside the pointer why the dragged end stays where it is.
    void ShowLimitTip(CPoint point, BOOL bFarLimit) const;
    // Gives the dragged group the new count as one undoable step.
    void ApplyCount(CShapeParent* pParent, BOOL bStart, int nCount);
    void DrawBars(CDC& dc, int nRow, const CRect& rcCells);

    std::vector<QxEffectRow> m_rows;
    std::vector<QxEffectBarArea> m_bars;
    // The boxes of the group rows the last paint drew, by row.
    std::vector<std::pair<CRect, int>> m_boxes;
    Drag m_drag;
    CBitmap m_icons;
    CBitmap m_kindIcons;
    HCURSOR m_hSizeCursor = nullptr;
};

class CEffectsScorePage : public CScorePage
{
    DECLARE_DYNAMIC(CEffectsScorePage)
public:
    static constexpr UINT IDD = 4374;
    static constexpr UINT IDC_ROWS = 1381, IDC_ADD = 1536, IDC_LENGTH = 1632, IDC_EDIT = 30217;
    static constexpr UINT kAddMenu = 1537, kRowMenu = 4377;

    CEffectsScorePage();
    ~CEffectsScorePage() override;
    void GrowBy(int dx, int dy) override;

    CEffectsListBox* GetEffectsList() const;
    // The add menu and the row menu without the entries the skill level
    // does not offer.
    void RemoveEntriesOfOtherLevels(CMenu* pPopup) const;
    // The right-click menu of the list at a point of the screen.
    void ShowRowMenu(CPoint ptScreen);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnAdd();
    void OnLength();
    void OnRename();
    // Fade/Size... (734) and Spin/Rotate... (735): the effect dialog of the
    // object of the one selected row.
    void OnEffectSwitch(UINT nID);

    std::unique_ptr<CEffectsListBox> m_pRows;
    CBmpButton m_add, m_length, m_edit;
};
