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
#pragma once

#include "platform/Dialog.h"
#include "platform/TabCtrl.h"

#include <vector>

class CPropertySheet;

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

    // A wizard's buttons (see CPropertySheet::SetWizardMode): Back and Next
    // answer 0 to go to the previous / next page, -1 to stay; Finish
    // answers TRUE to end the wizard.
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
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

protected:
    void BuildControls() override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    void OnTabChange();
    LRESULT OnKickIdleMessage(WPARAM, LPARAM);

    UINT m_nTabsId;
    CTabCtrl m_tabs;
    std::vector<CPropertyPage*> m_pages; // not owned
    int m_nActive = -1;

public:
    // --- wizard mode: a window of its own with no tabs, the pages one after
    // the other and the buttons Back, Next (or Finish) and Cancel below
    // them. Call SetWizardMode before Create; the window is then a popup
    // (shown with ShowWindow) whose pages are cx x cy dialog units. Back and
    // Next ask the active page (OnWizardBack, OnWizardNext) and go on; Finish
    // asks OnWizardFinish and hides the sheet on TRUE; Cancel and the close
    // box run the sheet's OnCancel.
    static constexpr UINT ID_WIZBACK = 0x3023, ID_WIZNEXT = 0x3024, ID_WIZFINISH = 0x3025;
    static constexpr DWORD PSWIZB_BACK = 0x1, PSWIZB_NEXT = 0x2, PSWIZB_FINISH = 0x4, PSWIZB_DISABLEDFINISH = 0x8;
    void SetWizardMode(int cxPage = 330, int cyPage = 61);
    BOOL IsWizard() const { return m_bWizard; }
    // Which buttons the active page offers (PSWIZB_ flags): Back enabled or
    // not, Finish in place of Next.
    void SetWizardButtons(DWORD dwFlags);
    DWORD GetWizardButtons() const { return m_dwWizardButtons; }
    // The sheet's caption in wizard mode (none: the active page's caption).
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }

private:
    void OnWizardBackButton();
    void OnWizardNextButton();
    void OnWizardFinishButton();
    LRESULT OnSetWizardButtonsMessage(WPARAM, LPARAM);
    BOOL m_bWizard = FALSE;
    int m_cxWizardPage = 330, m_cyWizardPage = 61;
    DWORD m_dwWizardButtons = PSWIZB_NEXT;
    CString m_strTitle;
};

// The wizard-buttons message a page may post to its sheet (wParam unused,
// lParam the PSWIZB_ flags); the sheet applies them as SetWizardButtons.
constexpr UINT PSM_SETWIZBUTTONS = 0x0470;
