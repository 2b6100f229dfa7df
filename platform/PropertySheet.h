// CPropertyPage and CPropertySheet: tabbed pages in a child window.
//
// A page is a child dialog that names its tab. The sheet is a child window
// of its owner (usually a dialog that sizes it into a placeholder) with one
// row of tabs over the pages; it creates a page's window the first time the
// page is made active and keeps it until the sheet goes. Leaving a page
// runs its OnKillActive, which by default takes the controls back into the
// members (UpdateData(TRUE)); when that fails the page stays active and the
// tab row keeps showing it.
//
//     class CMyPage : public CPropertyPage
//     {
//     public:
//         CMyPage() : CPropertyPage(541, "View") {}
//     protected:
//         void BuildControls() override
//         {
//             SetTemplate(GetCaption(), 290, 212, WS_CHILD);
//             ...
//         }
//     };
//
//     sheet.AddPage(&m_page);           // before the sheet's window exists
//     sheet.Create(pOwner);
//     sheet.SetActivePage(0);
//
// A sheet in wizard mode (SetWizardMode before DoModal) is a modal window
// of its own: no tabs, the active page's caption as its title, and the
// buttons "< Back", "Next >" or "Finish", and "Cancel" below the pages.
// The pages choose the buttons with SetWizardButtons when they become
// active; Back and Next ask the active page (OnWizardBack, OnWizardNext)
// and then move by one page, Finish asks OnWizardFinish and ends the run
// with ID_WIZFINISH, Cancel ends it with IDCANCEL.
#pragma once

#include "platform/Dialog.h"
#include "platform/TabCtrl.h"

#include <vector>

class CPropertySheet;

// The buttons of a wizard (SetWizardButtons) and their ids.
constexpr DWORD PSWIZB_BACK = 0x1, PSWIZB_NEXT = 0x2, PSWIZB_FINISH = 0x4;
constexpr UINT ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024, ID_WIZFINISH = 0x3025;
// The wizard-buttons message a page may post to its sheet (wParam unused,
// lParam the PSWIZB_ flags); the sheet applies them as SetWizardButtons.
constexpr UINT PSM_SETWIZBUTTONS = 0x0470;

class CPropertyPage : public CDialog
{
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage(UINT nIDTemplate, LPCTSTR lpszCaption);

    // The text of the page's tab.
    const CString& GetCaption() const { return m_strCaption; }
    // The sheet that holds the page (null before AddPage).
    CPropertySheet* GetSheet() const { return m_pSheet; }

    // The page becomes the active one (its window exists). TRUE lets it.
    virtual BOOL OnSetActive() { return TRUE; }
    // The page is about to be left: FALSE keeps it active. The default takes
    // the controls back into the members.
    virtual BOOL OnKillActive() { return UpdateData(TRUE); }
    // The sheet asks the pages to bring their controls' states up to date
    // (sent by the framework's WM_KICKIDLE to the sheet).
    virtual void OnKickIdle() {}
    // Wizard mode: the Back and Next buttons; 0 moves by one page, -1 stays,
    // any other answer names the template of the page to go to (the wizard
    // stays when none of its pages has it).
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
    // Wizard mode: Finish; FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish() { return TRUE; }

protected:
    // Return and Esc inside a page belong to the dialog around the sheet.
    void OnOK() override {}
    void OnCancel() override {}

private:
    friend class CPropertySheet;
    CString m_strCaption;
    CPropertySheet* m_pSheet = nullptr;
};

class CPropertySheet : public CDialog
{
    DECLARE_DYNAMIC(CPropertySheet)
public:
    static constexpr UINT IDC_TABS = 12320;

    // nTabsId is the control id of the tab row (a sheet that other code
    // already knows by its own id keeps it).
    explicit CPropertySheet(UINT nTabsId = IDC_TABS);
    ~CPropertySheet() override;

    // Adds a page (not owned) as the last tab.
    void AddPage(CPropertyPage* pPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    int GetActiveIndex() const { return m_nActive; }
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    // Makes page nPage the active one: the active page is left first (its
    // OnKillActive may refuse: FALSE), the page's window is made on its
    // first activation. FALSE when the page was not made active.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    CTabCtrl* GetTabControl() { return &m_tabs; }

    // Creates the sheet as a visible child of the owner.
    BOOL Create(CWnd* pParentWnd);
    // Places the tabs at the top of the sheet and the pages below them.
    void LayoutPages();
    // Tells every page whose window exists to update its controls' states.
    void KickIdle();

    BOOL OnInitDialog() override;

    // Wizard mode (see the top of the file); the page area's size in dialog
    // units (the largest page's template).
    void SetWizardMode(int cxPage = 280, int cyPage = 140);
    BOOL IsWizardMode() const { return m_bWizard; }
    // Which of Back, Next and Finish are offered (PSWIZB_*): Finish takes
    // the place of Next.
    void SetWizardButtons(DWORD dwFlags);
    // The sheet's caption in wizard mode (none: the active page's caption).
    // A wizard made with Create instead of DoModal is a window of its own,
    // shown with ShowWindow; Finish and Cancel end it as they end a modal one.
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }

protected:
    void BuildControls() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void OnWizardButton(UINT nID);
    void OnTabChange();
    LRESULT OnKickIdleMessage(WPARAM, LPARAM);

    UINT m_nTabsId;
    CTabCtrl m_tabs;
    std::vector<CPropertyPage*> m_pages; // not owned
    int m_nActive = -1;
    BOOL m_bWizard = FALSE;
    int m_cxWizardPage = 280;
    int m_cyWizardPage = 140;
    DWORD m_dwWizardButtons = PSWIZB_NEXT;
    CString m_strTitle;
    LRESULT OnSetWizardButtonsMessage(WPARAM, LPARAM);
};
