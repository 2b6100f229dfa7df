// CSymbolLibrary: the symbol library window, the author's view of the
// document's library. A modeless window owned by the main window, with one
// tab per kind of entry (CSymbolLibrarySheet), a preview of the clicked clip
// or button, and a column of buttons whose commands go to the active page.
//
// The variant is chosen when the window opens: CSymbolLibraryAS3 for an
// ActionScript 3 movie (class names, the Fonts page as well), else
// CSymbolLibraryAS1 (linkage identifiers). The pages ask the window which
// it is. Closing the window ("Close", Escape, the close box) posts the main
// window's close command, which destroys it; the object deletes itself and
// clears the main window's slot and open flag.
#pragma once

#include "common/BmpButton.h"
#include "common/PreviewMovieBtn.h"
#include "library/dialogs/PageTabs.h"
#include "library/dialogs/SymbolLibraryPages.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "text/dialogs/FontsLibraryPage.h"

class CMainFrame;
class CZivDoc;
class CZivMovie;

// The preview: the first key frame of a clip or button drawn on the
// document's background colour, centred on the clip's origin.
class CFrameThumbnailBtn3 : public CPreviewMovieBtn
{
    DECLARE_DYNAMIC(CFrameThumbnailBtn3)
public:
    // The timeline shown and the box (unit scale) its first key frame is
    // fitted in; none shows the background alone.
    void Show(CZivMovie* pMovie, int nWidth, int nHeight);
    CZivMovie* GetShown() const { return m_pMovie; }
    CSize GetBox() const { return CSize(m_nWidth, m_nHeight); }
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    CZivMovie* m_pMovie = nullptr;   // not owned; a library timeline
    int m_nWidth = 0;
    int m_nHeight = 0;
};

class CSymbolLibrarySheet : public CPageTabs
{
public:
    static constexpr UINT IDC_TABS = 12321;

    explicit CSymbolLibrarySheet(CZivDoc* pDoc);
    ~CSymbolLibrarySheet() override;

    virtual BOOL IsAS3() const { return FALSE; }
    // The page of the tab that shows, as a library page; the Fonts page
    // answers null here.
    CSymbolLibraryPage* GetActiveLibraryPage() const;
    // The Sounds, Bitmaps or Binaries page when it shows, else null.
    CAssetLibraryPage* GetActiveAssetPage() const;
    // The window's command on the active page.
    void RunCommand(UINT nID);

    CMovieClipsLibraryPage m_movieClipsPage;
    CButtonsLibraryPage m_buttonsPage;
    CComponentsLibraryPage m_componentsPage;
    CSoundsLibraryPage m_soundsPage;
    CBitmapsLibraryPage m_bitmapsPage;
    CBinariesLibraryPage m_binariesPage;
    CFontsLibraryPage m_fontsPage;

protected:
    void OnCreatePage(CDialog* pPage, CWnd* pParent) override;
    void OnPageShown(CDialog* pPage, int cx, int cy) override;
};

class CSymbolLibrarySheetAS1 : public CSymbolLibrarySheet
{
public:
    explicit CSymbolLibrarySheetAS1(CZivDoc* pDoc);
};

class CSymbolLibrarySheetAS3 : public CSymbolLibrarySheet
{
public:
    explicit CSymbolLibrarySheetAS3(CZivDoc* pDoc);
    BOOL IsAS3() const override { return TRUE; }
};

class CSymbolLibrary : public CDialog
{
    DECLARE_DYNAMIC(CSymbolLibrary)
public:
    static constexpr UINT IDD = 4598;
    static constexpr UINT IDC_FRAME = 1079;
    static constexpr UINT IDC_PREVIEW = 1225;
    static constexpr UINT IDC_PLAY = 1813;
    static constexpr UINT IDC_ADD = 1810;
    static constexpr UINT IDC_LINKAGE = 1816;
    static constexpr UINT IDC_DESCRIBE = 1814;
    static constexpr UINT IDC_NEW = 1902;
    static constexpr UINT IDC_EDIT = 1811;
    static constexpr UINT IDC_DELETE = 1665;
    static constexpr UINT IDC_USAGE = 1812;
    static constexpr UINT IDC_CLEANUP = 30073;
    static constexpr UINT IDC_REPLACE = 1896;
    // The button that collapses the window to its title bar.
    static constexpr UINT IDC_COLLAPSE = 1626;
    // The help button and its page's string ("Context Help\\symbollibrary.htm").
    static constexpr UINT IDC_HELP = 1674, IDS_HELP = 927;
    // The main window's command that closes the window.
    static constexpr UINT kCloseCommand = 947;

    explicit CSymbolLibrary(CMainFrame* pMainFrame = nullptr);

    virtual BOOL IsAS3() const { return FALSE; }
    virtual CSymbolLibrarySheet* GetSheet() { return nullptr; }
    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    CZivDoc* GetDocument() const;

    // Refills every page's list.
    void RefreshPages();
    // The preview of the active page's selected row (clip and button
    // pages), else the background alone.
    void RefreshPreview();
    // Fills the preview with the document's background colour.
    virtual void ClearLibraryPreview();
    void ShowPreview(CZivMovie* pMovie, int nWidth, int nHeight) { m_preview.Show(pMovie, nWidth, nHeight); }
    const CFrameThumbnailBtn3& GetPreview() const { return m_preview; }
    // Whether the button of the command can be used now.
    BOOL IsCommandEnabled(UINT nID);
    // Whether the main window has a library symbol open on the canvas.
    BOOL IsSymbolOpen() const;
    // Hides the window and shows the main window's library title bar in
    // its place (right edges and tops aligned); nothing without the title
    // bar.
    void OnCollapse();
    CBmpButton* GetCollapseButton() { return &m_btnCollapse; }

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnClose() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    LRESULT OnIdleUpdate(WPARAM, LPARAM);
    void OnSelChangeTabs();

private:
    CMainFrame* m_pMainFrame;   // not owned
    BOOL m_bInitialized = FALSE;
    CFrameThumbnailBtn3 m_preview;
    CBmpButton m_btnCollapse;
};

class CSymbolLibraryAS1 : public CSymbolLibrary
{
    DECLARE_DYNAMIC(CSymbolLibraryAS1)
public:
    CSymbolLibraryAS1(CMainFrame* pMainFrame, CZivDoc* pDoc) : CSymbolLibrary(pMainFrame), m_sheet(pDoc) {}
    CSymbolLibrarySheet* GetSheet() override { return &m_sheet; }

private:
    CSymbolLibrarySheetAS1 m_sheet;
};

class CSymbolLibraryAS3 : public CSymbolLibrary
{
    DECLARE_DYNAMIC(CSymbolLibraryAS3)
public:
    CSymbolLibraryAS3(CMainFrame* pMainFrame, CZivDoc* pDoc) : CSymbolLibrary(pMainFrame), m_sheet(pDoc) {}
    BOOL IsAS3() const override { return TRUE; }
    CSymbolLibrarySheet* GetSheet() override { return &m_sheet; }

private:
    CSymbolLibrarySheetAS3 m_sheet;
};
