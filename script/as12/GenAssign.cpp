// ActionScript 1/2 code of the operators that write (assignment, compound
// assignment, prefix and postfix ++ and --) and of the remaining unary
// operators, the conditional, the comma and the object literal's entry.
//
// A write takes one of four roads, chosen from its target:
//   object.name   the object, the name, the value, ActionSetMember
//   object[index] the object, the index, the value, ActionSetMember
//   a variable    the name, the value, ActionSetVariable (inside a with
//                 block every target is written this way, by name)
//   a property    "" (this clip), the property index, the value,
//                 ActionSetProperty
// A compound assignment reads the target's value after the target's pieces
// and combines it with the new value before the store. In keep-value mode
// (an assignment or update in operand position) the stored value is kept in
// a register around the store and pushed again afterwards.
#include "script/as12/GenStatements.h"
#include "script/as12/GenSupport.h"

#include "app/ZivDoc.h"
#include "script/TokenCodes.h"
#include "script/tree/SyntaxTree.h"
#include "swf/ExportSwf.h"
#include "swf/SwfActionCodes.h"

#include <algorithm>

namespace {

// The action that combines the current value with the new one; 0 for a
// plain assignment.
int CombiningAction(int op)
{
    switch (op) {
    case Tok::MulAssign: return kActionMultiply;
    case Tok::DivAssign: return kActionDivide;
    case Tok::ModAssign: return kActionModulo;
    case Tok::AddAssign: return kActionAdd2;
    case Tok::SubAssign: return kActionSubtract;
    case Tok::AndAssign: return kActionBitAnd;
    case Tok::XorAssign: return kActionBitXor;
    case Tok::OrAssign: return kActionBitOr;
    case Tok::ShlAssign: return kActionBitLShift;
    case Tok::ShrAssign: return kActionBitRShift;
    case Tok::UshrAssign: return kActionBitURShift;
    default: return 0;
    }
}

} // namespace

BOOL QxGenIsUpdate(Cexpr* pExpression)
{
    if (!pExpression)
        return FALSE;
    if (pExpression->m_nKind == kExprPostfix)
        return TRUE;
    if (pExpression->m_nKind != kExprUnary)
        return FALSE;
    const int op = static_cast<Cexpr_unary*>(pExpression)->GetOperatorCode();
    return op == Tok::PlusPlus || op == Tok::MinusMinus;
}

namespace {

// A movie-clip property with an index (not scroll and maxscroll, which
// are written as variables).
BOOL IsIndexedProperty(Cexpr* pTarget)
{
    if (!pTarget->IsMovieClipProperty())
        return FALSE;
    CString name;
    pTarget->GetText(name);
    return QxMovieClipPropertyIndex(name) >= 0;
}

// Writing to these objects needs player 6.
BOOL IsPlayer6Object(Cexpr* pObject)
{
    if (!pObject || pObject->m_nKind != kExprIdentifier)
        return FALSE;
    CString name;
    pObject->GetText(name);
    name.MakeLower();
    return name == "stage" || name == "sharedobject" || name == "_global";
}

// The index of object[index]: a string literal there names a member and is
// lowercased for players before 7.
void PushIndex(Cexpr* pIndex, CExportSwf* pWriter)
{
    const BOOL bLower = pWriter->m_LowerCaseStrings;
    pWriter->m_LowerCaseStrings = TRUE;
    pIndex->GenerateValueActions(pWriter);
    pWriter->m_LowerCaseStrings = bLower;
    pIndex->GenerateGetVariable(pWriter);
}

// The update sequence of ++ and -- (prefix and postfix): the target's
// pieces, its current value, the update and the store. Used as a value
// (bKeep), the update keeps what it yields in a register around the store
// and pushes it again: postfix the value before the update, prefix the
// value after it. The register is chosen before the operand's pieces are
// generated, so that nothing inside them can turn the keeping off: the
// register of the keep-value mode around it, or the next one up outside
// that mode.
void GenerateUpdate(Cexpr* pOperand, int op, BOOL bPostfix, BOOL bKeep, CExportSwf* pWriter)
{
    if (!pOperand)
        return;
    int reg = -1;
    if (bKeep)
        reg = pWriter->m_KeepValue ? pWriter->m_ValueRegister : std::max(pWriter->m_ValueRegister + 1, 0);
    const int update = op == Tok::PlusPlus ? kActionIncrement : kActionDecrement;
    int store = kActionSetVariable;
    if (pOperand->m_nKind == kExprObjectProperty) {
        QxGenerateOperand(pWriter, pOperand->GetObject());
        pOperand->GetMember()->GenerateMemberName(pWriter);
        store = kActionSetMember;
    } else if (pOperand->m_nKind == kExprObjectArray) {
        QxGenerateOperand(pWriter, pOperand->GetObject());
        PushIndex(pOperand->GetMember(), pWriter);
        store = kActionSetMember;
    } else if (IsIndexedProperty(pOperand)) {
        pOperand->GeneratePropertyIndex(pWriter);
        store = kActionSetProperty;
    } else {
        pOperand->GenerateActions(pWriter);
    }
    QxGenerateOperand(pWriter, pOperand);
    if (bPostfix && reg >= 0)
        pWriter->WriteStoreRegister(reg);
    pWriter->WriteU8(update);
    if (!bPostfix && reg >= 0)
        pWriter->WriteStoreRegister(reg);
    pWriter->WriteU8(store);
    if (reg >= 0)
        pWriter->PushRegister(reg);
}

} // namespace

// ---------------------------------------------------------------------------
// Assignment

void Cexpr_assignment::GenerateActions(CExportSwf* pWriter)
{
    if (!m_pTarget || !m_pValue)
        return;
    const BOOL bCompound = m_nOperator != Tok::Assign;
    int store = kActionSetVariable;
    if (m_pTarget->m_nKind == kExprObjectProperty) {
        Cexpr* pObject = m_pTarget->GetObject();
        if (IsPlayer6Object(pObject))
            QxMarkNeedsVersion6(pWriter);
        QxGenerateOperand(pWriter, pObject);
        m_pTarget->GetMember()->GenerateMemberName(pWriter);
        if (bCompound)
            QxGenerateOperand(pWriter, m_pTarget);
        store = kActionSetMember;
    } else if (m_pTarget->m_nKind == kExprObjectArray) {
        QxGenerateOperand(pWriter, m_pTarget->GetObject());
        PushIndex(m_pTarget->GetMember(), pWriter);
        if (bCompound)
            QxGenerateOperand(pWriter, m_pTarget);
        store = kActionSetMember;
    } else if (pWriter->m_InWith || !IsIndexedProperty(m_pTarget)) {
        // The name; read again for a compound assignment.
        const BOOL bInWith = pWriter->m_InWith;
        CString name;
        if (bInWith)
            m_pTarget->GetText(name);
        for (int i = bCompound ? 2 : 1; i > 0; --i) {
            if (bInWith)
                pWriter->PushPoolString(name);
            else
                m_pTarget->GenerateValueActions(pWriter);
        }
        if (bCompound)
            m_pTarget->GenerateGetVariable(pWriter);
    } else {
        m_pTarget->GeneratePropertyIndex(pWriter);
        if (bCompound)
            QxGenerateOperand(pWriter, m_pTarget);
        store = kActionSetProperty;
    }

    // The value. A value that writes too (a = b = 3, y = x++) keeps what it
    // stored on the stack for this store.
    const BOOL bKeep = pWriter->m_KeepValue;
    if (m_pValue->IsAssignment() || QxGenIsUpdate(m_pValue)) {
        pWriter->m_KeepValue = TRUE;
        pWriter->m_ValueRegister = 0;
    }
    m_pValue->GenerateValueActions(pWriter);
    pWriter->m_KeepValue = bKeep;
    m_pValue->GenerateGetVariable(pWriter);
    if (const int combine = bCompound ? CombiningAction(m_nOperator) : 0)
        pWriter->WriteU8(combine);
    StoreValueRegister(pWriter);
    pWriter->WriteU8(store);
    PushValueRegister(pWriter);
}

// ---------------------------------------------------------------------------
// Unary and postfix operators

void Cexpr_unary::GenerateActions(CExportSwf* pWriter)
{
    if (!m_pOperand)
        return;
    switch (m_nOperator) {
    case Tok::PlusPlus:
    case Tok::MinusMinus:
        GenerateUpdate(m_pOperand, m_nOperator, FALSE, TRUE, pWriter);
        return;
    case Tok::Typeof:
        QxGenerateOperand(pWriter, m_pOperand);
        pWriter->WriteU8(kActionTypeOf);
        return;
    case Tok::Delete:
        // delete answers nothing here: its result is dropped.
        if (m_pOperand->IsMemberAccess() || m_pOperand->IsIndexAccess()) {
            QxGenerateOperand(pWriter, m_pOperand->GetObject());
            if (m_pOperand->IsIndexAccess())
                QxGenerateOperand(pWriter, m_pOperand->GetMember());
            else
                m_pOperand->GetMember()->GenerateValueActions(pWriter);
            pWriter->WriteU8(kActionDelete);
        } else {
            m_pOperand->GenerateActions(pWriter);
            pWriter->WriteU8(kActionDelete2);
        }
        pWriter->WriteU8(kActionPop);
        return;
    case Tok::Minus:
        pWriter->PushInteger(0);
        QxGenerateOperand(pWriter, m_pOperand);
        pWriter->WriteU8(kActionSubtract);
        return;
    case Tok::Plus:
        QxGenerateOperand(pWriter, m_pOperand);
        return;
    case Tok::Not:
        QxGenerateOperand(pWriter, m_pOperand);
        pWriter->WriteU8(kActionNot);
        return;
    case Tok::Void:
        // The operand runs for its effects; the value is undefined.
        QxGenerateOperand(pWriter, m_pOperand);
        pWriter->WriteU8(kActionPop);
        pWriter->PushUndefined();
        return;
    case Tok::Tilde:
        // ~x is x with every one of its 32 bits flipped.
        QxGenerateOperand(pWriter, m_pOperand);
        pWriter->PushInteger(-1);
        pWriter->WriteU8(kActionBitXor);
        return;
    default:
        return;
    }
}

void Cexpr_postfix::GenerateActions(CExportSwf* pWriter)
{
    if (m_nOperator == Tok::PlusPlus || m_nOperator == Tok::MinusMinus)
        GenerateUpdate(m_pOperand, m_nOperator, TRUE, TRUE, pWriter);
}

// An update standing as a statement (or a for head's step, or the left of
// a comma) leaves nothing: no register is kept, whatever mode is around.
BOOL QxGenUpdateEffect(Cexpr* pExpression, CExportSwf* pWriter)
{
    if (!QxGenIsUpdate(pExpression))
        return FALSE;
    if (pExpression->m_nKind == kExprPostfix) {
        auto* pPostfix = static_cast<Cexpr_postfix*>(pExpression);
        const int op = pPostfix->GetOperatorCode();
        if (op != Tok::PlusPlus && op != Tok::MinusMinus)
            return TRUE;
        GenerateUpdate(pPostfix->GetPostfixOperand(), pPostfix->GetOperatorCode(), TRUE, FALSE, pWriter);
    } else {
        auto* pUnary = static_cast<Cexpr_unary*>(pExpression);
        GenerateUpdate(pUnary->GetOperand(), pUnary->GetOperatorCode(), FALSE, FALSE, pWriter);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// ?:, comma, object literal entry

void Cexpr_quest_colon::GenerateActions(CExportSwf* pWriter)
{
    QxGenerateOperand(pWriter, m_pCondition);
    pWriter->WriteU8(kActionNot);
    const int skipFirst = pWriter->WriteBranch(kActionIf);
    QxGenerateOperand(pWriter, m_pIfTrue);
    if (!m_pIfFalse) {
        pWriter->PatchBranch(skipFirst);
        return;
    }
    const int skipSecond = pWriter->WriteBranch(kActionJump);
    pWriter->PatchBranch(skipFirst);
    QxGenerateOperand(pWriter, m_pIfFalse);
    pWriter->PatchBranch(skipSecond);
}

// The left operand for its effects, the right one for the value.
void Cexpr_comma::GenerateActions(CExportSwf* pWriter)
{
    QxGenEffect(m_pLeft, pWriter);
    QxGenerateOperand(pWriter, m_pRight);
}

void Cexpr_pair::GenerateActions(CExportSwf* pWriter)
{
    pWriter->PushPoolString(m_strName);
    if (m_pValue)
        QxGenerateOperand(pWriter, m_pValue);
}
