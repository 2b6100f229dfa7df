// What the ActionScript 3 code of literals, operators, assignments and
// increments shares: the expected type a parent set on a node, the
// conversion of a computed value to a declared type, the compare-and-branch
// ending of a condition, and the registers a read-modify-write keeps its
// object and index in.
//
// Everything here emits into the ABC module (script/as3/AbcModule.h), so
// the collecting first pass and the writing pass make the same code.
#pragma once

#include "platform/String.h"

class CAbcModule;
class Cexpr;
class Cjs_element;
class Cfunction_general;

// The expected type of a node as its parent set it (empty when none).
// Whether the object of a member access is this, or super.
bool QxAbcIsThisObject(Cexpr* pObject);
bool QxAbcIsSuperObject(Cexpr* pObject);
// A value's test as the ending of a condition: a branch to nTarget.
void QxAbcBranchOnValue(CAbcModule* pWriter, int nTarget);

CString QxAbcExpectedType(Cexpr* pExpression);
CString QxAbcExpectedPackage(Cexpr* pExpression);
// The static type name of a node (empty when unknown).
CString QxAbcStaticType(CAbcModule* pWriter, Cexpr* pExpression);
// Whether a static type is one of the number types (int, uint, Number).
bool QxAbcIsNumberType(const CString& type);

// The function whose body is being compiled; none at script or class level.
Cfunction_general* QxAbcCurrentFunction(CAbcModule* pWriter);

// Converts the value on the stack, of the known type strSource ("" when
// unknown), to the declared type of a store. Without bForced the
// conversion is left out where the store converts by itself (a typed slot
// or property) or the value already has the type; with it (a register
// variable, which keeps whatever it is given) it is always made.
void QxAbcEmitStoreConversion(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                              const CString& strSource, int bForced);

// Generates an operand of an arithmetic operator: a ?: operand is left
// unconverted, an assignment keeps its value.
void QxAbcGenerateOperand(CAbcModule* pWriter, Cexpr* pOperand);

// The branch that ends a condition: a target at or before the write
// position is a loop's back edge (nBackward, jumping when the test holds,
// its offset counted from the end of the branch); a target ahead is written
// with nForward (jumping when the test fails) and offset 0, for the caller
// to patch.
void QxAbcEmitConditionBranch(CAbcModule* pWriter, int nTarget, int nBackward, int nForward);

// A branch written with offset 0 and later pointed at the write position.
class CAbcForwardJump
{
public:
    CAbcForwardJump(CAbcModule* pWriter, int nOpcode);
    // Points the branch at the current write position.
    void Land();

private:
    CAbcModule* m_pWriter;
    int m_nAfter;   // the position after the branch
};

// The namespace set an index access o[i] looks its runtime name up in.
int QxAbcIndexNamespaceSet(CAbcModule* pWriter, Cexpr* pObject);
// Warns where the node uses a method (bMethod) or property of that name
// of pObject, whose static type is a class file's class that surely has no
// such member (CSymbolHolder::LacksMember); the code still compiles.
void QxWarnUnknownMember(CAbcModule* pWriter, const Cjs_element& node, Cexpr* pObject, const CString& strName,
                         BOOL bMethod);
