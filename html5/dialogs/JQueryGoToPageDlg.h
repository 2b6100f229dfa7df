// "Go to Page": the page a jQuery Mobile button leads to. Every scene of
// the project is one page; the list offers the scenes by name, in order,
// and the answer is the chosen scene's index. A stored index past the last
// scene leaves the list without a selection, and OK then keeps the index.
#pragma once

#include "platform/Dialog.h"

class CZivProject;

class CJQueryGoToPageDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4832;
    static constexpr UINT IDC_PAGES = 30177;

    CJQueryGoToPageDlg(int nPage, const CZivProject* pProject, CWnd* pParent = nullptr);

    int m_nPage;   // the chosen page; the caller's until the author picks another

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void OnSelChange();

private:
    const CZivProject* m_pProject;   // not owned
};
