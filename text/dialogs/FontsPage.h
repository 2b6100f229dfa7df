// CFontsPage: the "Fonts" page of the linkage sheet (CLinkNameTable), with
// its own buttons: "Add", "Linkage ID" ("Class Name" in an ActionScript 3
// movie), "Delete" and, in an ActionScript 3 movie, "Export", which switches
// the selected font's inclusion in the export. The rows show the face, the
// export name and, in ActionScript 3, "yes" or "no" for the export. The
// page asks its owner (the table) whether the movie is ActionScript 3; the
// sheet lays it out in the tab area.
#pragma once

#include "text/dialogs/FontListPage.h"

class CLinkNameTable;

class CFontsPage : public CFontListPage
{
    DECLARE_DYNAMIC(CFontsPage)
public:
    static constexpr UINT IDD = 28634;
    static constexpr UINT IDC_LINKAGE = 1816;
    static constexpr UINT IDC_DELETE = 1665;
    static constexpr UINT IDC_ADD = 1769;
    static constexpr UINT IDC_EXPORT = 30054;

    explicit CFontsPage(CZivProjectFile* pDoc, CWnd* pParentWnd = nullptr);

    void SetOwner(CLinkNameTable* pOwner) { m_pOwner = pOwner; }
    BOOL IsAS3() const override;
    // The sheet's tab area changed to cx by cy pixels: the list and the
    // buttons are laid out in it.
    void OnSheetSize(int cx, int cy);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    BOOL ShowsExportColumn() const override { return TRUE; }
    void InsertColumns(float scale) override;

    void OnAdd();
    void OnLinkage() { EditLinkage(); }
    void OnDelete() { DeleteFont(); }
    void OnExport();

private:
    CLinkNameTable* m_pOwner = nullptr;   // not owned
};
