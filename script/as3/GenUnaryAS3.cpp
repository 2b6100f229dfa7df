// ActionScript 3 code of the prefix operators (typeof, delete, void, ~,
// unary minus and plus, !, ++ and --) and of the postfix ++ and --.
//
// An increment reads its target, adds or takes one and stores the result
// back, choosing per target: a register variable of type int is changed in
// place (inclocal_i) when its value is not wanted; other register variables
// are read, changed and converted back to their type; an activation slot,
// a name found through the scopes, a member and an element are read through
// an object evaluated once. The prefix form leaves the new value, the
// postfix form the old one (as a number), and only when the value is
// wanted: not in an expression statement or a for loop's update.
#include "script/as3/GenAccessAS3.h"
#include "script/as3/GenExpressionsAS3.h"

#include "script/TokenCodes.h"
#include "script/abc/AbcNames.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

#include <charconv>

namespace {

// The register of a local variable of the function under way (none for a
// variable of an activation, or of no function).
const CFunctionVariable* RegisterVariable(CAbcModule* pWriter, Cexpr* pTarget)
{
    Cfunction_general* pFunction = QxAbcCurrentFunction(pWriter);
    if (!pFunction || !pTarget || !pTarget->IsIdentifier())
        return nullptr;
    const CFunctionVariable* pVariable = CSymbolHolder::FindFunctionVariable(pFunction, QxTextOf(pTarget));
    if (!pVariable || pVariable->m_nRegister <= 0)
        return nullptr;
    return pVariable;
}

CString VariableType(CAbcModule* pWriter, Cexpr* pTarget, const CFunctionVariable* pVariable)
{
    if (pVariable && !pVariable->m_strTypeName.IsEmpty())
        return pVariable->m_strTypeName;
    return QxAbcStaticType(pWriter, pTarget);
}

// One increment or decrement of a target, prefix or postfix, its value
// wanted or not.
class CIncrement
{
public:
    CIncrement(CAbcModule* pWriter, Cexpr* pTarget, bool bIncrement, bool bPostfix, bool bWanted)
        : m_pWriter(pWriter), m_pTarget(pTarget), m_bIncrement(bIncrement), m_bPostfix(bPostfix),
          m_bWanted(bWanted)
    {
    }

    void Generate()
    {
        if (!m_pTarget)
            return;
        switch (m_pTarget->m_nKind) {
        case kExprObjectProperty:
            Member();
            return;
        case kExprObjectArray:
            Element();
            return;
        default:
            break;
        }
        if (const CFunctionVariable* pVariable = RegisterVariable(m_pWriter, m_pTarget)) {
            Cfunction_general* pFunction = QxAbcCurrentFunction(m_pWriter);
            if (CAbcModule::HasActivation(pFunction))
                ActivationSlot(pVariable, CAbcModule::GetActivationScopeIndex(pFunction));
            else
                Register(pVariable);
            return;
        }
        ScopedName();
    }

private:
    int Generic() const { return m_bIncrement ? kAvm2Increment : kAvm2Decrement; }
    int Integer() const { return m_bIncrement ? kAvm2IncrementI : kAvm2DecrementI; }
    int Change(const CString& type) const { return type == "int" ? Integer() : Generic(); }

    // A local in a register R.
    void Register(const CFunctionVariable* pVariable)
    {
        const int r = pVariable->m_nRegister;
        const CString type = VariableType(m_pWriter, m_pTarget, pVariable);
        if (type == "int") {
            if (!m_bWanted) {
                m_pWriter->EmitOpInt(m_bIncrement ? kAvm2IncLocalI : kAvm2DecLocalI, r);
                return;
            }
            m_pWriter->EmitGetLocal(r);
            if (m_bPostfix)
                m_pWriter->EmitOp(kAvm2Dup);
            m_pWriter->EmitOp(Integer());
            if (!m_bPostfix)
                m_pWriter->EmitOp(kAvm2Dup);
            m_pWriter->EmitSetLocal(r);
            return;
        }
        m_pWriter->EmitGetLocal(r);
        if (m_bPostfix) {
            if (type != "uint")
                m_pWriter->EmitOp(kAvm2ConvertD);
            if (m_bWanted)
                m_pWriter->EmitOp(kAvm2Dup);
            m_pWriter->EmitOp(Generic());
            QxAbcEmitStoreConversion(m_pWriter, type, pVariable->m_strTypePackage, "Number", 1);
        } else {
            m_pWriter->EmitOp(Generic());
            if (type == "uint") {
                // The new value is the wrapped one: ++u of the largest uint is 0.
                m_pWriter->EmitOp(kAvm2ConvertU);
                if (m_bWanted)
                    m_pWriter->EmitOp(kAvm2Dup);
            } else {
                if (m_bWanted)
                    m_pWriter->EmitOp(kAvm2Dup);
                QxAbcEmitStoreConversion(m_pWriter, type, pVariable->m_strTypePackage, "Number", 1);
            }
        }
        m_pWriter->EmitSetLocal(r);
    }

    // A local in slot S of the activation at scope index A.
    void ActivationSlot(const CFunctionVariable* pVariable, int nScope)
    {
        const int slot = pVariable->m_nRegister;
        const CString type = VariableType(m_pWriter, m_pTarget, pVariable);
        m_pWriter->EmitOpInt(kAvm2GetScopeObject, nScope);
        m_pWriter->EmitOpInt(kAvm2GetSlot, slot);
        // An activation's slots keep what they are given: the value is
        // converted back to the variable's type before it is stored.
        if (m_bPostfix) {
            if (type != "int" && type != "uint")
                m_pWriter->EmitOp(kAvm2ConvertD);
            if (m_bWanted)
                m_pWriter->EmitOp(kAvm2Dup);
            m_pWriter->EmitOp(Change(type));
            QxAbcEmitStoreConversion(m_pWriter, type, pVariable->m_strTypePackage, "Number", 1);
        } else {
            m_pWriter->EmitOp(Change(type));
            QxAbcEmitStoreConversion(m_pWriter, type, pVariable->m_strTypePackage, "Number", 1);
            if (m_bWanted)
                m_pWriter->EmitOp(kAvm2Dup);
        }
        m_pWriter->EmitOpInt(kAvm2GetScopeObject, nScope);
        m_pWriter->EmitOp(kAvm2Swap);
        m_pWriter->EmitOpInt(kAvm2SetSlot, slot);
    }

    // The change over an object already on the stack: read, change, keep
    // the value the expression leaves in a register when it is wanted,
    // then store.
    template <typename Read, typename Store>
    void ThroughObject(const CString& type, Read read, Store store)
    {
        read();
        int kept = -1;
        if (m_bPostfix) {
            if (type != "int" && type != "uint")
                m_pWriter->EmitOp(kAvm2ConvertD);
            if (m_bWanted) {
                m_pWriter->EmitOp(kAvm2Dup);
                kept = m_pWriter->AllocRegisterAndStore();
            }
            m_pWriter->EmitOp(Change(type));
        } else {
            m_pWriter->EmitOp(Change(type));
            if (type == "uint")
                m_pWriter->EmitOp(kAvm2ConvertU);
            if (m_bWanted) {
                m_pWriter->EmitOp(kAvm2Dup);
                kept = m_pWriter->AllocRegisterAndStore();
            }
        }
        store();
        if (kept >= 0) {
            m_pWriter->EmitGetLocal(kept);
            m_pWriter->FreeRegister(kept);
        }
    }

    // A name found through the scope chain (a script variable, a member of
    // the class, a name of the player).
    void ScopedName()
    {
        Cexpr* pName = m_pTarget;
        const CString type = QxAbcStaticType(m_pWriter, pName);
        pName->GenerateFindPropertyStrict(m_pWriter);
        m_pWriter->EmitOp(kAvm2Dup);
        ThroughObject(
            type,
            [&] {
                if (!pName->EmitScopedAccess(m_pWriter, kAvm2GetProperty, -1, 0))
                    pName->EmitGetProperty(m_pWriter);
            },
            [&] {
                if (!pName->EmitScopedAccess(m_pWriter, kAvm2SetProperty, -1, 0))
                    pName->EmitSetProperty(m_pWriter);
            });
    }

    // o.p
    void Member()
    {
        Cexpr* pObject = m_pTarget->GetObject();
        Cexpr* pMember = m_pTarget->GetMember();
        if (!pMember)
            return;
        const CString type = QxAbcStaticType(m_pWriter, m_pTarget);
        CString ns;
        m_pTarget->GetMemberNamespace(m_pWriter, ns);
        const bool super = QxAbcIsSuperObject(pObject);
        const CClassVariable* pProtected = QxProtectedMemberOfInstance(m_pWriter, m_pTarget);
        if (super || QxAbcIsThisObject(pObject))
            m_pWriter->EmitOp(kAvm2GetLocal0);
        else if (pObject)
            pObject->GenerateAbc(m_pWriter);
        // A member the class does not have is warned of, as for a read.
        if (pObject && !super && !QxAbcIsThisObject(pObject) && pMember->IsIdentifier())
            QxWarnUnknownMember(m_pWriter, *m_pTarget, pObject, QxTextOf(pMember), FALSE);
        m_pWriter->EmitOp(kAvm2Dup);
        ThroughObject(
            type,
            [&] {
                if (super)
                    pMember->EmitGetSuper(m_pWriter);
                else if (pProtected)
                    QxAbcEmitProtectedName(m_pWriter, *pProtected, QxTextOf(pMember), kAvm2GetProperty, -1);
                else if (!ns.IsEmpty())
                    pMember->EmitGetPropertyInNamespace(m_pWriter, ns);
                else if (!QxAbcIsThisObject(pObject) || !pMember->EmitScopedAccess(m_pWriter, kAvm2GetProperty, -1, 0))
                    pMember->EmitGetProperty(m_pWriter);
            },
            [&] {
                if (super)
                    pMember->EmitSetSuper(m_pWriter);
                else if (pProtected)
                    QxAbcEmitProtectedName(m_pWriter, *pProtected, QxTextOf(pMember), kAvm2SetProperty, -1);
                else if (!ns.IsEmpty())
                    pMember->EmitSetPropertyInNamespace(m_pWriter, ns);
                else if (!QxAbcIsThisObject(pObject) || !pMember->EmitScopedAccess(m_pWriter, kAvm2SetProperty, -1, 0))
                    pMember->EmitSetProperty(m_pWriter);
            });
    }

    // o[i]: o and i evaluated once, kept in registers for the read and the
    // store.
    void Element()
    {
        Cexpr* pObject = m_pTarget->GetObject();
        Cexpr* pIndex = m_pTarget->GetMember();
        if (!pObject || !pIndex)
            return;
        const int set = QxAbcIndexNamespaceSet(m_pWriter, pObject);
        if (pIndex->IsConditional())
            pIndex->SetExpectedType("**", CString(), 0);
        if (pIndex->IsAssignment())
            pIndex->MarkResultUsed();
        pObject->GenerateAbc(m_pWriter);
        const int objectRegister = m_pWriter->AllocRegisterAndStore();
        pIndex->GenerateAbc(m_pWriter);
        const int indexRegister = m_pWriter->AllocRegisterAndStore();
        m_pWriter->EmitGetLocal(objectRegister);
        m_pWriter->EmitGetLocal(indexRegister);
        m_pWriter->EmitGetLocal(objectRegister);
        m_pWriter->EmitGetLocal(indexRegister);
        ThroughObject(
            CString(), [&] { m_pWriter->EmitOpNssetName(kAvm2GetProperty, CString(), kAbcMultinameL, set); },
            [&] { m_pWriter->EmitOpNssetName(kAvm2SetProperty, CString(), kAbcMultinameL, set); });
        m_pWriter->FreeRegister(indexRegister);
        m_pWriter->FreeRegister(objectRegister);
    }

    CAbcModule* m_pWriter;
    Cexpr* m_pTarget;
    bool m_bIncrement;
    bool m_bPostfix;
    bool m_bWanted;
};

// The integer value of an integer literal's text (0 when it does not read).
long long IntegerValue(Cexpr* pLiteral)
{
    const CString text = QxTextOf(pLiteral);
    long long value = 0;
    std::from_chars(text.GetString(), text.GetString() + text.GetLength(), value);
    return value;
}

// The forced conversion of a number to the type its parent expects.
void ConvertNumber(CAbcModule* pWriter, Cexpr* pNode, const char* pszType)
{
    if (!pNode->m_nCoerceFlag)
        return;
    const CString expected = QxAbcExpectedType(pNode);
    if (QxAbcIsNumberType(expected))
        QxAbcEmitStoreConversion(pWriter, expected, CString(), pszType, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// Prefix operators

void Cexpr_unary::GenerateAbc(CAbcModule* pWriter)
{
    if (!m_pOperand)
        return;
    const bool wanted = !m_bStatementUse && !m_bForUpdateUse;
    switch (m_nOperator) {
    case Tok::PlusPlus:
    case Tok::MinusMinus: {
        CIncrement increment(pWriter, m_pOperand, m_nOperator == Tok::PlusPlus, false, wanted);
        increment.Generate();
        return;
    }
    case Tok::Delete:
        if (m_pOperand->m_nKind == kExprObjectProperty || m_pOperand->m_nKind == kExprObjectPropertyXml) {
            Cexpr* pMember = m_pOperand->GetMember();
            if (QxAbcIsThisObject(m_pOperand->GetObject()))
                pWriter->EmitOp(kAvm2GetLocal0);
            else if (m_pOperand->GetObject())
                m_pOperand->GetObject()->GenerateAbc(pWriter);
            const int nameKind = pMember && pMember->IsAttribute() ? kAbcQNameA : kAbcQName;
            pWriter->EmitOpName(kAvm2DeleteProperty, CString(), kAbcNsPackage, QxTextOf(pMember), nameKind);
        } else if (m_pOperand->m_nKind == kExprObjectArray) {
            const int set = QxAbcIndexNamespaceSet(pWriter, m_pOperand->GetObject());
            if (m_pOperand->GetObject())
                m_pOperand->GetObject()->GenerateAbc(pWriter);
            QxAbcGenerateOperand(pWriter, m_pOperand->GetMember());
            pWriter->EmitOpNssetName(kAvm2DeleteProperty, CString(), kAbcMultinameL, set);
        } else {
            // Nothing to delete: a variable stays; the answer is true.
            if (wanted)
                pWriter->EmitOp(kAvm2PushTrue);
            return;
        }
        if (!wanted)
            pWriter->EmitOp(kAvm2Pop);
        return;
    case Tok::Minus:
        if (m_pOperand->IsInteger() && !m_pOperand->IsHex()) {
            const long long n = IntegerValue(m_pOperand);
            if (n >= 1 && n <= 128)
                pWriter->EmitOpInt(kAvm2PushByte, 256 - static_cast<int>(n));
            else
                pWriter->EmitPushInteger(-static_cast<double>(n));
            ConvertNumber(pWriter, this, "int");
        } else if (m_pOperand->IsFloat()) {
            CString text = QxTextOf(m_pOperand);
            double value = 0.0;
            std::from_chars(text.GetString(), text.GetString() + text.GetLength(), value);
            pWriter->EmitOpDouble(kAvm2PushDouble, -value);
            ConvertNumber(pWriter, this, "Number");
        } else {
            QxAbcGenerateOperand(pWriter, m_pOperand);
            pWriter->EmitOp(QxAbcStaticType(pWriter, m_pOperand) == "int" ? kAvm2NegateI : kAvm2Negate);
            ConvertNumber(pWriter, this, QxAbcStaticType(pWriter, m_pOperand) == "int" ? "int" : "Number");
        }
        break;
    case Tok::Plus:
        QxAbcGenerateOperand(pWriter, m_pOperand);
        if (!QxAbcIsNumberType(QxAbcStaticType(pWriter, m_pOperand)))
            pWriter->EmitOp(kAvm2ConvertD);
        break;
    case '!':
        if (m_pOperand->IsAssignment())
            m_pOperand->MarkResultUsed();
        m_pOperand->GenerateAbc(pWriter);
        pWriter->EmitOp(kAvm2Not);
        break;
    case '~':
        QxAbcGenerateOperand(pWriter, m_pOperand);
        pWriter->EmitOp(kAvm2BitNot);
        break;
    case Tok::Typeof:
        QxAbcGenerateOperand(pWriter, m_pOperand);
        pWriter->EmitOp(kAvm2TypeOf);
        break;
    case Tok::Void:
        QxAbcGenerateOperand(pWriter, m_pOperand);
        pWriter->EmitOp(kAvm2Pop);
        pWriter->EmitOp(kAvm2PushUndefined);
        break;
    default:
        return;
    }
    if (!wanted)
        pWriter->EmitOp(kAvm2Pop);
}

void Cexpr_unary::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    if (m_nOperator == '!' && m_pOperand) {
        // if (!x): jump ahead when x holds; a loop's back edge when it fails.
        GenerateAbcOperands(pWriter);
        QxAbcEmitConditionBranch(pWriter, nTarget, kAvm2IfFalse, kAvm2IfTrue);
        return;
    }
    const int statement = m_bStatementUse;
    const int update = m_bForUpdateUse;
    m_bStatementUse = m_bForUpdateUse = 0;
    GenerateAbc(pWriter);
    m_bStatementUse = statement;
    m_bForUpdateUse = update;
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_unary::GenerateAbcOperands(CAbcModule* pWriter)
{
    if (m_nOperator != '!') {
        GenerateAbc(pWriter);
        return;
    }
    if (m_pOperand->IsAssignment())
        m_pOperand->MarkResultUsed();
    m_pOperand->GenerateAbc(pWriter);
}

void Cexpr_unary::GetTypeName(CAbcModule* pWriter, CString& strType)
{
    switch (m_nOperator) {
    case Tok::PlusPlus:
    case Tok::MinusMinus: {
        const CString type = QxAbcStaticType(pWriter, m_pOperand);
        strType = QxAbcIsNumberType(type) ? type : CString("Number");
        return;
    }
    case Tok::Minus:
    case Tok::Plus:
        strType = QxAbcStaticType(pWriter, m_pOperand) == "int" ? "int" : "Number";
        return;
    case '!':
    case Tok::Delete:
        strType = "Boolean";
        return;
    case '~':
        strType = "int";
        return;
    case Tok::Typeof:
        strType = "String";
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// Postfix operators

void Cexpr_postfix::GenerateAbc(CAbcModule* pWriter)
{
    CIncrement increment(pWriter, m_pOperand, m_nOperator == Tok::PlusPlus, true,
                         !m_bStatementUse && !m_bForUpdateUse);
    increment.Generate();
}

void Cexpr_postfix::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    CIncrement increment(pWriter, m_pOperand, m_nOperator == Tok::PlusPlus, true, true);
    increment.Generate();
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_postfix::GetTypeName(CAbcModule* pWriter, CString& strType)
{
    const CString type = QxAbcStaticType(pWriter, m_pOperand);
    strType = QxAbcIsNumberType(type) ? type : CString("Number");
}
