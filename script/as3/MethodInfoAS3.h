// CMethodInfoAS3: the record of one AVM2 method of the program: its
// signature (parameter types, optional values, return type, name, flags),
// the numbers of its body (local count, scope depths, stack need), its
// activation traits and the container that holds its exception records. It
// is a script container (ScriptContainer.h): the code compiled into it is
// filed there; a method's code may belong to an enclosing script.
//
// Each kind makes its body differently (EmitBody): the fixed kinds write an
// instruction sequence of their own, the compiled kinds hand their body to
// the ABC module's compile operations. The builders of the program's classes
// make the records, the document's method list orders them (the method
// index) and the ABC block writer (swf/ExportAbc.cpp) writes them, calling
// EmitBody once on the collecting pass and once on the writing pass.
//
// COptionalAS3 is the default value of one optional parameter as the method
// signature carries it.
#pragma once

#include "script/as3/ScriptContainer.h"

#include <functional>
#include <memory>
#include <vector>

class CActivationTraits;
class CAbcModule;
class CInstanceTraits;
class CShapeParent;
class CZivMovie;

// Constant kinds of the ABC format: optional values and slot values.
enum AbcConstantKind {
    kAbcConstUtf8 = 0x01,
    kAbcConstInt = 0x03,
    kAbcConstUint = 0x04,
    kAbcConstPrivateNs = 0x05,
    kAbcConstDouble = 0x06,
    kAbcConstNamespace = 0x08,
    kAbcConstFalse = 0x0A,
    kAbcConstTrue = 0x0B,
    kAbcConstNull = 0x0C,
    kAbcConstPackageNs = 0x16,
    kAbcConstStaticProtectedNs = 0x1A,
};

// Method flags.
enum AbcMethodFlag {
    kAbcMethodNeedArguments = 0x01,
    kAbcMethodNeedActivation = 0x02,
    kAbcMethodNeedRest = 0x04,
    kAbcMethodHasOptional = 0x08,
    kAbcMethodSetDxns = 0x40,
    kAbcMethodHasParamNames = 0x80,
};

class COptionalAS3 : public CObject
{
public:
    COptionalAS3() = default;
    ~COptionalAS3() override = default;

    int m_bInfinity = 0;
    int m_bNaN = 0;
    int m_nKind = 0;             // AbcConstantKind
    int m_nIntValue = 0;
    DWORD m_uUintValue = 0;
    double m_DoubleValue = 0.0;
    CString m_strValue;
    const CNamespaceAS3* m_pNamespace = nullptr;   // not owned; the namespace kinds
};

// The optional values of a method, in parameter order; owned.
class COptionalsAS3 : public CObject
{
public:
    COptionalsAS3() = default;
    ~COptionalsAS3() override;
    COptionalsAS3(const COptionalsAS3&) = delete;
    COptionalsAS3& operator=(const COptionalsAS3&) = delete;

    void Add(COptionalAS3* pValue);
    int GetCount() const { return static_cast<int>(m_Values.size()); }
    COptionalAS3* GetAt(int i) const { return m_Values.at(static_cast<size_t>(i)); }

private:
    std::vector<COptionalAS3*> m_Values;
};

class CMethodInfoAS3 : public CScriptContainer
{
public:
    explicit CMethodInfoAS3(CSymbolHolder* pSymbols = nullptr);
    // Deletes the parameter types, the optional values and the activation
    // traits; never the exception container.
    ~CMethodInfoAS3() override;

    CScriptContainer* GetEnclosingScript() const override { return m_pEnclosingScript; }

    // -- The member and container operations of a method
    int IsMethod() const override { return 1; }
    const CQNameAS3* GetTypeName() const override { return &m_ReturnType; }
    void SetLocalCount(int n) override { m_nLocalCount = n; }
    void SetScopeDepth(int n) override { m_nBodyScopeDepth = n; }
    void SetMaxStack(int n) override { m_nMaxStack = n; }
    CScriptContainer* GetExceptionContainer() const override { return m_pExceptionContainer; }

    // -- What kind of method it is (0 unless a kind says otherwise)
    virtual int IsClassInit() const { return 0; }
    virtual int IsInstanceInit() const { return 0; }
    virtual int IsScriptInit() const { return 0; }
    virtual int IsCompiledClassInit() const { return 0; }
    virtual int IsFrameScript() const { return 0; }
    virtual int IsFunction() const { return 0; }
    virtual int IsClassScriptInit() const { return 0; }
    virtual int IsClassFunction() const { return 0; }
    virtual int IsClassConstructor() const { return 0; }
    virtual int IsStatic() const { return 0; }
    virtual int GetScriptNumber() const { return 0; }

    // Makes the body's code through the writer; nothing in the base.
    virtual void EmitBody(CAbcModule*) {}
    virtual void SetFunctionNode(Cfunction_general*) {}
    virtual void ResolveFunctionNode() {}
    virtual void MarkStatic() {}
    virtual void AddFrameScript(CMethodInfoAS3*) {}
    // Code that a constructor compiled from a class file runs right after
    // its base class's constructor (and the timeline's frame scripts): the
    // emitter answers the stack it needs. Other kinds take none.
    virtual void SetAfterSuperCode(std::function<int(CAbcModule&)>) {}

    // The ABC kinds whose bodies may hold exception records of their own:
    // frame scripts, nested functions, class methods and constructors.
    int WritesExceptionRecords() const
    {
        return IsFrameScript() || IsFunction() || IsClassFunction() || IsClassConstructor();
    }

    // The parameter types and optional values from the function node: each
    // parameter but the rest parameter, in order; an untyped one ("" or
    // "*") gets the any-type, another the QName of its type in its
    // package. Nothing without a function node.
    void BuildParameters();
    // The declared return type of the function node: the any-type for ""
    // or "*" (and without a node), else the QName of the type in its package.
    void SetReturnTypeFromNode();
    // The function node is a function literal's; its body holds a try with
    // catch or finally (0 without a node).
    int NodeIsFunctionLiteral() const;
    int NodeHasCatchOrFinally() const;

    // -- Parameters (owned), rest parameter excluded: param_count is their count.
    void AddParamType(CQNameAS3* pType);
    // The declared type of a parameter, with its type arguments (a Vector's
    // element type).
    void AddParamTypeOf(const class CFunctionVariable& parameter);
    int GetParamCount() const { return static_cast<int>(m_ParamTypes.size()); }
    const CQNameAS3* GetParamType(int i) const { return m_ParamTypes.at(static_cast<size_t>(i)).get(); }
    CQNameAS3* GetParamType(int i) { return m_ParamTypes.at(static_cast<size_t>(i)).get(); }
    // The optional values; created on the first.
    void AddOptional(COptionalAS3* pValue);
    int GetOptionalCount() const { return m_pOptionals ? m_pOptionals->GetCount() : 0; }
    COptionalAS3* GetOptional(int i) const { return m_pOptionals->GetAt(i); }
    // The traits of the activation object; the method takes them. Their
    // presence is NEED_ACTIVATION.
    void SetActivationTraits(CActivationTraits* pTraits);
    CActivationTraits* GetActivationTraits() const { return m_pActivationTraits.get(); }

    // The flags byte of the signature: the extra flags and what the record holds.
    int GetMethodFlags() const;

    CScriptContainer* m_pEnclosingScript = nullptr;   // not owned; none for a script

    int m_bNeedRest = 0;
    int m_bNeedArguments = 0;
    int m_bMemberFunction = 0;    // a class method or package-level function of a class file
    int m_bInHelperClass = 0;     // made for a file-private class's package file
    int m_bPackageScriptInit = 0; // the script initialiser of a package-level function or variable
    int m_nExtraFlags = 0;        // AbcMethodFlag bits written as they are (HAS_PARAM_NAMES)
    // The body's numbers. The constructor's values are placeholders that the
    // builders and the compiler replace.
    int m_nLocalCount = 1;
    int m_nBodyScopeDepth = 2;    // scopes pushed beyond the initial scope
    int m_nMaxStack = 3;          // without the catch records' entries
    int m_nInitScopeDepth = 4;
    int m_nMaxScopeDepth = 5;
    int m_nFrameIndex = 0;        // a frame script's 0-based frame
    CString m_strMethodName;      // the name in the signature
    CQNameAS3 m_ReturnType;       // kind 0, "*": the any-type
    CScriptContainer* m_pExceptionContainer = nullptr;   // not owned

private:
    std::unique_ptr<COptionalsAS3> m_pOptionals;
    std::unique_ptr<CActivationTraits> m_pActivationTraits;
    std::vector<std::unique_ptr<CQNameAS3>> m_ParamTypes;
};
