// CScriptDictionary: "Syntax", the small reference window of the script
// editor's "Syntax Assistance..." menu item. A tree shows the ActionScript
// 1/2 syntax of the script dictionary (script/dictionary/ScriptDictionary.h):
// the root "Syntax" (item data 0), its categories, the sub-categories of
// "Flash MX", and the entries, each inserted last under its parent. Only the
// root is expanded at start. The window is read-only: choosing an entry
// does nothing. Run it modally: CScriptDictionary dlg; dlg.DoModal();
#pragma once

#include "common/ResizingDialog.h"
#include "platform/Controls.h"
#include "platform/TreeCtrl.h"

class CScriptDictionary : public CResizingDialog
{
    DECLARE_DYNAMIC(CScriptDictionary)
public:
    enum { IDD = 4335 };
    static constexpr UINT IDC_TREE = 1481;
    static constexpr UINT IDC_EDIT = 1482;

    explicit CScriptDictionary(CWnd* pParent = nullptr);

    CTreeCtrl& GetTree() { return m_Tree; }

protected:
    void BuildControls() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CTreeCtrl m_Tree;
};
