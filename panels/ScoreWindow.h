// The timeline ("Score/Timeline") window and its title-bar companion.
//
// CScoreDlg is a modeless, resizable window of the main window. Its
// selection page shows the key frames of the current scene as columns and
// one row per object definition of the current movie, from the highest
// stacking level down: a column is marked where a key frame holds an
// instance of the definition ("o"), or a selected instance ("#"); "." where
// it holds none. A definition that occurs in no key frame of the scene has
// no row; of two definitions on one stacking level the later one comes
// first. The members of a group have rows of their own while the group's
// row is open (its box), below it and indented; a closed group's row stands
// for them. A row also tells whether its object is a mask ("M") or
// an object that a mask above it covers ("m"). The page's list
// (CScoreListBox) paints the rows, with pictures of the object's kind and
// mask layer, and turns clicks on them into selections.
//
// The window rebuilds its rows when it opens and, at idle, when the main
// window has marked its frames, rows or effects out of date (the main
// window's MarkTimeline...Dirty operations) or when the scene it shows is no
// longer the current one or has other key frames. At idle it also brings
// the marks of the current key frame up to date with the canvas selection.
// Closing it by its close box posts the main window's close command (639)
// once; the main window destroys it. It keeps its screen place for the next
// time it opens; it opens large enough to show every row (within reason)
// and, when it is resized or maximised, its page and the page's list,
// ruler and scroll bar follow.
//
// The window's content is one of four pages, chosen by its tabs: the object
// rows (CSelectionScorePage), the objects' effects (CEffectsScorePage), the
// frame actions and sounds (CActionSoundPage) and the story board
// (CStoryBoardPage). Each has the frame ruler over its rows and the frame
// scroll bar under them. The window keeps the first frame column shown (the
// frame position) for all four, so that they scroll together; the effect
// rows are those of the objects the object rows show, and are built with
// them. The window's caption is the caption of the page on show, and it
// opens on the page shown last.
//
// CScoreTitleDlg is the small title bar the window can be collapsed into;
// the main window makes it with the timeline window and keeps it hidden.
// Its button brings the timeline window back.
#pragma once

#include "common/BmpButton.h"
#include "common/StackedDialog.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/ImageList.h"
#include "platform/TabCtrl.h"

#include <set>
#include <vector>

class CMainFrame;
class CZivDoc;
class CZivApp;
class CScoreListBox;
class CZivMovie;
class CShapeParent;

// One row of the selection page: the definition and a mark per column.
struct QxScoreRow
{
    enum Mark : char { kAbsent = '.', kPresent = 'o', kSelected = '#' };
    enum Layer : char { kPlain = ' ', kMask = 'M', kMasked = 'm' };
    CShapeParent* pParent = nullptr; // not owned
    CString strName;
    char layer = kPlain;
    bool bGroup = false; // a group's row, with a box that opens or closes it
    bool bOpen = false;  // a group's row whose members have rows
    int nDepth = 0;      // how many groups enclose the object
    int nKindIcon = -1;  // the picture of the object's kind in the strip of kinds
    std::vector<char> marks;
};

class CScorePage;

class CScoreDlg : public CTabbedDialog
{
    DECLARE_DYNAMIC(CScoreDlg)
public:
    static constexpr UINT IDD = 474;
    static constexpr UINT IDC_TABS = 1653, IDC_COLLAPSE = 1626, IDC_PAGES = 1654;
    // The pages by template, in the order of their tabs: the object rows,
    // the effects, the actions and sounds, and the story board (only it
    // scrolls to a frame on a click of the ruler).
    static constexpr UINT kSelectionPage = 4375, kEffectsPage = 4374, kActionsPage = 4443, kStoryBoardPage = 4445;
    // The command the window posts to the main window when it is closed.
    static constexpr UINT kCloseCommand = 639;
    // The strip of the tabs' pictures.
    static constexpr UINT kTabIcons = 4444;

    CScoreDlg(CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp);
    ~CScoreDlg() override;

    // Rebuilds the rows from the current movie and shows them.
    void RebuildRows();
    // Shows no rows, keeping no object of the movie, while the content
    // changes (until the next RebuildRows).
    void ClearRows();
    // The rows the current movie gives now (the selection pass); the members
    // of the open groups get rows of their own below their group's.
    static std::vector<QxScoreRow> CollectRows(CZivDoc* pDoc,
                                               const std::set<const CShapeParent*>& openGroups = {});
    // Opens or closes a group's rows (closing also closes the groups inside
    // it) and builds the rows again.
    void OpenGroup(CShapeParent* pGroup, BOOL bOpen);
    CBmpButton& GetCollapseButton() { return m_btnCollapse; }
    static BOOL IsGroupOpen(const CShapeParent* pGroup);
    // A row as text: its name in 16 characters, its layer mark, its marks.
    static CString RowText(const QxScoreRow& row);

    const std::vector<QxScoreRow>& GetRows() const { return m_rows; }
    int GetColumnCount() const { return m_nColumns; }
    CScoreListBox* GetRowList() const;
    CScorePage* GetScorePage() const;
    // The page of a template, or null.
    CScorePage* GetScorePage(UINT nPageId) const;
    // Shows the page of tab nTab (0 to 3) and selects its tab.
    void ShowTab(int nTab);

    // Whether the rows no longer show the current scene as it stands: the
    // main window marked them out of date, or the scene or its key frames
    // changed since they were built.
    BOOL AreRowsOutOfDate() const;
    // The current key frame's column (relative to the scene's first key frame).
    int GetCurrentColumn() const;
    // Whether the row's object is selected in the current key frame.
    BOOL IsRowHighlighted(int nRow) const;
    // Reads the presence and selection marks of the rows afresh from the
    // key frames of the scene (no row comes or goes) and repaints the list.
    void UpdateSelectionMarks();
    // A click on the rows: selects the definition's object in the key frame
    // of the scene's column nColumn as one "Select objects" step (Shift keeps
    // the selection there was) and makes that key frame current.
    void SelectFromScore(CShapeParent* pParent, int nColumn, BOOL bShift);

    // The frame position: the first frame column shown, relative to the
    // current scene's first key frame.
    int GetFirstVisibleFrame() const { return m_nFirstFrame; }
    // Takes a new frame position: every page's scroll bar shows it, and the
    // rows and rulers are drawn again from it.
    void SetFirstVisibleFrame(int nFrame);
    // A click of a ruler on frame nFrame (counted within the current scene,
    // as the first visible frame is): the story board page brings the
    // frame into view; the other pages stay where they are.
    void ScrollToFrame(int nFrame);

    TStackedPage* CreatePage(UINT nPageId) override;
    void OnPageChanged(UINT nPageId, BOOL bShown) override;

    BOOL OnInitDialog() override;

protected:
    void BuildControls() override;
    void OnOK() override {}
    // The close box: the main window closes the window, once.
    void OnCancel() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // At idle: rebuilds when the rows are out of date; else brings the
    // current key frame's marks up to date.
    void OnKickIdle();
    // Reads the current key frame's marks afresh; TRUE when one changed.
    BOOL UpdateCurrentColumnMarks();
    // The page, its list, ruler and scroll bar follow a change of the
    // window's client size by (dx, dy).
    void OnSizeChanged(int dx, int dy);
    // Makes the window tall and wide enough for the rows and frames it shows
    // (within the screen), never smaller than it is.
    void FitToRows();
    // A tab was chosen.
    void OnTabChanged();
    // Gives a page's list and ruler the fonts and the frame origin.
    void SetUpPage(CScorePage* pPage);
    // The other pages' rows follow the object rows, or go with them.
    void RebuildOtherPages();
    void ClearOtherPages();

    CMainFrame* m_pMainFrame; // not owned
    CZivDoc* m_pDoc;          // not owned
    CZivApp* m_pApp;          // not owned
    CTabCtrl m_tabs;
    // The button that collapses the window into its title bar.
    CBmpButton m_btnCollapse;
    CFont m_fontHeader;
    CFont m_fontRows;
    // The tabs' pictures (a strip of four 16 x 16 cells, on the face colour).
    CBitmap m_bmpTabIcons;
    CImageList m_tabImages;
    std::vector<QxScoreRow> m_rows;
    int m_nColumns = 0;
    // What the rows were built from.
    CZivMovie* m_pBuiltMovie = nullptr; // not owned; compared only
    int m_nBuiltFirst = -1, m_nBuiltEnd = -1, m_nBuiltKeyFrames = -1;
    // The client size at the last size change.
    CSize m_sizeClient;
    int m_nFirstColumn = 0;   // the first key frame of the scene shown
    int m_nFirstFrame = 0;    // the frame position
    int m_nShownColumn = -1;  // the current column the list last showed
    BOOL m_bClosing = FALSE;
    BOOL m_bInitialized = FALSE;
};

class CScoreTitleDlg : public CDialog
{
    DECLARE_DYNAMIC(CScoreTitleDlg)
public:
    static constexpr UINT IDD = 4413;
    static constexpr UINT IDC_RESTORE = 1626;

    explicit CScoreTitleDlg(CMainFrame* pMainFrame);
    CBmpButton& GetRestoreButton() { return m_btnRestore; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void PostNcDestroy() override;
    // Shows the timeline window again and hides the title bar.
    void OnRestore();

private:
    CMainFrame* m_pMainFrame; // not owned
    // The button that brings the window back, with the title-bar picture.
    CBmpButton m_btnRestore;
};
