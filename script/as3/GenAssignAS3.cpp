// ActionScript 3 code of assignments (= and the compound operators) and of
// the conditional expression c ? a : b.
//
// An assignment pushes what its target's store acts on (the scope object
// of a name, the object of a member, the object and index of an element),
// the value (for a compound operator the current value read through that
// same object, combined with the right-hand side), converts it to the
// target's type and stores it. The object and the index are evaluated once:
// a member's object is duplicated, an element's object and index are kept
// in registers while the current value is read. When the assignment's value
// is used, a copy is kept in a register across the store.
#include "script/as3/GenAccessAS3.h"
#include "script/as3/GenExpressionsAS3.h"
#include "script/as3/GenSupportAS3.h"

#include "script/TokenCodes.h"
#include "script/abc/AbcNames.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

namespace {

bool IsIntegerOne(Cexpr* pValue)
{
    return pValue && pValue->IsInteger() && !pValue->IsHex() && QxTextOf(pValue) == "1";
}

// The value of a compound assignment, with the target's current value on
// the stack: the right-hand side and the combining instruction. Answers the
// type of the result, for its conversion to the target's type.
CString CombineCompound(CAbcModule* pWriter, int nOperator, Cexpr* pValue, const CString& strTargetType)
{
    const bool numberTarget = QxAbcIsNumberType(strTargetType);
    if ((nOperator == Tok::AddAssign || nOperator == Tok::SubAssign) && numberTarget && IsIntegerOne(pValue)) {
        pWriter->EmitOp(nOperator == Tok::AddAssign ? kAvm2Increment : kAvm2Decrement);
        return "Number";
    }
    if (nOperator == Tok::OrOrAssign || nOperator == Tok::AndAndAssign) {
        // The target's value stays when it decides (true for ||=, false
        // for &&=); else the right-hand side replaces it.
        pWriter->EmitOp(kAvm2Dup);
        const int skip = QxAbcJumpForward(pWriter, nOperator == Tok::OrOrAssign ? kAvm2IfTrue : kAvm2IfFalse);
        pWriter->EmitOp(kAvm2Pop);
        QxAbcGenerateOperand(pWriter, pValue);
        pWriter->EmitOp(kAvm2CoerceA);
        QxAbcPatchJump(pWriter, skip, pWriter->GetCodePosition());
        return "*";
    }
    QxAbcGenerateOperand(pWriter, pValue);
    switch (nOperator) {
    case Tok::MulAssign:
        pWriter->EmitOp(kAvm2Multiply);
        return "Number";
    case Tok::DivAssign:
        pWriter->EmitOp(kAvm2Divide);
        return "Number";
    case Tok::ModAssign:
        pWriter->EmitOp(kAvm2Modulo);
        return "Number";
    case Tok::AddAssign: {
        pWriter->EmitOp(kAvm2Add);
        const CString valueType = QxAbcStaticType(pWriter, pValue);
        if (strTargetType == "String" || valueType == "String")
            return "String";
        return numberTarget && QxAbcIsNumberType(valueType) ? "Number" : "*";
    }
    case Tok::SubAssign:
        pWriter->EmitOp(kAvm2Subtract);
        return "Number";
    case Tok::AndAssign:
        pWriter->EmitOp(kAvm2BitAnd);
        return "int";
    case Tok::XorAssign:
        pWriter->EmitOp(kAvm2BitXor);
        return "int";
    case Tok::OrAssign:
        pWriter->EmitOp(kAvm2BitOr);
        return "int";
    case Tok::ShlAssign:
        pWriter->EmitOp(kAvm2LShift);
        return "int";
    case Tok::ShrAssign:
        pWriter->EmitOp(kAvm2RShift);
        return "int";
    case Tok::UshrAssign:
        pWriter->EmitOp(kAvm2URShift);
        return "uint";
    default:
        return "*";
    }
}

// A copy of the value on the stack top kept across a store: Take before
// the store (dup, setlocal), Give after it (getlocal, kill).
class CKeptValue
{
public:
    CKeptValue(CAbcModule* pWriter, bool bWanted) : m_pWriter(pWriter), m_bWanted(bWanted) {}
    void Take()
    {
        if (!m_bWanted)
            return;
        m_pWriter->EmitOp(kAvm2Dup);
        m_nRegister = m_pWriter->AllocRegisterAndStore();
    }
    void Give()
    {
        if (m_nRegister < 0)
            return;
        m_pWriter->EmitGetLocal(m_nRegister);
        m_pWriter->FreeRegister(m_nRegister);
        m_nRegister = -1;
    }

private:
    CAbcModule* m_pWriter;
    bool m_bWanted;
    int m_nRegister = -1;
};

// Whether the method being compiled is its class's constructor.
bool CompilingConstructor(CAbcModule* pWriter)
{
    Cfunction_general* pFunction = QxAbcCurrentFunction(pWriter);
    if (!pFunction || pWriter->m_strAbcClass.IsEmpty())
        return false;
    CString name;
    pFunction->GetName(name);
    return name == pWriter->m_strAbcClass;
}

// Pushes the object a member access acts on.
void PushMemberObject(CAbcModule* pWriter, Cexpr* pObject)
{
    if (QxAbcIsSuperObject(pObject) || QxAbcIsThisObject(pObject)) {
        pWriter->EmitOp(kAvm2GetLocal0);
        return;
    }
    if (pObject)
        pObject->GenerateAbc(pWriter);
}

// Reads the member over the object on the stack (which it takes): on this
// a member of the class under its namespace, as the store names it.
void ReadMember(CAbcModule* pWriter, Cexpr* pObject, Cexpr* pMember, const CString& strNamespace)
{
    if (QxAbcIsSuperObject(pObject))
        pMember->EmitGetSuper(pWriter);
    else if (!strNamespace.IsEmpty())
        pMember->EmitGetPropertyInNamespace(pWriter, strNamespace);
    else if (!QxAbcIsThisObject(pObject) || !pMember->EmitScopedAccess(pWriter, kAvm2GetProperty, -1, 0))
        pMember->EmitGetProperty(pWriter);
}

} // namespace

// ---------------------------------------------------------------------------
// Assignment

void Cexpr_assignment::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pTarget || !m_pValue)
        return;
    const bool compound = m_nOperator != '=';
    // a = b = c: the inner assignment hands its value on through the stack.
    if (m_pValue->IsAssignment())
        m_pValue->MarkResultUsed();
    CKeptValue kept(pWriter, m_bResultUsed != 0);

    CString type;
    CString package;
    m_pTarget->GetStaticType(pWriter, type, package);

    switch (m_pTarget->m_nKind) {
    case kExprObjectProperty: {
        Cexpr* pObject = m_pTarget->GetObject();
        Cexpr* pMember = m_pTarget->GetMember();
        if (!pMember)
            return;
        // A write to a member the class does not have compiles with a
        // warning, as a read does.
        if (pObject && pMember->IsIdentifier() && !QxAbcIsThisObject(pObject) && !QxAbcIsSuperObject(pObject))
            QxWarnUnknownMember(pWriter, *m_pTarget, pObject, QxTextOf(pMember), FALSE);
        CString ns;
        m_pTarget->GetMemberNamespace(pWriter, ns);
        const CClassVariable* pProtected = QxProtectedMemberOfInstance(pWriter, m_pTarget);
        PushMemberObject(pWriter, pObject);
        if (compound) {
            pWriter->EmitOp(kAvm2Dup);
            if (pProtected)
                QxAbcEmitProtectedName(pWriter, *pProtected, QxTextOf(pMember), kAvm2GetProperty, -1);
            else
                ReadMember(pWriter, pObject, pMember, ns);
            const CString result = CombineCompound(pWriter, m_nOperator, m_pValue, type);
            QxAbcEmitStoreConversion(pWriter, type, package, result, 0);
        } else {
            if (!type.IsEmpty())
                m_pValue->SetExpectedType(type, package, 0);
            m_pValue->GenerateAbc(pWriter);
        }
        kept.Take();
        if (QxAbcIsThisObject(pObject) && CompilingConstructor(pWriter))
            pMember->GenerateInitProperty(pWriter);
        else if (QxAbcIsThisObject(pObject) && !ns.IsEmpty())
            pMember->EmitSetPropertyInNamespace(pWriter, ns);
        else if (QxAbcIsThisObject(pObject))
            pMember->GenerateSetProperty(pWriter);
        else if (QxAbcIsSuperObject(pObject))
            pMember->EmitSetSuper(pWriter);
        else if (pProtected)
            QxAbcEmitProtectedName(pWriter, *pProtected, QxTextOf(pMember), kAvm2SetProperty, -1);
        else if (!ns.IsEmpty())
            pMember->EmitSetPropertyInNamespace(pWriter, ns);
        else
            pMember->EmitSetProperty(pWriter);
        kept.Give();
        return;
    }
    case kExprObjectPropertyXml: {
        // x.a = v, x.@a = v, x.ns::a = v
        Cexpr* pMember = m_pTarget->GetMember();
        if (!pMember)
            return;
        const CString name = QxTextOf(pMember);
        const int nameKind = pMember->IsAttribute() ? kAbcQNameA : kAbcQName;
        Cexpr* pObject = m_pTarget->GetObject();
        if (pObject->IsIdentifier() || pObject->m_nKind == kExprObjectPropertyXml) {
            pObject->GenerateAbcXmlAccess(pWriter);
        } else {
            // an element of a list (x.item[0].@a = v), a call's result...
            if (pObject->IsAssignment())
                pObject->MarkResultUsed();
            pObject->GenerateAbc(pWriter);
        }
        if (compound) {
            pWriter->EmitOp(kAvm2Dup);
            if (pMember->IsRuntimeQualified())
                pMember->EmitGetPropertyQualified(pWriter, pMember->IsQualifiedAttribute() ? kAbcRTQNameA : kAbcRTQName);
            else
                pWriter->EmitOpName(kAvm2GetProperty, CString(), kAbcNsPackage, name, nameKind);
            CombineCompound(pWriter, m_nOperator, m_pValue, CString());
        } else {
            m_pValue->GenerateAbc(pWriter);
        }
        kept.Take();
        if (pMember->IsRuntimeQualified())
            pMember->EmitSetPropertyQualified(pWriter, pMember->IsQualifiedAttribute() ? kAbcRTQNameA : kAbcRTQName);
        else
            pWriter->EmitOpName(kAvm2SetProperty, CString(), kAbcNsPackage, name, nameKind);
        kept.Give();
        return;
    }
    case kExprObjectArray: {
        Cexpr* pObject = m_pTarget->GetObject();
        Cexpr* pIndex = m_pTarget->GetMember();
        if (!pObject || !pIndex)
            return;
        if (pIndex->IsConditional())
            pIndex->SetExpectedType("**", CString(), 0);
        if (pIndex->IsAssignment())
            pIndex->MarkResultUsed();
        if (m_pValue->IsConditional())
            m_pValue->SetExpectedType("**", CString(), 0);
        const int set = QxAbcIndexNamespaceSet(pWriter, pObject);
        pObject->GenerateAbc(pWriter);
        if (!compound) {
            pIndex->GenerateAbc(pWriter);
            m_pValue->GenerateAbc(pWriter);
            kept.Take();
            pWriter->EmitOpNssetName(kAvm2SetProperty, CString(), kAbcMultinameL, set);
            kept.Give();
            return;
        }
        // o[i] op= v: o and i once each, kept for the read and the store.
        const int objectRegister = pWriter->AllocRegisterAndStore();
        pIndex->GenerateAbc(pWriter);
        const int indexRegister = pWriter->AllocRegisterAndStore();
        pWriter->EmitGetLocal(objectRegister);
        pWriter->EmitGetLocal(indexRegister);
        pWriter->EmitGetLocal(objectRegister);
        pWriter->EmitGetLocal(indexRegister);
        pWriter->EmitOpNssetName(kAvm2GetProperty, CString(), kAbcMultinameL, set);
        CombineCompound(pWriter, m_nOperator, m_pValue, CString());
        kept.Take();
        pWriter->EmitOpNssetName(kAvm2SetProperty, CString(), kAbcMultinameL, set);
        pWriter->FreeRegister(indexRegister);
        pWriter->FreeRegister(objectRegister);
        kept.Give();
        return;
    }
    default:
        break;
    }

    // A name: a local variable, a member of the class, a script variable.
    m_pValue->MarkAssignedValue();
    Cfunction_general* pFunction = QxAbcCurrentFunction(pWriter);
    int reg = 0;
    const int forced = pFunction && pWriter->FindVariableRegister(QxTextOf(m_pTarget), pFunction, reg) && reg > 0;
    if (!compound && !type.IsEmpty()) {
        CStringArray names;
        CStringArray packages;
        m_pTarget->GetTypeParameters(names, packages);
        m_pValue->SetExpectedType(type, package, names, packages, forced);
    }
    m_pTarget->GenerateFindPropertyStrict(pWriter);
    if (compound) {
        m_pTarget->GenerateAbcGetLex(pWriter);
        const CString result = CombineCompound(pWriter, m_nOperator, m_pValue, type);
        QxAbcEmitStoreConversion(pWriter, type, package, result, forced);
    } else {
        m_pValue->GenerateAbc(pWriter);
        if (m_pValue->IsAssignment() && forced && !type.IsEmpty())
            QxAbcEmitStoreConversion(pWriter, type, package, CString(), forced);
    }
    kept.Take();
    m_pTarget->GenerateInitOrFind(pWriter);
    kept.Give();
}

// ---------------------------------------------------------------------------
// c ? a : b

namespace {

// The conversion of a branch's value to the type the conditional's parent
// expects, so that both branches meet with one type.
void ConvertBranch(CAbcModule* pWriter, Cexpr_quest_colon* pNode, Cexpr* pBranch)
{
    const CString expected = QxAbcExpectedType(pNode);
    const CString package = QxAbcExpectedPackage(pNode);
    const CString branchType = QxAbcStaticType(pWriter, pBranch);
    const bool arithmetic = pBranch->IsDivide() || pBranch->IsMultiply() ||
                            (pBranch->IsSubtraction() && expected == "Number") || pBranch->IsMemberAccess() ||
                            pBranch->IsCallExpression() || pBranch->IsCall();
    if (expected == "**" || expected == "*") {
        pWriter->EmitOp(kAvm2CoerceA);
        return;
    }
    if (expected.IsEmpty()) {
        if (pNode->m_bAssignedValue || !pBranch->IsString())
            pWriter->EmitOp(kAvm2CoerceA);
        return;
    }
    const Cexpr::CTypeState* pState = pNode->FindTypeState();
    if (pState && pState->m_ExpectedTypeNames.GetSize() > 0) {
        pWriter->EmitCoerceToType(expected, package, pState->m_ExpectedTypeNames, pState->m_ExpectedTypePackages);
        return;
    }
    auto convert = [&](int op, const char* pszType) {
        if (arithmetic || branchType != pszType)
            pWriter->EmitOp(op);
    };
    if (expected == "int")
        convert(kAvm2ConvertI, "int");
    else if (expected == "uint")
        convert(kAvm2ConvertU, "uint");
    else if (expected == "Boolean")
        convert(kAvm2ConvertB, "Boolean");
    else if (expected == "Number")
        convert(kAvm2ConvertD, "Number");
    else if (expected == "String") {
        if (arithmetic || !pBranch->IsString())
            pWriter->EmitOp(kAvm2CoerceS);
    } else if (expected == "Object" || expected == "Array")
        pWriter->EmitOpPublicName(kAvm2Coerce, expected);
    else if (!package.IsEmpty())
        pWriter->EmitOpPackageName(kAvm2Coerce, package, expected);
    else
        pWriter->EmitOpPublicName(kAvm2Coerce, expected);
}

} // namespace

void Cexpr_quest_colon::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pCondition || !m_pIfTrue)
        return;
    const bool wanted = !m_bVoidContext;
    const CString expected = QxAbcExpectedType(this);

    // The test, jumping to the else branch when it fails.
    int elseJump = kAvm2IfFalse;
    const auto* pComparison = dynamic_cast<const Cexpr_binary*>(m_pCondition);
    const int comparison = pComparison ? pComparison->GetOperatorCode() : 0;
    if (comparison == Tok::Ne && m_pCondition->IsNonEquality()) {
        m_pCondition->GenerateAbcOperands(pWriter);
        elseJump = kAvm2IfEq;
    } else if (comparison == Tok::Eq && m_pCondition->IsEquality()) {
        m_pCondition->GenerateAbcOperands(pWriter);
        elseJump = kAvm2IfNe;
    } else if (m_pCondition->IsGreaterOrEqual()) {
        m_pCondition->GenerateAbcOperands(pWriter);
        elseJump = kAvm2IfNge;
    } else if (m_pCondition->IsGreater()) {
        m_pCondition->GenerateAbcOperands(pWriter);
        elseJump = kAvm2IfNgt;
    } else if (m_pCondition->IsLess()) {
        m_pCondition->GenerateAbcOperands(pWriter);
        elseJump = kAvm2IfNlt;
    } else if (m_pCondition->IsNot()) {
        m_pCondition->GenerateAbcOperands(pWriter);
        elseJump = kAvm2IfTrue;
    } else {
        m_pCondition->GenerateAbc(pWriter);
    }
    CAbcForwardJump toElse(pWriter, elseJump);

    auto branch = [&](Cexpr* pBranch) {
        const int depth = pWriter->GetStackDepth();
        if (!pBranch) {
            if (wanted)
                pWriter->EmitOp(kAvm2PushUndefined);
            return;
        }
        if (expected != "**" && pBranch->IsConditional())
            pBranch->SetExpectedType(expected, QxAbcExpectedPackage(this), m_nCoerceFlag);
        if (!wanted) {
            pBranch->MarkVoidContext();
            pBranch->MarkStatementUse();
            if (pBranch->IsNew())
                pBranch->DiscardResult();
        }
        pBranch->GenerateAbc(pWriter);
        if (wanted)
            ConvertBranch(pWriter, this, pBranch);
        else
            // Whatever value a branch still left is dropped here.
            for (int extra = pWriter->GetStackDepth() - depth; extra > 0; --extra)
                pWriter->EmitOp(kAvm2Pop);
    };

    branch(m_pIfTrue);
    CAbcForwardJump toEnd(pWriter, kAvm2Jump);
    if (wanted)
        // Only one branch's value is on the stack at run time.
        pWriter->AdjustStack(-1);
    toElse.Land();
    branch(m_pIfFalse);
    toEnd.Land();
}

void Cexpr_quest_colon::GetTypeName(CAbcModule* pWriter, CString& strType)
{
    const CString expected = QxAbcExpectedType(this);
    if (!expected.IsEmpty() && expected != "**") {
        strType = expected;
        return;
    }
    const CString left = QxAbcStaticType(pWriter, m_pIfTrue);
    const CString right = QxAbcStaticType(pWriter, m_pIfFalse);
    strType = left == right ? left : CString("*");
}

bool QxAbcIsThisObject(Cexpr* pObject)
{
    return pObject && (pObject->IsThis() || (pObject->IsIdentifier() && QxTextOf(pObject) == "this"));
}

bool QxAbcIsSuperObject(Cexpr* pObject)
{
    return pObject && pObject->IsIdentifier() && QxTextOf(pObject) == "super";
}
