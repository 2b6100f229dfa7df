// The statement nodes: construction, ownership, their answers and their
// tree display.
#include "script/tree/Statements.h"

#include <cstdlib>
#include <utility>

// Gives the statement nodes of a script tree their shared behaviour. A node takes over the
// children it is built with or given later, and its destructor deletes them. Questions such as the
// count of declared variables travel down the tree: a node hands them to its child statements and
// adds up or passes back the answers, with an absent child giving 0. Jump targets travel down the
// same way through blocks and if branches, and ShowTree hands the children to the tree display in
// the order they are to appear. The macros below register each class with its direct base, and the
// two must agree with the class declaration for run-time type tests to work.
IMPLEMENT_DYNAMIC(Cstmt_block, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_variable, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_empty, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_expr, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_if, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_loop, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_while, Cstmt_loop)
IMPLEMENT_DYNAMIC(Cstmt_do_while, Cstmt_loop)
IMPLEMENT_DYNAMIC(Cstmt_for, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_for_in, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_for_each, Cstmt_for_in)
IMPLEMENT_DYNAMIC(Cstmt_jump, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_continue, Cstmt_jump)
IMPLEMENT_DYNAMIC(Cstmt_break, Cstmt_jump)
IMPLEMENT_DYNAMIC(Cstmt_return, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_with, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_catch, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_try, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_throw, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_switch, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_labeled_stmt, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_handler, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_on, Cstmt_handler)
IMPLEMENT_DYNAMIC(Cstmt_telltarget, Cstmt_handler)
IMPLEMENT_DYNAMIC(Cstmt_onclipevent, Cstmt_handler)
IMPLEMENT_DYNAMIC(Cstmt_include, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_initclip, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_written, Cstmt)

namespace
{
// The var declarations a child statement adds to its owner's count: all
// of its own with bNested, else only when it is itself a var statement.
int CountIn(const Cstmt* pStatement, int bNested)
{
    // Null stands for a child the source did not have, such as a missing else or finally, so
    // callers pass their pointers without testing them.
    if (!pStatement)
        return 0;
    // A var statement is asked in both modes. Other statements are asked only with bNested, and
    // they pass the flag on, so the count then reaches every depth they forward to.
    if (bNested || pStatement->IsVariableStatement())
        return pStatement->CountDeclaredVariables(bNested);
    // A block, loop or if adds nothing here, even when it has var statements inside.
    return 0;
}

// Sums CountIn over a list. For the statements "var a, b; if (x) { var c; }" the result is 2
// without bNested, as the if is skipped, and 3 with it, as the if asks its block and the block
// comes back here for c.
int CountInList(const Cstmt_list* pList, int bNested)
{
    int nCount = 0;
    // The list pointer is part of the loop condition, so a null list runs no turn and counts 0. A
    // null entry is caught by CountIn.
    for (int i = 0; pList && i < pList->GetCount(); i++)
        nCount += CountIn(pList->GetAt(i), bNested);
    return nCount;
}
} // namespace

// ---------------------------------------------------------------------------
// Cstmt_block

Cstmt_block::Cstmt_block(int nLine, Cstmt_list* pList) : Cstmt(nLine, kStmtBlock), m_pList(pList)
{
}

Cstmt_block::~Cstmt_block()
{
    // The list may be null for an empty block and is passed on untested, so this relies on
    // QxDeleteOwned accepting null, as do the other destructors here.
    QxDeleteOwned(m_pList);
}

int Cstmt_block::EndsWithReturn() const
{
    // A block without a list does not return, so control can run past its end.
    return m_pList ? m_pList->EndsWithReturn() : 0;
}

int Cstmt_block::EndsWithThrow() const
{
    return m_pList ? m_pList->EndsWithThrow() : 0;
}

void Cstmt_block::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pList);
}

// Answers 1 for a block whose single statement is a return, either bare or with a value that does
// not answer yes to IsConditional. "{ return; }" and "{ return a; }" give 1, while "{ }" and "{
// a(); return; }" give 0 because of their counts, 0 and 2.
int Cstmt_block::IsSimpleReturnBlock() const
{
    if (GetStatementCount() != 1)
        return 0;
    // A count of 1 proves that m_pList is not null, so it is used without a test from here on.
    const Cstmt* pStatement = m_pList->GetAt(0);
    if (!pStatement->IsReturn())
        return 0;
    const Cexpr* pValue = pStatement->GetExpression();
    // A bare return has a null value; the test for it comes first, so IsConditional is not called
    // on null and the block still counts as simple.
    return pValue && pValue->IsConditional() ? 0 : 1;
}

int Cstmt_block::GetStatementCount() const
{
    return m_pList ? m_pList->GetCount() : 0;
}

int Cstmt_block::CountDeclaredVariables(int bNested) const
{
    return CountInList(m_pList, bNested);
}

// Hands the target to each direct statement in order. A block or if among them hands it on again,
// so in "{ if (x) { break; } }" it passes from the outer block to the if, the inner block and then
// the break.
void Cstmt_block::PatchBreakJumps(CSwfActionBuffer* pWriter, int nTarget)
{
    // With no list GetStatementCount gives 0 and m_pList is not touched. The entries themselves
    // are called untested, so the list must hold no null statement, which the counting code above
    // does tolerate.
    for (int i = 0; i < GetStatementCount(); i++)
        m_pList->GetAt(i)->PatchBreakJumps(pWriter, nTarget);
}

void Cstmt_block::PatchBreakJumpsAbc(CAbcModule* pWriter, int nTarget)
{
    // Here the list does the walk itself, so the null test has to be written out instead of coming
    // from the count.
    if (m_pList)
        m_pList->PatchBreakJumpsAbc(pWriter, nTarget);
}

void Cstmt_block::PatchContinueJumpsAbc(CAbcModule* pWriter, int nTarget)
{
    for (int i = 0; i < GetStatementCount(); i++)
        m_pList->GetAt(i)->PatchContinueJumpsAbc(pWriter, nTarget);
}

Cstmt* Cstmt_block::GetStatement(int nIndex) const
{
    // Only the list is tested. The index goes to GetAt as it is, so callers should keep it between
    // 0 and GetStatementCount() - 1.
    return m_pList ? m_pList->GetAt(nIndex) : nullptr;
}

// ---------------------------------------------------------------------------
// Cstmt_variable

Cstmt_variable::Cstmt_variable(int nLine, Cvar_list* pList) : Cstmt(nLine, kStmtVariable), m_pList(pList)
{
}

Cstmt_variable::~Cstmt_variable()
{
    QxDeleteOwned(m_pList);
}

void Cstmt_variable::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    // The other ShowTree methods in these classes work through QxShowNode. This one calls its list
    // directly, so it states the depth guard itself, before going any deeper.
    QX_SHOW_TREE_DEPTH_GUARD(pTree, hParent)
    // No label item: the declaration list goes directly below the parent.
    if (m_pList)
        m_pList->ShowTree(pTree, hParent);
}

int Cstmt_variable::GetFirstNewDeclaration(CString& strName, CString& strType) const
{
    // Only the first declaration is looked at: for "var a, b = 1;" that is a. When there is none
    // the result is 0 and both strings keep what the caller had in them.
    const Cvar_declaration* pFirst = m_pList ? m_pList->GetAt(0) : nullptr;
    return pFirst ? pFirst->GetNewInitInfo(strName, strType) : 0;
}

// The flag is ignored because a var statement's declarations are its own, not nested ones: "var a,
// b = 1;" gives 2 in either mode. CountIn depends on this when it asks a var statement without
// bNested.
int Cstmt_variable::CountDeclaredVariables(int) const
{
    return GetDeclaredVariableCount();
}

int Cstmt_variable::GetDeclaredVariableCount() const
{
    return m_pList ? m_pList->GetCount() : 0;
}

void Cstmt_variable::ForwardToDeclarations(int& bHasInitialiser)
{
    // Without a list the flag is left unchanged, so the caller must set it to a starting value
    // before the call.
    if (m_pList)
        m_pList->HasInitialiser(bHasInitialiser);
}

Cvar_declaration* Cstmt_variable::GetDeclaration(int nIndex) const
{
    return m_pList ? m_pList->GetAt(nIndex) : nullptr;
}

void Cstmt_variable::GetDeclarationInfo(int nIndex, CString& strName, CString& strAttributes, CString& strType,
                                        CString& strPackage, CString& strValueText, CString& strValueKind,
                                        CStringArray& typeParameterNames, CStringArray& typeParameterPackages) const
{
    // Nothing is written when there is no list: the strings and arrays then still hold what the
    // caller passed in, and no result value tells the two cases apart.
    if (m_pList)
        m_pList->GetDeclarationInfo(nIndex, strName, strAttributes, strType, strPackage, strValueText, strValueKind,
                                    typeParameterNames, typeParameterPackages);
}

// ---------------------------------------------------------------------------
// Cstmt_empty, Cstmt_expr

Cstmt_empty::Cstmt_empty(int nLine) : Cstmt(nLine, kStmtEmpty)
{
}

Cstmt_expr::Cstmt_expr(int nLine, Cexpr* pExpression)
    : Cstmt(pExpression ? pExpression->GetLineNumber() : nLine, kStmtExpression), m_pExpression(pExpression)
{
}

Cstmt_expr::~Cstmt_expr()
{
    QxDeleteOwned(m_pExpression);
}

void Cstmt_expr::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, m_pExpression);
}

int Cstmt_expr::IsSuperCallStatement() const
{
    // Only a statement that is the call itself can answer yes; the question goes to the top
    // expression, and a null one gives 0.
    return m_pExpression ? m_pExpression->IsSuperCall() : 0;
}

// ---------------------------------------------------------------------------
// Cstmt_if

Cstmt_if::Cstmt_if(int nLine, Cexpr* pCondition, Cstmt* pThen, Cstmt* pElse)
    : Cstmt(nLine, kStmtIf), m_pCondition(pCondition), m_pThen(pThen), m_pElse(pElse)
{
}

Cstmt_if::~Cstmt_if()
{
    QxDeleteOwned(m_pCondition, m_pThen, m_pElse);
}

int Cstmt_if::EndsWithReturn() const
{
    const Cstmt* pLast = m_pElse ? m_pElse : m_pThen;
    return pLast ? pLast->EndsWithReturn() : 0;
}

int Cstmt_if::EndsWithThrow() const
{
    // Only the then branch counts.
    return m_pThen ? m_pThen->EndsWithThrow() : 0;
}

void Cstmt_if::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"expression", m_pCondition}, QxUnder{"statement 1", m_pThen},
               QxUnder{"statement 2", m_pElse});
}

int Cstmt_if::CountDeclaredVariables(int bNested) const
{
    // The condition is an expression and has no var statements to count. Asked without bNested,
    // "if (x) var a;" gives 1, but "if (x) { var a; }" gives 0, as the branch is then a block.
    return CountIn(m_pThen, bNested) + CountIn(m_pElse, bNested);
}

void Cstmt_if::PatchBreakJumps(CSwfActionBuffer* pWriter, int nTarget)
{
    // The lambda uses pBranch untested although m_pElse may be null, so this relies on
    // QxForEachChild leaving null children out. The two methods below do the same.
    QxForEachChild([&](Cstmt* pBranch) { pBranch->PatchBreakJumps(pWriter, nTarget); }, m_pThen, m_pElse);
}

void Cstmt_if::PatchBreakJumpsAbc(CAbcModule* pWriter, int nTarget)
{
    QxForEachChild([&](Cstmt* pBranch) { pBranch->PatchBreakJumpsAbc(pWriter, nTarget); }, m_pThen, m_pElse);
}

void Cstmt_if::PatchContinueJumpsAbc(CAbcModule* pWriter, int nTarget)
{
    QxForEachChild([&](Cstmt* pBranch) { pBranch->PatchContinueJumpsAbc(pWriter, nTarget); }, m_pThen, m_pElse);
}

// ---------------------------------------------------------------------------
// Cstmt_loop, Cstmt_while, Cstmt_do_while

Cstmt_loop::Cstmt_loop(int nLine, int nKind, Cexpr* pCondition, Cstmt* pBody)
    : Cstmt(nLine, nKind), m_pCondition(pCondition), m_pBody(pBody)
{
}

Cstmt_loop::~Cstmt_loop()
{
    QxDeleteOwned(m_pCondition, m_pBody);
}

int Cstmt_loop::EndsWithReturn() const
{
    return m_pBody ? m_pBody->EndsWithReturn() : 0;
}

int Cstmt_loop::EndsWithThrow() const
{
    return m_pBody ? m_pBody->EndsWithThrow() : 0;
}

void Cstmt_loop::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"expression", m_pCondition}, QxUnder{"statement", m_pBody});
}

int Cstmt_loop::CountDeclaredVariables(int bNested) const
{
    return CountIn(m_pBody, bNested);
}

// Adds only its kind, its label and its own GenerateActions. Children, tree display, counting and
// GenerateAbc come from Cstmt_loop, so a change there reaches do-while too.
Cstmt_while::Cstmt_while(int nLine, Cexpr* pCondition, Cstmt* pBody)
    : Cstmt_loop(nLine, kStmtWhile, pCondition, pBody)
{
}

Cstmt_do_while::Cstmt_do_while(int nLine, Cexpr* pCondition, Cstmt* pBody)
    : Cstmt_loop(nLine, kStmtDoWhile, pCondition, pBody)
{
}

// ---------------------------------------------------------------------------
// Cstmt_for

Cstmt_for::Cstmt_for(int nLine, Cvar_list* pVars, Cexpr* pInit, Cexpr* pTest, Cexpr* pUpdate, Cstmt* pBody)
    : Cstmt(nLine, kStmtFor), m_pVars(pVars), m_pInit(pInit), m_pTest(pTest), m_pUpdate(pUpdate), m_pBody(pBody)
{
}

Cstmt_for::~Cstmt_for()
{
    QxDeleteOwned(m_pVars, m_pInit, m_pTest, m_pUpdate, m_pBody);
}

int Cstmt_for::EndsWithReturn() const
{
    return m_pBody ? m_pBody->EndsWithReturn() : 0;
}

int Cstmt_for::EndsWithThrow() const
{
    return m_pBody ? m_pBody->EndsWithThrow() : 0;
}

void Cstmt_for::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"vars", m_pVars}, QxUnder{"expression 1", m_pInit},
               QxUnder{"expression 2", m_pTest}, QxUnder{"expression 3", m_pUpdate}, QxUnder{"statement", m_pBody});
}

// Adds the variables of the loop's header to those of its body. "for (var i = 0, n = 3; i < n;
// i++) { var x; }" gives 1 + 2 = 3 with bNested and 0 without, where the body is a block and the
// header is left out.
int Cstmt_for::CountDeclaredVariables(int bNested) const
{
    int nCount = CountIn(m_pBody, bNested);
    // The header's variables are a Cvar_list and not a statement, so CountIn cannot judge them and
    // the flag has to be tested here.
    if (bNested && m_pVars)
        nCount += m_pVars->GetCount();
    return nCount;
}

// ---------------------------------------------------------------------------
// Cstmt_for_in, Cstmt_for_each

Cstmt_for_in::Cstmt_for_in(int nLine, Cvar_list* pVars, Cexpr* pVariable, Cexpr* pObject, Cstmt* pBody)
    : Cstmt_for_in(nLine, kStmtForIn, pVars, pVariable, pObject, pBody)
{
}

// The constructor that does the work. It takes the kind so that Cstmt_for_each can pass its own;
// the public constructor delegates here with kStmtForIn.
Cstmt_for_in::Cstmt_for_in(int nLine, int nKind, Cvar_list* pVars, Cexpr* pVariable, Cexpr* pObject, Cstmt* pBody)
    : Cstmt(nLine, nKind), m_pVars(pVars), m_pVariable(pVariable), m_pObject(pObject), m_pBody(pBody)
{
}

Cstmt_for_in::~Cstmt_for_in()
{
    QxDeleteOwned(m_pVars, m_pVariable, m_pObject, m_pBody);
}

void Cstmt_for_in::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"vars", m_pVars}, QxUnder{"expression 1", m_pVariable},
               QxUnder{"expression 2", m_pObject}, QxUnder{"statement", m_pBody});
}

// Counts as Cstmt_for does. When the loop runs over an existing variable m_pVars is null and only
// the body counts.
int Cstmt_for_in::CountDeclaredVariables(int bNested) const
{
    int nCount = CountIn(m_pBody, bNested);
    if (bNested && m_pVars)
        nCount += m_pVars->GetCount();
    return nCount;
}

Cstmt_for_each::Cstmt_for_each(int nLine, Cvar_list* pVars, Cexpr* pVariable, Cexpr* pObject, Cstmt* pBody)
    : Cstmt_for_in(nLine, kStmtForEach, pVars, pVariable, pObject, pBody)
{
    // Set in the body because m_bEach belongs to the base class and cannot stand in this
    // initialiser list. Cstmt_for_each declares no generator of its own, so code shared with
    // for-in can tell the two loops apart by this flag or by the kind.
    m_bEach = 1;
}

// ---------------------------------------------------------------------------
// Cstmt_continue, Cstmt_break, Cstmt_return

Cstmt_jump::Cstmt_jump(int nLine, int nKind, const CString& strTarget) : Cstmt(nLine, nKind), m_strTarget(strTarget)
{
}

void Cstmt_jump::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, QxTextItem{m_strTarget, true});
}

Cstmt_continue::Cstmt_continue(int nLine, const CString& strTarget) : Cstmt_jump(nLine, kStmtContinue, strTarget)
{
}

Cstmt_break::Cstmt_break(int nLine, const CString& strTarget) : Cstmt_jump(nLine, kStmtBreak, strTarget)
{
}

Cstmt_return::Cstmt_return(int nLine, Cexpr* pValue) : Cstmt(nLine, kStmtReturn), m_pValue(pValue)
{
}

Cstmt_return::~Cstmt_return()
{
    QxDeleteOwned(m_pValue);
}

void Cstmt_return::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    // The value is null for a bare "return;", and it is handed over untested.
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pValue);
}

// ---------------------------------------------------------------------------
// Cstmt_with

Cstmt_with::Cstmt_with(int nLine, Cstmt* pBody, Cexpr* pObject)
    : Cstmt(nLine, kStmtWith), m_pBody(pBody), m_pObject(pObject)
{
}

Cstmt_with::~Cstmt_with()
{
    QxDeleteOwned(m_pBody, m_pObject);
}

void Cstmt_with::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    // Shown in source order, object before body, which is the reverse of the constructor's
    // parameters.
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pObject, m_pBody);
}

int Cstmt_with::CountDeclaredVariables(int bNested) const
{
    return CountIn(m_pBody, bNested);
}

void Cstmt_with::SetBody(Cstmt* pBody)
{
    QxReplaceChild(m_pBody, pBody);
}

// ---------------------------------------------------------------------------
// Cstmt_catch, Cstmt_try, Cstmt_throw

Cstmt_catch::Cstmt_catch(int nLine, const CString& strTypeName, const CString& strVariableName,
                         const CString& strTypeQualifier)
    : Cstmt(nLine, kStmtCatch), m_strTypeName(strTypeName), m_strVariableName(strVariableName),
      m_strTypeQualifier(strTypeQualifier)
{
}

Cstmt_catch::~Cstmt_catch()
{
    // Both pointers start null and are filled by the setters, so a catch deleted before the parser
    // has set them arrives here with nulls.
    QxDeleteOwned(m_pExpression, m_pStatement);
}

void Cstmt_catch::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    // The text is the variable with its type in brackets: e of type Error shows as "e(Error)", and
    // with an empty type name as "e()". The type's qualifier is not part of it.
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxTextItem{m_strVariableName + "(" + m_strTypeName + ")"},
               QxUnder{"expression", m_pExpression}, QxUnder{"statement", m_pStatement});
}

// The caught variable is not counted, only the var declarations of the body: "catch (e) { var m;
// }" gives 1 with bNested.
int Cstmt_catch::CountDeclaredVariables(int bNested) const
{
    return CountIn(m_pStatement, bNested);
}

void Cstmt_catch::GetCatchTypeQualifier(CString& strQualifier) const
{
    // A type declared privately in the class file being compiled is
    // qualified "private"; that answer needs the class model's symbol table.
    strQualifier = m_strTypeQualifier;
}

void Cstmt_catch::SetExpression(Cexpr* pExpression)
{
    // Takes ownership through the same helper as Cstmt_with::SetBody, so a pointer to the former
    // guard must not be used after this call.
    QxReplaceChild(m_pExpression, pExpression);
}

void Cstmt_catch::SetStatement(Cstmt* pStatement)
{
    QxReplaceChild(m_pStatement, pStatement);
}

// The finally block comes before the catches in the parameters, unlike in the source. It has the
// same type as the try block, so the compiler will not notice if a caller swaps the two.
Cstmt_try::Cstmt_try(int nLine, int nValue1, int nValue2, Cstmt* pTryBlock, Cstmt* pFinallyBlock,
                     Cstmt_list* pCatches)
    : Cstmt(nLine, kStmtTry), m_nValue1(nValue1), m_nValue2(nValue2), m_pTryBlock(pTryBlock),
      m_pFinallyBlock(pFinallyBlock), m_pCatches(pCatches)
{
}

Cstmt_try::~Cstmt_try()
{
    QxDeleteOwned(m_pTryBlock, m_pFinallyBlock, m_pCatches);
}

void Cstmt_try::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"block", m_pTryBlock}, QxUnder{"catch", m_pCatches},
               QxUnder{"finally", m_pFinallyBlock});
}

int Cstmt_try::CountDeclaredVariables(int bNested) const
{
    // "try { var a; } catch (e) { var b, c; } finally { var d; }" gives 1 + 2 + 1 = 4 with
    // bNested. Without it the result is 0, as the blocks and the catch are not var statements. A
    // missing catch list or finally adds 0.
    return CountIn(m_pTryBlock, bNested) + CountInList(m_pCatches, bNested) + CountIn(m_pFinallyBlock, bNested);
}

Cstmt_throw::Cstmt_throw(int nLine, Cexpr* pExpression) : Cstmt(nLine, kStmtThrow), m_pExpression(pExpression)
{
}

Cstmt_throw::~Cstmt_throw()
{
    QxDeleteOwned(m_pExpression);
}

void Cstmt_throw::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, m_pExpression);
}

// ---------------------------------------------------------------------------
// Cstmt_switch, Cstmt_labeled_stmt

Cstmt_switch::Cstmt_switch(int nLine, int nValue, Cexpr* pExpression, Cclauses* pClauses)
    : Cstmt(nLine, kStmtSwitch), m_nValue(nValue), m_pExpression(pExpression), m_pClauses(pClauses)
{
}

Cstmt_switch::~Cstmt_switch()
{
    QxDeleteOwned(m_pExpression, m_pClauses);
}

void Cstmt_switch::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"expression", m_pExpression}, QxUnder{"clauses", m_pClauses});
}

// Each clause is counted as a list of statements, so a var directly under a case counts even
// without bNested. "case 1: var a; case 2: if (y) { var b; }" gives 1 without it and 2 with it.
int Cstmt_switch::CountDeclaredVariables(int bNested) const
{
    int nCount = 0;
    for (int i = 0; m_pClauses && i < m_pClauses->GetCount(); i++)
        nCount += CountInList(m_pClauses->GetAt(i), bNested);
    return nCount;
}

Cstmt_labeled_stmt::Cstmt_labeled_stmt(int nLine, const CString& strLabelName, Cstmt* pStatement)
    : Cstmt(nLine, kStmtLabeled), m_strLabelName(strLabelName), m_pStatement(pStatement)
{
}

Cstmt_labeled_stmt::~Cstmt_labeled_stmt()
{
    QxDeleteOwned(m_pStatement);
}

void Cstmt_labeled_stmt::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxTextItem{m_strLabelName, true}, m_pStatement);
}

// Asked directly, "outer: var a;" gives 1 in both modes. A list that holds it adds 0 without
// bNested, since the labelled statement is not itself a var statement.
int Cstmt_labeled_stmt::CountDeclaredVariables(int bNested) const
{
    return CountIn(m_pStatement, bNested);
}

// ---------------------------------------------------------------------------
// Cstmt_handler: on, tellTarget, onClipEvent

Cstmt_handler::Cstmt_handler(int nLine, int nKind, Cstmt_list* pBody, Cfunction_args* pWords)
    : Cstmt(nLine, nKind), m_pBody(pBody), m_pWords(pWords)
{
}

Cstmt_handler::~Cstmt_handler()
{
    QxDeleteOwned(m_pBody, m_pWords);
}

void Cstmt_handler::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    // The words come before the body, as they do in the source, though the constructor takes the
    // body first.
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pWords, m_pBody);
}

int Cstmt_handler::CountDeclaredVariables(int bNested) const
{
    return CountInList(m_pBody, bNested);
}

Cstmt_on::Cstmt_on(int nLine, Cstmt_list* pBody, Cfunction_args* pEvents)
    : Cstmt_handler(nLine, kStmtOn, pBody, pEvents)
{
}

// The target is kept in the same place as the event words of the other two handlers, so GetWords()
// returns it.
Cstmt_telltarget::Cstmt_telltarget(int nLine, Cstmt_list* pBody, Cfunction_args* pTarget)
    : Cstmt_handler(nLine, kStmtTellTarget, pBody, pTarget)
{
}

Cstmt_onclipevent::Cstmt_onclipevent(int nLine, Cstmt_list* pBody, Cfunction_args* pEvents)
    : Cstmt_handler(nLine, kStmtOnClipEvent, pBody, pEvents)
{
}

// ---------------------------------------------------------------------------
// Cstmt_include, Cstmt_initclip

Cstmt_include::Cstmt_include(int nLine, int nButtonMode, int nClipMode, const CString& strFileName)
    : Cstmt(nLine, kStmtInclude), m_nButtonMode(nButtonMode), m_nClipMode(nClipMode), m_strFileName(strFileName)
{
}

void Cstmt_include::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, QxTextItem{m_strFileName});
}

Cstmt_initclip::Cstmt_initclip(int nLine, Cstmt_list* pBody, const CString& strOrder)
    : Cstmt(nLine, kStmtInitClip), m_strOrder(strOrder), m_pBody(pBody)
{
}

Cstmt_initclip::~Cstmt_initclip()
{
    QxDeleteOwned(m_pBody);
}

void Cstmt_initclip::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pBody);
}

int Cstmt_initclip::CountDeclaredVariables(int bNested) const
{
    return CountInList(m_pBody, bNested);
}

void Cstmt_initclip::ProcessDirective(int& nOrder, CZivProject*)
{
    // An empty text gives -1. Otherwise atoi reads the leading number, so "3" gives 3 and a text
    // that does not start with a number gives 0, which differs from having no order. A written
    // "-1" gives the same result as no order at all.
    nOrder = m_strOrder.IsEmpty() ? -1 : std::atoi(m_strOrder);
}

// The function is moved in and lives as long as the node. Anything it captures by reference or
// pointer must therefore still exist whenever actions are generated.
Cstmt_written::Cstmt_written(int nLine, std::function<void(CSwfActionBuffer&)> write)
    : Cstmt(nLine), m_Write(std::move(write))
{
}

void Cstmt_written::GenerateActions(CSwfActionBuffer* pWriter)
{
    // Calling an empty std::function throws, so a node built with none writes nothing instead. The
    // function is kept after the call, and generating again runs it again.
    if (pWriter && m_Write)
        m_Write(*pWriter);
}
