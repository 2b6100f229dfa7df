// The kinds of method records (MethodInfoAS3.h), one for each way a body
// comes about:
// - fixed bodies: the static initialiser of a timeline class
//   (CSymbolInitMethod), its constructor (CInstanceInitMethod), the script
//   initialiser that creates it (CFrameScriptInitMethod) and the script
//   initialisers of the classes and file-level variables of class files
//   (CClassScriptInitMethod, CClassScriptInitVariableStmt);
// - compiled bodies: the static statements of a class (CClassInitMethod), a
//   frame script (CFrameScriptMethod), a function declared in a frame
//   script (CFunctionMethod), a class's constructor (CClassConstructor) and
//   its methods, accessors and package-level functions (CClassFunction).
//
// Lists of frame-script methods and the traits they point to are not owned.
#pragma once

#include "script/as3/MethodInfoAS3.h"

class CSymbolInitMethod : public CMethodInfoAS3
{
public:
    explicit CSymbolInitMethod(CSymbolHolder* pSymbols) : CMethodInfoAS3(pSymbols) {}
    int IsClassInit() const override { return 1; }
};

class CClassInitMethod : public CSymbolInitMethod
{
public:
    // The compiled body (script/as3/GenFrameAS3.cpp).
    void EmitBody(CAbcModule* pWriter) override;
    // The statements it holds stay with their class file.
    CClassInitMethod(CSymbolHolder* pSymbols, const CString& strPackage, const CString& strClassName);
    int IsCompiledClassInit() const override { return 1; }
    void GetNames(CString& strPackage, CString& strName) const override;

    CString m_strPackage;
    CString m_strClassName;
};

class CInstanceInitMethod : public CMethodInfoAS3
{
public:
    CInstanceInitMethod(CSymbolHolder* pSymbols, CShapeParent* pShape) : CMethodInfoAS3(pSymbols), m_pShape(pShape) {}
    int IsInstanceInit() const override { return 1; }
    void AddFrameScript(CMethodInfoAS3* pMethod) override;
    int GetFrameScriptCount() const override { return static_cast<int>(m_FrameScripts.size()); }
    CMethodInfoAS3* GetFrameScript(int i) const override;

    CShapeParent* m_pShape = nullptr;   // the symbol the class stands for; not owned, may be null

private:
    std::vector<CMethodInfoAS3*> m_FrameScripts;   // not owned
};

class CFrameScriptInitMethod : public CMethodInfoAS3
{
public:
    CFrameScriptInitMethod(CSymbolHolder* pSymbols, CInstanceTraits* pTraits, int scriptNumber)
        : CMethodInfoAS3(pSymbols), m_pInstanceTraits(pTraits), m_nScriptNumber(scriptNumber)
    {
    }
    int IsScriptInit() const override { return 1; }
    int GetScriptNumber() const override { return m_nScriptNumber; }

    CInstanceTraits* m_pInstanceTraits = nullptr;   // not owned
    int m_nScriptNumber = 0;
};

class CClassScriptInitMethod : public CFrameScriptInitMethod
{
public:
    CClassScriptInitMethod(CSymbolHolder* pSymbols, CInstanceTraits* pTraits, const CString& strPackage,
                           const CString& strClassName, const CString& strBasePackage, const CString& strBaseName,
                           int scriptNumber, int tag, int bUseScopeObject);
    int IsClassScriptInit() const override { return 1; }
    // The fixed body that creates the class in its scope chain and the
    // classes private to its file (script/as3/ClassScriptBodiesAS3.cpp).
    void EmitBody(CAbcModule* pWriter) override;
    void GetNames(CString& strPackage, CString& strName) const override;
    void GetBaseClassName(CString& strName) const override { strName = m_strBaseName; }
    void GetBasePackage(CString& strPackage) const override { strPackage = m_strBasePackage; }

    int m_bUseScopeObject = 0;   // the class is linked to the main timeline
    int m_nTag = 0;              // kept for the builder
    CString m_strPackage;
    CString m_strClassName;
    CString m_strBasePackage;
    CString m_strBaseName;
};

// The script initialiser of a class file whose only statement is a
// file-level variable.
class CClassScriptInitVariableStmt : public CClassScriptInitMethod
{
public:
    using CClassScriptInitMethod::CClassScriptInitMethod;
    // The classes private to the file, then the variable made from the
    // new of one of them; nothing when the statement names none.
    void EmitBody(CAbcModule* pWriter) override;
};

class CFrameScriptMethod : public CMethodInfoAS3
{
public:
    // The compiled body (script/as3/GenFrameAS3.cpp).
    void EmitBody(CAbcModule* pWriter) override;
    // Its exception records are its own.
    explicit CFrameScriptMethod(CSymbolHolder* pSymbols) : CMethodInfoAS3(pSymbols) { m_pExceptionContainer = this; }
    int IsFrameScript() const override { return 1; }
};

class CFunctionMethod : public CMethodInfoAS3
{
public:
    // The compiled body (script/as3/GenFrameAS3.cpp).
    void EmitBody(CAbcModule* pWriter) override;
    // The function is the declaring container's declaration at the index.
    CFunctionMethod(CSymbolHolder* pSymbols, CScriptContainer* pDeclaring, int index)
        : CMethodInfoAS3(pSymbols), m_pDeclaring(pDeclaring), m_nIndex(index)
    {
    }
    int IsFunction() const override { return 1; }
    // Looks the declaration up again; none when the index is out of range.
    void ResolveFunctionNode() override;
    Cfunction_general* GetFunctionNode() const override { return m_pFunctionNode; }

    CScriptContainer* m_pDeclaring = nullptr;   // not owned
    int m_nIndex = 0;
    Cfunction_general* m_pFunctionNode = nullptr;   // not owned
};

// A function literal inside a method of a class file: a closure like any
// other, whose code reaches the members of its class by their own names.
class CClassClosureMethod : public CFunctionMethod
{
public:
    CClassClosureMethod(CSymbolHolder* pSymbols, CScriptContainer* pDeclaring, int index, const CString& strPackage,
                        const CString& strClassName)
        : CFunctionMethod(pSymbols, pDeclaring, index), m_strPackage(strPackage), m_strClassName(strClassName)
    {
    }
    void GetNames(CString& strPackage, CString& strName) const override
    {
        strPackage = m_strPackage;
        strName = m_strClassName;
    }

    CString m_strPackage;
    CString m_strClassName;
};

class CClassConstructor : public CMethodInfoAS3
{
public:
    // The compiled body (script/as3/GenFrameAS3.cpp).
    void EmitBody(CAbcModule* pWriter) override;
    // The statements it holds are its class file's.
    CClassConstructor(CSymbolHolder* pSymbols, const CString& strPackage, const CString& strClassName);
    int IsClassConstructor() const override { return 1; }
    void GetNames(CString& strPackage, CString& strName) const override;
    void SetFunctionNode(Cfunction_general* pNode) override { m_pFunctionNode = pNode; }
    Cfunction_general* GetFunctionNode() const override { return m_pFunctionNode; }
    void AddFrameScript(CMethodInfoAS3* pMethod) override;
    int GetFrameScriptCount() const override { return static_cast<int>(m_FrameScripts.size()); }
    CMethodInfoAS3* GetFrameScript(int i) const override;
    void SetAfterSuperCode(std::function<int(CAbcModule&)> emit) override { m_AfterSuper = std::move(emit); }

    CString m_strPackage;
    CString m_strClassName;
    Cfunction_general* m_pFunctionNode = nullptr;   // not owned; null when the class declares none
    std::function<int(CAbcModule&)> m_AfterSuper;   // empty: nothing runs after the base's constructor

private:
    std::vector<CMethodInfoAS3*> m_FrameScripts;    // not owned
};

class CClassFunction : public CMethodInfoAS3
{
public:
    // The compiled body (script/as3/GenFrameAS3.cpp).
    void EmitBody(CAbcModule* pWriter) override;
    CClassFunction(CSymbolHolder* pSymbols, const CString& strPackage, const CString& strClassName,
                   Cfunction_general* pNode)
        : CMethodInfoAS3(pSymbols), m_strPackage(strPackage), m_strClassName(strClassName), m_pFunctionNode(pNode)
    {
    }
    int IsClassFunction() const override { return 1; }
    int IsStatic() const override { return m_bStatic; }
    void MarkStatic() override { m_bStatic = 1; }
    void GetNames(CString& strPackage, CString& strName) const override;
    Cfunction_general* GetFunctionNode() const override { return m_pFunctionNode; }

    int m_bStatic = 0;
    CString m_strPackage;
    CString m_strClassName;
    Cfunction_general* m_pFunctionNode = nullptr;   // not owned
};
