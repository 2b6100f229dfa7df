// CPlayerPath: "Select Directory for Playing the Animation", the folder in
// which previews of the movie are written and played (Play > Set Play
// Directory...). It shows the folder and offers the folder browser; after
// OK the caller reads m_strFolder.
#pragma once

#include "platform/Dialog.h"

class CPlayerPath : public CDialog
{
    DECLARE_DYNAMIC(CPlayerPath)
public:
    static constexpr UINT IDD = 524;
    static constexpr UINT IDC_FOLDER = 1400, IDC_BROWSE = 1401;

    CPlayerPath(const CString& folder, CWnd* pParent = nullptr);

    CString m_strFolder;
    // Replaces the dialog's title when not empty.
    CString m_strCaption;

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;

private:
    void OnBrowse();
};
