// The Rename dialog of an object: one edit box holding the instance name of
// the object's definition. OK applies the name itself: a name that scripts
// address must be free and a plain identifier, and the actions that named
// the old instance follow it; any other object takes the text as typed, line
// breaks taken out. The dialog closes with OK also after a refusal.
#pragma once

#include "platform/Dialog.h"

class CMainFrame;
class CShapeParent;

class CRenameShapeDlg : public CDialog
{
public:
    static constexpr UINT IDD = 4368;
    static constexpr UINT IDC_NAME = 1523;
    static constexpr int kMaxName = 64;

    CRenameShapeDlg(CShapeParent* pDefinition, CMainFrame* pMainFrame, CWnd* pParentWnd = nullptr);

    CString m_strName;

    // Whether scripts address objects of the definition's kind by name.
    static BOOL HasScriptInstanceName(const CShapeParent* pDefinition);
    // The check of a script instance name: no blank and an ASCII letter first.
    static BOOL IsValidInstanceName(const CString& name);

protected:
    void BuildControls() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CShapeParent* m_pDefinition;
    CMainFrame* m_pMainFrame;
};
