// CLibraryExportDlg: "Export", how one library asset of an ActionScript 3
// movie is exported: whether it is included at all and, for clips and
// buttons (the order shown), whether its definition goes at the beginning of
// the movie or where it is first needed. The caller reads the result.
#pragma once

#include "platform/Dialog.h"

class CLibraryExportDlg : public CDialog
{
    DECLARE_DYNAMIC(CLibraryExportDlg)
public:
    static constexpr UINT IDD = 4719;
    static constexpr UINT IDC_INCLUDE = 30044;
    static constexpr UINT IDC_ORDER_LABEL = 30061;
    static constexpr UINT IDC_ORDER = 30060;

    CLibraryExportDlg(BOOL bShowOrder, int nExportOrder, BOOL bInclude, CWnd* pParentWnd = nullptr);

    BOOL m_bShowOrder;
    int m_bIncludeInExport;
    int m_nExportOrder;   // 0 export at beginning, 1 export when needed; meaningless when hidden

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
};
