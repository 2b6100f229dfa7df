// CSymbolLibrary: the symbol library window, as far as its pages ask it for
// something: whether the movie is ActionScript 3, the preview to clear when
// a page without a preview comes up, and the commands a page posts to it
// (the window passes "New" 1902, "Linkage ID" 1816 and "Delete" 1665 to its
// active page). The window itself, its sheet and its other pages are to come.
#pragma once

#include "platform/Dialog.h"

class CSymbolLibrary : public CDialog
{
    DECLARE_DYNAMIC(CSymbolLibrary)
public:
    static constexpr UINT IDD = 4598;
    static constexpr UINT IDC_NEW = 1902;
    static constexpr UINT IDC_LINKAGE = 1816;
    static constexpr UINT IDC_DELETE = 1665;

    explicit CSymbolLibrary(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    virtual BOOL IsAS3() const { return FALSE; }
    // Fills the preview with the document's background colour.
    virtual void ClearLibraryPreview() {}
};
