// The two dialogs behind File > Action Script Classes that say where the
// ActionScript 3 build finds its classes.
//
// CDocumentClass edits the name of the class that the main timeline of the
// published movie is an instance of; any text, also an empty one, is taken.
//
// CSharedClassPathsDlg edits, for the whole application and in place, the
// list of shared class paths and the search orders of the project's folder
// and of the core classes folder. Every change goes to the application at
// once; there is no OK or Cancel. Closing the window is refused while both
// orders are "Search first" or both "Search last".
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

class CZivApp;

class CDocumentClass : public CDialog
{
public:
    static constexpr UINT IDD = 4750;
    static constexpr UINT IDC_CLASS_NAME = 1646;

    CDocumentClass(const CString& className, CWnd* pParentWnd = nullptr);

    CString className;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CSharedClassPathsDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4709;
    static constexpr UINT IDC_HELP_BUTTON = 1674;
    static constexpr UINT IDC_PATHS = 1235;
    static constexpr UINT IDC_DELETE = 1236;
    static constexpr UINT IDC_ADD = 1237;
    static constexpr UINT IDC_UP = 1238;
    static constexpr UINT IDC_DOWN = 1239;
    static constexpr UINT IDC_PROJECT_ORDER = 30039;
    static constexpr UINT IDC_CORE_ORDER = 30040;

    CSharedClassPathsDlg(CZivApp* pApp, CWnd* pParentWnd = nullptr);
    ~CSharedClassPathsDlg() override;

    BOOL OnInitDialog() override;

    // The selected entry of the list, -1 for none.
    int selection = -1;
    int coreOrder = 1;
    int projectOrder = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The close box: refused (with a message) while the two orders are both
    // first or both last.
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnAdd();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnHelp();
    void OnSelChangePaths();
    void OnSelChangeProjectOrder();
    void OnSelChangeCoreOrder();
    // Fills the list from the application's paths and selects `selection`.
    void Refill();
    void UpdateButtons();

    CZivApp* m_pApp;
    CListBox* m_pPaths = nullptr;
    CComboBox* m_pProjectOrder = nullptr;
    CComboBox* m_pCoreOrder = nullptr;
    CButton m_btnHelp, m_btnAdd, m_btnDelete, m_btnUp, m_btnDown;
    CFont m_ListFont;
};
