// What the list pages of the symbol library window and of the link-name
// table share: a page whose list, a report sorted by its first column,
// takes the tab area (less a column of buttons where the page has them),
// with the library entry of each row as its item data.
#pragma once

#include "platform/Dialog.h"

class CListCtrl;

class CLibraryListPage : public CDialog
{
    DECLARE_DYNAMIC(CLibraryListPage)
public:
    static constexpr UINT IDC_LIST = 1815;

    // The page's template and its list are cx by cy dialog units; the list
    // is listCx wide.
    CLibraryListPage(UINT nIDTemplate, const char* pszCaption, int cx = 289, int cy = 188, int listCx = 289);
    CListCtrl* GetList() const;
    // The list's selected row (it takes one at most), or -1.
    int GetSelectedRow() const;

protected:
    void BuildControls() override;
    // The list over a tab area of cx by cy pixels; FALSE when there is no
    // list or the area is too small for one. The scale of the columns'
    // nominal widths comes with it.
    BOOL PlaceList(int cx, int cy, float& scale);
    // Selects the rows whose entry is pEntry.
    void SelectRowsOf(const CObject* pEntry);
    // The entry of the row while the page's list of entries (nEntries long,
    // entryAt(i) the i-th) still holds it; else null.
    template <class EntryAt>
    CObject* ListedEntryOfRow(int nRow, int nEntries, EntryAt entryAt) const
    {
        CObject* pEntry = RowEntry(nRow);
        for (int i = 0; pEntry && i < nEntries; ++i)
            if (entryAt(i) == pEntry)
                return pEntry;
        return nullptr;
    }

private:
    // The item data of the row, or null when there is no such row.
    CObject* RowEntry(int nRow) const;

    const char* m_pszCaption;
    int m_cx, m_cy, m_listCx;
};

// A page class of one dialog id and one kind, made on its document.
template <class Page, UINT nIDD, auto kind>
class CLibraryPageOf : public Page
{
public:
    static constexpr UINT IDD = nIDD;
    template <class Doc>
    explicit CLibraryPageOf(Doc* pDoc) : Page(IDD, kind, pDoc)
    {
    }
};
