// CAddScene: the Add Scene dialog, also the New Page dialog of jQuery Mobile
// page sets. It asks for a name that is not empty, not used by another scene
// and, for a page, free of spaces.
#pragma once

#include "platform/Dialog.h"

class CZivDoc;

class CAddScene : public CDialog
{
public:
    static constexpr UINT IDD = 4604;
    static constexpr UINT IDC_NAME = 1821;

    // bPage selects the page mode; pDoc holds the scenes whose names are taken.
    CAddScene(BOOL bPage, CWnd* pParentWnd = nullptr, CZivDoc* pDoc = nullptr);

    CString m_strName;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    BOOL m_bPage;
    CZivDoc* m_pDoc;
};
