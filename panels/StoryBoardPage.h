// The story board: the key frames as small pictures in a grid, each with a
// caption of its start time and its name.
//
// CStoryBoardPage is the "Story Board" page of the timeline window: the
// key frames of the current scene from the window's frame position on,
// sized by the Small, Medium or Large choice of its "size" button, with the
// current key frame outlined; a click on a picture makes its key frame
// current. It lays its grid out afresh at every paint.
//
// CStoryBoardDlg is the modal "Story Board" dialog of the Story Board
// command: 6 x 4 square cells a page, Next and Previous turning the pages,
// a click selecting a key frame and Go To closing the dialog so that the
// caller makes the selected key frame current.
//
// While either draws, the main window's "Show All Masking" option is off
// (masks are drawn as plain objects); it is back as it was afterwards.
#pragma once

#include "common/PreviewMovieBtn.h"
#include "panels/ScorePage.h"
#include "platform/Dialog.h"

#include <vector>

class CMainFrame;
class CZivDoc;

class CStoryBoardPage : public CScorePage, public CPreviewOwner
{
    DECLARE_DYNAMIC(CStoryBoardPage)
public:
    static constexpr UINT IDD = 4445;
    static constexpr UINT IDC_BOARD = 1666, IDC_SIZE = 1671;
    static constexpr UINT kSizeMenu = 4449, kSmall = 33178, kMedium = 33177, kLarge = 33186;
    static constexpr int kSmallSize = 75, kMediumSize = 85, kLargeSize = 95;

    CStoryBoardPage();
    ~CStoryBoardPage() override;
    void GrowBy(int dx, int dy) override;

    void InvalidateBoard();
    CStoryBoardPageBtn& GetBoard() { return m_board; }
    // The grid of the last layout.
    int GetCellCount() const { return m_nColumns * m_nRows; }
    int GetFirstKeyFrame() const { return m_nFirstShown; }
    // The captions the last paint drew, in the order of the cells.
    const std::vector<CString>& GetCaptions() const { return m_captions; }

    // The caption of key frame k shown as the n-th picture (from 1), with
    // the frames that come before it.
    static CString Caption(CZivDoc* pDoc, int k, int n, int nElapsedFrames);

    void PaintPreview(CPreviewMovieBtn* pButton) override;
    CWnd* GetPreviewWindow() override { return this; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnSize();
    void SetThumbnailSize(int nSize);

    CBmpButton m_size;
    CStoryBoardPageBtn m_board;
    CFont m_captionFont;
    std::vector<CString> m_captions;
};

class CStoryBoardDlg : public CDialog, public CPreviewOwner
{
public:
    static constexpr UINT IDD = 4302;
    static constexpr UINT IDC_BOARD = 1408, IDC_NEXT = 1416, IDC_PREVIOUS = 1417, IDC_GOTO = 1411;
    static constexpr int kColumns = 6, kRows = 4, kPageSize = kColumns * kRows;

    CStoryBoardDlg(CZivDoc* pDoc, CMainFrame* pMainFrame, CWnd* pParentWnd = nullptr);

    BOOL m_bGoTo = FALSE;
    int GetSelectedKeyFrame() const { return m_nSelected; }
    int GetFirstKeyFrame() const { return m_nFirstShown; }

    void PaintPreview(CPreviewMovieBtn* pButton) override;
    CWnd* GetPreviewWindow() override { return this; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnNext();
    void OnPrevious();
    void OnGoTo();
    void UpdateButtons();

    CZivDoc* m_pDoc;           // not owned
    CMainFrame* m_pMainFrame;  // not owned
    CStoryBoardBtn m_board;
};
