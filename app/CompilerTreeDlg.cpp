// The compiler tree dialog: two trees filled from a compiler's lists.
#include "app/CompilerTreeDlg.h"

#include "script/JSCompiler.h"
#include "script/tree/SyntaxTree.h"

namespace
{
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES |
                             TVS_LINESATROOT | TVS_SHOWSELALWAYS;

// The place of one tree in dialog units.
struct TreePlace
{
    UINT nID;
    int x, y, cx, cy;
};
// The trees stand one above the other: the upper ends at 7 + 96 = 103, the lower starts at 108 and
// ends at 204, which leaves a margin of 7 in the height of 211.
constexpr TreePlace kUpperTree = {CCompilerTreeDlg::IDC_STATEMENT_TREE, 7, 7, 166, 96};
constexpr TreePlace kLowerTree = {CCompilerTreeDlg::IDC_FUNCTION_TREE, 7, 108, 166, 96};
} // namespace

CCompilerTreeDlg::CCompilerTreeDlg(const CString& strScript, CJSCompiler* pCompiler, CWnd* pParent)
    : CDialog(IDD, pParent), m_strScript(strScript), m_pCompiler(pCompiler)
{
}

void CCompilerTreeDlg::BuildControls()
{
    SetTemplate("Action Script Debug", 180, 211);
    for (const TreePlace& place : {kUpperTree, kLowerTree}) {
        CTreeCtrl& tree = place.nID == IDC_STATEMENT_TREE ? m_StatementTree : m_FunctionTree;
        // Create takes pixels, the template item takes dialog units, so only the rectangle is
        // converted. A tree that could not be created is not entered in the template.
        CRect rc(place.x, place.y, place.x + place.cx, place.y + place.cy);
        MapDialogRect(&rc);
        if (tree.Create(kTreeStyle, rc, this, place.nID))
            AddTemplateItem(place.nID, place.x, place.y, place.cx, place.cy);
    }
}

BOOL CCompilerTreeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_StatementTree.DeleteAllItems();
    m_FunctionTree.DeleteAllItems();

    HTREEITEM hStatements = m_StatementTree.InsertItem("Global Statements", 0, 0);
    // Without a compiler the loop does not run and the tree shows its root alone. Null entries are
    // skipped.
    for (int i = 0; m_pCompiler && i < m_pCompiler->GetStatementCount(); i++) {
        if (Cstmt* pStatement = m_pCompiler->GetStatement(i))
            pStatement->ShowTree(&m_StatementTree, hStatements);
    }
    // Expanded only now, since a node without children has nothing to expand.
    m_StatementTree.Expand(hStatements, TVE_EXPAND);

    HTREEITEM hFunctions = m_FunctionTree.InsertItem("Functions", 0, 0);
    for (int i = 0; m_pCompiler && i < m_pCompiler->GetFunctionCount(); i++) {
        if (Cfunction_declaration* pFunction = m_pCompiler->GetFunction(i))
            pFunction->ShowTree(&m_FunctionTree, hFunctions);
    }
    m_FunctionTree.Expand(hFunctions, TVE_EXPAND);
    return TRUE;
}
