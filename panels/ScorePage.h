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
#include "common/TimeLineBtn.h"
#include "platform/ScrollBar.h"

#include <memory>

class CMainFrame;
class CScoreDlg;
class CScoreListBox;

class CScorePage : public TStackedPage
{
    DECLARE_DYNAMIC(CScorePage)
public:
    static constexpr UINT IDC_SCROLL = 1382, IDC_HEADER = 1384, IDC_HELP = 1674;
    static constexpr UINT kRename = 33182;
    static constexpr int kScrollMax = 1600;

    explicit CScorePage(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CScorePage() override;

    // The page's list of rows; none here.
    virtual CScoreListBox* GetScoreList() const { return nullptr; }
    // Follows a change of the window's size by (dx, dy).
    virtual void GrowBy(int dx, int dy);

    CTimeLineBtn& GetHeader() { return m_header; }
    CScrollBar& GetScrollBar() { return m_scroll; }

    UINT m_nHelpTopic = 0;
    CScoreDlg* m_pScoreDlg = nullptr;   // set by the timeline window; not owned
    CMainFrame* m_pMainFrame = nullptr; // not owned

protected:
    // The controls every page has; a page adds its own after them.
    void BuildControls() override;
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
// "length" offers the commands that lengthen the movie (menu 4421), "edit"
// opens the List of Key Frames. Their commands are the main window's and
// the document's, posted to the main window.
class CSelectionScorePage : public CScorePage
{
    DECLARE_DYNAMIC(CSelectionScorePage)
public:
    static constexpr UINT IDD = 4375;
    static constexpr UINT IDC_ROWS = 1381, IDC_CLONE = 1630, IDC_LENGTH = 1632, IDC_EDIT = 30217;
    static constexpr UINT kLengthMenu = 4421;

    CSelectionScorePage();
    ~CSelectionScorePage() override;
    CScoreListBox* GetScoreList() const override;
    void GrowBy(int dx, int dy) override;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnLength();

    std::unique_ptr<CScoreListBox> m_pRows;
    CBmpButton m_clone, m_length, m_edit;
};
