// The list containers of the syntax tree, each owning what it holds:
//
//   Cstmt_list      statements (a body, a block, one clause of a switch with
//                   its case expression)
//   Citems          expressions: call and new arguments, array and object
//                   initialiser items. An array initialiser may hold a null
//                   item for a hole ([1,,2] has three items, the second null).
//   Cvar_list       the declarations of one var statement or loop head
//   Cclauses        the clauses of a switch (each a Cstmt_list)
//   Cfunction_args  token values: parameter names, event words of on and
//                   onClipEvent, the targets of tellTarget
//
// and CParmTypenameArray, a table of string lists (the type parameters of
// each function parameter), and Cvar_declaration, one declared variable.
// A list deletes its items last first when it is deleted.
#pragma once

#include "script/tree/Expr.h"
#include "script/MadeOnUse.h"
#include "script/tree/NodeText.h"

#include <memory>
#include <vector>

class CTokenValue;

class Cstmt_list : public Cjs_element
{
    DECLARE_DYNAMIC(Cstmt_list)
public:
    // pCaseExpression: the case expression when the list is one clause of
    // a switch (owned); null for default and for ordinary lists.
    explicit Cstmt_list(int nLine = 0, Cexpr* pCaseExpression = nullptr);
    ~Cstmt_list() override;

    int EndsWithReturn() const override;
    int EndsWithThrow() const override;
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    void GenerateAbc(CAbcModule*) override {}
    virtual void PatchBreakJumpsAbc(CAbcModule* pWriter, int nTarget);

    // Takes ownership of the statement (a null statement is not added).
    void Add(Cstmt* pStatement);
    int GetCount() const { return static_cast<int>(m_Statements.size()); }
    Cstmt* GetAt(int nIndex) const;
    // Inserts at the index (the end when past it).
    void InsertAt(int nIndex, Cstmt* pStatement);
    void InsertFirst(Cstmt* pStatement) { InsertAt(0, pStatement); }

    Cexpr* GetCaseExpression() const { return m_pCaseExpression; }
    // A clause's case expression, set after construction (owned; replaces
    // and deletes a former one).
    void SetCaseExpression(Cexpr* pExpression);

    int m_nEndLine = 0;   // line of the list's end, where the parser knows it

private:
    QxNodeVector<Cstmt*> m_Statements;
    Cexpr* m_pCaseExpression = nullptr;
};

class Citems
{
public:
    Citems() = default;
    virtual ~Citems();
    Citems(const Citems&) = delete;
    Citems& operator=(const Citems&) = delete;
    // From the tree's node pool, like the nodes that hold it.
    static void* operator new(size_t nSize) { return Cjs_element::operator new(nSize); }
    static void operator delete(void* pList, size_t nSize) noexcept { Cjs_element::operator delete(pList, nSize); }

    // Each item in order: as a value (the writer's value-context flag set
    // around it), then its variable fetch.
    virtual void GenerateActions(CSwfActionBuffer* pWriter);
    virtual void GenerateAbc(CAbcModule* pWriter);
    virtual void GenerateValueActions(CSwfActionBuffer* pWriter) { GenerateActions(pWriter); }
    // "argument list" with each item's tree below, expanded.
    virtual void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent);

    // Takes ownership; a null item is an array hole.
    void Add(Cexpr* pItem) { m_Items.push_back(pItem); }
    int GetCount() const { return static_cast<int>(m_Items.size()); }
    Cexpr* GetAt(int nIndex) const;

    int m_nFlag = 1;

private:
    QxNodeVector<Cexpr*> m_Items;
};

// Table of string lists, one list per function parameter.
class CParmTypenameArray : public CObject
{
    DECLARE_DYNAMIC(CParmTypenameArray)
public:
    CParmTypenameArray() = default;
    ~CParmTypenameArray() override;
    CParmTypenameArray(const CParmTypenameArray&) = delete;
    CParmTypenameArray& operator=(const CParmTypenameArray&) = delete;

    int GetCount() const { return static_cast<int>(m_Lists.size()); }
    // Appends a copy of the list.
    void Add(const CStringArray& list);
    // Empties out and copies the index-th list into it; an index outside
    // the table leaves out empty.
    void GetList(int nIndex, CStringArray& out) const;
    CStringArray* GetAt(int nIndex) const;

private:
    std::vector<CStringArray*> m_Lists;
};

// One declared variable of a var statement or loop head.
class Cvar_declaration : public CObject
{
    DECLARE_DYNAMIC(Cvar_declaration)
public:
    // pInitialValue: owned, may be null.
    Cvar_declaration(const CString& strName, const CString& strType, Cexpr* pInitialValue = nullptr);
    ~Cvar_declaration() override;
    Cvar_declaration(const Cvar_declaration&) = delete;
    Cvar_declaration& operator=(const Cvar_declaration&) = delete;
    // From the tree's node pool, like the nodes that hold it.
    static void* operator new(size_t nSize) { return Cjs_element::operator new(nSize); }
    static void operator delete(void* pDeclaration, size_t nSize) noexcept
    {
        Cjs_element::operator delete(pDeclaration, nSize);
    }

    virtual void GetName(CString& strName) const { strName = m_Name.Str(); }
    // Attributes and a blank, "var ", the name, ":" and the type, " =" when
    // there is an initial value; the value's tree below; expanded.
    virtual void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent);
    virtual void GenerateActions(CSwfActionBuffer* pWriter);
    virtual void GenerateValueActions(CSwfActionBuffer* pWriter) { GenerateActions(pWriter); }
    // ActionScript 3: the store prefix, the value and the store.
    virtual void GenerateAbc(CAbcModule* pWriter);
    // Stores the initial value (owned; replaces and deletes a former one).
    virtual void SetInitialiser(Cexpr* pInitialValue);
    // Sets the flag to 1 when there is an initial value (never clears it).
    virtual void HasInitialiser(int& bHasInitialiser) const;
    // The name and the declared type when the initial value is a new
    // expression.
    virtual int GetNewInitInfo(CString& strName, CString& strType) const;
    // The name, attributes, type and package, the trait default (value text
    // and kind: "int", "double", "string", "true", "false", "null",
    // "infinity", or both empty) and the type-parameter lists.
    virtual void GetDeclarationInfo(CString& strName, CString& strAttributes, CString& strType,
                                    CString& strPackage, CString& strValueText, CString& strValueKind,
                                    CStringArray& typeParameterNames, CStringArray& typeParameterPackages) const;

    Cexpr* GetInitialValue() const { return m_pInitialValue; }

    // ActionScript 3 (script/as3/GenVariablesAS3.cpp): "private" for a
    // type private to the file, else the type's package; whether the value
    // goes into a local of the current function (a register or an
    // activation slot); what comes before the value; the store of the
    // value on the stack.
    void GetTypeQualifier(CAbcModule* pWriter, CString& strQualifier) const;
    int IsLocalStore(CAbcModule* pWriter) const;
    void EmitStorePrefix(CAbcModule* pWriter);
    void EmitStore(CAbcModule* pWriter);
    void DeclareScriptSlot(CAbcModule* pWriter);

    int8_t m_nFlag = 1;
    int8_t m_bConvertToUint = 0;   // set by the parser (ActionScript 3)
    int8_t m_bConvertToInt = 0;
    int8_t m_bCoerce = 0;
    // The name and the declared type (empty for none), kept in the node as
    // a name node keeps its text.
    CNodeText m_Name;
    CNodeText m_Type;

    // What few declarations have: attribute words, the type's package, the
    // type parameters of Vector.<T> and their packages (index for index).
    // Made by the first write (Extras()); a plain var has none, and
    // GetExtras() then reads empty texts and lists.
    struct CExtras
    {
        CString m_strAttributes;    // attribute words written before var
        CString m_strTypePackage;
        CStringArray m_TypeParameterNames;
        CStringArray m_TypeParameterPackages;
    };
    CExtras& Extras() { return m_pExtras.Get(); }
    const CExtras& GetExtras() const { return m_pExtras.Peek(); }
    // The parser's words of the declaration: the record is made only when
    // one of them is not empty.
    void SetWritten(const CString& strAttributes, const CString& strTypePackage, const CStringArray& typeParameterNames,
                    const CStringArray& typeParameterPackages);

private:
    QxMadeOnUse<CExtras> m_pExtras;
    Cexpr* m_pInitialValue = nullptr;
};

class Cvar_list
{
public:
    Cvar_list() = default;
    virtual ~Cvar_list();
    Cvar_list(const Cvar_list&) = delete;
    Cvar_list& operator=(const Cvar_list&) = delete;
    // From the tree's node pool, like the nodes that hold it.
    static void* operator new(size_t nSize) { return Cjs_element::operator new(nSize); }
    static void operator delete(void* pList, size_t nSize) noexcept { Cjs_element::operator delete(pList, nSize); }

    virtual void GenerateActions(CSwfActionBuffer* pWriter);
    // Sets the flag to 1 when one declaration has an initial value.
    virtual void HasInitialiser(int& bHasInitialiser) const;
    virtual void GenerateAbc(CAbcModule* pWriter);
    virtual void GenerateValueActions(CSwfActionBuffer* pWriter) { GenerateActions(pWriter); }
    virtual void GetDeclarationInfo(int nIndex, CString& strName, CString& strAttributes, CString& strType,
                                    CString& strPackage, CString& strValueText, CString& strValueKind,
                                    CStringArray& typeParameterNames, CStringArray& typeParameterPackages) const;
    // "variable list" with each declaration below, expanded.
    virtual void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent);

    void Add(Cvar_declaration* pDeclaration);
    int GetCount() const { return static_cast<int>(m_Declarations.size()); }
    Cvar_declaration* GetAt(int nIndex) const;

    int m_nFlag = 1;

private:
    QxNodeVector<Cvar_declaration*> m_Declarations;
};

class Cclauses
{
public:
    Cclauses() = default;
    virtual ~Cclauses();
    Cclauses(const Cclauses&) = delete;
    Cclauses& operator=(const Cclauses&) = delete;
    // From the tree's node pool, like the nodes that hold it.
    static void* operator new(size_t nSize) { return Cjs_element::operator new(nSize); }
    static void operator delete(void* pList, size_t nSize) noexcept { Cjs_element::operator delete(pList, nSize); }

    virtual void GenerateActions(CSwfActionBuffer*) {}
    virtual void GenerateAbc(CAbcModule*) {}
    virtual void PatchBreakJumpsAbc(CAbcModule* pWriter, int nTarget);
    virtual void GenerateValueActions(CSwfActionBuffer*) {}
    // "clauses list" with each clause below, expanded.
    virtual void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent);

    void Add(Cstmt_list* pClause);
    int GetCount() const { return static_cast<int>(m_Clauses.size()); }
    Cstmt_list* GetAt(int nIndex) const;

    int m_nFlag = 1;

private:
    QxNodeVector<Cstmt_list*> m_Clauses;
};

class Cfunction_args
{
public:
    Cfunction_args() = default;
    virtual ~Cfunction_args();
    Cfunction_args(const Cfunction_args&) = delete;
    Cfunction_args& operator=(const Cfunction_args&) = delete;
    // From the tree's node pool, like the nodes that hold it.
    static void* operator new(size_t nSize) { return Cjs_element::operator new(nSize); }
    static void operator delete(void* pList, size_t nSize) noexcept { Cjs_element::operator delete(pList, nSize); }

    virtual void GenerateActions(CSwfActionBuffer*) {}
    virtual void GenerateAbc(CAbcModule*) {}
    virtual void GenerateValueActions(CSwfActionBuffer*) {}
    // "function args" with each value's kind item and text below, expanded.
    virtual void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent);

    // Takes ownership.
    void Add(CTokenValue* pValue);
    // Appends a copy of the value.
    void Add(const CTokenValue& value);
    int GetCount() const { return static_cast<int>(m_Values.size()); }
    CTokenValue* GetAt(int nIndex) const;

    int m_nFlag = 1;

private:
    QxNodeVector<CTokenValue*> m_Values;
};

// The containers and records that sit between nodes are deleted at once;
// the nodes they hold go through QxDeleteChild.
inline void QxDeleteChild(Citems* pItems) { delete pItems; }
inline void QxDeleteChild(Cvar_list* pList) { delete pList; }
inline void QxDeleteChild(Cclauses* pClauses) { delete pClauses; }
inline void QxDeleteChild(Cfunction_args* pArgs) { delete pArgs; }
inline void QxDeleteChild(Cvar_declaration* pDeclaration) { delete pDeclaration; }
void QxDeleteChild(CTokenValue* pValue);
