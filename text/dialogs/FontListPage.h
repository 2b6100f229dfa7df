// CFontListPage: what the two pages that list the document's library fonts
// share (CFontsPage of the linkage sheet, CFontsLibraryPage of the symbol
// library window). One row per library font in library order: its face, its
// export name (the class name in an ActionScript 3 movie, else the linkage
// name) and, on pages that show it, whether it is included in the export.
// The row's item data is the font.
//
// Add asks for a face in the "Add Font" dialog and makes a library font of
// it holding a glyph for every character of its character set; Linkage edits
// the selected font's class details (ActionScript 3) or linkage name, which
// must differ from every other library font's; Delete takes the selected
// font out of the library. Whether the movie is ActionScript 3 is asked of
// the page's owner.
#pragma once

#include "platform/Dialog.h"

class CListCtrl;
class CShapeFont;
class CZivProjectFile;
class CZivProject;

class CFontListPage : public CDialog
{
    DECLARE_DYNAMIC(CFontListPage)
public:
    static constexpr UINT IDC_LIST = 1815;
    static constexpr UINT kYesId = 2356;
    static constexpr UINT kNoId = 2380;
    static constexpr UINT kSymbolDescriptionId = 3188;
    static constexpr UINT kUsedId = 3189;
    static constexpr UINT kLinkageIdId = 3190;
    static constexpr UINT kClassNameId = 3882;
    static constexpr UINT kExportId = 3909;
    static constexpr UINT kLinkageUsedId = 3208;
    static constexpr UINT kClassNameUsedId = 3885;

    CFontListPage(UINT nIDTemplate, CZivProjectFile* pDoc, CWnd* pParentWnd);

    // Empties the list and adds one row per library font.
    void FillList();
    int GetRowCount() const;
    CString GetRowText(int nRow, int nColumn) const;
    // The library font of the selected row (the last one when several are), or null.
    CShapeFont* GetSelectedFont() const;
    int GetSelectedRow() const;
    CListCtrl* GetList() const;

    virtual BOOL IsAS3() const = 0;

protected:
    // Whether the rows show the include-in-export column.
    virtual BOOL ShowsExportColumn() const { return FALSE; }
    // Lays the list out at (3, 5) with the size; the first time the columns
    // are made (widths scaled by the list's width over 423) and the rows filled.
    void PlaceList(int cx, int cy);
    virtual void InsertColumns(float scale) = 0;

    // Asks for a face and adds a library font of it; its row is selected.
    // The new font, or null when the author cancelled.
    CShapeFont* AddFont();
    // Edits the class details or linkage name of the selected font.
    void EditLinkage();
    // Takes the selected font out of the library.
    void DeleteFont();
    // Row texts that follow the font.
    void RefreshRow(int nRow);

    CZivProject* m_pDoc;   // the project of the document given; not owned
    BOOL m_bLayoutPending = TRUE;
    int m_nLastWidth = 0;
    int m_nLastHeight = 0;

private:
    // Whether another library font than pFont bears the export name.
    BOOL IsNameUsedByOther(const CShapeFont* pFont, const CString& name, BOOL bAS3) const;
};
