// Cexpr: the base of every expression node of the syntax tree.
//
// It carries what every expression shares (kind, value type, the type its
// value must be coerced to, the cached static type) and the long list of
// virtual questions through which the parser and the two code generators ask
// any expression about itself. Every question has a neutral default here;
// the node classes (Expressions.h, CallNodes.h) override what concerns them.
//
// The generation operations of ActionScript 3 take the writer as their
// context (its method-body state, the document and the symbol tables).
#pragma once

#include "script/tree/JsElement.h"

#include <cstdint>
#include <memory>

class CJSCompiler;
class CScriptContainer;
class CStreamString;
class Citems;
class CParmTypenameArray;

// Expression kind codes (Cexpr::m_nKind).
enum QxExpressionKind : int
{
    kExprComma = 0,
    kExprPair = 0,
    kExprAssignment = 1,
    kExprQuestColon = 2,
    kExprLogical = 3,
    kExprBitwise = 4,
    kExprEquality = 5,
    kExprRelational = 6,
    kExprShift = 7,
    kExprMultiplicative = 8,
    kExprAdditive = 9,
    kExprThis = 10,
    kExprNull = 11,
    kExprTrue = 12,
    kExprFalse = 13,
    kExprIdentifier = 14,
    kExprFloat = 15,
    kExprInteger = 16,
    kExprString = 17,
    kExprCall = 18,
    kExprObjectProperty = 19,
    kExprObjectArray = 20,
    kExprNew = 21,
    kExprPostfix = 26,
    kExprUnary = 27,
    kExprRegExp = 28,
    kExprArrayInitializer = 29,
    kExprObjectInitializer = 30,
    kExprObjectVariable = 31,
    kExprUserDefinedCall = 32,
    kExprUndefined = 33,
    kExprNaN = 34,
    kExprXml = 35,
    kExprIs = 36,
    kExprAs = 37,
    kExprLiteralFunction = 38,
    kExprIn = 39,
    kExprInfinity = 40,
    kExprObjectPropertyXml = 41,
    kExprNone = -1,   // a bare Cexpr
};

// Value types of literals: the kind codes of script values.
enum QxValueType : int
{
    kValueUndefined = 0,
    kValueNull = 1,
    kValueBoolean = 2,
    kValueInteger = 3,
    kValueString = 4,
    kValueFloat = 5,
    kValueArray = 6,
    kValueObject = 7,
    kValueRegExp = 11,
    kValueNaN = 12,
    kValueInfinity = 13,
    kValueXml = 14,
};

class Cexpr : public Cjs_element
{
    DECLARE_DYNAMIC(Cexpr)
public:
    explicit Cexpr(int nLine = 0, int nKind = kExprNone, int nValueType = kValueUndefined)
        : Cjs_element(nLine), m_nKind(static_cast<int8_t>(nKind)), m_nValueType(static_cast<int8_t>(nValueType)) {}
    ~Cexpr() override
    {
        if (m_nHasTypeState)
            DropTypeState();
    }

    float Evaluate(C3dEffect*) override { return 0.0f; }
    void GenerateActions(CSwfActionBuffer*) override {}
    void GenerateAbc(CAbcModule*) override {}

    // ---- Questions about names, types and kinds -------------------------
    // 1 when a call of the name invokes a plain value (no member call).
    virtual int IsDeclaredName(CAbcModule*) { return 0; }
    virtual int ResolveBuiltinMember(CAbcModule*, Cexpr* /*pObject*/, int& /*bChain*/) { return 0; }
    virtual int HasFixedType(CAbcModule*, Cexpr* /*pObject*/) { return 0; }
    virtual int ResolveQualifiedName(CAbcModule*, Cexpr* /*pObject*/, int& /*bPrivate*/, int& /*bInternalConst*/,
                                     CString& /*strPackage*/) { return 0; }
    virtual int ResolveMemberOwner(CAbcModule*, CString& /*strClass*/, CString& /*strPackage*/) { return 0; }
    // 1 when the value is a boolean or number computed by the operator itself.
    virtual int HasPrimitiveResult() const { return 0; }
    virtual int IsIdentifier() const { return 0; }
    virtual int IsIntValued(CAbcModule*) { return 0; }
    virtual int IsUintValued(CAbcModule*) { return 0; }
    virtual int IsUintOrUntyped(CAbcModule*) { return 0; }
    virtual int IsMovieClipProperty() const { return 0; }
    virtual int IsMemberAccess() const { return 0; }
    virtual int IsXmlMemberAccess() const { return 0; }
    virtual int IsIndexAccess() const { return 0; }
    virtual int IsNewObjectArray() const { return 0; }
    virtual int IsEmptyArrayInitializer() const { return 0; }
    virtual int IsArrayInitializer() const { return 0; }
    virtual int IsFunctionLiteral() const { return 0; }
    virtual int IsAssignment() const { return 0; }
    virtual int IsString() const { return 0; }
    virtual int IsXml() const { return 0; }
    virtual int IsInteger() const { return 0; }
    virtual int IsZero() const { return 0; }
    virtual int IsHex() const { return 0; }
    virtual int IsFloat() const { return 0; }
    virtual int IsTrue() const { return 0; }
    virtual int IsFalse() const { return 0; }
    virtual int IsNull() const { return 0; }
    virtual int IsNaN() const { return 0; }
    virtual int IsInfinity() const { return 0; }
    virtual int IsDivide() const { return 0; }
    virtual int IsRadiansToDegrees() const { return 0; }
    virtual int IsMultiply() const { return 0; }
    virtual int IsAddition() const { return 0; }
    virtual int IsSubtraction() const { return 0; }
    virtual int IsConditional() const { return 0; }
    virtual int IsNonEquality() const { return 0; }
    virtual int IsEquality() const { return 0; }
    virtual int IsRelational() const { return 0; }
    virtual int IsGreaterOrEqual() const { return 0; }
    virtual int IsGreater() const { return 0; }
    virtual int IsLess() const { return 0; }
    virtual int IsNegation() const { return 0; }
    virtual int IsNegativeInteger() const { return 0; }
    virtual int IsNegativeFloat() const { return 0; }
    virtual int IsNot() const { return 0; }
    virtual int IsShift() const { return 0; }
    virtual int IsAs() const { return 0; }
    virtual int IsAsClass() const { return 0; }
    virtual int IsIs() const { return 0; }
    virtual int IsThis() const { return 0; }
    virtual int IsCall() const { return 0; }
    virtual int IsNew() const { return 0; }
    virtual int IsNewWithTypeParameters() const { return 0; }
    virtual int IsNewOfAsClass() const { return 0; }
    virtual int IsIntrinsicConstruction() const { return 0; }
    virtual int IsChainedMemberAccess() const { return 0; }
    virtual int IsSuperCall() const { return 0; }
    virtual int IsUserDefinedCall() const { return 0; }
    virtual int IsCallOfNew() const { return 0; }
    virtual int IsCallExpression() const { return 0; }
    virtual int IsNewFunction() const { return 0; }
    virtual int ResolvePackage(CStreamString*, CJSCompiler*) { return 0; }
    // Emits an access through the class scope when the name is a member of
    // the class being compiled; 0 when not handled (nothing emitted).
    virtual int EmitScopedAccess(CAbcModule*, int /*nOpcode*/, int /*nArgCount*/, int /*bInheritedOnly*/) { return 0; }
    virtual int IsBinaryOperator() const { return 0; }
    virtual int IsLogicalOr() const { return 0; }
    virtual int LookUpMemberOfType(CAbcModule*, const CString& /*strClass*/, const CString& /*strPackage*/) { return 0; }
    virtual int IsFloatZero() const { return 0; }
    virtual int IsLocalVariableName(CAbcModule*) { return 0; }
    virtual int IsAttribute() const { return 0; }
    virtual int IsDescendantAccess() const { return 0; }
    virtual int IsNamespaceQualified() const { return 0; }
    virtual int IsRuntimeQualified() const { return 0; }
    virtual int IsQualifiedAttribute() const { return 0; }
    virtual int HasTypeParameters() const { return 0; }
    // Reserves temporaries for XML access; answers 1 when the node needs them.
    virtual int AllocateTemporaries(int& /*nNextRegister*/, int& /*nCount*/) { return 1; }
    virtual int ReservedTest() const { return 0; }
    virtual int IsIncrementOfMember(CAbcModule*) { return 0; }
    virtual int IsClassReference() const { return 0; }
    virtual int GetOperator() const { return 0; }

    // ---- Texts ----------------------------------------------------------
    virtual void GetText(CString&) const {}
    virtual void GetRootName(CString&) const {}
    virtual void GetMemberName(CString&) const {}
    virtual void GetQualifier(CString&) const {}

    // ---- ActionScript 3 generation (the code is the generator's) --------
    virtual void GenerateAbcDelete(CAbcModule*) {}
    // Emits the value, then a branch to the target: iftrue for a target
    // behind the write position, iffalse for one ahead.
    virtual void GenerateAbcCondition(CAbcModule* pWriter, int nTarget);
    virtual void GenerateAbcOperands(CAbcModule* pWriter) { GenerateAbc(pWriter); }
    virtual void GenerateAbcInteger(CAbcModule* pWriter) { GenerateAbc(pWriter); }
    virtual void ReservedAbcHook(CAbcModule*) {}
    virtual void ReservedAbcAction(CAbcModule*) {}
    virtual void SetFunctionName(const CString&) {}
    virtual void EmitSetProperty(CAbcModule*) {}
    // The forms with a namespace-set index (nNsset, CAbcModule::GetNssetIndex)
    // name the node through that set.
    virtual void EmitSetPropertyMultiname(CAbcModule*, int /*nNsset*/) {}
    virtual void EmitInitPropertyMultiname(CAbcModule*, int /*nNsset*/) {}
    virtual void EmitSetPropertyQualified(CAbcModule*, int /*nNamespaceKind*/) {}
    virtual void EmitSetPropertyInNamespace(CAbcModule*, const CString& /*strNamespace*/) {}
    virtual void GenerateSetProperty(CAbcModule*) {}
    virtual void GenerateInitProperty(CAbcModule*) {}
    virtual void EmitSetSuper(CAbcModule*) {}
    virtual void EmitGetProperty(CAbcModule*) {}
    virtual void EmitGetPropertyMultiname(CAbcModule*, int /*nNsset*/) {}
    virtual void EmitGetAttribute(CAbcModule*, int /*nNsset*/) {}
    virtual void GenerateAbcGetMember(CAbcModule* pWriter, int /*nNsset*/) { GenerateAbc(pWriter); }
    virtual void EmitGetDescendants(CAbcModule*, int /*nNsset*/) {}
    virtual void GenerateGetProperty(CAbcModule*) {}
    virtual void EmitGetPropertyPrivate(CAbcModule*) {}
    virtual void GenerateGetPropertyInternal(CAbcModule*, const CString& /*strPackage*/) {}
    virtual void EmitGetPropertyQualified(CAbcModule*, int /*nNamespaceKind*/) {}
    virtual void EmitGetPropertyInNamespace(CAbcModule*, const CString& /*strNamespace*/) {}
    virtual void EmitGetPropertyPrivateQualified(CAbcModule*) {}
    virtual void EmitSetPropertyPrivateQualified(CAbcModule*) {}
    virtual void EmitGetPropertyInternal(CAbcModule*, const CString& /*strPackage*/) {}
    virtual void EmitGetSuper(CAbcModule*) {}
    virtual void EmitCallProperty(CAbcModule*, int /*nNsset*/) {}
    virtual void GenerateInitOrFind(CAbcModule*) {}
    virtual void GenerateFindPropertyStrict(CAbcModule*) {}
    virtual void EmitFindProperty(CAbcModule*, int /*nNsset*/) {}
    virtual void GenerateAbcGetLex(CAbcModule* pWriter) { GenerateAbc(pWriter); }
    virtual void GenerateAbcCallee(CAbcModule*, int /*nNsset*/) {}
    virtual void GenerateAbcCalleeObject(CAbcModule*, int /*nNsset*/) {}
    virtual void GenerateAbcXmlObject(CAbcModule*, int /*nNsset*/) {}
    virtual void GenerateAbcXmlAccess(CAbcModule*) {}
    virtual void EmitDeleteProperty(CAbcModule*, int /*nNsset*/) {}
    virtual void GeneratePooledString(CSwfActionBuffer*) {}

    // ---- ActionScript 1/2 generation ------------------------------------
    virtual void GenerateGetVariable(CSwfActionBuffer*) {}
    virtual void GenerateMemberPath(CSwfActionBuffer*) {}
    virtual void GenerateMemberName(CSwfActionBuffer*) {}
    virtual void GenerateMemberReference(CSwfActionBuffer*) {}
    virtual void GeneratePropertyIndex(CSwfActionBuffer*) {}
    virtual void GeneratePop(CSwfActionBuffer*) {}

    // ---- Marks set by the parser and the generators ---------------------
    virtual void MarkVoidContext() {}
    virtual void MarkAssignedValue() {}
    // The 3D-script interpreter: sets the named variable in the context.
    virtual void AssignValue(C3dEffect*, float) {}
    virtual void DiscardResult() {}
    virtual void SetQualifier(const CString&) {}
    virtual void SetTypeName(const CString&) {}
    virtual void SetClassReference(int) {}
    virtual void GetTypePackage(CAbcModule*, CString&) {}
    virtual void ComputeStaticType(CAbcModule* pWriter, CString& strType, CString& strPackage);
    virtual void GetDeclaredTypeName(CAbcModule* pWriter, CString& strType) { GetTypeName(pWriter, strType); }
    // The static type name of the value ("Number", "Boolean", "String"...).
    virtual void GetTypeName(CAbcModule*, CString&) {}
    // The cached static type: computed on the first call, then kept.
    virtual void GetStaticType(CAbcModule* pWriter, CString& strType, CString& strPackage);
    // The parameter types of the function the name denotes, appended: type
    // names and packages and, when the function has them, each parameter's
    // type-parameter names and packages.
    virtual void CollectMemberInfo(CAbcModule*, CStringArray& /*names*/, CStringArray& /*packages*/,
                                   CParmTypenameArray& /*nameLists*/, CParmTypenameArray& /*packageLists*/) {}
    virtual void GetMemberNamespace(CAbcModule*, CString&) {}
    // Prefixes "-" to a number literal's text.
    virtual void Negate() {}
    virtual void NoteArgumentsUse(CStreamString*) {}
    virtual void EmitCoerce(CAbcModule* pWriter, const CString& strType, const CString& strPackage,
                            const CStringArray& typeParameterNames, const CStringArray& typeParameterPackages,
                            int bForced);
    virtual void CollectNames(CStringArray&) const {}
    virtual void AddTypeParameters(const CString& /*strName*/, const CString& /*strPackage*/) {}
    virtual void GetTypeParameters(CStringArray& /*names*/, CStringArray& /*packages*/) const {}
    virtual void MarkStatementUse() {}
    virtual void MarkForUpdateUse() {}
    virtual void MarkResultUsed() {}
    virtual void MarkElseIfCondition() { m_nElseIfCondition = 1; }
    virtual void MarkDescendantAccess() {}
    virtual void MarkAttribute() {}
    virtual void MarkMultinameLookup() {}
    virtual void MarkNamespaceQualified() {}
    virtual void MarkRuntimeQualified() {}
    virtual void MarkQualifiedAttribute() {}
    virtual void MarkAnonymousFunction() {}

    // ---- Children -------------------------------------------------------
    virtual Cexpr* GetObject() const { return nullptr; }
    virtual Cexpr* GetMember() const { return nullptr; }
    virtual Citems* GetArguments() const { return nullptr; }
    virtual Cexpr* GetOperand() const { return nullptr; }
    virtual Cexpr* GetLeft() const { return nullptr; }
    virtual Cexpr* GetRight() const { return nullptr; }
    virtual Cexpr* GetRootObject() const { return nullptr; }
    // A call argument is told the method or script being compiled: a
    // function literal keeps it for its function (not owned).
    virtual void SetMethodBeingCompiled(CScriptContainer*) {}

    // Not virtual: the parser's context flag (call arguments and the three
    // expressions of a for head) and the expected type.
    void SetContextFlag(int bFlag = 1) { m_nContextFlag = bFlag != 0; }
    void SetExpectedType(const CString& strType, const CString& strPackage, int bCoerce);
    void SetExpectedType(const CString& strType, const CString& strPackage, const CStringArray& names,
                         const CStringArray& packages, int bCoerce);

    // Keep-value mode of ActionScript 1/2 (script/as12/GenSupport.cpp): while
    // the writer's m_KeepValue is set, ActionStoreRegister of its
    // m_ValueRegister (before a set action), and ActionPush of that register
    // (after it); nothing otherwise.
    void StoreValueRegister(CSwfActionBuffer* pWriter);
    void PushValueRegister(CSwfActionBuffer* pWriter);

    // The state only the ActionScript 3 generator reads and writes: made on
    // the first write (TypeState), absent on most nodes (FindTypeState is
    // null until then). It lives beside the tree (NodeSideTable.h), so that
    // a node spends one bit on it and a tree costs little memory to build.
    struct CTypeState
    {
        int m_nFlagWords[8] = {};    // [1]: the static type below is computed; [2..7] member-access caches
        int m_nTemporaryBase = 0;    // first register of the XML access temporaries
        CString m_strExpectedType;
        CString m_strExpectedPackage;
        CString m_strStaticType;
        CString m_strStaticPackage;
        CString m_strMemberNamespace;
        CStringArray m_ExpectedTypeNames;
        CStringArray m_ExpectedTypePackages;
    };
    CTypeState& TypeState();
    const CTypeState* FindTypeState() const { return m_nHasTypeState ? LookUpTypeState() : nullptr; }

    // The kinds in a byte each and the marks (0 or 1) in one byte, all in
    // the last word of the base.
    int8_t m_nKind;              // QxExpressionKind
    int8_t m_nValueType;         // QxValueType for literals (and && || of two booleans); 0 otherwise
    uint8_t m_nCoerceFlag : 1 = 0;
    uint8_t m_nElseIfCondition : 1 = 0;
    uint8_t m_nContextFlag : 1 = 0;

protected:
    // A subclass's own record beside the tree (a name's extras) is there.
    uint8_t m_nHasSideRecord : 1 = 0;

private:
    const CTypeState* LookUpTypeState() const;
    void DropTypeState();

    uint8_t m_nHasTypeState : 1 = 0;   // the table beside the tree holds the node's state
};

// The text of an expression (Cexpr::GetText); empty for none.
inline CString QxTextOf(const Cexpr* pExpression)
{
    CString strText;
    if (pExpression)
        pExpression->GetText(strText);
    return strText;
}
