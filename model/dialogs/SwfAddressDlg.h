// CSwfUrl: asks for the web address of a published SWF file and the width
// and height at which a page shows it. The caller shows it modally and,
// after OK, reads the three members.
#pragma once

#include "platform/Controls.h"
#include "platform/Dialog.h"

class CSwfUrl : public CDialog
{
public:
    static constexpr UINT IDD = 4881;
    static constexpr UINT IDC_URL = 1978, IDC_WIDTH = 1444, IDC_HEIGHT = 1445;

    // An empty address starts as "http://".
    CSwfUrl(const CString& strUrl, int nWidth, int nHeight, CWnd* pParent = nullptr);

    CString m_strUrl;
    CEdit m_WidthEdit;
    int m_nWidth;
    CEdit m_HeightEdit;
    int m_nHeight;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
