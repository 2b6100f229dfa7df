// The pages of the link-name table (CLinkNameTable) besides its fonts: Movie
// Clips, Buttons, Components, Images, Sounds and Binaries. Each lists the
// library entries of its kind with the name scripts reach them by: the
// linkage identifier in an ActionScript 1/2 movie, the class name (and
// whether the asset goes into the export) in an ActionScript 3 movie. The
// row's item data is the entry's asset (a clip's timeline, an image, a
// sound, a binary file).
//
// Buttons, all acting on the selected row: "Linkage ID" ("Class Name" in
// an ActionScript 3 movie) edits the name, refusing one another entry of
// the same list bears; "Add" (Images, Sounds, Binaries) takes a file into
// the library and asks its name next; "Delete" (the same pages) takes the
// entry out; "Export" (ActionScript 3 only) sets whether and when the asset
// is exported. The Components page only lists. Every change is written to
// the document at once and marks it modified.
#pragma once

#include "library/dialogs/LibraryListPage.h"

class CLinkNameTable;
class CObject;
class CZivProject;

class CLinkNamePage : public CLibraryListPage
{
    DECLARE_DYNAMIC(CLinkNamePage)
public:
    enum class Kind { MovieClips, Buttons, Components, Images, Sounds, Binaries };

    static constexpr UINT IDC_ADD = 1769;
    static constexpr UINT IDC_LINKAGE = 1816;
    static constexpr UINT IDC_DELETE = 1665;
    static constexpr UINT IDC_EXPORT = 30054;

    CLinkNamePage(UINT nIDTemplate, Kind kind, CZivProject* pDoc);

    void SetOwner(CLinkNameTable* pOwner) { m_pOwner = pOwner; }
    Kind GetKind() const { return m_kind; }
    // The tab area changed to cx by cy pixels: the list and the buttons are
    // laid out in it; the first time the columns are made and the rows
    // filled.
    void OnSheetSize(int cx, int cy);
    // Rebuilds the rows from the document.
    void FillList();

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

    void OnAdd();
    void OnLinkage();
    void OnDelete();
    void OnExport();

private:
    BOOL IsAS3() const;
    BOOL TakesFiles() const;
    BOOL IsClipPage() const;
    // The entries of the page's document list, unfiltered.
    int EntryCount() const;
    CObject* Entry(int i) const;
    // Whether the page lists the entry.
    BOOL Keeps(CObject* pEntry) const;
    // The asset of the row, or null when the library no longer holds it.
    CObject* AssetOfRow(int nRow) const;
    // Whether another entry of the same list answers the name of the mode.
    BOOL IsNameUsedByOther(const CObject* pAsset, const CString& name) const;
    void ShowRow(int nRow, CObject* pAsset);
    void InsertColumns(float scale);

    Kind m_kind;
    CZivProject* m_pDoc;                    // not owned
    CLinkNameTable* m_pOwner = nullptr;     // not owned
    BOOL m_bLayoutPending = TRUE;
};

using CMovieLinkNamePage = CLibraryPageOf<CLinkNamePage, 8604, CLinkNamePage::Kind::MovieClips>;
using CButtonLinkNamePage = CLibraryPageOf<CLinkNamePage, 4737, CLinkNamePage::Kind::Buttons>;
using CComponentLinkNamePage = CLibraryPageOf<CLinkNamePage, 4736, CLinkNamePage::Kind::Components>;
using CBitmapLinkNamePage = CLibraryPageOf<CLinkNamePage, 8628, CLinkNamePage::Kind::Images>;
using CSoundLinkNamePage = CLibraryPageOf<CLinkNamePage, 8605, CLinkNamePage::Kind::Sounds>;
using CBinariesPage = CLibraryPageOf<CLinkNamePage, 28630, CLinkNamePage::Kind::Binaries>;
