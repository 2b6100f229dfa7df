// "Change Component Skins over Entire Movie": one row per kind of the
// movie's ActionScript 3 components (kind, number of components, the skins
// they wear joined with "/"); "Edit" picks a skin for the selected kind
// and gives it to every component of that kind at once.
//
// The opener collects the entries, one per ActionScript 3 component of the
// main movie and its clips, in that order; the dialog keeps each entry's
// key up to date as it changes the skins.
#pragma once

#include "platform/Dialog.h"

#include <memory>
#include <vector>

class CListCtrl;
class CMainFrame;
class CShapeComponent;
class CZivApp;
class CZivDoc;

class CChangeSkinDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4791;
    static constexpr UINT IDC_LIST = 30115, IDC_EDIT = 1811, IDC_HELP = 1674;
    static constexpr UINT kHelpTopic = 6204;   // "Context Help\changeskins.htm"

    struct Entry
    {
        CString kind;                   // the skin component name
        CString key;                    // the skin it wears
        CShapeComponent* pComponent;    // not owned
    };
    struct Row
    {
        CString kind;
        int count;
        CString skins;
        CShapeComponent* pComponent;    // the first of its kind
    };
    // The rows of the entries: one per kind in the order of its first
    // entry, with the skins of that kind, the first entry's first, then
    // each other key not yet written anywhere in the text.
    static std::vector<Row> RowsOf(const std::vector<Entry>& entries);

    CChangeSkinDlg(std::vector<Entry> entries, CMainFrame* pMainFrame, CZivDoc* pDoc, CZivApp* pApp,
                   CWnd* pParent = nullptr);
    ~CChangeSkinDlg() override;

    std::vector<Entry> m_Entries;
    std::vector<CShapeComponent*> m_RowComponents;
    int m_nSelected = -1;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void BuildRows();
    void OnClickList();
    void OnEdit();
    void OnHelp();
    void UpdateEditButton();
    CListCtrl* List() const;

    CMainFrame* m_pMainFrame;   // not owned
    CZivDoc* m_pDoc;            // not owned
    CZivApp* m_pApp;            // not owned
    std::unique_ptr<CListCtrl> m_pList;
};
