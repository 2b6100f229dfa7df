// The ActionScript 3 code of the statements: block, expression statement,
// if, the loops, for-in and for-each, switch, with, labels, break and
// continue, return, throw, try with its catch and finally clauses, and the
// default conditional branch of an expression.
//
// Break and continue find their loop, switch or label on the writer's list
// of jump targets. A jump out of nested scopes (with objects, catch scopes)
// pops them first, and one out of a finally block drops the value that
// selects how the block ends, so that every path meets its target with the
// same stack and scopes.
//
// Exception handlers start with an empty scope stack: each one pushes the
// body's scopes again (the receiver, the activation, and the with and catch
// scopes of the statements around the try, kept in registers).
#include "script/as3/GenSupportAS3.h"

#include "script/as3/AbcDocument.h"
#include "script/TokenValue.h"
#include "script/abc/AbcNames.h"
#include "script/as3/ExceptionRecordsAS3.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

#include <memory>

namespace {

// One statement of a list, as every list compiles its statements.
void GenerateListStatement(CAbcModule* pWriter, Cstmt* pStatement)
{
    if (!pStatement)
        return;
    pStatement->DiscardCallResult(pStatement);
    pStatement->GenerateAbc(pWriter);
}

void GenerateList(CAbcModule* pWriter, const Cstmt_list* pList)
{
    for (int i = 0; pList && i < pList->GetCount(); ++i)
        GenerateListStatement(pWriter, pList->GetAt(i));
}

// An expression whose value nobody wants: whatever it leaves on the stack
// is dropped.
void GenerateDiscarded(CAbcModule* pWriter, Cexpr* pExpression)
{
    if (!pExpression)
        return;
    const int depth = pWriter->GetStackDepth();
    pExpression->MarkVoidContext();
    pExpression->MarkStatementUse();
    pExpression->GenerateAbc(pWriter);
    while (pWriter->GetStackDepth() > depth)
        pWriter->EmitOp(kAvm2Pop);
}

// A condition that branches to the target when false (a forward target,
// patched later through the position after the branch, which it answers)
// or when true (a backward target).
int GenerateCondition(CAbcModule* pWriter, Cexpr* pCondition, int target)
{
    if (pCondition->IsAssignment())
        pCondition->MarkResultUsed();
    pCondition->GenerateAbcCondition(pWriter, target);
    return pWriter->GetCodePosition();
}

int GenerateForwardCondition(CAbcModule* pWriter, Cexpr* pCondition)
{
    return GenerateCondition(pWriter, pCondition, pWriter->GetCodePosition() + 0x10000);
}

// -- Jump targets

bool IsBreakable(const Cstmt* pStatement)
{
    switch (pStatement ? static_cast<int>(pStatement->m_nKind) : static_cast<int>(kStmtNone)) {
    case kStmtWhile:
    case kStmtDoWhile:
    case kStmtFor:
    case kStmtForIn:
    case kStmtForEach:
    case kStmtSwitch:
        return true;
    default:
        return false;
    }
}

// Opens the jump target of a loop or switch (with the labels written before
// it); closed with CloseTarget.
void OpenTarget(CAbcModule* pWriter, bool bLoop, bool bLabelOnly = false)
{
    CAbcModule::AbcJumpTarget target;
    target.labels.Copy(pWriter->m_AbcPendingLabels);
    pWriter->m_AbcPendingLabels.RemoveAll();
    target.bLoop = bLoop;
    target.bLabelOnly = bLabelOnly;
    target.nStackDepth = pWriter->GetStackDepth();
    target.nScopeDepth = pWriter->GetScopeDepth();
    pWriter->m_AbcJumpTargets.push_back(std::move(target));
}

// The continue jumps of the innermost target land here.
void PatchContinues(CAbcModule* pWriter, int destination)
{
    CAbcModule::AbcJumpTarget& target = pWriter->m_AbcJumpTargets.back();
    for (int after : target.continues)
        QxAbcPatchJump(pWriter, after, destination);
    target.continues.clear();
}

// The break jumps land after the statement; the target is gone.
void CloseTarget(CAbcModule* pWriter)
{
    const int end = pWriter->GetCodePosition();
    for (int after : pWriter->m_AbcJumpTargets.back().breaks)
        QxAbcPatchJump(pWriter, after, end);
    pWriter->m_AbcJumpTargets.pop_back();
}

bool HasLabel(const CAbcModule::AbcJumpTarget& target, const CString& label)
{
    for (int i = 0; i < target.labels.GetSize(); ++i)
        if (target.labels[i] == label)
            return true;
    return false;
}

// Leaves the statements under way for the jump target at the index, or
// with a return (index -1) of the value in a register (-1: no value). A
// jump that leaves a try statement with a finally block goes into that
// block first, with a selector of its own; the block's switch goes on
// from there, so every finally block on the way runs, innermost first.
void GenerateExit(CAbcModule* pWriter, int targetIndex, bool bContinue, int valueRegister)
{
    const int stack = pWriter->GetStackDepth();
    const int scopes = pWriter->GetScopeDepth();
    auto& frames = pWriter->m_AbcFinallyFrames;
    const bool bReturn = targetIndex < 0;
    if (!frames.empty() && (bReturn || static_cast<size_t>(targetIndex) < frames.back().nTargets)) {
        CAbcModule::AbcFinallyFrame& frame = frames.back();
        for (int i = scopes; i > frame.nScopeDepth; --i)
            pWriter->EmitOp(kAvm2PopScope);
        for (int i = stack; i > frame.nStackDepth; --i)
            pWriter->EmitOp(kAvm2Pop);
        frame.exits.push_back({targetIndex, bContinue ? TRUE : FALSE, valueRegister});
        pWriter->EmitPushInteger(static_cast<double>(frame.exits.size() + 1));
        pWriter->EmitSetLocal(frame.nSelectorRegister);
        frame.entries.push_back(QxAbcJumpForward(pWriter, kAvm2Jump));
    } else if (bReturn) {
        if (valueRegister >= 0) {
            pWriter->EmitGetLocal(valueRegister);
            pWriter->EmitOp(kAvm2ReturnValue);
        } else {
            pWriter->EmitOp(kAvm2ReturnVoid);
        }
    } else {
        CAbcModule::AbcJumpTarget& target = pWriter->m_AbcJumpTargets[static_cast<size_t>(targetIndex)];
        for (int i = scopes; i > target.nScopeDepth; --i)
            pWriter->EmitOp(kAvm2PopScope);
        for (int i = stack; i > target.nStackDepth; --i)
            pWriter->EmitOp(kAvm2Pop);
        const int after = QxAbcJumpForward(pWriter, kAvm2Jump);
        (bContinue ? target.continues : target.breaks).push_back(after);
    }
    // The code after the jump is reached from elsewhere, with the depths
    // it had before.
    pWriter->SetAbcDepths(stack, scopes);
}

// A break (bContinue clear) or continue to the named or innermost target.
void GenerateJump(CAbcModule* pWriter, const CString& label, bool bContinue)
{
    const auto& targets = pWriter->m_AbcJumpTargets;
    int found = -1;
    for (int i = static_cast<int>(targets.size()) - 1; i >= 0 && found < 0; --i) {
        const CAbcModule::AbcJumpTarget& target = targets[static_cast<size_t>(i)];
        if (!label.IsEmpty()) {
            if (HasLabel(target, label))
                found = i;
        } else if (bContinue ? target.bLoop : !target.bLabelOnly) {
            found = i;
        }
    }
    if (found < 0 || (bContinue && !targets[static_cast<size_t>(found)].bLoop)) {
        pWriter->ReportAbcFault(bContinue ? "A continue statement of the ActionScript 3 code is outside a loop."
                                          : "A break statement of the ActionScript 3 code has nothing to leave.");
        return;
    }
    GenerateExit(pWriter, found, bContinue, -1);
}

// The body of a loop, with the labels of the loop used up.
void GenerateBody(CAbcModule* pWriter, Cstmt* pBody)
{
    GenerateListStatement(pWriter, pBody);
}

} // namespace

// The left operand for its effects, the right one for the value (a for
// loop's update "a += 3, b -= 3" among them).
void Cexpr_comma::GenerateAbc(CAbcModule* pWriter)
{
    GenerateDiscarded(pWriter, m_pLeft);
    if (m_pRight->IsAssignment())
        m_pRight->MarkResultUsed();
    m_pRight->GenerateAbc(pWriter);
}

// ---------------------------------------------------------------------------
// The conditional branch of an expression

void Cexpr::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    GenerateAbc(pWriter);
    const int at = pWriter->GetCodePosition();
    const int distance = nTarget - at;
    if (distance < 1)
        pWriter->EmitOpInt(kAvm2IfTrue, distance - 4);
    else
        pWriter->EmitOpInt(kAvm2IfFalse, distance - 4);
}

// ---------------------------------------------------------------------------
// The regular expression literal

void Cexpr_regexp::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOpPublicName(kAvm2GetLex, "RegExp");
    // The lexer keeps the opening "/" with the pattern.
    CString pattern = m_Body.m_Text;
    if (pattern.GetLength() > 0 && pattern[0] == '/')
        pattern = pattern.Mid(1);
    pWriter->EmitOpString(kAvm2PushString, pattern);
    if (m_Flags.m_Text.IsEmpty()) {
        pWriter->EmitOpInt(kAvm2Construct, 1);
        return;
    }
    pWriter->EmitOpString(kAvm2PushString, m_Flags.m_Text);
    pWriter->EmitOpInt(kAvm2Construct, 2);
}

// ---------------------------------------------------------------------------
// Statements

void Cstmt_block::GenerateAbc(CAbcModule* pWriter)
{
    GenerateList(pWriter, m_pList);
}

void Cstmt_expr::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pExpression)
        return;
    DiscardCallResult(this);
    GenerateDiscarded(pWriter, m_pExpression);
}

void Cstmt_variable::GenerateAbc(CAbcModule* pWriter)
{
    if (m_pList)
        m_pList->GenerateAbc(pWriter);
}

void Cstmt_if::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pCondition)
        return;
    if (m_bElseIf)
        m_pCondition->MarkElseIfCondition();
    const int skipThen = GenerateForwardCondition(pWriter, m_pCondition);
    const int stack = pWriter->GetStackDepth();
    const int scopes = pWriter->GetScopeDepth();
    GenerateListStatement(pWriter, m_pThen);
    if (!m_pElse) {
        QxAbcPatchJump(pWriter, skipThen, pWriter->GetCodePosition());
        return;
    }
    // A then-branch that cannot fall through needs no jump over the else.
    const bool bJumpOver = !QxAbcStatementEnds(m_pThen);
    const int skipElse = bJumpOver ? QxAbcJumpForward(pWriter, kAvm2Jump) : 0;
    if (m_pElse->IsIf())
        m_pElse->MarkElseIf();
    QxAbcPatchJump(pWriter, skipThen, pWriter->GetCodePosition());
    pWriter->SetAbcDepths(stack, scopes);
    GenerateListStatement(pWriter, m_pElse);
    if (bJumpOver)
        QxAbcPatchJump(pWriter, skipElse, pWriter->GetCodePosition());
}

void Cstmt_loop::GenerateAbc(CAbcModule* pWriter)
{
    OpenTarget(pWriter, true);
    if (m_nKind == kStmtDoWhile) {
        const int top = QxAbcLabel(pWriter);
        GenerateBody(pWriter, m_pBody);
        PatchContinues(pWriter, pWriter->GetCodePosition());
        if (m_pCondition)
            GenerateCondition(pWriter, m_pCondition, top);
        else
            QxAbcJumpBack(pWriter, kAvm2Jump, top);
    } else {
        const int toTest = QxAbcJumpForward(pWriter, kAvm2Jump);
        const int top = QxAbcLabel(pWriter);
        GenerateBody(pWriter, m_pBody);
        const int test = pWriter->GetCodePosition();
        PatchContinues(pWriter, test);
        QxAbcPatchJump(pWriter, toTest, test);
        if (m_pCondition)
            GenerateCondition(pWriter, m_pCondition, top);
        else
            QxAbcJumpBack(pWriter, kAvm2Jump, top);
    }
    CloseTarget(pWriter);
}

void Cstmt_for::GenerateAbc(CAbcModule* pWriter)
{
    if (m_pVars)
        m_pVars->GenerateAbc(pWriter);
    GenerateDiscarded(pWriter, m_pInit);
    OpenTarget(pWriter, true);
    const int toTest = QxAbcJumpForward(pWriter, kAvm2Jump);
    const int top = QxAbcLabel(pWriter);
    GenerateBody(pWriter, m_pBody);
    PatchContinues(pWriter, pWriter->GetCodePosition());
    if (m_pUpdate) {
        m_pUpdate->MarkForUpdateUse();
        GenerateDiscarded(pWriter, m_pUpdate);
    }
    QxAbcPatchJump(pWriter, toTest, pWriter->GetCodePosition());
    // Without a condition the loop runs until something leaves it.
    if (m_pTest)
        GenerateCondition(pWriter, m_pTest, top);
    else
        QxAbcJumpBack(pWriter, kAvm2Jump, top);
    CloseTarget(pWriter);
}

void Cstmt_for_in::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->EmitOpInt(kAvm2PushByte, 0);
    const int index = pWriter->AllocRegisterAndStore();
    if (m_pObject)
        m_pObject->GenerateAbc(pWriter);
    else
        pWriter->EmitOp(kAvm2PushUndefined);
    pWriter->EmitOp(kAvm2CoerceA);
    const int object = pWriter->AllocRegisterAndStore();

    OpenTarget(pWriter, true);
    const int toTest = QxAbcJumpForward(pWriter, kAvm2Jump);
    const int top = QxAbcLabel(pWriter);
    const int next = m_bEach ? kAvm2NextValue : kAvm2NextName;
    if (m_pVars) {
        for (int i = 0; i < m_pVars->GetCount(); ++i) {
            Cvar_declaration* pDeclaration = m_pVars->GetAt(i);
            if (!pDeclaration)
                continue;
            pDeclaration->EmitStorePrefix(pWriter);
            pWriter->EmitGetLocal(object);
            pWriter->EmitGetLocal(index);
            pWriter->EmitOp(next);
            if (pDeclaration->IsLocalStore(pWriter))
                QxAbcEmitConversion(pWriter, pDeclaration->m_Type.Str(), pDeclaration->GetExtras().m_strTypePackage);
            pDeclaration->EmitStore(pWriter);
        }
    } else if (m_pVariable) {
        m_pVariable->GenerateFindPropertyStrict(pWriter);
        pWriter->EmitGetLocal(object);
        pWriter->EmitGetLocal(index);
        pWriter->EmitOp(next);
        if (m_pVariable->IsLocalVariableName(pWriter)) {
            CString type;
            CString package;
            m_pVariable->GetStaticType(pWriter, type, package);
            QxAbcEmitConversion(pWriter, type, package);
        }
        m_pVariable->GenerateInitOrFind(pWriter);
    }
    GenerateBody(pWriter, m_pBody);
    const int test = pWriter->GetCodePosition();
    PatchContinues(pWriter, test);
    QxAbcPatchJump(pWriter, toTest, test);
    pWriter->EmitOpTwoRegisters(kAvm2HasNext2, object, index);
    QxAbcJumpBack(pWriter, kAvm2IfTrue, top);
    CloseTarget(pWriter);
    pWriter->FreeRegister(object);
    pWriter->FreeRegister(index);
}

void Cstmt_switch::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pExpression || !m_pClauses || m_pClauses->GetCount() == 0)
        return;
    OpenTarget(pWriter, false);
    const int clauses = m_pClauses->GetCount();
    const int toDispatch = QxAbcJumpForward(pWriter, kAvm2Jump);

    // The clauses in order, each falling into the next; the default clause,
    // wherever it stands, is where no case leads.
    std::vector<int> entries;   // the case clauses' entries, in order
    std::vector<Cexpr*> cases;
    int defaultEntry = -1;
    for (int j = 0; j < clauses; ++j) {
        const Cstmt_list* pClause = m_pClauses->GetAt(j);
        const int entry = QxAbcLabel(pWriter);
        if (pClause && pClause->GetCaseExpression()) {
            entries.push_back(entry);
            cases.push_back(pClause->GetCaseExpression());
        } else if (defaultEntry < 0) {
            defaultEntry = entry;
        }
        GenerateList(pWriter, pClause);
    }
    const int exitEntry = QxAbcLabel(pWriter);
    const int toEnd = QxAbcJumpForward(pWriter, kAvm2Jump);
    QxAbcPatchJump(pWriter, toDispatch, pWriter->GetCodePosition());
    // The entries of the switch: the case clauses in order, then the
    // default clause (wherever it was written) or, without one, the exit.
    entries.push_back(defaultEntry >= 0 ? defaultEntry : exitEntry);

    // The dispatch: the first case whose value equals the discriminant
    // strictly picks its entry; none picks the last one.
    m_pExpression->GenerateAbc(pWriter);
    const int value = pWriter->AllocRegisterAndStore();
    const int stack = pWriter->GetStackDepth();
    const int scopes = pWriter->GetScopeDepth();
    std::vector<int> toSwitch;
    const int caseCount = static_cast<int>(cases.size());
    for (int k = 0; k < caseCount; ++k) {
        cases[static_cast<size_t>(k)]->GenerateAbc(pWriter);
        pWriter->EmitGetLocal(value);
        const int toNextTest = QxAbcJumpForward(pWriter, kAvm2IfStrictNe);
        pWriter->EmitPushInteger(k);
        toSwitch.push_back(QxAbcJumpForward(pWriter, kAvm2Jump));
        pWriter->SetAbcDepths(stack, scopes);
        QxAbcPatchJump(pWriter, toNextTest, pWriter->GetCodePosition());
    }
    pWriter->EmitPushInteger(caseCount);
    const int dispatch = pWriter->GetCodePosition();
    for (int after : toSwitch)
        QxAbcPatchJump(pWriter, after, dispatch);
    pWriter->FreeRegister(value);
    const int at = pWriter->GetCodePosition();
    pWriter->EmitOp(kAvm2LookupSwitch);
    pWriter->EmitS24(entries.back() - at);
    pWriter->EmitU30(static_cast<DWORD>(caseCount));
    for (int entry : entries)
        pWriter->EmitS24(entry - at);
    QxAbcPatchJump(pWriter, toEnd, pWriter->GetCodePosition());
    CloseTarget(pWriter);
}

void Cstmt_labeled_stmt::GenerateAbc(CAbcModule* pWriter)
{
    pWriter->m_AbcPendingLabels.Add(m_strLabelName);
    if (IsBreakable(m_pStatement)) {
        m_pStatement->GenerateAbc(pWriter);
        return;
    }
    OpenTarget(pWriter, false, true);
    GenerateListStatement(pWriter, m_pStatement);
    CloseTarget(pWriter);
}

void Cstmt_break::GenerateAbc(CAbcModule* pWriter)
{
    GenerateJump(pWriter, m_strTarget, false);
}

void Cstmt_continue::GenerateAbc(CAbcModule* pWriter)
{
    GenerateJump(pWriter, m_strTarget, true);
}

void Cstmt_with::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pObject)
        return;
    m_pObject->GenerateAbc(pWriter);
    pWriter->EmitOp(kAvm2Dup);
    const int r = pWriter->AllocRegisterAndStore();
    pWriter->EmitOp(kAvm2PushWith);
    pWriter->m_AbcScopeRegisters.push_back({r, TRUE});
    const BOOL bWasInside = pWriter->m_bAbcInsideWith;
    const CString former = pWriter->m_strAbcWithObject;
    pWriter->m_bAbcInsideWith = TRUE;
    if (m_pObject->IsIdentifier())
        m_pObject->GetText(pWriter->m_strAbcWithObject);
    else
        pWriter->m_strAbcWithObject.Empty();
    GenerateListStatement(pWriter, m_pBody);
    pWriter->m_bAbcInsideWith = bWasInside;
    pWriter->m_strAbcWithObject = former;
    pWriter->m_AbcScopeRegisters.pop_back();
    pWriter->EmitOp(kAvm2PopScope);
    pWriter->FreeRegister(r);
}

void Cstmt_return::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pValue) {
        GenerateExit(pWriter, -1, false, -1);
        return;
    }
    if (m_pValue->IsAssignment())
        m_pValue->MarkResultUsed();
    if (const Cfunction_general* pFunction = pWriter->m_pAbcFunction) {
        const bool bConditional = m_pValue->IsConditional() != 0;
        const bool bExpect = !m_bFinalReturn || bConditional ||
                             (m_pValue->IsLogicalOr() && !pFunction->GetExtras().m_strReturnPackage.IsEmpty());
        const Cfunction_general::CExtras& extras = pFunction->GetExtras();
        if (bExpect)
            m_pValue->SetExpectedType(extras.m_strReturnType, extras.m_strReturnPackage, extras.m_ReturnTypeNames,
                                      extras.m_ReturnTypePackages, FALSE);
    }
    m_pValue->GenerateAbc(pWriter);
    if (pWriter->m_AbcFinallyFrames.empty()) {
        pWriter->EmitOp(kAvm2ReturnValue);
        return;
    }
    // The value waits in a register while the finally blocks run.
    GenerateExit(pWriter, -1, false, pWriter->AllocRegisterAndStore());
}

void Cstmt_throw::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pExpression)
        return;
    m_pExpression->GenerateAbc(pWriter);
    pWriter->EmitOp(kAvm2Throw);
}

void Cstmt_catch::GenerateAbc(CAbcModule* pWriter)
{
    GenerateListStatement(pWriter, m_pStatement);
}

void Cstmt_try::GenerateAbc(CAbcModule* pWriter)
{
    const int stack = pWriter->GetStackDepth();
    const int scopes = pWriter->GetScopeDepth();
    // The finally block learns from its selector register how it was
    // entered: 0 an exception, 1 the end of the try block or of a catch
    // handler, 2 upwards the jumps out of them.
    if (m_pFinallyBlock) {
        CAbcModule::AbcFinallyFrame frame;
        frame.nTargets = pWriter->m_AbcJumpTargets.size();
        frame.nStackDepth = stack;
        frame.nScopeDepth = scopes;
        frame.nSelectorRegister = pWriter->AllocRegister();
        pWriter->m_AbcFinallyFrames.push_back(std::move(frame));
    }
    const int from = pWriter->GetCodePosition();
    GenerateListStatement(pWriter, m_pTryBlock);
    // A handler guards at least one instruction.
    if (pWriter->GetCodePosition() == from)
        QxAbcLabel(pWriter);
    const int to = pWriter->GetCodePosition();

    // Each catch clause: a handler for the exceptions of the try block.
    std::vector<int> toAfter;
    for (int j = 0; m_pCatches && j < m_pCatches->GetCount(); ++j) {
        Cstmt* pClause = m_pCatches->GetAt(j);
        if (!pClause)
            continue;
        toAfter.push_back(QxAbcJumpForward(pWriter, kAvm2Jump));
        const int target = pWriter->GetCodePosition();

        auto pRecord = std::make_unique<CCatchAS3>();
        pRecord->m_nFrom = from;
        pRecord->m_nTo = to;
        pRecord->m_nTarget = target;
        pClause->GetCatchTypeName(pRecord->m_strTypeName);
        pClause->GetCatchVariableName(pRecord->m_strVariableName);
        pClause->GetCatchTypeQualifier(pRecord->m_strTypePackage);
        // A class private to the file is named in the private namespace.
        if (pRecord->m_strTypePackage.IsEmpty() && pWriter->m_pAbcSymbols) {
            const CStringArray& privateClasses = pWriter->m_pAbcSymbols->GetFilePrivateClasses();
            for (int i = 0; i < privateClasses.GetSize(); ++i)
                if (privateClasses[i] == pRecord->m_strTypeName)
                    pRecord->m_strTypePackage = pWriter->m_pAbcSymbols->GetFilePrivatePackage();
        }
        // The block names the record's type and variable.
        if (!pRecord->m_strTypeName.IsEmpty() && pRecord->m_strTypeName != "*")
            pWriter->GetMultinameIndex(pRecord->m_strTypePackage,
                                       QxIsFilePrivatePackage(pRecord->m_strTypePackage) ? kAbcNsPrivate : kAbcNsPackage,
                                       pRecord->m_strTypeName, kAbcQName);
        pWriter->GetMultinameIndex(CString(), kAbcNsPackage, pRecord->m_strVariableName, kAbcQName);
        const int exceptionIndex = static_cast<int>(pWriter->m_AbcExceptionRecords.size());
        pWriter->m_AbcExceptionRecords.push_back(std::move(pRecord));

        // The handler starts with the exception alone on the stack and no
        // scopes.
        pWriter->SetAbcDepths(1, 0);
        QxAbcRestoreScopes(pWriter);
        pWriter->EmitOpInt(kAvm2NewCatch, exceptionIndex);
        pWriter->EmitOp(kAvm2Dup);
        const int scopeRegister = pWriter->AllocRegisterAndStore();
        pWriter->EmitOp(kAvm2Dup);
        pWriter->EmitOp(kAvm2PushScope);
        pWriter->EmitOp(kAvm2Swap);
        pWriter->EmitOpInt(kAvm2SetSlot, 1);
        pWriter->m_AbcScopeRegisters.push_back({scopeRegister, FALSE});
        pClause->GenerateAbc(pWriter);
        pWriter->m_AbcScopeRegisters.pop_back();
        pWriter->EmitOp(kAvm2PopScope);
        pWriter->FreeRegister(scopeRegister);
        pWriter->SetAbcDepths(stack, scopes);
    }
    const int afterCatches = pWriter->GetCodePosition();
    for (int after : toAfter)
        QxAbcPatchJump(pWriter, after, afterCatches);
    if (!m_pFinallyBlock)
        return;
    CAbcModule::AbcFinallyFrame frame = std::move(pWriter->m_AbcFinallyFrames.back());
    pWriter->m_AbcFinallyFrames.pop_back();
    const int selector = frame.nSelectorRegister;

    // The finally block runs on every way out: after the code above, for
    // an exception of the try block or of a catch clause (thrown again
    // after the block) and for each jump out of them.
    const int finallyTo = pWriter->GetCodePosition();
    pWriter->EmitPushInteger(1);
    pWriter->EmitSetLocal(selector);
    frame.entries.push_back(QxAbcJumpForward(pWriter, kAvm2Jump));
    const int finallyTarget = pWriter->GetCodePosition();
    auto pRecord = std::make_unique<CFinallyAS3>();
    pRecord->m_nFrom = from;
    pRecord->m_nTo = finallyTo;
    pRecord->m_nTarget = finallyTarget;
    pWriter->m_AbcExceptionRecords.push_back(std::move(pRecord));
    pWriter->SetAbcDepths(1, 0);
    QxAbcRestoreScopes(pWriter);
    pWriter->EmitOp(kAvm2CoerceA);
    const int thrown = pWriter->AllocRegisterAndStore();
    pWriter->EmitPushInteger(0);
    pWriter->EmitSetLocal(selector);
    for (int after : frame.entries)
        QxAbcPatchJump(pWriter, after, pWriter->GetCodePosition());
    GenerateListStatement(pWriter, m_pFinallyBlock);

    // The switch on the selector; its offsets count from the lookupswitch.
    pWriter->EmitGetLocal(selector);
    const int at = pWriter->GetCodePosition();
    const int cases = static_cast<int>(frame.exits.size()) + 2;
    pWriter->EmitOp(kAvm2LookupSwitch);
    pWriter->EmitS24(0);   // the default: patched to the end, as 1
    pWriter->EmitU30(static_cast<DWORD>(cases - 1));
    std::vector<int> caseOffsets;
    for (int i = 0; i < cases; ++i) {
        caseOffsets.push_back(pWriter->GetCodePosition());
        pWriter->EmitS24(0);
    }
    pWriter->PatchS24(caseOffsets[0], pWriter->GetCodePosition() - at);
    pWriter->EmitGetLocal(thrown);
    pWriter->EmitOp(kAvm2Throw);
    for (size_t i = 0; i < frame.exits.size(); ++i) {
        pWriter->PatchS24(caseOffsets[i + 2], pWriter->GetCodePosition() - at);
        pWriter->SetAbcDepths(stack, scopes);
        const CAbcModule::AbcFinallyExit& exit = frame.exits[i];
        GenerateExit(pWriter, exit.nTarget, exit.bContinue != FALSE, exit.nValueRegister);
    }
    const int end = pWriter->GetCodePosition();
    pWriter->PatchS24(at + 1, end - at);
    pWriter->PatchS24(caseOffsets[1], end - at);
    pWriter->SetAbcDepths(stack, scopes);
    pWriter->FreeRegister(thrown);
    pWriter->FreeRegister(selector);
}
