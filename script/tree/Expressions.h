// The expression nodes of the syntax tree: operators, literals, names,
// member and index access, initialisers and function literals. The calls
// and the new expressions are in CallNodes.h.
//
// Each constructor takes the source line first, then its children in the
// order listed; every child node and list given to a constructor is owned
// by the node. Operator codes are token codes (TokenCodes.h).
#pragma once

#include "script/TokenValue.h"
#include "script/tree/FunctionGeneral.h"
#include "script/tree/NodeText.h"

// The base of the nodes with two operands (not a class of their own to the
// parser or the generators: they ask the kind questions). Shows "expression
// 1" with the left operand and "expression 2" with the right.
class Cexpr_binary : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_binary)
public:
    ~Cexpr_binary() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;

    Cexpr* GetLeftOperand() const { return m_pLeft; }
    Cexpr* GetRightOperand() const { return m_pRight; }
    int GetOperatorCode() const { return m_nOperator; }

protected:
    Cexpr_binary(int nLine, int nKind, int nOperator, Cexpr* pLeft, Cexpr* pRight);

    int m_nOperator;
    Cexpr* m_pLeft;
    Cexpr* m_pRight;
};

// left, right
class Cexpr_comma : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_comma)
public:
    const char* LabelText() const override { return "comma"; }
    Cexpr_comma(int nLine, Cexpr* pLeft, Cexpr* pRight);
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    void GenerateAbc(CAbcModule* pWriter) override;
};

// target = value, and the compound assignments (operator 61 or 176-189)
class Cexpr_assignment : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_assignment)
public:
    const char* LabelText() const override { return "set variable"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_assignment(int nLine, int nOperator, Cexpr* pTarget, Cexpr* pValue);
    ~Cexpr_assignment() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int IsAssignment() const override { return 1; }
    // ActionScript 3 (script/as3/GenAssignAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    int GetOperator() const override { return m_nOperator; }
    void MarkResultUsed() override { m_bResultUsed = 1; }
    Cexpr* GetLeft() const override { return m_pTarget; }
    Cexpr* GetRight() const override { return m_pValue; }

    int m_bResultUsed = 0;
    int m_nOperator;

private:
    Cexpr* m_pTarget;
    Cexpr* m_pValue;
};

// condition ? value if true : value if false
class Cexpr_quest_colon : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_quest_colon)
public:
    const char* LabelText() const override { return "quest colon"; }
    Cexpr_quest_colon(int nLine, Cexpr* pCondition, Cexpr* pIfTrue, Cexpr* pIfFalse);
    ~Cexpr_quest_colon() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int IsConditional() const override { return 1; }
    // ActionScript 3 (script/as3/GenAssignAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    void MarkVoidContext() override { m_bVoidContext = 1; }
    void MarkAssignedValue() override { m_bAssignedValue = 1; }

    Cexpr* GetCondition() const { return m_pCondition; }
    Cexpr* GetIfTrue() const { return m_pIfTrue; }
    Cexpr* GetIfFalse() const { return m_pIfFalse; }
    int m_bVoidContext = 0;
    int m_bAssignedValue = 0;

private:
    Cexpr* m_pCondition;
    Cexpr* m_pIfTrue;
    Cexpr* m_pIfFalse;
};

// left && right; value type boolean when both operands are
class Cexpr_logical_and : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_logical_and)
public:
    const char* LabelText() const override { return "logical and"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_logical_and(int nLine, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int HasPrimitiveResult() const override { return 1; }
    int IsBinaryOperator() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// left || right
class Cexpr_logical_or : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_logical_or)
public:
    const char* LabelText() const override { return "logical or"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_logical_or(int nLine, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int HasPrimitiveResult() const override { return 1; }
    int IsBinaryOperator() const override { return 1; }
    int IsLogicalOr() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// left & right, left | right, left ^ right
class Cexpr_bitwise_and : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_bitwise_and)
public:
    const char* LabelText() const override { return "bitwise and"; }
    Cexpr_bitwise_and(int nLine, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsBinaryOperator() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_bitwise_or : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_bitwise_or)
public:
    const char* LabelText() const override { return "bitwise or"; }
    Cexpr_bitwise_or(int nLine, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsBinaryOperator() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_bitwise_xor : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_bitwise_xor)
public:
    const char* LabelText() const override { return "bitwise xor"; }
    Cexpr_bitwise_xor(int nLine, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int HasPrimitiveResult() const override { return 1; }
    int IsBinaryOperator() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// left == right (operator 168); the subclasses !=, ===, !==
class Cexpr_equality : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_equality)
public:
    const char* LabelText() const override { return "=="; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_equality(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GenerateAbcOperands(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int HasPrimitiveResult() const override { return 1; }
    int IsEquality() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_nonequality : public Cexpr_equality
{
    DECLARE_DYNAMIC(Cexpr_nonequality)
public:
    const char* LabelText() const override { return "!="; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    using Cexpr_equality::Cexpr_equality;
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    int IsNonEquality() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_strictequality : public Cexpr_equality
{
    DECLARE_DYNAMIC(Cexpr_strictequality)
public:
    const char* LabelText() const override { return "==="; }
    using Cexpr_equality::Cexpr_equality;
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// !== shows "!=", like !=
class Cexpr_strictnonequality : public Cexpr_nonequality
{
    DECLARE_DYNAMIC(Cexpr_strictnonequality)
public:
    using Cexpr_nonequality::Cexpr_nonequality;
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// <, >, <=, >= (operators 60, 62, 170, 171)
class Cexpr_relational : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_relational)
public:
    const char* LabelText() const override;
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_relational(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GenerateAbcOperands(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int HasPrimitiveResult() const override { return 1; }
    int IsRelational() const override { return 1; }
    int IsGreaterOrEqual() const override;
    int IsGreater() const override;
    int IsLess() const override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// <<, >>, >>> (operators 185, 186, 187)
class Cexpr_shift : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_shift)
public:
    const char* LabelText() const override { return "shift"; }
    Cexpr_shift(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsShift() const override { return 1; }
    int IsBinaryOperator() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// left * right; the subclasses / and %
class Cexpr_multiplicative : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_multiplicative)
public:
    const char* LabelText() const override { return "multiply"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_multiplicative(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsMultiply() const override { return 1; }
    int IsBinaryOperator() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_divide : public Cexpr_multiplicative
{
    DECLARE_DYNAMIC(Cexpr_divide)
public:
    const char* LabelText() const override { return "divide"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    using Cexpr_multiplicative::Cexpr_multiplicative;
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    int IsDivide() const override { return 1; }
    // The integer literal 180 divided by Math.PI.
    int IsRadiansToDegrees() const override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_modulo : public Cexpr_multiplicative
{
    DECLARE_DYNAMIC(Cexpr_modulo)
public:
    const char* LabelText() const override { return "modulo"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    using Cexpr_multiplicative::Cexpr_multiplicative;
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// left + right; the subclass -
class Cexpr_additive : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_additive)
public:
    const char* LabelText() const override { return "add"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_additive(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsAddition() const override { return 1; }
    int IsBinaryOperator() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_subtractive : public Cexpr_additive
{
    DECLARE_DYNAMIC(Cexpr_subtractive)
public:
    const char* LabelText() const override { return "subtract"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    using Cexpr_additive::Cexpr_additive;
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsSubtraction() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// left is right, left as right, left in right
class Cexpr_is : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_is)
public:
    const char* LabelText() const override { return "is"; }
    Cexpr_is(int nLine, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int HasPrimitiveResult() const override { return 1; }
    int IsIs() const override { return 1; }
    Cexpr* GetLeft() const override { return m_pLeft; }
    Cexpr* GetRight() const override { return m_pRight; }
};

// object instanceof function: whether the function's prototype is on the
// object's prototype chain
class Cexpr_instanceof : public Cexpr_is
{
    DECLARE_DYNAMIC(Cexpr_instanceof)
public:
    const char* LabelText() const override { return "instanceof"; }
    Cexpr_instanceof(int nLine, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    int IsIs() const override { return 0; }
};

class Cexpr_as : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_as)
public:
    const char* LabelText() const override { return "as"; }
    Cexpr_as(int nLine, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    void GetTypePackage(CAbcModule* pWriter, CString& strPackage) override;
    int IsAs() const override { return 1; }
    // The type is the identifier Class.
    int IsAsClass() const override;
    Cexpr* GetRight() const override { return m_pRight; }
};

class Cexpr_in : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_in)
public:
    const char* LabelText() const override { return "in"; }
    Cexpr_in(int nLine, Cexpr* pLeft, Cexpr* pRight);
    // ActionScript 3 (script/as3/GenOperatorsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int HasPrimitiveResult() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// The literals without a value of their own.
class Cexpr_this : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_this)
public:
    const char* LabelText() const override { return "this"; }
    explicit Cexpr_this(int nLine);
    int IsThis() const override { return 1; }
};

class Cexpr_null : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_null)
public:
    const char* LabelText() const override { return "null"; }
    explicit Cexpr_null(int nLine);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    int IsNull() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_true : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_true)
public:
    const char* LabelText() const override { return "true"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    explicit Cexpr_true(int nLine);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int HasPrimitiveResult() const override { return 1; }
    int IsTrue() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_false : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_false)
public:
    const char* LabelText() const override { return "false"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    explicit Cexpr_false(int nLine);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int HasPrimitiveResult() const override { return 1; }
    int IsFalse() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_undefined : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_undefined)
public:
    const char* LabelText() const override { return "undefined"; }
    explicit Cexpr_undefined(int nLine);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_nan : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_nan)
public:
    const char* LabelText() const override { return "NaN"; }
    explicit Cexpr_nan(int nLine);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsNaN() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_infinity : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_infinity)
public:
    const char* LabelText() const override { return "Infinity"; }
    explicit Cexpr_infinity(int nLine);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsInfinity() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// A name. No label item of its own: its text, expanded.
class Cexpr_identifier : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_identifier)
public:
    const char* LabelText() const override { return "identifier expression"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    // Stores the value in the script variable of the identifier's name.
    void AssignValue(C3dEffect* pContext, float value) override;
    // The name as written (the node keeps a copy).
    Cexpr_identifier(int nLine, const CString& strName);
    ~Cexpr_identifier() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsIdentifier() const override { return 1; }
    // One of the movie-clip property names (_x ... _ymouse, scroll, maxscroll).
    int IsMovieClipProperty() const override;
    int IsAttribute() const override { return HasMark(&CNameExtras::bAttribute); }
    int IsDescendantAccess() const override { return HasMark(&CNameExtras::bDescendant); }
    int IsNamespaceQualified() const override { return HasMark(&CNameExtras::bQualified); }
    int IsRuntimeQualified() const override { return HasMark(&CNameExtras::bRuntimeQualified); }
    int IsQualifiedAttribute() const override { return HasMark(&CNameExtras::bQualifiedAttribute); }
    int HasTypeParameters() const override
    {
        const CNameExtras* pExtras = FindExtras();
        return pExtras && pExtras->names.GetSize() > 0;
    }
    int AllocateTemporaries(int&, int&) override { return 0; }
    int IsClassReference() const override
    {
        const CNameExtras* pExtras = FindExtras();
        return pExtras ? pExtras->nClassReference : 0;
    }
    void GetText(CString& strText) const override;
    void GetQualifier(CString& strQualifier) const override;
    void SetQualifier(const CString& strQualifier) override;
    void SetTypeName(const CString& strType) override;
    // The declared type written in the source (x:Type); empty when none.
    CString GetWrittenTypeName() const;
    void SetClassReference(int nMark) override;
    void CollectNames(CStringArray& names) const override;
    void AddTypeParameters(const CString& strName, const CString& strPackage) override;
    void GetTypeParameters(CStringArray& names, CStringArray& packages) const override;
    void MarkDescendantAccess() override { Extras().bDescendant = 1; }
    void MarkAttribute() override { Extras().bAttribute = 1; }
    void MarkMultinameLookup() override { Extras().bMultinameLookup = 1; }
    void MarkNamespaceQualified() override { Extras().bQualified = 1; }
    void MarkRuntimeQualified() override { Extras().bRuntimeQualified = 1; }
    void MarkQualifiedAttribute() override { Extras().bQualifiedAttribute = 1; }

    // The name.
    CString Text() const { return m_Text.Str(); }
    const CNodeText& NodeText() const { return m_Text; }

    // ActionScript 1/2 (script/as12/GenNames.cpp)
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    void GenerateGetVariable(CSwfActionBuffer* pWriter) override;
    void GenerateMemberPath(CSwfActionBuffer* pWriter) override;
    void GenerateMemberName(CSwfActionBuffer* pWriter) override;
    void GeneratePropertyIndex(CSwfActionBuffer* pWriter) override;
    void GetRootName(CString& strName) const override;

    // ActionScript 3: reads, stores and look-ups of the name
    // (script/as3/GenIdentifierAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    int IsIntValued(CAbcModule* pWriter) override;
    int IsUintValued(CAbcModule* pWriter) override;
    int IsUintOrUntyped(CAbcModule* pWriter) override;
    int EmitScopedAccess(CAbcModule* pWriter, int nOpcode, int nArgCount, int bInheritedOnly) override;
    int IsLocalVariableName(CAbcModule* pWriter) override;
    void EmitSetProperty(CAbcModule* pWriter) override;
    void EmitSetPropertyMultiname(CAbcModule* pWriter, int nNsset) override;
    void EmitInitPropertyMultiname(CAbcModule* pWriter, int nNsset) override;
    void EmitSetPropertyQualified(CAbcModule* pWriter, int nNameKind) override;
    void EmitSetPropertyInNamespace(CAbcModule* pWriter, const CString& strNamespace) override;
    void GenerateSetProperty(CAbcModule* pWriter) override;
    void GenerateInitProperty(CAbcModule* pWriter) override;
    void EmitSetSuper(CAbcModule* pWriter) override;
    void EmitGetProperty(CAbcModule* pWriter) override;
    void EmitGetPropertyMultiname(CAbcModule* pWriter, int nNsset) override;
    void EmitGetAttribute(CAbcModule* pWriter, int nNsset) override;
    void GenerateAbcGetMember(CAbcModule* pWriter, int nNsset) override;
    void EmitGetDescendants(CAbcModule* pWriter, int nNsset) override;
    void GenerateGetProperty(CAbcModule* pWriter) override;
    void EmitGetPropertyPrivate(CAbcModule* pWriter) override;
    void GenerateGetPropertyInternal(CAbcModule* pWriter, const CString& strPackage) override;
    void EmitGetPropertyQualified(CAbcModule* pWriter, int nNameKind) override;
    void EmitGetPropertyInNamespace(CAbcModule* pWriter, const CString& strNamespace) override;
    void EmitGetPropertyPrivateQualified(CAbcModule* pWriter) override;
    void EmitSetPropertyPrivateQualified(CAbcModule* pWriter) override;
    void EmitGetPropertyInternal(CAbcModule* pWriter, const CString& strPackage) override;
    void EmitGetSuper(CAbcModule* pWriter) override;
    void EmitCallProperty(CAbcModule* pWriter, int nNsset) override;
    void GenerateInitOrFind(CAbcModule* pWriter) override;
    void GenerateFindPropertyStrict(CAbcModule* pWriter) override;
    void EmitFindProperty(CAbcModule* pWriter, int nNsset) override;
    void GenerateAbcGetLex(CAbcModule* pWriter) override;
    void GenerateAbcCallee(CAbcModule* pWriter, int nNsset) override;
    void GenerateAbcCalleeObject(CAbcModule* pWriter, int nNsset) override;
    void GenerateAbcXmlObject(CAbcModule* pWriter, int nNsset) override;
    void GenerateAbcXmlAccess(CAbcModule* pWriter) override;
    void EmitDeleteProperty(CAbcModule* pWriter, int nNsset) override;
    // The qualifier, or "private" for a private member name of the table.
    void GetTypePackage(CAbcModule* pWriter, CString& strPackage) override;
    void ComputeStaticType(CAbcModule* pWriter, CString& strType, CString& strPackage) override;
    void EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                    const CStringArray& typeParameterNames, const CStringArray& typeParameterPackages,
                    int bForced) override;

    // ActionScript 3: compile-time questions about the name
    // (script/as3/GenNameQueriesAS3.cpp)
    int IsDeclaredName(CAbcModule* pWriter) override;
    int ResolveBuiltinMember(CAbcModule* pWriter, Cexpr* pObject, int& bChain) override;
    int HasFixedType(CAbcModule* pWriter, Cexpr* pObject) override;
    int ResolveQualifiedName(CAbcModule* pWriter, Cexpr* pObject, int& bPrivate, int& bInternalConst,
                             CString& strPackage) override;
    int LookUpMemberOfType(CAbcModule* pWriter, const CString& strClass, const CString& strPackage) override;
    void CollectMemberInfo(CAbcModule* pWriter, CStringArray& names, CStringArray& packages,
                           CParmTypenameArray& nameLists, CParmTypenameArray& packageLists) override;
    // While parsing: a name of an imported class takes its package as the
    // qualifier and is marked a class reference; a class file at the top of
    // the class paths is imported on its first use.
    int ResolvePackage(CStreamString* ps, CJSCompiler* pCompiler) override;
    // While parsing: "arguments" marks the function under way as using it.
    void NoteArgumentsUse(CStreamString* ps) override;

    // What few names carry: a declared type, a package qualifier, the
    // parameter types of Vector.<T> and their packages (index for index),
    // and the marks of the ActionScript 3 name forms. Made by the first
    // write that sets something, beside the tree (NodeSideTable.h); a plain
    // name has none.
    struct CNameExtras
    {
        CString typeName;
        CString qualifier;
        CStringArray names;
        CStringArray packages;
        int8_t bDescendant = 0;          // ..name
        int8_t bAttribute = 0;           // @name
        int8_t bMultinameLookup = 0;
        int8_t bQualified = 0;           // ns::name
        int8_t bRuntimeQualified = 0;
        int8_t bQualifiedAttribute = 0;
        int8_t nClassReference = 0;      // 1: the parser resolved it to an imported class
    };
    const CNameExtras* FindExtras() const { return m_nHasSideRecord ? LookUpExtras() : nullptr; }

private:
    CNameExtras& Extras();
    const CNameExtras* LookUpExtras() const;
    int HasMark(int8_t CNameExtras::*pMark) const
    {
        const CNameExtras* pExtras = FindExtras();
        return pExtras && pExtras->*pMark;
    }

    CNodeText m_Text;
};

// The literals with a token value.
class Cexpr_literal : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_literal)
public:
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GetText(CString& strText) const override;

    // The token's kind (CTokenValue::Kind) and text: a number as written
    // (decimal for a large octal or hexadecimal one), a string's body.
    int GetTokenKind() const { return m_nTokenKind; }
    CString Text() const { return m_Text.Str(); }
    const CNodeText& NodeText() const { return m_Text; }

protected:
    // The node keeps a copy of the token's text.
    Cexpr_literal(int nLine, int nKind, int nValueType, const CTokenValue& value);
    int8_t m_nTokenKind;   // a kind fits in a byte, and the text's bytes follow it in the same word
    CNodeText m_Text;
};

class Cexpr_float : public Cexpr_literal
{
    DECLARE_DYNAMIC(Cexpr_float)
public:
    const char* LabelText() const override { return "float"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_float(int nLine, const CTokenValue& value);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsFloat() const override { return 1; }
    // The text "0." or "0.0".
    int IsFloatZero() const override;
    void Negate() override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

class Cexpr_integer : public Cexpr_literal
{
    DECLARE_DYNAMIC(Cexpr_integer)
public:
    const char* LabelText() const override { return "integer"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_integer(int nLine, const CTokenValue& value);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    void GenerateAbcInteger(CAbcModule* pWriter) override;
    int IsInteger() const override { return 1; }
    int IsZero() const override;
    void Negate() override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
};

// An octal or hexadecimal literal above 256 (token 248); its text is decimal.
class Cexpr_hex : public Cexpr_integer
{
    DECLARE_DYNAMIC(Cexpr_hex)
public:
    using Cexpr_integer::Cexpr_integer;
    int IsHex() const override { return 1; }
};

class Cexpr_string : public Cexpr_literal
{
    DECLARE_DYNAMIC(Cexpr_string)
public:
    const char* LabelText() const override { return "string"; }
    Cexpr_string(int nLine, const CTokenValue& value);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsString() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    // The text lowercased, pushed through the constant pool.
    void GeneratePooledString(CSwfActionBuffer* pWriter) override;
};

// An XML literal (the text as written, from its first "<")
class Cexpr_xml : public Cexpr_literal
{
    DECLARE_DYNAMIC(Cexpr_xml)
public:
    const char* LabelText() const override { return "xml string"; }
    Cexpr_xml(int nLine, const CTokenValue& value);
    ~Cexpr_xml() override;
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    int IsXml() const override { return 1; }

    // The {expressions} of the literal in order, each with the text before
    // it and whether it is an attribute's value (a="{...}" once evaluated)
    // or element content; the text after the last one. Without any, the
    // literal is its text alone.
    struct CPart
    {
        CString strBefore;
        Cexpr* pExpr = nullptr;   // owned
        int bAttribute = 0;
    };
    void AddPart(const CString& strBefore, Cexpr* pExpr, int bAttribute) { m_Parts.push_back({strBefore, pExpr, bAttribute}); }
    void SetTail(const CString& strTail) { m_strTail = strTail; }

private:
    std::vector<CPart> m_Parts;
    CString m_strTail;
};

// /body/flags: the body value holds the opening "/" and the body
class Cexpr_regexp : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_regexp)
public:
    const char* LabelText() const override { return "regexp expression"; }
    Cexpr_regexp(int nLine, const CTokenValue& body, const CTokenValue& flags);
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    // ActionScript 3: a new RegExp of the pattern and, when written, the
    // flags (script/as3/GenStatementsAS3.cpp).
    void GenerateAbc(CAbcModule* pWriter) override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    const CTokenValue& GetBody() const { return m_Body; }
    const CTokenValue& GetFlags() const { return m_Flags; }

private:
    CTokenValue m_Body;
    CTokenValue m_Flags;
};

// object.member
class Cexpr_object_property : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_object_property)
public:
    const char* LabelText() const override { return "object property"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_object_property(int nLine, Cexpr* pObject, Cexpr* pMember);
    ~Cexpr_object_property() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsMemberAccess() const override { return 1; }
    // Number.NaN
    int IsNaN() const override;
    int IsChainedMemberAccess() const override;
    // The dotted text of the chain (a.b.c).
    void GetText(CString& strText) const override;
    void GetRootName(CString& strName) const override;
    void GetMemberName(CString& strName) const override;
    void GetQualifier(CString& strQualifier) const override;
    void CollectNames(CStringArray& names) const override;
    Cexpr* GetObject() const override { return m_pObject; }
    Cexpr* GetMember() const override { return m_pMember; }
    Cexpr* GetRootObject() const override;
    // ActionScript 1/2 (script/as12/GenMembers.cpp): the object's value, the
    // member's name, ActionGetMember; the same without ActionGetMember (for
    // new a.B()); the dotted path as a string built at run time.
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    void GenerateMemberReference(CSwfActionBuffer* pWriter) override;
    void GenerateMemberPath(CSwfActionBuffer* pWriter) override;

    // ActionScript 3: reads and delete (script/as3/GenMemberAccessAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    int IsDeclaredName(CAbcModule* pWriter) override;
    void GenerateAbcDelete(CAbcModule* pWriter) override;
    void GenerateAbcGetLex(CAbcModule* pWriter) override;
    void GenerateAbcCallee(CAbcModule* pWriter, int nNsset) override;
    void GenerateAbcCalleeObject(CAbcModule* pWriter, int nNsset) override;
    // ActionScript 3: static type, parameter types, namespace of the member
    // and the conversion after a read (script/as3/GenMemberTypesAS3.cpp)
    int LookUpMemberOfType(CAbcModule* pWriter, const CString& strClass, const CString& strPackage) override;
    void GetTypePackage(CAbcModule* pWriter, CString& strPackage) override;
    void ComputeStaticType(CAbcModule* pWriter, CString& strType, CString& strPackage) override;
    void CollectMemberInfo(CAbcModule* pWriter, CStringArray& names, CStringArray& packages,
                           CParmTypenameArray& nameLists, CParmTypenameArray& packageLists) override;
    void GetMemberNamespace(CAbcModule* pWriter, CString& strNamespace) override;
    void EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                    const CStringArray& typeParameterNames, const CStringArray& typeParameterPackages,
                    int bForced) override;

private:
    Cexpr* m_pObject;
    Cexpr* m_pMember;
};

// object[index]
class Cexpr_object_array : public Cexpr_binary
{
    DECLARE_DYNAMIC(Cexpr_object_array)
public:
    const char* LabelText() const override { return "object array"; }
    Cexpr_object_array(int nLine, Cexpr* pObject, Cexpr* pIndex);
    int IsIndexAccess() const override { return 1; }
    void GetRootName(CString& strName) const override;
    void GetMemberName(CString& strName) const override;
    void CollectNames(CStringArray& names) const override;
    Cexpr* GetObject() const override { return m_pLeft; }
    Cexpr* GetMember() const override { return m_pRight; }
    // ActionScript 1/2: the object's value, the index's, ActionGetMember.
    void GenerateActions(CSwfActionBuffer* pWriter) override;

    // ActionScript 3 (script/as3/GenMemberAccessAS3.cpp, GenMemberTypesAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcDelete(CAbcModule* pWriter) override;
    void GenerateAbcCallee(CAbcModule* pWriter, int nNsset) override;
    void GenerateAbcCalleeObject(CAbcModule* pWriter, int nNsset) override;
    void EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                    const CStringArray& typeParameterNames, const CStringArray& typeParameterPackages,
                    int bForced) override;
};

// object:variable (ActionScript 1/2)
class Cexpr_object_variable : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_object_variable)
public:
    const char* LabelText() const override { return "object variable"; }
    Cexpr_object_variable(int nLine, Cexpr* pObject, Cexpr* pVariable);
    ~Cexpr_object_variable() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    Cexpr* GetTarget() const { return m_pObject; }
    Cexpr* GetVariable() const { return m_pVariable; }
    // ActionScript 1/2: the path "target:variable" as a string; read as a
    // value, ActionGetVariable of that path follows.
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    void GenerateGetVariable(CSwfActionBuffer* pWriter) override;

private:
    Cexpr* m_pObject;
    Cexpr* m_pVariable;
};

// E4X access (ActionScript 3): object.member with an XML object, a filter
// object.(predicate), ns::name; the subclasses object::[index] (or
// object:[index]) and object.@[index].
class Cexpr_object_property_XML : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_object_property_XML)
public:
    const char* LabelText() const override { return "object property XML"; }
    Cexpr_object_property_XML(int nLine, Cexpr* pObject, Cexpr* pMember);
    ~Cexpr_object_property_XML() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsMemberAccess() const override { return 1; }
    int IsXmlMemberAccess() const override { return 1; }
    int IsNamespaceQualified() const override { return m_bQualified; }
    int IsRuntimeQualified() const override { return m_bRuntimeQualified; }
    int AllocateTemporaries(int& nNextRegister, int& nCount) override;
    void MarkNamespaceQualified() override { m_bQualified = 1; }
    void MarkRuntimeQualified() override { m_bRuntimeQualified = 1; }
    Cexpr* GetObject() const override { return m_pObject; }
    Cexpr* GetMember() const override { return m_pMember; }
    // ActionScript 3 (script/as3/GenMemberAccessAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcXmlObject(CAbcModule* pWriter, int nNsset) override;
    void GenerateAbcXmlAccess(CAbcModule* pWriter) override;

    int m_bQualified = 0;
    int m_bRuntimeQualified = 0;

private:
    Cexpr* m_pObject;
    Cexpr* m_pMember;
};

class Cexpr_object_array_XML : public Cexpr_object_property_XML
{
    DECLARE_DYNAMIC(Cexpr_object_array_XML)
public:
    using Cexpr_object_property_XML::Cexpr_object_property_XML;
    void GenerateAbc(CAbcModule* pWriter) override;
};

class Cexpr_object_array_XML2 : public Cexpr_object_property_XML
{
    DECLARE_DYNAMIC(Cexpr_object_array_XML2)
public:
    using Cexpr_object_property_XML::Cexpr_object_property_XML;
    void GenerateAbc(CAbcModule* pWriter) override;
};

// op operand: typeof 144, delete 135, void 146, ++ 174, -- 175, - 45,
// + 43, ! 33, ~ 126
class Cexpr_unary : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_unary)
public:
    const char* LabelText() const override { return "unary"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_unary(int nLine, int nOperator, Cexpr* pOperand);
    // ActionScript 3 (script/as3/GenUnaryAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GenerateAbcOperands(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    ~Cexpr_unary() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int HasPrimitiveResult() const override;
    int IsNegation() const override;
    int IsNegativeInteger() const override;
    int IsNegativeFloat() const override;
    int IsNot() const override;
    void MarkStatementUse() override { m_bStatementUse = 1; }
    void MarkForUpdateUse() override { m_bForUpdateUse = 1; }
    Cexpr* GetOperand() const override { return m_pOperand; }

    int GetOperatorCode() const { return m_nOperator; }
    int m_bStatementUse = 0;
    int m_bForUpdateUse = 0;

private:
    int m_nOperator;
    Cexpr* m_pOperand;
};

// operand++ (174), operand-- (175)
class Cexpr_postfix : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_postfix)
public:
    const char* LabelText() const override { return "postfix"; }
    // The 3D-script interpreter (script/as12/Evaluate3d.cpp).
    float Evaluate(C3dEffect* pContext) override;
    Cexpr_postfix(int nLine, int nOperator, Cexpr* pOperand);
    // ActionScript 3 (script/as3/GenUnaryAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcCondition(CAbcModule* pWriter, int nTarget) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    ~Cexpr_postfix() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    void MarkStatementUse() override { m_bStatementUse = 1; }
    void MarkForUpdateUse() override { m_bForUpdateUse = 1; }

    int GetOperatorCode() const { return m_nOperator; }
    Cexpr* GetPostfixOperand() const { return m_pOperand; }
    int m_bStatementUse = 0;
    int m_bForUpdateUse = 0;

private:
    int m_nOperator;
    Cexpr* m_pOperand;
};

// [items]  (pItems may be null: an empty literal; a null item is a hole)
class Cexpr_array_initializer : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_array_initializer)
public:
    const char* LabelText() const override { return "array initializer expression"; }
    Cexpr_array_initializer(int nLine, Citems* pItems);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    ~Cexpr_array_initializer() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    int IsEmptyArrayInitializer() const override;
    int IsArrayInitializer() const override { return 1; }
    void GenerateActions(CSwfActionBuffer* pWriter) override;

    Citems* GetItems() const { return m_pItems; }
    // Hands the items over (the literal keeps none).
    Citems* TakeItems()
    {
        Citems* pItems = m_pItems;
        m_pItems = nullptr;
        return pItems;
    }

private:
    Citems* m_pItems;
};

// { name: value, ... }  (items are Cexpr_pair; pItems may be null)
class Cexpr_object_initializer : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_object_initializer)
public:
    const char* LabelText() const override { return "object initializer expression"; }
    Cexpr_object_initializer(int nLine, Citems* pItems);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    void GetTypeName(CAbcModule* pWriter, CString& strType) override;
    ~Cexpr_object_initializer() override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    Citems* GetItems() const { return m_pItems; }

private:
    Citems* m_pItems;
};

// name: value, one entry of an object initialiser
class Cexpr_pair : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_pair)
public:
    const char* LabelText() const override { return "pair"; }
    explicit Cexpr_pair(int nLine = 0, const CString& strName = CString(), Cexpr* pValue = nullptr);
    // ActionScript 3 (script/as3/GenLiteralsAS3.cpp)
    void GenerateAbc(CAbcModule* pWriter) override;
    ~Cexpr_pair() override;

    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    // Owned; replaces and deletes a former value.
    void SetValue(Cexpr* pValue);
    Cexpr* GetValue() const { return m_pValue; }
    // The name before the colon.
    CString Name() const { return m_Name.Str(); }

private:
    Cexpr* m_pValue;
    CNodeText m_Name;
};

// function name(parameters) { body } in an expression. In ActionScript 3
// it owns the function of the literal (a Cfunction_literalAS3).
class Cexpr_literalfunction : public Cexpr
{
    DECLARE_DYNAMIC(Cexpr_literalfunction)
public:
    const char* LabelText() const override { return "literal function"; }
    explicit Cexpr_literalfunction(int nLine = 0);
    ~Cexpr_literalfunction() override;

    // Stores the name, parameters and body (owned, replacing former
    // ones) and the uses-arguments mark.
    void Define(const CString& strName, Cfunction_args* pParameters, Cstmt_list* pBody, int bUsesArguments);
    // Owned; replaces and deletes a former function.
    void SetFunction(Cfunction_general* pFunction);

    void GetName(CString& strName) const override { strName = m_strName; }
    void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent) override;
    void GenerateActions(CSwfActionBuffer* pWriter) override;
    int IsFunctionLiteral() const override { return 1; }
    void SetFunctionName(const CString& strName) override;
    void MarkAnonymousFunction() override;

    Cfunction_general* GetFunction() const { return m_pFunction; }
    void SetMethodBeingCompiled(CScriptContainer* pMethod) override;
    // ActionScript 3: newfunction of the literal's method record; its body
    // with a closing returnvoid where the end is reachable.
    void GenerateAbc(CAbcModule* pWriter) override;
    void GenerateAbcLiteralBody(CAbcModule* pWriter);
    Cstmt_list* GetBody() const { return m_pBody; }
    Cfunction_args* GetParameters() const { return m_pParameters; }

    int m_bUsesArguments = 0;
    CString m_strName;

private:
    Cfunction_general* m_pFunction = nullptr;
    Cstmt_list* m_pBody = nullptr;
    Cfunction_args* m_pParameters = nullptr;
};
