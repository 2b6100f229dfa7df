// CFontsPage: the "Fonts" page of the linkage sheet, listing the document's
// library fonts (font assets exported as font symbols of their own): one
// row per font in library order, showing its face and its export name (the
// class name in an ActionScript 3 movie, else the linkage name), and in an
// ActionScript 3 movie whether it is included in the export.
//
// "Add" asks for a face in the "Add Font" dialog, makes a library font of
// it holding a glyph for every character of its character set, adds it to
// the library and selects its row; "Delete" takes the selected font out of
// the library. The page sits inside its sheet (a child window); the sheet
// tells it whether the movie is ActionScript 3.
#pragma once

#include "platform/Dialog.h"

class CShapeFont;
class CZivDoc;

class CFontsPage : public CDialog
{
    DECLARE_DYNAMIC(CFontsPage)
public:
    static constexpr UINT IDD = 28634;
    static constexpr UINT IDC_LIST = 1815;
    static constexpr UINT IDC_LINKAGE = 1816;
    static constexpr UINT IDC_DELETE = 1665;
    static constexpr UINT IDC_ADD = 1769;
    static constexpr UINT IDC_EXPORT = 30054;
    static constexpr UINT kYesId = 2356;
    static constexpr UINT kNoId = 2380;

    CFontsPage(CZivDoc* pDoc, BOOL bAS3, CWnd* pParentWnd = nullptr);

    // Empties the list and adds one row per library font.
    void Fill();
    // The text of a row: face, export name and, in ActionScript 3, "yes" or
    // "no", separated by tabs.
    CString GetRowText(int nRow) const;
    int GetRowCount() const;
    // The library font of the selected row, or null.
    CShapeFont* GetSelectedFont() const;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

    void OnAdd();
    void OnDelete();

private:
    CZivDoc* m_pDoc;   // not owned
    BOOL m_bAS3;
};
