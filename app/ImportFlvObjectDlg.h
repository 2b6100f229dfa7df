// CImportFlvObjectDlg: "Import Video as an Object". The author picks a video
// file (its folder becomes the document's media folder; the dialog keeps the
// file name) and the size of the video object: one of five common sizes or
// a custom one. After OK the caller reads the size choice (0..5), the width,
// the height and the video file name.
#pragma once

#include "platform/Dialog.h"

class CZivDoc;

class CImportFlvObjectDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4592;
    static constexpr UINT IDC_VIDEO_FILE = 1794, IDC_BROWSE = 1155, IDC_HELP_BUTTON = 1674;
    static constexpr UINT IDC_SIZE_TEXT = 1801, IDC_CUSTOM_SIZE = 1802;
    // The size radio buttons, in choice order 0..5.
    static constexpr UINT kSizeIds[6] = {1796, 1797, 1397, 1798, 1799, 1800};

    explicit CImportFlvObjectDlg(CWnd* pParent = nullptr, CZivDoc* pDoc = nullptr);

    int m_nWidth = 320;
    int m_nHeight = 240;
    int m_nSizeChoice = 3;
    CString m_strVideoFile;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnPresetSize(int choice);
    void OnOtherSize();
    void OnCustomSize();
    void OnBrowse();
    void ShowCustomSize();
    CZivDoc* m_pDoc;
};
