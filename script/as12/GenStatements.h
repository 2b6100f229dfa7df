// What the ActionScript 1/2 generators of statements, functions, handlers
// and assignments share: generating a statement list and an expression for
// its effect, the 16-bit size fields of functions and with blocks, and the jump
// scopes through which break and continue find the loop (or switch) they
// leave.
//
// Jump scopes. Every loop and every switch opens a CQxJumpScope around the
// generation of its body; a break registers its jump with the innermost
// scope that takes breaks, a continue with the innermost loop. When the
// statement's end (and, for a loop, its continue target) is known, the
// scope patches every registered jump. A function body opens a barrier, so
// that a break inside a function literal never binds to a loop around the
// literal. A break or continue outside any scope keeps the offset 0: the
// player goes on with the next action. Both passes of a compilation run the
// same code, so the scopes see the same statements twice; the collecting
// pass writes nothing and its patches do nothing.
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

#include <vector>

class CSwfActionBuffer;
class Cexpr;
class Cjs_element;
class Cstmt;
class Cstmt_list;

// Generates one statement of a list owned by pOwner: a call standing alone
// as the statement is marked as one whose result is not wanted, then the
// statement generates its actions.
void QxGenStatement(Cjs_element* pOwner, Cstmt* pStatement, CSwfActionBuffer* pWriter);
// The same for every statement of the list, in order (nothing for none).
void QxGenStatementList(Cjs_element* pOwner, Cstmt_list* pList, CSwfActionBuffer* pWriter);

// Whether an expression generated as a statement leaves a value on the stack
// that nobody takes: assignments and updates consume their operands, calls
// decide on their own result (a user function's call is popped by
// QxGenEffect); identifiers, literals and operators leave it.
BOOL QxGenLeavesValue(Cexpr* pExpression);
// Generates an expression for its effect only (a statement, the parts of a
// for head, the left of a comma): its actions, then ActionPop of a value it
// would leave.
void QxGenEffect(Cexpr* pExpression, CSwfActionBuffer* pWriter);
// Generates ++ or -- (prefix or postfix) for its effect only: the update and
// the store, no value kept. FALSE, and nothing written, for any other
// expression. (Anywhere else an update leaves its value on the stack.)
BOOL QxGenUpdateEffect(Cexpr* pExpression, CSwfActionBuffer* pWriter);
// Whether the expression is ++ or -- (prefix or postfix).
BOOL QxGenIsUpdate(Cexpr* pExpression);

class CQxJumpScope
{
public:
    enum Kind
    {
        kLoop,      // takes break and continue
        kSwitch,    // takes break; continue passes through to the loop around it
        kBarrier,   // a function body: neither passes
    };
    // nContinueTarget: where a continue lands when that is known before the
    // body (the head of a while loop); -1 when it comes after the body and
    // the continues are patched there.
    explicit CQxJumpScope(Kind kind, int nContinueTarget = -1);
    ~CQxJumpScope();
    CQxJumpScope(const CQxJumpScope&) = delete;
    CQxJumpScope& operator=(const CQxJumpScope&) = delete;

    // Writes the jump of a break (or continue) and registers it with the
    // innermost scope that takes it.
    static void WriteBreak(CSwfActionBuffer* pWriter);
    static void WriteContinue(CSwfActionBuffer* pWriter);

    BOOL HasBreaks() const { return !m_Breaks.empty(); }
    // Patches the registered jumps to land on the writer's current position.
    void PatchBreaks(CSwfActionBuffer* pWriter);
    void PatchContinues(CSwfActionBuffer* pWriter);

private:
    Kind m_Kind;
    int m_nContinueTarget;
    CQxJumpScope* m_pOuter;
    std::vector<int> m_Breaks;
    std::vector<int> m_Continues;
};
