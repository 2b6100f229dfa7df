// What the ActionScript 1/2 generators of the syntax tree share: the
// keep-value mode around an operand, the movie-clip property table, the
// names that need player 6, and the short-circuit branches of && and ||.
//
// Every generator writes into an action buffer (swf/SwfActionBuffer.h), so
// the same code runs in the collecting first pass and in the writing pass.
// What a generator needs to know beyond the buffer (the versions, the
// frames, the folder of an #include) and the marks it leaves are the
// compilation's context (script/ScriptContext.h).
#pragma once

#include "platform/String.h"
#include "platform/WinTypes.h"

class CSwfActionBuffer;
class Cexpr;
struct CScriptContext;

// The context of the compilation under way on this thread: the compile
// entries set it for as long as they generate; none outside them (the
// generators then mark nothing and know no frames).
CScriptContext* QxScriptContext();
// Whether the text of an #include is being compiled (script/as12/GenEvents.cpp):
// then no constant pool is collected.
BOOL QxCompilingInclude();
// Makes a context the current one for the length of a scope; the one
// before comes back at its end.
class CScriptContextScope
{
public:
    explicit CScriptContextScope(CScriptContext& context);
    ~CScriptContextScope();
    CScriptContextScope(const CScriptContextScope&) = delete;
    CScriptContextScope& operator=(const CScriptContextScope&) = delete;

private:
    CScriptContext* m_pOuter;
};

// Keep-value mode around one operand: raises the writer's m_ValueRegister
// by one and sets m_KeepValue; at the end (or at Leave) clears m_KeepValue
// (an earlier 1 is not restored) and lowers the register again. Nested
// operands therefore keep their values in registers 0, 1, 2... by depth.
//
//     {
//         CKeepValueOperand keep(pWriter);
//         pItem->GenerateValueActions(pWriter);
//     }
//     pItem->GenerateGetVariable(pWriter);
class CKeepValueOperand
{
public:
    explicit CKeepValueOperand(CSwfActionBuffer* pWriter);
    ~CKeepValueOperand() { Leave(); }
    CKeepValueOperand(const CKeepValueOperand&) = delete;
    CKeepValueOperand& operator=(const CKeepValueOperand&) = delete;
    // Ends the mode before the end of the scope.
    void Leave();

private:
    CSwfActionBuffer* m_pWriter;
    bool m_bActive = true;
};

// The register of keep-value depth n. The players give a script four
// registers; each keep-value register holds its value only from its store
// to the push right after the set action (nothing is evaluated in between),
// so depths beyond the fourth register use the four again.
int QxKeepRegister(int depth);

// The SWF property index of a movie-clip property name ("_x" 0 ... "_ymouse"
// 21, compared exactly), or -1 for any other name.
int QxMovieClipPropertyIndex(const CString& name);
// The 22 property names and "scroll" and "maxscroll" (exact comparison).
BOOL QxIsMovieClipPropertyName(const CString& name);
// Pushes a property index: "_x" (index 0) as the double 0.0, the others as
// integers.
void QxPushPropertyIndex(CSwfActionBuffer* pWriter, int index);
// Whether a lowercased name is one that only player 6 knows: the button-like
// movie-clip properties ("enabled", "tabindex"...) and the event-handler
// names ("onpress", "onenterframe"...).
BOOL QxIsVersion6FeatureName(const CString& lowered);
// Marks the compilation as needing player 6 when the name (in any case) is
// such a name.
void QxMarkVersion6Name(CSwfActionBuffer* pWriter, const CString& name);
// Marks the compilation as needing player 6 or 7 (in either pass).
void QxMarkNeedsVersion6(CSwfActionBuffer* pWriter);
void QxMarkNeedsVersion7(CSwfActionBuffer* pWriter);
// Whether the buffer's (the export's) or the document's SWF version is 7 or
// more: then string literals in member-name position keep their case.
BOOL QxKeepsStringCase(CSwfActionBuffer* pWriter);

// Generates an operand: its value actions, then the read that completes
// them (ActionGetVariable after a plain name). An assignment or update used
// as an operand leaves the value it stored: outside keep-value mode it is
// generated in a mode of its own.
void QxGenerateOperand(CSwfActionBuffer* pWriter, Cexpr* pOperand);

// The short-circuit form of && (bOr FALSE) and || (bOr TRUE): the left
// operand; ActionPushDuplicate; for && ActionNot; ActionIf over the rest;
// ActionPop; the right operand. The value left is the deciding operand's,
// and the right operand is evaluated only when the left does not decide.
void QxGenerateShortCircuit(CSwfActionBuffer* pWriter, Cexpr* pLeft, Cexpr* pRight, BOOL bOr);
