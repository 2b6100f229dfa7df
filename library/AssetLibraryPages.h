// The asset pages of the symbol library window of an ActionScript 3 movie:
// Sounds, Bitmaps and Binaries. Each lists the library's entries of its
// kind by their files as stored, with the class name a script makes them
// by. The window's buttons reach their operations: New (a file chosen and
// listed, its class details asked next), Linkage ID (the class details) and
// Delete; Linkage ID and Delete act on the list's selected row.
#pragma once

#include "platform/Dialog.h"

class CListCtrl;
class CSymbolLibrary;
class CZivDoc;

class CAssetLibraryPage : public CDialog
{
    DECLARE_DYNAMIC(CAssetLibraryPage)
public:
    static constexpr UINT IDC_LIST = 1815;

    enum class Kind { Sounds, Bitmaps, Binaries };

    CAssetLibraryPage(UINT nIDTemplate, Kind kind, CZivDoc* pDoc);

    void SetOwner(CSymbolLibrary* pOwner) { m_pOwner = pOwner; }
    Kind GetKind() const { return m_kind; }
    CListCtrl* GetList() const;
    // The tab area changed to cx by cy pixels: the list fills it; the first
    // time the columns are made and the rows filled.
    void OnSheetSize(int cx, int cy);
    // The page comes up: from the second time on, the preview is cleared.
    void OnSetActive();
    void FillList();
    // The last selected row, -1 when none is.
    int GetSelectedRow() const;

    BOOL IsCommandEnabled(UINT nID) const;
    void RunCommand(UINT nID);

    void OnNew();
    void OnLinkage();
    void OnDelete();

protected:
    void BuildControls() override;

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

class CSoundsLibraryPage : public CAssetLibraryPage
{
public:
    static constexpr UINT IDD = 28632;
    explicit CSoundsLibraryPage(CZivDoc* pDoc) : CAssetLibraryPage(IDD, Kind::Sounds, pDoc) {}
};

class CBitmapsLibraryPage : public CAssetLibraryPage
{
public:
    static constexpr UINT IDD = 28633;
    explicit CBitmapsLibraryPage(CZivDoc* pDoc) : CAssetLibraryPage(IDD, Kind::Bitmaps, pDoc) {}
};

class CBinariesLibraryPage : public CAssetLibraryPage
{
public:
    static constexpr UINT IDD = 28631;
    explicit CBinariesLibraryPage(CZivDoc* pDoc) : CAssetLibraryPage(IDD, Kind::Binaries, pDoc) {}
};
