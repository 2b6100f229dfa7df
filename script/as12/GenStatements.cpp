// ActionScript 1/2 code of the statements: blocks, expression statements,
// var, if, the loops (while, do-while, for, for-in) with break and continue,
// switch, with, return, throw and try; and the helpers the other statement,
// function and assignment generators share (GenStatements.h).
//
// Branches are ActionIf (taken when the value is true) and ActionJump, each
// five bytes with a signed 16-bit offset counted from the end of the record.
// A condition is read, negated with ActionNot and tested with ActionIf, so
// that the branch skips the code that runs when the condition holds.
#include "script/as12/GenStatements.h"
#include "script/as12/GenSupport.h"

#include "platform/StringTable.h"
#include "script/TokenCodes.h"
#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

namespace {

constexpr UINT kIdLabelledJump = 45400;    // "break and continue cannot name a label ..."

// ActionScript 1 and 2 scripts define no labels, so a break or continue that
// names one names nothing; leaving the innermost loop instead would jump
// elsewhere than the author meant.
BOOL RefusesLabel(const CString& label, int line, CSwfActionBuffer* pWriter)
{
    if (label.IsEmpty())
        return FALSE;
    pWriter->ReportGenerationError(
        AfxLoadStringOr(kIdLabelledJump, "break and continue cannot name a label in ActionScript 1 and 2 scripts"),
        line);
    return TRUE;
}

thread_local CQxJumpScope* t_pInnermostScope = nullptr;

} // namespace

// ---------------------------------------------------------------------------
// Shared helpers

void QxGenStatement(Cjs_element* pOwner, Cstmt* pStatement, CSwfActionBuffer* pWriter)
{
    if (!pStatement)
        return;
    pWriter->SetGenerationLine(pStatement->GetLineNumber());
    pOwner->DiscardCallResult(pStatement);
    pStatement->GenerateActions(pWriter);
}

void QxGenStatementList(Cjs_element* pOwner, Cstmt_list* pList, CSwfActionBuffer* pWriter)
{
    if (!pList)
        return;
    for (int i = 0; i < pList->GetCount(); ++i)
        QxGenStatement(pOwner, pList->GetAt(i), pWriter);
}

BOOL QxGenLeavesValue(Cexpr* pExpression)
{
    if (!pExpression)
        return FALSE;
    // (kind 0 is shared by the comma and the object literal's entry)
    if (auto* pComma = dynamic_cast<Cexpr_comma*>(pExpression))
        return QxGenLeavesValue(pComma->GetRightOperand());
    switch (pExpression->m_nKind) {
    case kExprAssignment:
    case kExprPostfix:
        return FALSE;
    case kExprUnary: {
        const int op = static_cast<Cexpr_unary*>(pExpression)->GetOperatorCode();
        // Updates stand alone through QxGenUpdateEffect; delete pops its
        // own answer.
        return op != Tok::PlusPlus && op != Tok::MinusMinus && op != Tok::Delete;
    }
    case kExprQuestColon:
        // Standing alone, its branches are generated for their effects.
        return FALSE;
    default:
        break;
    }
    // Calls (and member accesses ending in a call) keep or drop their result
    // themselves: they were told by DiscardCallResult.
    if (pExpression->IsCall() || pExpression->IsCallExpression())
        return FALSE;
    if (pExpression->IsMemberAccess() && pExpression->GetMember() &&
        (pExpression->GetMember()->IsCall() || pExpression->GetMember()->IsCallExpression()))
        return FALSE;
    return TRUE;
}

namespace {
void GenEffect(Cexpr* pExpression, CSwfActionBuffer* pWriter);
} // namespace

void QxGenEffect(Cexpr* pExpression, CSwfActionBuffer* pWriter)
{
    if (!pExpression)
        return;
    // Nothing here is wanted as a value, whatever mode is around (a
    // function literal's statements inside an argument).
    const int keep = pWriter->m_KeepValue;
    pWriter->m_KeepValue = 0;
    GenEffect(pExpression, pWriter);
    pWriter->m_KeepValue = keep;
}

namespace {

void GenEffect(Cexpr* pExpression, CSwfActionBuffer* pWriter)
{
    // Both operands of a comma are generated for their effects.
    if (auto* pComma = dynamic_cast<Cexpr_comma*>(pExpression)) {
        QxGenEffect(pComma->GetLeftOperand(), pWriter);
        QxGenEffect(pComma->GetRightOperand(), pWriter);
        return;
    }
    // A conditional standing alone runs one branch for its effects: a branch
    // may push a value (a call) or none (stop()), so neither is taken as one.
    if (pExpression->m_nKind == kExprQuestColon) {
        auto* pQuest = static_cast<Cexpr_quest_colon*>(pExpression);
        QxGenerateOperand(pWriter, pQuest->GetCondition());
        pWriter->WriteAction(kActionNot);
        const int skipFirst = pWriter->WriteBranch(kActionIf);
        QxGenEffect(pQuest->GetIfTrue(), pWriter);
        if (!pQuest->GetIfFalse()) {
            pWriter->PatchBranch(skipFirst);
            return;
        }
        const int skipSecond = pWriter->WriteBranch(kActionJump);
        pWriter->PatchBranch(skipFirst);
        QxGenEffect(pQuest->GetIfFalse(), pWriter);
        pWriter->PatchBranch(skipSecond);
        return;
    }
    // A call (or a member access ending in one) is told that its result is
    // not wanted, as a statement's is; a user function's call then drops
    // its result with ActionPop, the player's methods drop theirs.
    Cexpr* pCall = pExpression->IsMemberAccess() ? pExpression->GetMember() : pExpression;
    if (pCall && pCall->IsCall())
        pCall->DiscardResult();
    if (pExpression->m_nKind == kExprUserDefinedCall) {
        pExpression->GenerateActions(pWriter);
        pExpression->GeneratePop(pWriter);
        return;
    }
    if (QxGenUpdateEffect(pExpression, pWriter))
        return;
    if (!QxGenLeavesValue(pExpression)) {
        pExpression->GenerateActions(pWriter);
        return;
    }
    QxGenerateOperand(pWriter, pExpression);
    pWriter->WriteAction(kActionPop);
}

} // namespace

// ---------------------------------------------------------------------------
// Jump scopes

CQxJumpScope::CQxJumpScope(Kind kind, int nContinueTarget)
    : m_Kind(kind), m_nContinueTarget(nContinueTarget), m_pOuter(t_pInnermostScope)
{
    t_pInnermostScope = this;
}

CQxJumpScope::~CQxJumpScope()
{
    t_pInnermostScope = m_pOuter;
}

void CQxJumpScope::WriteBreak(CSwfActionBuffer* pWriter)
{
    for (CQxJumpScope* p = t_pInnermostScope; p && p->m_Kind != kBarrier; p = p->m_pOuter)
        if (p->m_Kind == kLoop || p->m_Kind == kSwitch) {
            p->m_Breaks.push_back(pWriter->WriteBranch(kActionJump));
            return;
        }
    pWriter->WriteBranch(kActionJump);
}

void CQxJumpScope::WriteContinue(CSwfActionBuffer* pWriter)
{
    for (CQxJumpScope* p = t_pInnermostScope; p && p->m_Kind != kBarrier; p = p->m_pOuter)
        if (p->m_Kind == kLoop) {
            if (p->m_nContinueTarget >= 0)
                pWriter->WriteBranchTo(kActionJump, p->m_nContinueTarget);
            else
                p->m_Continues.push_back(pWriter->WriteBranch(kActionJump));
            return;
        }
    pWriter->WriteBranch(kActionJump);
}

void CQxJumpScope::PatchBreaks(CSwfActionBuffer* pWriter)
{
    for (int field : m_Breaks)
        pWriter->PatchBranch(field);
}

void CQxJumpScope::PatchContinues(CSwfActionBuffer* pWriter)
{
    for (int field : m_Continues)
        pWriter->PatchBranch(field);
}

// ---------------------------------------------------------------------------
// Lists, blocks, expression and var statements

void Cstmt_list::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenStatementList(this, this, pWriter);
}

void Cstmt_block::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenStatementList(this, m_pList, pWriter);
}

// A user function's call drops its result with ActionPop; any other value
// left by the expression is popped too, so that a statement never leaves
// anything on the stack.
void Cstmt_expr::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenEffect(m_pExpression, pWriter);
}

void Cvar_declaration::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->PushPoolString(m_Name.Str());
    if (m_pInitialValue) {
        QxGenerateOperand(pWriter, m_pInitialValue);
        pWriter->WriteAction(kActionDefineLocal);
    } else {
        pWriter->WriteAction(kActionDefineLocal2);
    }
}

void Cstmt_variable::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (m_pList)
        m_pList->GenerateActions(pWriter);
}

// ---------------------------------------------------------------------------
// if and the loops

void Cstmt_if::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenerateOperand(pWriter, m_pCondition);
    pWriter->WriteAction(kActionNot);
    const int skipThen = pWriter->WriteBranch(kActionIf);
    if (m_pThen)
        m_pThen->GenerateActions(pWriter);
    if (!m_pElse) {
        pWriter->PatchBranch(skipThen);
        return;
    }
    const int skipElse = pWriter->WriteBranch(kActionJump);
    pWriter->PatchBranch(skipThen);
    m_pElse->GenerateActions(pWriter);
    pWriter->PatchBranch(skipElse);
}

void Cstmt_while::GenerateActions(CSwfActionBuffer* pWriter)
{
    const int top = pWriter->GetLength();
    QxGenerateOperand(pWriter, GetCondition());
    pWriter->WriteAction(kActionNot);
    const int exit = pWriter->WriteBranch(kActionIf);
    CQxJumpScope scope(CQxJumpScope::kLoop, top);
    if (GetBody())
        GetBody()->GenerateActions(pWriter);
    pWriter->WriteBranchTo(kActionJump, top);
    pWriter->PatchBranch(exit);
    scope.PatchBreaks(pWriter);
}

// The body first, then the condition, which jumps back while it holds.
void Cstmt_do_while::GenerateActions(CSwfActionBuffer* pWriter)
{
    const int top = pWriter->GetLength();
    CQxJumpScope scope(CQxJumpScope::kLoop);
    if (GetBody())
        GetBody()->GenerateActions(pWriter);
    scope.PatchContinues(pWriter);
    QxGenerateOperand(pWriter, GetCondition());
    pWriter->WriteBranchTo(kActionIf, top);
    scope.PatchBreaks(pWriter);
}

// Without a condition the loop runs until a break (or a return) leaves it.
void Cstmt_for::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (m_pVars)
        m_pVars->GenerateActions(pWriter);
    QxGenEffect(m_pInit, pWriter);
    const int top = pWriter->GetLength();
    int exit = -1;
    if (m_pTest) {
        QxGenerateOperand(pWriter, m_pTest);
        pWriter->WriteAction(kActionNot);
        exit = pWriter->WriteBranch(kActionIf);
    }
    CQxJumpScope scope(CQxJumpScope::kLoop);
    if (m_pBody)
        m_pBody->GenerateActions(pWriter);
    scope.PatchContinues(pWriter);
    QxGenEffect(m_pUpdate, pWriter);
    pWriter->WriteBranchTo(kActionJump, top);
    if (m_pTest)
        pWriter->PatchBranch(exit);
    scope.PatchBreaks(pWriter);
}

// ActionEnumerate pushes a null and then the names of the object's members;
// each turn takes one name into register 0, ends at the null, and stores the
// name in the loop variable. A break leaves names on the stack, so when the
// body breaks, the breaks land on a loop that drops them up to the null.
void Cstmt_for_in::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (m_bEach)
        return;   // for each ... in is ActionScript 3 only
    if (m_pObject && m_pObject->IsIdentifier()) {
        // The name of the variable that holds the object.
        m_pObject->GenerateActions(pWriter);
        pWriter->WriteAction(kActionEnumerate);
    } else {
        QxGenerateOperand(pWriter, m_pObject);
        // Enumerating an object value takes a player-6 action.
        QxMarkNeedsVersion6(pWriter);
        pWriter->WriteAction(kActionEnumerate2);
    }
    const int top = pWriter->GetLength();
    pWriter->WriteStoreRegister(0);
    pWriter->PushNull();
    pWriter->WriteAction(kActionEquals2);
    const int exit = pWriter->WriteBranch(kActionIf);

    Cvar_declaration* pDeclared = m_pVars && m_pVars->GetCount() > 0 ? m_pVars->GetAt(0) : nullptr;
    if (pDeclared)
        pWriter->PushPoolString(pDeclared->m_Name.Str());
    else if (m_pVariable)
        m_pVariable->GenerateActions(pWriter);
    pWriter->PushRegister(0);
    // A declared variable is local to the function that declares it.
    pWriter->WriteAction(pDeclared ? kActionDefineLocal : kActionSetVariable);

    CQxJumpScope scope(CQxJumpScope::kLoop, top);
    if (m_pBody)
        m_pBody->GenerateActions(pWriter);
    pWriter->WriteBranchTo(kActionJump, top);
    if (scope.HasBreaks()) {
        const int drain = pWriter->GetLength();
        scope.PatchBreaks(pWriter);
        pWriter->PushNull();
        pWriter->WriteAction(kActionEquals2);
        pWriter->WriteAction(kActionNot);
        pWriter->WriteBranchTo(kActionIf, drain);
    }
    pWriter->PatchBranch(exit);
}

void Cstmt_break::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (RefusesLabel(m_strTarget, m_nLine, pWriter))
        return;
    m_nJumpPosition = pWriter->GetLength() + 3;
    CQxJumpScope::WriteBreak(pWriter);
}

void Cstmt_continue::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (RefusesLabel(m_strTarget, m_nLine, pWriter))
        return;
    CQxJumpScope::WriteContinue(pWriter);
}

// switch compares its value with each case in order (strictly, from player
// 6 on) and enters the body of the first match; the bodies follow one
// another, so a case without break runs on into the next. The value stays
// on the stack during the comparisons: each match lands on a pad that pops
// it before it jumps to its body, and no match pops it and jumps to the
// default body (or past the switch).
void Cstmt_switch::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenerateOperand(pWriter, m_pExpression);
    const int count = m_pClauses ? m_pClauses->GetCount() : 0;
    const int equals = pWriter->m_Swf6OrLater ? kActionStrictEquals : kActionEquals2;
    std::vector<int> matches(static_cast<size_t>(count), -1);
    std::vector<bool> isCase(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        Cstmt_list* pClause = m_pClauses->GetAt(i);
        if (!pClause || !pClause->GetCaseExpression())
            continue;
        isCase[static_cast<size_t>(i)] = true;
        pWriter->WriteAction(kActionPushDuplicate);
        QxGenerateOperand(pWriter, pClause->GetCaseExpression());
        pWriter->WriteAction(equals);
        matches[static_cast<size_t>(i)] = pWriter->WriteBranch(kActionIf);
    }
    pWriter->WriteAction(kActionPop);
    const int noMatch = pWriter->WriteBranch(kActionJump);
    std::vector<int> pads(static_cast<size_t>(count), -1);
    for (int i = 0; i < count; ++i) {
        if (!isCase[static_cast<size_t>(i)])
            continue;
        pWriter->PatchBranch(matches[static_cast<size_t>(i)]);
        pWriter->WriteAction(kActionPop);
        pads[static_cast<size_t>(i)] = pWriter->WriteBranch(kActionJump);
    }
    CQxJumpScope scope(CQxJumpScope::kSwitch);
    BOOL bDefault = FALSE;
    for (int i = 0; i < count; ++i) {
        Cstmt_list* pClause = m_pClauses->GetAt(i);
        if (!pClause)
            continue;
        if (isCase[static_cast<size_t>(i)]) {
            pWriter->PatchBranch(pads[static_cast<size_t>(i)]);
        } else if (!bDefault) {
            pWriter->PatchBranch(noMatch);
            bDefault = TRUE;
        }
        QxGenStatementList(this, pClause, pWriter);
    }
    if (!bDefault)
        pWriter->PatchBranch(noMatch);
    scope.PatchBreaks(pWriter);
}

// ---------------------------------------------------------------------------
// with, return, throw

// ActionWith takes the object and the size of the block it covers. Inside,
// assignments store every target by name (the object's members come first
// in the player's look-up); a nested with keeps the flag for the rest of
// the outer block.
void Cstmt_with::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenerateOperand(pWriter, m_pObject);
    const int mark = pWriter->BeginWith();
    const BOOL bOuter = pWriter->m_InWith;
    pWriter->m_InWith = TRUE;
    if (m_pBody)
        m_pBody->GenerateActions(pWriter);
    pWriter->m_InWith = bOuter;
    pWriter->EndWith(mark, m_nLine);
}

void Cstmt_return::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (m_pValue)
        QxGenerateOperand(pWriter, m_pValue);
    else
        pWriter->PushUndefined();
    pWriter->WriteAction(kActionReturn);
}

// ActionThrow came with player 7.
void Cstmt_throw::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenerateOperand(pWriter, m_pExpression);
    pWriter->WriteAction(kActionThrow);
    QxMarkNeedsVersion7(pWriter);
}

// ActionTry (player 7): its flags, the sizes of the three blocks and the
// name of the variable that receives what was thrown, then the blocks.
// Scripts of this dialect declare no types, so the first catch clause takes
// any value; a later clause could never be reached.
void Cstmt_try::GenerateActions(CSwfActionBuffer* pWriter)
{
    Cstmt_catch* pCatch = m_pCatches && m_pCatches->GetCount() > 0 ? static_cast<Cstmt_catch*>(m_pCatches->GetAt(0))
                                                                    : nullptr;
    CString caught;
    if (pCatch)
        pCatch->GetCatchVariableName(caught);
    CSwfActionBuffer::TryMark mark = pWriter->BeginTry(pCatch != nullptr, m_pFinallyBlock != nullptr, caught);
    for (Cstmt* pBlock : {m_pTryBlock, pCatch ? pCatch->GetBody() : nullptr, m_pFinallyBlock}) {
        if (pBlock)
            pBlock->GenerateActions(pWriter);
        pWriter->EndTryBlock(mark, m_nLine);
    }
    QxMarkNeedsVersion7(pWriter);
}
