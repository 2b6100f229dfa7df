// CCompilerTreeDlg: "Action Script Debug", the syntax tree the script
// compiler built for a script, with the top-level statements in the upper
// tree ("Global Statements") and the functions in the lower one
// ("Functions"). Every node inserts its own items (Cjs_element::ShowTree).
// The compiler and its trees must live until the dialog has closed.
#pragma once

#include "platform/Dialog.h"
#include "platform/TreeCtrl.h"

class CJSCompiler;

class CCompilerTreeDlg : public CDialog
{
public:
    enum { IDD = 449 };
    static constexpr UINT IDC_STATEMENT_TREE = 1358;
    static constexpr UINT IDC_FUNCTION_TREE = 1359;

    // pCompiler: not owned; it has parsed the script without error.
    CCompilerTreeDlg(const CString& strScript, CJSCompiler* pCompiler, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    CTreeCtrl& GetStatementTree() { return m_StatementTree; }
    CTreeCtrl& GetFunctionTree() { return m_FunctionTree; }

protected:
    void BuildControls() override;

private:
    CString m_strScript;
    CJSCompiler* m_pCompiler;
    CTreeCtrl m_StatementTree;
    CTreeCtrl m_FunctionTree;
};
