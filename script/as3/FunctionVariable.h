// The small records through which the ActionScript 3 parser tells the class
// model about names inside code: CFunctionVariable (a name declared in the
// scope of a function or of a script: a parameter, a var or const, a named
// function, or a name the code assigns to without declaring it) and
// CWithVariable (a var declared inside the body of a with statement).
//
// The parser creates them; the symbol table (SymbolHolder.h) or the owning
// function node keeps and deletes them.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

class Cfunction_general;
class Cfunction_declaration;
class Cstmt;

class CFunctionVariable : public CObject
{
public:
    CFunctionVariable(const CString& strName, Cfunction_general* pOwner, const CString& strTypeName,
                      int bTypeSettled, int bDeclared, int bUntyped)
        : m_bTypeSettled(bTypeSettled), m_bUntyped(bUntyped), m_bDeclared(bDeclared), m_strName(strName),
          m_strTypeName(strTypeName), m_pOwner(pOwner)
    {
    }
    ~CFunctionVariable() override = default;

    // A name a frame script assigns to without declaring or typing it that
    // is an inherited property of the timeline (x, alpha, currentFrame ...):
    // it gets no slot, so the name keeps meaning the property.
    int IsTimelineProperty() const;

    int m_nUsed = 1;
    int m_bTypeSettled = 0;     // the type is fixed (declared, or inferred from the initialiser)
    int m_bUntyped = 0;         // the any-type: "*" or none (parameters: also "Object")
    int m_bDeclared = 0;        // declared with var or const, or a parameter
    int m_bParameter = 0;
    int m_bFunction = 0;        // a named function declared in the scope
    int m_bRest = 0;            // the ...rest parameter
    int m_bConst = 0;
    int m_bArguments = 0;
    int m_bFunctionLiteral = 0; // the initialiser is a function literal
    int m_bInActivation = 0;
    int m_bXml = 0;             // typed XML by its initialiser or an assigned XML literal
    int m_bHasTypeArgs = 0;
    int m_bHasInitializer = 0;
    int m_nRegister = -1;
    int m_nLine = -1;
    int m_nIndex = -1;          // position of a parameter
    CString m_strName;
    CString m_strTypeName;      // effective type name
    CString m_strTypePackage;
    CString m_strDeclaredType;  // the type as written
    CString m_strAttributes;
    CString m_strActivationNamespace;
    CStringArray m_TypeArgNames;
    CStringArray m_TypeArgPackages;
    Cfunction_general* m_pOwner = nullptr;           // not owned; null at script level
    Cfunction_declaration* m_pFunction = nullptr;    // not owned; for m_bFunction
    // Default value of a parameter (an ABC constant kind, -1 for none).
    int m_bDefaultIsInfinity = 0;
    int m_bDefaultIsNaN = 0;
    int m_nDefaultKind = -1;
    int m_nDefaultInt = 0;
    double m_DefaultDouble = 0.0;
    CString m_strDefaultString;
    CString m_strDefaultText;
    int m_bDefaultNotConstant = 0;   // a default was written that is no constant
    // A default naming a constant the parser could not look up (NAME or
    // Class.NAME, negated where m_bDefaultNegated): the code generator puts
    // its value in place of the undefined the signature starts with.
    CString m_strDefaultName;
    int m_bDefaultNegated = 0;
    // Value of a const (an ABC constant kind, -1 when not a constant literal).
    int m_bConstIsInfinity = 0;
    int m_bConstIsNaN = 0;
    int m_nConstKind = -1;
    int m_nConstInt = 0;
    double m_ConstDouble = 0.0;
    CString m_strConstString;
};

class CWithVariable : public CObject
{
public:
    CWithVariable(const CString& strName, Cstmt* pWith, const CString& strTypeName, int bTypeSettled,
                  int bDeclared, int bUntyped)
        : m_bTypeSettled(bTypeSettled), m_bUntyped(bUntyped), m_bDeclared(bDeclared), m_strName(strName),
          m_strTypeName(strTypeName), m_pWith(pWith)
    {
    }
    ~CWithVariable() override = default;

    int m_nUsed = 1;
    int m_bTypeSettled = 0;
    int m_bUntyped = 0;
    int m_bDeclared = 1;
    int m_nRegister = -1;
    CString m_strName;
    CString m_strTypeName;
    CString m_strAttributes;
    Cstmt* m_pWith = nullptr;   // the with statement that declares it; not owned
};
