// Small windows around selection and points:
// - CGetPointPosition shows where the selected point is (Points > Get
//   Position...), CSetPointPosition asks where it goes (Points > Set
//   Position...); both in the coordinates the status bar shows.
// - CGroupSelect, "Select Which Shape ": a tree of a group and its members
//   (members of members included); a click on one selects it alone.
// - CSelectionOptionsPage, the Drawing/Selection page of the preferences.
// - CSelectionOptions, the selection-scope page of the tool palette.
// They hold values and forward choices; the main window's commands do the
// work.
#pragma once

#include "common/StackedDialog.h"

#include "app/PreferencePage.h"
#include "app/TreeCtrlEx.h"
#include "common/BitmapCombo.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CMainFrame;
class ShapeByFrame;
class CGroupSelect;

// "Get Point Position": the position, read-only, and Close.
class CGetPointPosition : public CDialog
{
public:
    static constexpr UINT IDD = 235;
    static constexpr UINT IDC_X = 1127, IDC_Y = 1128;

    CGetPointPosition(float x, float y, CWnd* pParent = nullptr);

    float m_fX;
    float m_fY;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// "Set Point Position": the current position, read-only, and the new one,
// each coordinate between -500 and 1200.
class CSetPointPosition : public CDialog
{
public:
    static constexpr UINT IDD = 236;
    static constexpr UINT IDC_NEW_X = 1131, IDC_NEW_Y = 1132, IDC_CURRENT_Y = 1133, IDC_CURRENT_X = 1134,
                          IDC_HIDDEN_DEFAULT = 1182;
    static constexpr float kMin = -500.0f, kMax = 1200.0f;

    CSetPointPosition(float currentX, float currentY, float newX, float newY, CWnd* pParent = nullptr);

    float m_fCurrentX;
    float m_fCurrentY;
    float m_fNewX;
    float m_fNewY;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// The values of the Drawing/Selection page. The lists hold indexes (0 for
// "1"), the undo levels minus one.
struct QxSelectionPreferences
{
    int bDrawModeAfter = 0;
    int bRetainSelections = 0;
    int bOpenGL = 1;
    int bDragResizing = 0;
    int bDrawSymbols = 0;
    int bAddToLibrary = 0;
    int nLocalUndoIndex = -1;
    int nGlobalUndoIndex = -1;
};

// "Drawing/Selection": a page of the preferences. It starts from the
// Preferences dialog's working copy, and each click or list choice is
// written into it at once.
class CSelectionOptionsPage : public CPreferencePage
{
    DECLARE_DYNAMIC(CSelectionOptionsPage)
public:
    static constexpr UINT IDD = 542;
    static constexpr UINT IDC_DRAW_SYMBOLS = 1025, IDC_RETAIN = 1346, IDC_DRAW_MODE = 1521, IDC_ADD_TO_LIBRARY = 1849,
                          IDC_OPENGL = 1940, IDC_LOCAL_UNDO = 1986, IDC_GLOBAL_UNDO = 1987,
                          IDC_DRAG_RESIZING = 30059;

    CSelectionOptionsPage();

    void LoadFromWorkingCopy() override;
    // "Draw shapes as symbols" is available only above the Wizards style.
    void OnKickIdle() override;

    QxSelectionPreferences m_values;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnCheck(UINT nID);
    void OnListChange(UINT nID);
    int* ValueOf(UINT nID);
    // The working copy's field of a control, or null without the dialog.
    int* WorkingValueOf(UINT nID) const;
};

// The selection-scope page of the tool palette: a list of the four scopes
// (this frame, all frames, this frame to start, this frame to end). A
// choice posts its scope command to the main window; SetScope follows a
// change made elsewhere without posting.
class CSelectionOptions : public TStackedPage
{
public:
    static constexpr UINT IDD = 4333;
    static constexpr UINT IDC_SCOPE = 1457;

    CSelectionOptions(CMainFrame* pMainFrame, CWnd* pPalette = nullptr);

    // The scope command (554, 557, 558, 559) to show; others are ignored.
    void SetScope(UINT nScopeCommand);
    UINT GetScopeCommand() const { return m_nScopeCommand; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnScopeChange();

    CMainFrame* m_pMainFrame;
    UINT m_nScopeCommand = 554;
    int m_bUpdating = 0;
    // The scopes' pictures (resources 431 to 434) and the box showing them.
    CBitmap m_bmpScopes[4];
    CBitmapCombo m_Scope;
};

// The tree of "Select Which Shape ": a press on an item picks it.
class CGroupSelectTree : public CTreeCtrlEx
{
public:
    CGroupSelect* m_pDialog = nullptr;

protected:
    BOOL OnLButtonDown(UINT nFlags, CPoint point) override;
};

class CGroupSelect : public CDialog
{
public:
    static constexpr UINT IDD = 4416;
    static constexpr UINT IDC_TREE = 1366;
    static constexpr int kGroupImage = 34;

    CGroupSelect(ShapeByFrame* pGroup, CMainFrame* pMainFrame);

    // Selects the shape alone (when it is not the current one) and ends.
    void Pick(ShapeByFrame* pShape);
    ShapeByFrame* GetCurrent() const { return m_pCurrent; }
    CGroupSelectTree& GetTree() { return m_Tree; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    ShapeByFrame* m_pGroup;
    ShapeByFrame* m_pCurrent;
    CMainFrame* m_pMainFrame;
    CGroupSelectTree m_Tree;
};
