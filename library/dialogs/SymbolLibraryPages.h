// The pages of the symbol library window, each a list over the tab area
// (CLibraryListPage). The clip pages: Movie Clips, Buttons and
// Components. Each lists the library's clip entries of its kind, sorted by
// their description, with how often the movie uses them and the name
// scripts know them by; the row's item data is the entry's timeline.
//
// The window's buttons act on the page's selected row, however the
// selection got there (mouse or keyboard); the first row is selected after
// the list is filled. A row whose timeline is no longer in the library (the
// document changed under the window) is no row.
#pragma once

#include "library/dialogs/LibraryListPage.h"

class CSymbolLibrary;
class CZivDoc;
class CZivMovie;

class CSymbolLibraryPage : public CLibraryListPage
{
    DECLARE_DYNAMIC(CSymbolLibraryPage)
public:
    enum class Kind { MovieClips, Buttons, Components };

    CSymbolLibraryPage(UINT nIDTemplate, Kind kind, CZivDoc* pDoc);

    void SetOwner(CSymbolLibrary* pOwner) { m_pOwner = pOwner; }
    Kind GetKind() const { return m_kind; }
    // The tab area changed to cx by cy pixels: the list fills it; the first
    // time the columns are made and the rows filled.
    void OnSheetSize(int cx, int cy);
    // The page comes up: from the second time on, the preview follows it.
    void OnSetActive();
    // Rebuilds the rows and remembers the first one.
    void FillList();
    // The selected row's timeline, or null.
    CZivMovie* GetSelectedClip() const;
    // Shows the selected row's first key frame in the window's preview.
    void ShowPreview();

    // The window's commands (ids of CSymbolLibrary): whether the page
    // offers the command (with its row and state), and running it.
    BOOL IsCommandEnabled(UINT nID) const;
    void RunCommand(UINT nID);

    // The operations.
    void OnAddToMovie();
    void OnEdit();
    void OnNew();
    void OnDescribe();
    void OnLinkage();
    void OnDelete();
    void OnCleanup();
    void OnUsage();
    // Plays the symbol alone in the preview page; a button of an
    // ActionScript 3 movie plays as an ActionScript 1/2 one.
    void OnPlay();
    // Every used instance of the symbol shows the one chosen instead; the
    // replaced symbol stays in the library.
    void OnReplace();

protected:
    BOOL OnInitDialog() override;
    void OnListClick();

private:
    BOOL IsAS3() const;
    BOOL Keeps(const CZivMovie* pMovie) const;
    void InsertColumns(float scale);
    // The timeline of the row, or null when it is not in the library.
    CZivMovie* ClipOfRow(int nRow) const;
    // Whether another clip entry than pMovie answers the name.
    BOOL IsNameUsedByOther(const CZivMovie* pMovie, const CString& name) const;
    // Takes the timeline out of the library; it goes when nothing uses it.
    BOOL RemoveClip(CZivMovie* pMovie);

    Kind m_kind;
    CZivDoc* m_pDoc;                      // not owned
    CSymbolLibrary* m_pOwner = nullptr;   // not owned
    BOOL m_bLayoutPending = TRUE;
    BOOL m_bFirstActivation = TRUE;
};

using CMovieClipsLibraryPage = CLibraryPageOf<CSymbolLibraryPage, 8603, CSymbolLibraryPage::Kind::MovieClips>;
using CButtonsLibraryPage = CLibraryPageOf<CSymbolLibraryPage, 8626, CSymbolLibraryPage::Kind::Buttons>;
using CComponentsLibraryPage = CLibraryPageOf<CSymbolLibraryPage, 8627, CSymbolLibraryPage::Kind::Components>;

// The asset pages of the symbol library window of an ActionScript 3 movie:
// Sounds, Bitmaps and Binaries. Each lists the library's entries of its
// kind by their files as stored, with the class name a script makes them
// by. The window's buttons reach their operations: New (a file chosen and
// listed, its class details asked next), Linkage ID (the class details) and
// Delete; Linkage ID and Delete act on the list's selected row.
class CAssetLibraryPage : public CLibraryListPage
{
    DECLARE_DYNAMIC(CAssetLibraryPage)
public:
    enum class Kind { Sounds, Bitmaps, Binaries };

    CAssetLibraryPage(UINT nIDTemplate, Kind kind, CZivDoc* pDoc);

    void SetOwner(CSymbolLibrary* pOwner) { m_pOwner = pOwner; }
    Kind GetKind() const { return m_kind; }
    // The tab area changed to cx by cy pixels: the list fills it; the first
    // time the columns are made and the rows filled.
    void OnSheetSize(int cx, int cy);
    // The page comes up: from the second time on, the preview is cleared.
    void OnSetActive();
    void FillList();

    BOOL IsCommandEnabled(UINT nID) const;
    void RunCommand(UINT nID);

    void OnNew();
    void OnLinkage();
    void OnDelete();

private:
    // The listed asset of the row, or null when the library no longer
    // lists it.
    CObject* AssetOfRow(int nRow) const;
    int EntryCount() const;
    CObject* Entry(int i) const;
    // Whether another entry of the same list bears the class name.
    BOOL IsClassNameUsedByOther(const CObject* pAsset, const CString& name) const;

    Kind m_kind;
    CZivDoc* m_pDoc;                      // not owned
    CSymbolLibrary* m_pOwner = nullptr;   // not owned
    BOOL m_bLayoutPending = TRUE;
    BOOL m_bFirstActivation = TRUE;
};

using CSoundsLibraryPage = CLibraryPageOf<CAssetLibraryPage, 28632, CAssetLibraryPage::Kind::Sounds>;
using CBitmapsLibraryPage = CLibraryPageOf<CAssetLibraryPage, 28633, CAssetLibraryPage::Kind::Bitmaps>;
using CBinariesLibraryPage = CLibraryPageOf<CAssetLibraryPage, 28631, CAssetLibraryPage::Kind::Binaries>;
