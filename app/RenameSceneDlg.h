// CRenameScene: the Rename Scene dialog, one edit box holding the scene's name.
#pragma once

#include "platform/Dialog.h"

class CRenameScene : public CDialog
{
public:
    static constexpr UINT IDD = 4605;
    static constexpr UINT IDC_NAME = 1821;

    explicit CRenameScene(CWnd* pParentWnd = nullptr) : CDialog(IDD, pParentWnd) {}

    CString m_strName;

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
