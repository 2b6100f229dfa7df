// The Rename dialog of a key frame: one edit box holding the key frame's
// name (up to 74 characters). The caller reads m_strName after OK and sets
// it as the key frame's name.
#pragma once

#include "platform/Dialog.h"

class CKeyFrame;

class CRenameFrameDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4368;
    static constexpr UINT IDC_NAME = 1523;
    static constexpr int kMaxName = 74;

    explicit CRenameFrameDlg(CKeyFrame* pFrame, CWnd* pParentWnd = nullptr);

    CString m_strName;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
