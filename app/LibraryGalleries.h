// The clip-art and button galleries (File > Insert from Animation Libraries
// > Clip Art... and Buttons...): a sorted list of the categories of the
// gallery folder (one subfolder each) beside a grid of up to twelve
// thumbnails of the chosen category's project files. The thumbnails are
// the current movie's side key frames (one per file, named after it), which
// the dialog loads for the category and deletes when it ends. Add asks into
// which key frames the chosen item goes and adds it there; the button
// gallery can play the chosen button's companion SWF first (the project
// file's name without blanks, ".swf").
//
// DoModal answers the scope code used (588, 589, 1299, 882, 1826), 0 when
// the scope question was cancelled, IDCANCEL when the gallery was.
#pragma once

#include "common/PreviewMovieBtn.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CMainFrame;
class CZivApp;
class CZivDoc;
class CZivMovie;

// The string of the libraries' terms of use, and the undo label of an
// inserted project's key frames ("Inserted Movie").
inline constexpr UINT QX_IDS_LIBRARY_NOTICE = 2579;
inline constexpr UINT QX_IDS_INSERTED_MOVIE = 4565;

// After frames were inserted into the movie: every text of the movie and
// of the clips it shows gets the glyphs of its characters in its font.
void QxRebuildInsertedTextGlyphs(CZivMovie& movie);

// Fills the list with the folder's entries that match the pattern: its
// folders by their whole names with bFolders, else its files by their
// titles (names up to their last dot); nothing is selected.
void QxListFolderTitles(CListBox& list, const CString& folder, const char* pszPattern, BOOL bFolders);

// The scope code of a choice (0..4) of the "Add to" dialog.
int QxScopeCodeOfChoice(int choice);

// The base of the galleries: the grid's owner, 4 columns by 3 rows; the
// selected item is m_nSelected (0 after every category load).
class CGalleryDialog : public CDialog, public CPreviewOwner
{
public:
    CGalleryDialog(UINT nTemplate, CZivDoc* pDoc, CWnd* pParent);

    // Draws the visible items into the grid; 1 when done.
    virtual int DrawItems(CPreviewMovieBtn* pGrid);
    // Frames the selected cell; the base draws nothing.
    virtual void DrawSelection(CPreviewMovieBtn* pGrid);

    void PaintPreview(CPreviewMovieBtn* pButton) override;

protected:
    CZivDoc* m_pDoc;   // not owned
};

class CLibraryGalleryDlg : public CGalleryDialog
{
public:
    static constexpr UINT IDC_PLAY = 99, IDC_GRID = 1408, IDC_NOTICE = 1412, IDC_HELP = 1674,
                          IDC_CATEGORIES = 1765, IDC_BROWSE = 1766, IDC_FOLDER = 1767;

    ~CLibraryGalleryDlg() override;

    int DrawItems(CPreviewMovieBtn* pGrid) override;
    void DrawSelection(CPreviewMovieBtn* pGrid) override;

    // The items a category shows at most.
    int GetCapacity() const { return m_nColumns * m_nRows; }
    const CString& GetCategoryPath() const { return m_strCategoryPath; }
    // The companion SWF that Play plays for item i (empty when there is none).
    CString ButtonMoviePath(int i) const;

    CString m_strFolder;
    CString m_strNotice;

protected:
    CLibraryGalleryDlg(UINT nTemplate, BOOL bButtons, CMainFrame* pMainFrame, CZivApp* pApp, CZivDoc* pDoc,
                       CWnd* pParent);
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FillCategoryList();
    void OnCategoryChosen();
    void OnAdd();
    void OnPlay();
    void OnHelp();
    // The scope of Add: asked when the movie has two key frames or more.
    int ChooseScope();

    BOOL m_bButtons;
    CMainFrame* m_pMainFrame;   // not owned
    CZivApp* m_pApp;            // not owned
    CString m_strCategoryPath;
    BOOL m_bShown = FALSE;
    CListBox m_List;
    CGalleryBtn m_Grid;
};

class CClipartGalleryDlg : public CLibraryGalleryDlg
{
public:
    static constexpr UINT IDD = 4301;
    CClipartGalleryDlg(CMainFrame* pMainFrame, CZivApp* pApp, CZivDoc* pDoc, CWnd* pParent = nullptr)
        : CLibraryGalleryDlg(IDD, FALSE, pMainFrame, pApp, pDoc, pParent)
    {
    }
};

class CButtonGalleryDlg : public CLibraryGalleryDlg
{
public:
    static constexpr UINT IDD = 4351;
    CButtonGalleryDlg(CZivApp* pApp, CMainFrame* pMainFrame, CZivDoc* pDoc, CWnd* pParent = nullptr)
        : CLibraryGalleryDlg(IDD, TRUE, pMainFrame, pApp, pDoc, pParent)
    {
    }
};

// File > Insert from Animation Libraries > Clip Art... (bButtons clear) and
// Buttons...: the gallery, and the Select/Move tool after a possible
// addition.
void QxRunLibraryGallery(CZivDoc& doc, BOOL bButtons);
