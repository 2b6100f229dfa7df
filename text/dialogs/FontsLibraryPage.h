// CFontsLibraryPage: the "Fonts" page of the symbol library window. It holds
// only the list (face and export name); the window's buttons reach its
// operations: New (a library font of a face the author picks), Linkage ID
// and Delete. A new font's row is remembered and the window is asked for
// its Linkage ID at once. The page asks its window whether the movie is
// ActionScript 3, and clears the window's preview when it comes up again.
#pragma once

#include "text/dialogs/FontListPage.h"

class CSymbolLibrary;

class CFontsLibraryPage : public CFontListPage
{
    DECLARE_DYNAMIC(CFontsLibraryPage)
public:
    static constexpr UINT IDD = 28635;

    explicit CFontsLibraryPage(CZivProjectFile* pDoc, CWnd* pParentWnd = nullptr);

    void SetOwner(CSymbolLibrary* pOwner) { m_pOwner = pOwner; }
    BOOL IsAS3() const override;
    // The window's tab area changed to cx by cy pixels.
    void OnSheetSize(int cx, int cy);
    // The page comes up: from the second time on, the preview is cleared.
    void OnSetActive();
    // The row the window's commands act on (-1: none).
    int GetRememberedRow() const { return m_nRememberedRow; }

    // The window's commands.
    void OnNew();
    void OnLinkage() { EditLinkage(); }
    void OnDelete() { DeleteFont(); }

protected:
    void BuildControls() override;
    void InsertColumns(float scale) override;

private:
    CSymbolLibrary* m_pOwner = nullptr;   // not owned
    BOOL m_bFirstActivation = TRUE;
    int m_nRememberedRow = -1;
};
