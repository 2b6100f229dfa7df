// What the ActionScript 3 code of member access, index access and calls
// shares (GenMemberTypesAS3.cpp, GenMemberAccessAS3.cpp, GenCallsAS3.cpp):
// the writer state of the body under way, the member look-ups along a
// class chain and the conversion that follows a read when the parent
// expects a type.
#pragma once

#include "platform/Collections.h"
#include "platform/String.h"

class CClassVariable;
class CAbcModule;
class CSymbolHolder;
class Cexpr;
class Cfunction_general;

// The namespace of the virtual machine's built-in methods (Array's splice,
// String's and Array's methods) is kQxBuiltinNamespaceUri
// (script/as3/NssetMapping.h).

// Whether the expression is a name the compiler knows as declared.
BOOL QxAbcIsDeclared(CAbcModule* pWriter, Cexpr* pExpression);

// Lookup kinds of a namespace set (CAbcModule::GetNssetIndex).
enum QxNssetLookup : int
{
    kNssetInstance = 0,
    kNssetArray = 1,
    kNssetDocument = 4,
};

// The symbol table of the body under way, its function (none at script
// and class level), and whether a class is being compiled.
CSymbolHolder* QxAbcSymbols(const CAbcModule* pWriter);
Cfunction_general* QxAbcFunction(const CAbcModule* pWriter);
BOOL QxAbcInClass(const CAbcModule* pWriter);

// A member of the class being compiled (or of its user base classes); none
// outside a class.
CClassVariable* QxFindOwnMember(CAbcModule* pWriter, const CString& strName);

// The type a member gives when read: a getter its return type, a setter
// its first parameter's type, a variable its declared type; a method its
// return type only with bMethodGivesReturn. FALSE when it gives none.
BOOL QxMemberReadType(const CClassVariable* pMember, BOOL bMethodGivesReturn, CString& strType, CString& strPackage);

// A member of a user class, looked for in its symbol table and those of
// its user base classes (at most 100). When the walk reaches a class
// without a symbol table (one of the player's), none, and that class's
// name and package through the outs.
CClassVariable* QxFindMemberOfClass(CAbcModule* pWriter, const CString& strPackage, const CString& strClass,
                                    const CString& strName, CString& strBuiltinPackage, CString& strBuiltinClass);

// The member access obj.name, obj an instance other than this: when the
// class being compiled sees a protected instance member of that name (its
// own or a base's) and obj's static type is the class, one of its bases or
// a class derived from it, the member as obj's class declares or inherits
// it, to be named in its protected namespace; none otherwise.
const CClassVariable* QxProtectedMemberOfInstance(CAbcModule* pWriter, Cexpr* pAccess);

// The opcode with the member's name in the namespace the member has
// (QxAbcMemberNamespace), with the argument count unless it is -1.
void QxAbcEmitProtectedName(CAbcModule* pWriter, const CClassVariable& member, const CString& strName, int nOpcode,
                            int nArgCount);

// The declared type of a variable of the current function (or of the
// script without one); FALSE when there is no such variable or it has no
// type.
BOOL QxVariableType(CAbcModule* pWriter, const CString& strName, Cfunction_general* pFunction, CString& strType,
                    CString& strPackage);

// Whether the type is flash.utils.Proxy or extends it and its class
// declares its own getProperty: then its members are found at run time.
BOOL QxIsProxyWithGetProperty(CAbcModule* pWriter, const CString& strType, const CString& strPackage);

// The index of the namespace set under which the name of the expression is
// looked up at run time (at least 1).
int QxLookupNsset(CAbcModule* pWriter, Cexpr* pExpression, int nLookupKind);

// The rules of the conversion after a read, by where the value comes from.
enum QxConversionSource : int
{
    kConvertMember = 0,   // a member read: nothing for the any-type
    kConvertCall = 1,     // a call's result: coerce_a for the any-type
};

// The conversion after a read to the expected type (strType, strPackage,
// its type arguments, the forced flag), given what the value is known to
// be (strOwnType, strOwnPackage; empty when unknown).
void QxEmitReadConversion(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                          const CStringArray& typeArgNames, const CStringArray& typeArgPackages, int bForced,
                          const CString& strOwnType, const CString& strOwnPackage, int nSource);

// The identifier texts along a chain in source order (a.b.c: a, b, c); an
// index access gives its object's names only, any other expression none.
void QxCollectNamePath(const Cexpr* pExpression, CStringArray& names);
int QxNamePathLength(const Cexpr* pExpression);

// Ends the read of the expression: its EmitCoerce to the type its parent
// expects (nothing when none was set).
void QxEmitExpectedCoerce(Cexpr* pExpression, CAbcModule* pWriter);
