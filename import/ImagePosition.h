// CImagePosition: the Background Image dialog. It shows the image file laid
// behind the stage (read-only, chosen with the "..." button), its left and
// top position in pixels, and the JPEG quality the exports use (20 to 95 in
// steps of 5). Clear empties the file, so that OK drops the image.
#pragma once

#include "platform/Dialog.h"

class CImagePosition : public CDialog
{
public:
    static constexpr UINT IDD = 234;
    static constexpr UINT IDC_FILE = 1000;
    static constexpr UINT IDC_BROWSE = 1001;
    static constexpr UINT IDC_LEFT = 1002;
    static constexpr UINT IDC_TOP = 1003;
    static constexpr UINT IDC_QUALITY = 1004;
    static constexpr UINT IDC_CLEAR = 1005;

    CImagePosition(const CString& path, int nLeft, int nTop, int nQuality, CWnd* pParentWnd = nullptr);

    // The results after OK.
    CString m_strFile;
    int m_nLeft = 0;
    int m_nTop = 0;
    CString m_strQuality;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBrowse();
    void OnClear();
};
