// What the ActionScript 3 code of the syntax-tree nodes shares: branches and
// their patching, the conversion of a value to a declared type, the method
// record of a nested function, and the scopes an exception handler or a
// jump out of nested statements has to set right.
#pragma once

#include "platform/String.h"

#include <initializer_list>

class CAbcModule;
class CMethodInfoAS3;
class Cexpr;
class Cfunction_general;
class Cstmt;

// A forward branch with its offset still 0; answers the position after it,
// which QxAbcPatchJump takes once the target is known.
int QxAbcJumpForward(CAbcModule* pWriter, int opcode);
void QxAbcPatchJump(CAbcModule* pWriter, int positionAfter, int target);
// A branch back to a position already written.
void QxAbcJumpBack(CAbcModule* pWriter, int opcode, int target);
// A label instruction at a position that a branch targets; answers it.
int QxAbcLabel(CAbcModule* pWriter);

// The value on the stack converted to a declared type: the any-type
// ("" or "*") coerce_a, the primitive types their convert or coerce_s,
// other types a coerce to their name (in their package).
void QxAbcEmitConversion(CAbcModule* pWriter, const CString& typeName, const CString& package);

// The generic type a node with type arguments names, on the stack: Vector
// applied to its arguments one level at a time (Vector.<Vector.<int>> names
// Vector, then int), for new to construct or a call to convert with.
void QxAbcEmitAppliedType(CAbcModule* pWriter, const Cexpr* pType);

// The method record that the export holds for a function node (a nested
// function or a function literal), or none.
CMethodInfoAS3* QxAbcFindMethodOfFunction(CAbcModule* pWriter, const Cfunction_general* pFunction);

// The scopes of the body at this point pushed again: the receiver and the
// activation when the body has them, then every with and catch scope of
// the statements under way. An exception handler starts with an empty
// scope stack.
void QxAbcRestoreScopes(CAbcModule* pWriter);

// The opcode with the name a member of the class being compiled has (its
// namespace by its attributes; a store to a static constant initialises,
// one to a static variable sets), with the argument count unless it is -1.
// 0, and nothing emitted, when the name is no member of the class.
int QxAbcEmitMemberName(CAbcModule* pWriter, const CString& name, int opcode, int argCount, int bInheritedOnly);

// The namespace (name and kind) of a member of the class being compiled or
// of one of its bases, by the same rules.
void QxAbcMemberNamespace(CAbcModule* pWriter, const class CClassVariable& member, CString& strNamespace,
                          int& nKind);

// Whether control can never run past the end of the statement: a return or
// throw, a block whose last statement cannot, an if whose two branches
// cannot.
bool QxAbcStatementEnds(const Cstmt* pStatement);

// Whether text is one of the words.
inline bool QxAbcIsOneOf(const CString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (text == word)
            return true;
    return false;
}
