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

#include "platform/Dialog.h"

class CLinkNameTable;
class CListCtrl;
class CObject;
class CZivProject;

class CLinkNamePage : public CDialog
{
    DECLARE_DYNAMIC(CLinkNamePage)
public:
    enum class Kind { MovieClips, Buttons, Components, Images, Sounds, Binaries };

    static constexpr UINT IDC_LIST = 1815;
    static constexpr UINT IDC_ADD = 1769;
    static constexpr UINT IDC_LINKAGE = 1816;
    static constexpr UINT IDC_DELETE = 1665;
    static constexpr UINT IDC_EXPORT = 30054;

    CLinkNamePage(UINT nIDTemplate, Kind kind, CZivProject* pDoc);

    void SetOwner(CLinkNameTable* pOwner) { m_pOwner = pOwner; }
    Kind GetKind() const { return m_kind; }
    CListCtrl* GetList() const;
    // The list's selected row, or -1.
    int GetSelectedRow() const;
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
    void SelectAsset(CObject* pAsset);
    void InsertColumns(float scale);

    Kind m_kind;
    CZivProject* m_pDoc;                    // not owned
    CLinkNameTable* m_pOwner = nullptr;     // not owned
    BOOL m_bLayoutPending = TRUE;
};

class CMovieLinkNamePage : public CLinkNamePage
{
public:
    static constexpr UINT IDD = 8604;
    explicit CMovieLinkNamePage(CZivProject* pDoc) : CLinkNamePage(IDD, Kind::MovieClips, pDoc) {}
};

class CButtonLinkNamePage : public CLinkNamePage
{
public:
    static constexpr UINT IDD = 4737;
    explicit CButtonLinkNamePage(CZivProject* pDoc) : CLinkNamePage(IDD, Kind::Buttons, pDoc) {}
};

class CComponentLinkNamePage : public CLinkNamePage
{
public:
    static constexpr UINT IDD = 4736;
    explicit CComponentLinkNamePage(CZivProject* pDoc) : CLinkNamePage(IDD, Kind::Components, pDoc) {}
};

class CBitmapLinkNamePage : public CLinkNamePage
{
public:
    static constexpr UINT IDD = 8628;
    explicit CBitmapLinkNamePage(CZivProject* pDoc) : CLinkNamePage(IDD, Kind::Images, pDoc) {}
};

class CSoundLinkNamePage : public CLinkNamePage
{
public:
    static constexpr UINT IDD = 8605;
    explicit CSoundLinkNamePage(CZivProject* pDoc) : CLinkNamePage(IDD, Kind::Sounds, pDoc) {}
};

class CBinariesPage : public CLinkNamePage
{
public:
    static constexpr UINT IDD = 28630;
    explicit CBinariesPage(CZivProject* pDoc) : CLinkNamePage(IDD, Kind::Binaries, pDoc) {}
};
