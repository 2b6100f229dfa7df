// The pages of the timeline window. CScorePage is what every page shares:
// the frame ruler (1384, a CTimeLineBtn) above the rows, the frame scroll
// bar (1382) under them, the help button (1674), the main window's keys,
// and the frame menu (486) that the ruler opens: its entries post the main
// window's frame commands (Delete Frame, Cut, Copy, Paste, Add Copy of
// Frame...) and are enabled by the main window's own rules for them;
// "Rename..." renames the current key frame here.
//
// The frame position (the first frame column shown) belongs to the
// timeline window; a step of any page's scroll bar moves it by one frame and
// every page's bar and ruler follow.
//
// When the window is resized the page grows with it: the ruler and the
// scroll bar widen, the scroll bar stays along the bottom, and the page's
// list takes the rest.
//
// CSelectionScorePage is the "Score/Timeline" page: the object rows, in a
// list that paints them itself (CScoreListBox).
#pragma once

#include "common/BmpButton.h"
#include "common/StackedDialog.h"
#include "panels/ScorePageShared.h"
#include "panels/TimeLineBtn.h"
#include "platform/ScrollBar.h"

#include <memory>
#include <vector>

class CMainFrame;
class CScoreDlg;
class CScoreListBox;
class CShapeParent;

class CScorePage : public TStackedPage
{
    DECLARE_DYNAMIC(CScorePage)
public:
    static constexpr UINT IDC_SCROLL = 1382, IDC_HEADER = 1384, IDC_HELP = 1674;
    static constexpr UINT kRename = 33182;
    // The scroll range of a scene of up to this many key frames; a longer
    // scene's reaches its last key frame.
    static constexpr int kScrollMax = 1600;

    explicit CScorePage(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CScorePage() override;

    // The page's list of rows; none here.
    virtual CScoreListBox* GetScoreList() const { return nullptr; }
    // Follows a change of the window's size by (dx, dy).
    virtual void GrowBy(int dx, int dy);
    // The scene shown has nColumns key frames: the scroll bar reaches the last.
    void SetFrameCount(int nColumns);

    CTimeLineBtn& GetHeader() { return m_header; }
    CScrollBar& GetScrollBar() { return m_scroll; }

    UINT m_nHelpTopic = 0;
    CScoreDlg* m_pScoreDlg = nullptr;   // set by the timeline window; not owned
    CMainFrame* m_pMainFrame = nullptr; // not owned

protected:
    // The controls every page has; a page adds its own after them.
    void BuildControls() override;
    // A page's own buttons above its list: made in BuildControls, given
    // their pictures and tips in OnInitDialog.
    void CreatePageButtons(CBmpButton* const* pButtons, const QxScore::PageButton* pDefs, size_t nCount);
    void DecoratePageButtons(CBmpButton* const* pButtons, const QxScore::PageButton* pDefs, size_t nCount);
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The frame menu's entries take their state from the update handlers
    // (an entry without one is disabled).
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override;

    // A step of the frame scroll bar (SB_ code, the position asked for).
    void OnFrameScroll(UINT nSBCode, int nPos);
    void OnRenameFrame();
    void OnHelp();

    CTimeLineBtn m_header;
    CScrollBar m_scroll;
    CBmpButton m_help;
};

// Its buttons: "clone" copies the selected objects to the next key frame,
// "shift" offers Shift Right and Shift Left (menu 4420), "length" the
// commands that lengthen the movie (menu 4421), "edit" opens the List of Key
// Frames. The row menu (481, the right button on the rows) sets the
// selection scope and works on the objects of the selected rows (those
// whose object is selected in the current key frame): Rename..., Copy to
// Next Frame, Shift Right, Shift Left, Delete in All Frames..., Move Up,
// Move Down and, at the Advanced and Bones levels, Add to Symbol Library...
// The main window's commands among them are posted to it.
class CSelectionScorePage : public CScorePage
{
    DECLARE_DYNAMIC(CSelectionScorePage)
public:
    static constexpr UINT IDD = 4375;
    static constexpr UINT IDC_ROWS = 1381, IDC_CLONE = 1630, IDC_SHIFT = 1631, IDC_LENGTH = 1632,
                          IDC_EDIT = 30217;
    static constexpr UINT kRowMenu = 481, kShiftMenu = 4420, kLengthMenu = 4421;
    static constexpr UINT kRenameObject = 33101, kShiftRight = 33060, kShiftLeft = 33061,
                          kDeleteInAllFrames = 33240, kMoveUp = 33199, kMoveDown = 33198,
                          kAddToSymbolLibrary = 33206;

    CSelectionScorePage();
    ~CSelectionScorePage() override;
    CScoreListBox* GetScoreList() const override;
    void GrowBy(int dx, int dy) override;

    // The rows whose object is selected in the current key frame, in order.
    std::vector<int> GetSelectedRows() const;
    // The row menu at a point of the screen (the list calls it).
    void ShowRowMenu(CPoint ptScreen);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnLength();
    void OnShift();
    void OnRenameObject();
    void OnDeleteInAllFrames();
    void OnShiftObjects(BOOL bRight);
    void OnMoveDepth(BOOL bUp);
    std::vector<CShapeParent*> SelectedObjects() const;

    std::unique_ptr<CScoreListBox> m_pRows;
    CBmpButton m_clone, m_shift, m_length, m_edit;
};
