// The statement nodes of the syntax tree. Each constructor takes the source
// line first, then its children in the order listed; every child node and
// list given to a constructor or setter is owned by the statement and may
// be null where the comment says so.
#pragma once

#include "script/tree/FunctionGeneral.h"

#include <functional>

// { statements }
class Cstmt_block : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_block)
public:
    const char* LabelText() const override { return "block"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cstmt_block(int nLine, Cstmt_list* pList);   // pList may be null (an empty block)
    ~Cstmt_block() override;

    int EndsWithReturn() const override;
    int EndsWithThrow() const override;
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsSimpleReturnBlock() const override;
    int IsBlock() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int GetStatementCount() const override;
    int CountDeclaredVariables(int bNested) const override;
    void PatchBreakJumps(CSwfActionBuffer* pWriter, int nTarget) override;
    void PatchBreakJumpsAbc(CAbcModule* pWriter, int nTarget) override;
    void PatchContinueJumpsAbc(CAbcModule* pWriter, int nTarget) override;
    Cstmt* GetStatement(int nIndex) const override;

    Cstmt_list* GetList() const { return m_pList; }

private:
    Cstmt_list* m_pList;
};

// var a, b = 1;  (the mode is 0 until SetDeclarationMode: the parser sets 1
// on a top-level var statement)
class Cstmt_variable : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_variable)
public:
    const char* LabelText() const override { return "variable"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_variable(int nLine, Cvar_list* pList);
    ~Cstmt_variable() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsVariableStatement() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int GetFirstNewDeclaration(CString& strName, CString& strType) const override;
    int CountDeclaredVariables(int bNested) const override;
    int GetDeclaredVariableCount() const override;
    void SetDeclarationMode(int nMode) override { m_nMode = nMode; }
    void ForwardToDeclarations(int& bHasInitialiser) override;
    Cvar_declaration* GetDeclaration(int nIndex) const override;
    void GetDeclarationInfo(int nIndex, CString& strName, CString& strAttributes, CString& strType,
                            CString& strPackage, CString& strValueText, CString& strValueKind,
                            CStringArray& typeParameterNames, CStringArray& typeParameterPackages) const override;

    Cvar_list* GetList() const { return m_pList; }
    int m_nMode = 0;

private:
    Cvar_list* m_pList;
};

// ;
class Cstmt_empty : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_empty)
public:
    const char* LabelText() const override { return "empty"; }
    explicit Cstmt_empty(int nLine);
    int IsEmpty() const override { return 1; }
};

// expression;  (the line is the expression's)
class Cstmt_expr : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_expr)
public:
    const char* LabelText() const override { return "expression"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cstmt_expr(int nLine, Cexpr* pExpression);
    ~Cstmt_expr() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsExpressionStatement() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int IsSuperCallStatement() const override;
    Cexpr* GetExpression() const override { return m_pExpression; }

private:
    Cexpr* m_pExpression;
};

// if (condition) then else  (pElse may be null)
class Cstmt_if : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_if)
public:
    const char* LabelText() const override { return "if"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cstmt_if(int nLine, Cexpr* pCondition, Cstmt* pThen, Cstmt* pElse);
    ~Cstmt_if() override;

    int EndsWithReturn() const override;
    int EndsWithThrow() const override;
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsIf() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int CountDeclaredVariables(int bNested) const override;
    void PatchBreakJumps(CSwfActionBuffer* pWriter, int nTarget) override;
    void PatchBreakJumpsAbc(CAbcModule* pWriter, int nTarget) override;
    void PatchContinueJumpsAbc(CAbcModule* pWriter, int nTarget) override;
    void MarkElseIf() override { m_bElseIf = 1; }

    Cexpr* GetCondition() const { return m_pCondition; }
    Cstmt* GetThen() const { return m_pThen; }
    Cstmt* GetElse() const { return m_pElse; }
    int m_bElseIf = 0;

private:
    Cexpr* m_pCondition;
    Cstmt* m_pThen;
    Cstmt* m_pElse;
};

// The two loops with a condition and a body: while and do-while.
class Cstmt_loop : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_loop)
public:
    void GenerateAbc(CAbcModule* pWriter) override;
    ~Cstmt_loop() override;

    int EndsWithReturn() const override;
    int EndsWithThrow() const override;
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int CountDeclaredVariables(int bNested) const override;

    Cexpr* GetCondition() const { return m_pCondition; }
    Cstmt* GetBody() const { return m_pBody; }

protected:
    Cstmt_loop(int nLine, int nKind, Cexpr* pCondition, Cstmt* pBody);

private:
    Cexpr* m_pCondition;
    Cstmt* m_pBody;
};

// while (condition) body
class Cstmt_while : public Cstmt_loop
{
    DECLARE_DYNAMIC(Cstmt_while)
public:
    const char* LabelText() const override { return "while"; }
    Cstmt_while(int nLine, Cexpr* pCondition, Cstmt* pBody);
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// do body while (condition);
class Cstmt_do_while : public Cstmt_loop
{
    DECLARE_DYNAMIC(Cstmt_do_while)
public:
    const char* LabelText() const override { return "do while"; }
    Cstmt_do_while(int nLine, Cexpr* pCondition, Cstmt* pBody);
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// for (vars or init; test; update) body  (any of the four may be null)
class Cstmt_for : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_for)
public:
    const char* LabelText() const override { return "for"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_for(int nLine, Cvar_list* pVars, Cexpr* pInit, Cexpr* pTest, Cexpr* pUpdate, Cstmt* pBody);
    ~Cstmt_for() override;

    int EndsWithReturn() const override;
    int EndsWithThrow() const override;
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int CountDeclaredVariables(int bNested) const override;

    Cvar_list* GetVars() const { return m_pVars; }
    Cexpr* GetInit() const { return m_pInit; }
    Cexpr* GetTest() const { return m_pTest; }
    Cexpr* GetUpdate() const { return m_pUpdate; }
    Cstmt* GetBody() const { return m_pBody; }

private:
    Cvar_list* m_pVars;
    Cexpr* m_pInit;
    Cexpr* m_pTest;
    Cexpr* m_pUpdate;
    Cstmt* m_pBody;
};

// for (var v in object) body, or for (v in object) body: pVars holds the
// declared variable, or pVariable names an existing one.
class Cstmt_for_in : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_for_in)
public:
    const char* LabelText() const override { return "for in"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_for_in(int nLine, Cvar_list* pVars, Cexpr* pVariable, Cexpr* pObject, Cstmt* pBody);
    ~Cstmt_for_in() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int CountDeclaredVariables(int bNested) const override;

    Cvar_list* GetVars() const { return m_pVars; }
    Cexpr* GetVariable() const { return m_pVariable; }
    Cexpr* GetObject() const { return m_pObject; }
    Cstmt* GetBody() const { return m_pBody; }
    int m_bEach = 0;

protected:
    Cstmt_for_in(int nLine, int nKind, Cvar_list* pVars, Cexpr* pVariable, Cexpr* pObject, Cstmt* pBody);

private:
    Cvar_list* m_pVars;
    Cexpr* m_pVariable;
    Cexpr* m_pObject;
    Cstmt* m_pBody;
};

// for each (var v in object) body
class Cstmt_for_each : public Cstmt_for_in
{
    DECLARE_DYNAMIC(Cstmt_for_each)
public:
    const char* LabelText() const override { return "for each"; }
    Cstmt_for_each(int nLine, Cvar_list* pVars, Cexpr* pVariable, Cexpr* pObject, Cstmt* pBody);
};

// The base of continue and break: the label they name. Shows the label
// item with the label below it.
class Cstmt_jump : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_jump)
public:
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;

    CString m_strTarget;   // may be empty

protected:
    Cstmt_jump(int nLine, int nKind, const CString& strTarget);
};

// continue label;
class Cstmt_continue : public Cstmt_jump
{
    DECLARE_DYNAMIC(Cstmt_continue)
public:
    const char* LabelText() const override { return "continue"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_continue(int nLine, const CString& strTarget);
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// break label;
class Cstmt_break : public Cstmt_jump
{
    DECLARE_DYNAMIC(Cstmt_break)
public:
    const char* LabelText() const override { return "break"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_break(int nLine, const CString& strTarget);
    int IsBreak() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;

    int m_nJumpPosition = 0;   // where its reserved jump operand is written
};

// return value;  (pValue may be null)
class Cstmt_return : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_return)
public:
    const char* LabelText() const override { return "return"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_return(int nLine, Cexpr* pValue);
    ~Cstmt_return() override;

    int EndsWithReturn() const override { return 1; }
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsReturn() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    void MarkFinalReturn() override { m_bFinalReturn = 1; }
    Cexpr* GetExpression() const override { return m_pValue; }

    int m_bFinalReturn = 0;

private:
    Cexpr* m_pValue;
};

// with (object) body  (the body may come later with SetBody)
class Cstmt_with : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_with)
public:
    const char* LabelText() const override { return "with"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_with(int nLine, Cstmt* pBody, Cexpr* pObject);
    ~Cstmt_with() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int CountDeclaredVariables(int bNested) const override;
    // Owned; replaces and deletes a former body.
    void SetBody(Cstmt* pBody);

    Cstmt* GetBody() const { return m_pBody; }
    Cexpr* GetObject() const { return m_pObject; }

private:
    Cstmt* m_pBody;
    Cexpr* m_pObject;
};

// catch (name : type if guard) statement. The guard expression and the
// statement are set by the parser after construction (owned).
class Cstmt_catch : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_catch)
public:
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_catch(int nLine, const CString& strTypeName, const CString& strVariableName,
                const CString& strTypeQualifier);
    ~Cstmt_catch() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsCatch() const override { return 1; }
    int CountDeclaredVariables(int bNested) const override;
    void ForwardToDeclarations(int&) override {}
    void GetCatchTypeName(CString& strType) const override { strType = m_strTypeName; }
    void GetCatchVariableName(CString& strName) const override { strName = m_strVariableName; }
    void GetCatchTypeQualifier(CString& strQualifier) const override;

    void SetExpression(Cexpr* pExpression);
    void SetStatement(Cstmt* pStatement);
    Cexpr* GetGuard() const { return m_pExpression; }
    Cstmt* GetBody() const { return m_pStatement; }

    CString m_strTypeName;
    CString m_strVariableName;
    CString m_strTypeQualifier;

private:
    Cexpr* m_pExpression = nullptr;
    Cstmt* m_pStatement = nullptr;
};

// try block catch... finally block  (pFinally and pCatches may be null;
// pCatches holds Cstmt_catch statements)
class Cstmt_try : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_try)
public:
    const char* LabelText() const override { return "try"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_try(int nLine, int nValue1, int nValue2, Cstmt* pTryBlock, Cstmt* pFinallyBlock, Cstmt_list* pCatches);
    ~Cstmt_try() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsTry() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int CountDeclaredVariables(int bNested) const override;

    Cstmt* GetTryBlock() const { return m_pTryBlock; }
    Cstmt* GetFinallyBlock() const { return m_pFinallyBlock; }
    Cstmt_list* GetCatches() const { return m_pCatches; }

    int m_nValue1;          // from the parser
    int m_nValue2;
    int m_nState[3] = {};   // the ActionScript 3 generator's

private:
    Cstmt* m_pTryBlock;
    Cstmt* m_pFinallyBlock;
    Cstmt_list* m_pCatches;
};

// throw expression;
class Cstmt_throw : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_throw)
public:
    const char* LabelText() const override { return "throw"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_throw(int nLine, Cexpr* pExpression);
    ~Cstmt_throw() override;

    int EndsWithThrow() const override { return 1; }
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;

    Cexpr* GetThrown() const { return m_pExpression; }

private:
    Cexpr* m_pExpression;
};

// switch (expression) { clauses }
class Cstmt_switch : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_switch)
public:
    const char* LabelText() const override { return "switch"; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_switch(int nLine, int nValue, Cexpr* pExpression, Cclauses* pClauses);
    ~Cstmt_switch() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int CountDeclaredVariables(int bNested) const override;

    Cexpr* GetSwitchExpression() const { return m_pExpression; }
    Cclauses* GetClauses() const { return m_pClauses; }
    int m_nValue;   // from the parser

private:
    Cexpr* m_pExpression;
    Cclauses* m_pClauses;
};

// label: statement  (the label is the node's label)
class Cstmt_labeled_stmt : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_labeled_stmt)
public:
    // Labelled with its label's name.
    const char* LabelText() const override { return m_strLabelName; }
    void GenerateAbc(CAbcModule* pWriter) override;
    Cstmt_labeled_stmt(int nLine, const CString& strLabelName, Cstmt* pStatement);
    ~Cstmt_labeled_stmt() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int CountDeclaredVariables(int bNested) const override;

    Cstmt* GetLabeledStatement() const { return m_pStatement; }
    CString m_strLabelName;

private:
    Cstmt* m_pStatement;
};

// The base of the three handlers with a body and a list of words: on,
// onClipEvent and tellTarget.
class Cstmt_handler : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_handler)
public:
    ~Cstmt_handler() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int CountDeclaredVariables(int bNested) const override;

    Cstmt_list* GetBody() const { return m_pBody; }
    Cfunction_args* GetWords() const { return m_pWords; }

protected:
    Cstmt_handler(int nLine, int nKind, Cstmt_list* pBody, Cfunction_args* pWords);

private:
    Cstmt_list* m_pBody;
    Cfunction_args* m_pWords;
};

// on (press, release) { body }: the event words in lower case
class Cstmt_on : public Cstmt_handler
{
    DECLARE_DYNAMIC(Cstmt_on)
public:
    const char* LabelText() const override { return "on"; }
    Cstmt_on(int nLine, Cstmt_list* pBody, Cfunction_args* pEvents);
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int GetEventFlags(CSwfActionBuffer* pWriter) override;
};

// tellTarget ("target") { body }
class Cstmt_telltarget : public Cstmt_handler
{
    DECLARE_DYNAMIC(Cstmt_telltarget)
public:
    const char* LabelText() const override { return "telltarget"; }
    Cstmt_telltarget(int nLine, Cstmt_list* pBody, Cfunction_args* pTarget);
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// onClipEvent (enterFrame) { body }: the event words in lower case
class Cstmt_onclipevent : public Cstmt_handler
{
    DECLARE_DYNAMIC(Cstmt_onclipevent)
public:
    const char* LabelText() const override { return "onclipevent"; }
    Cstmt_onclipevent(int nLine, Cstmt_list* pBody, Cfunction_args* pEvents);
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int GetEventFlags(CSwfActionBuffer* pWriter) override;
};

// #include "file"  (the two values are the parser's: the compiler's button
// and clip script modes)
class Cstmt_include : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_include)
public:
    const char* LabelText() const override { return "include"; }
    Cstmt_include(int nLine, int nButtonMode, int nClipMode, const CString& strFileName);

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    // The order of the #initclip block of the included file.
    void ProcessDirective(int& nOrder, CZivProject* pProject) override;

    int m_nButtonMode;
    int m_nClipMode;
    CString m_strFileName;
};

// #initclip order ... #endinitclip
class Cstmt_initclip : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_initclip)
public:
    const char* LabelText() const override { return "#initclip"; }
    Cstmt_initclip(int nLine, Cstmt_list* pBody, const CString& strOrder);
    ~Cstmt_initclip() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int CountDeclaredVariables(int bNested) const override;
    // The order named after #initclip, -1 when none.
    void ProcessDirective(int& nOrder, CZivProject* pProject) override;

    Cstmt_list* GetBody() const { return m_pBody; }
    CString m_strOrder;   // empty when none

private:
    Cstmt_list* m_pBody;
};

// Statements that no text was parsed for: whoever built the tree writes
// their actions, the same records the compiler makes of their text. A
// generated script of thousands of like lines (a slide show's slides) is
// written this way rather than printed and read back. ActionScript 1/2 only.
class Cstmt_written : public Cstmt
{
    DECLARE_DYNAMIC(Cstmt_written)
public:
    Cstmt_written(int nLine, std::function<void(CSwfActionBuffer&)> write);

    void GenerateActions(CSwfActionBuffer* pWriter) override;

private:
    std::function<void(CSwfActionBuffer&)> m_Write;
};
