// The function nodes of the syntax tree: Cfunction_general, the common part
// of a function declaration and of an ActionScript 3 function literal's
// function, which is also the compile-time record of the function's body
// (local variables, nested functions, parameter types, the state of the two
// code generators); Cfunction_declaration and Cfunction_literalAS3.
#pragma once

#include "script/tree/TreeLists.h"

#include <memory>
#include <vector>

class CFunctionVariable;   // a local variable record of the class model
class Cexpr_literalfunction;

class Cfunction_general : public Cstmt
{
    DECLARE_DYNAMIC(Cfunction_general)
public:
    explicit Cfunction_general(int nLine = 0);
    ~Cfunction_general() override;

    void GetName(CString&) const override {}   // leaves the string as it is
    int IsFunctionLiteral() const override { return 0; }
    int GetNestedFunctionCount() const override
    {
        return m_pExtras ? static_cast<int>(m_pExtras->m_NestedFunctions.size()) : 0;
    }
    int GetStatementCount() const override { return 0; }

    virtual int GetFlagWord() const { return 0; }
    virtual int IsAnonymousLiteral() const { return 0; }
    // Whether a variable statement at the top level of the body declares
    // the name.
    virtual int GetParameterInfo(const CString& /*strName*/) const { return 0; }
    virtual int GetLine() const { return 0; }
    virtual void GenerateAbcBody(CAbcModule*) {}
    virtual void GenerateAbcDeclarations1(CAbcModule*) {}
    virtual void GenerateAbcDeclarations2(CAbcModule*) {}
    virtual void GetTypeName(CString& strType) const { strType = "Function"; }
    virtual void SetLiteralName(const CString&) {}
    // The index-th list of the first (names) or second (packages)
    // parameter-type table; out is left alone when the table is empty.
    virtual void GetParameterTypeNames(int nIndex, CStringArray& out) const;
    virtual void GetParameterTypePackages(int nIndex, CStringArray& out) const;

    // Local variable records, owned: deleted (last first) with the node. The
    // template takes the record's complete type where the caller knows it.
    template <class T>
    void AddVariable(T* pVariable)
    {
        Extras().m_Variables.push_back({pVariable, [](CFunctionVariable* p) { delete static_cast<T*>(p); }});
    }
    int GetVariableCount() const { return m_pExtras ? static_cast<int>(m_pExtras->m_Variables.size()) : 0; }
    CFunctionVariable* GetVariable(int nIndex) const;

    // Function declarations directly inside the body; not owned.
    void AddNestedFunction(Cfunction_general* pFunction) { Extras().m_NestedFunctions.push_back(pFunction); }
    Cfunction_general* GetNestedFunction(int nIndex) const;

    // Generator state: the first seven are the parser's marks.
    int m_bSetter = 0;
    int m_bGetter = 0;
    int m_bHasTry = 0;          // holds a try with catch or finally
    int m_bHasClosure = 0;      // a function literal is defined in it
    int m_bUsesArguments = 0;   // names "arguments"
    int m_bHasXmlFilter = 0;
    int m_bUsesWith = 0;        // holds a with statement or an XML filter (a dynamic scope)
    int m_bPassedAsArgument = 0;  // a function literal passed as an argument of a call
    int m_bAnonymous = 0;                         // set by Cexpr::MarkAnonymousFunction
    Cfunction_general* m_pEnclosing = nullptr;    // the function whose body holds this one
    Cexpr_literalfunction* m_pLiteralNode = nullptr;   // Cfunction_literalAS3: its literal (not owned)

    // What the ActionScript 3 side keeps of a function, and a function of
    // ActionScript 1/2 hardly ever has: its access words, return and
    // parameter types, opened namespace, local variables and nested
    // functions. Made by the first write (Extras()); a plain function has
    // none, and GetExtras() then reads empty texts and lists.
    struct CExtras
    {
        // The method or script being compiled when the literal was passed
        // as an argument; not owned.
        class CScriptContainer* m_pMethodBeingCompiled = nullptr;
        CString m_strAccess;          // access-modifier text
        CString m_strReturnType;
        CString m_strReturnPackage;
        CStringArray m_ReturnTypeNames;      // the return type's type arguments (Vector.<T>)
        CStringArray m_ReturnTypePackages;
        // The namespace opened by use namespace inside the function:
        // "package:name" and the name alone.
        CString m_strOpenNamespaceKey;
        CString m_strOpenNamespaceName;
        // Parameters, filled by the parser (ActionScript 3): a type (empty
        // for none) and its package for each one.
        CStringArray m_ParameterTypes;
        CStringArray m_ParameterPackages;
        CParmTypenameArray m_ParameterTypeNames;      // per parameter, its type parameters
        CParmTypenameArray m_ParameterTypePackages;

    private:
        friend class Cfunction_general;
        struct OwnedVariable
        {
            CFunctionVariable* pVariable;
            void (*pfnDelete)(CFunctionVariable*);
        };
        std::vector<OwnedVariable> m_Variables;
        std::vector<Cfunction_general*> m_NestedFunctions;
    };
    CExtras& Extras() { return m_pExtras.Get(); }
    const CExtras& GetExtras() const { return m_pExtras.Peek(); }
    // The access words, return type and its package the parser read: the
    // record is made only when one of them is not empty (or it is there).
    void SetWritten(const CString& strAccess, const CString& strReturnType, const CString& strReturnPackage);

private:
    QxMadeOnUse<CExtras> m_pExtras;
};

class Cfunction_declaration : public Cfunction_general
{
    DECLARE_DYNAMIC(Cfunction_declaration)
public:
    // An empty declaration; Define fills it.
    explicit Cfunction_declaration(int nLine = 0);
    // pBody and pParameters are owned; either may be null.
    Cfunction_declaration(int nLine, const CString& strName, Cstmt_list* pBody, Cfunction_args* pParameters);
    ~Cfunction_declaration() override;

    // Stores the name, parameters and body (owned, replacing any
    // former ones) and the uses-arguments mark.
    void Define(const CString& strName, Cfunction_args* pParameters, Cstmt_list* pBody, int bUsesArguments);

    void GetName(CString& strName) const override { strName = m_strName; }
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    void GenerateValueActions(CSwfActionBuffer* pWriter) override;
    int IsFunctionDeclaration() const override { return 1; }
    int GetMemberCount() const override;
    int GetStatementCount() const override;
    Cstmt* GetMember(int nIndex) const override;
    int GetFlagWord() const override { return m_nFlagWord; }
    int GetParameterInfo(const CString& strName) const override;
    int GetLine() const override { return m_nLine; }
    // ActionScript 3: newfunction of its method record; the body's
    // statements with the closing returnvoid, or split at the first call of
    // the base constructor; super() put first.
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcBody(CAbcModule* pWriter) override;
    void GenerateAbcDeclarations1(CAbcModule* pWriter) override;
    void GenerateAbcDeclarations2(CAbcModule* pWriter) override;
    void AddImplicitSuperCall() override;

    Cstmt_list* GetBody() const { return m_pBody; }
    Cfunction_args* GetParameters() const { return m_pParameters; }

    CString m_strName;
    int m_nFlagWord = 0;

private:
    Cstmt_list* m_pBody = nullptr;
    Cfunction_args* m_pParameters = nullptr;
};

class Cfunction_literalAS3 : public Cfunction_general
{
    DECLARE_DYNAMIC(Cfunction_literalAS3)
public:
    Cfunction_literalAS3(int nLine, Cexpr_literalfunction* pLiteral);

    void GetName(CString& strName) const override { strName.Empty(); }
    int IsFunctionLiteral() const override { return 1; }
    int GetStatementCount() const override;
    int IsAnonymousLiteral() const override { return m_bAnonymous; }
    // The literal's body.
    void GenerateAbcBody(CAbcModule* pWriter) override;
};
