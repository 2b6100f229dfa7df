// The Rename dialog of a key frame: one edit box holding the key frame's
// name (up to 74 characters). The caller reads m_strName after OK and sets
// it as the key frame's name (RenameKeyFrame does all of it).
#pragma once

#include "platform/Dialog.h"

class CKeyFrame;
class CMainFrame;

class CRenameFrameDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4368;
    static constexpr UINT IDC_NAME = 1523;
    static constexpr int kMaxName = 74;

    explicit CRenameFrameDlg(CKeyFrame* pFrame, CWnd* pParentWnd = nullptr);

    CString m_strName;

    // Runs the dialog on the key frame and takes the name it gives. When the
    // name changed: the navigation bar's caption, the key-frame views and the
    // overview follow and the document is marked modified. TRUE then.
    static BOOL RenameKeyFrame(CKeyFrame* pFrame, CMainFrame* pMainFrame, CWnd* pParentWnd);

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
