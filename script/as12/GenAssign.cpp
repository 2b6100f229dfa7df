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
// and combines it with the new value before the store. An object or index
// that may have effects (a call, an update, an assignment) is evaluated once:
// the object is duplicated and the index kept under a copy of it, so that
// the read and the store find the same member. In keep-value mode (an
// assignment or update in operand position) the stored value is kept in a
// register around the store and pushed again afterwards.
#include "script/as12/GenStatements.h"
#include "script/as12/GenSupport.h"

#include "script/TokenCodes.h"
#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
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
void PushIndex(Cexpr* pIndex, CSwfActionBuffer* pWriter)
{
    const BOOL bLower = pWriter->m_LowerCaseStrings;
    pWriter->m_LowerCaseStrings = TRUE;
    QxGenerateOperand(pWriter, pIndex);
    pWriter->m_LowerCaseStrings = bLower;
}

// Whether generating the expression a second time reads what the first time
// read and changes nothing: names, literals, this, and members and elements
// of such.
BOOL IsPlainPiece(Cexpr* pExpression)
{
    if (!pExpression)
        return TRUE;
    switch (pExpression->m_nKind) {
    case kExprIdentifier:
    case kExprThis:
    case kExprNull:
    case kExprTrue:
    case kExprFalse:
    case kExprFloat:
    case kExprInteger:
    case kExprString:
    case kExprUndefined:
    case kExprNaN:
    case kExprInfinity:
        return TRUE;
    case kExprObjectProperty:
        return IsPlainPiece(pExpression->GetObject()) && pExpression->GetMember() &&
               pExpression->GetMember()->m_nKind == kExprIdentifier;
    case kExprObjectArray:
        return IsPlainPiece(pExpression->GetObject()) && IsPlainPiece(pExpression->GetMember());
    default:
        return FALSE;
    }
}

// The pieces of a member (object.name) or element (object[index]) target:
// the object and the name or index, for the set action; with bRead the
// target's current value on top of them. Plain pieces are generated again
// for the read; others once, the copy for the read made on the stack:
//   object, PushDuplicate, index      [o o k]
//   StoreRegister reg, StackSwap      [o k o]
//   Push reg, GetMember               [o k value]
// (the register holds the index only from its store to the push).
void PushMemberTarget(Cexpr* pTarget, BOOL bRead, int reg, CSwfActionBuffer* pWriter)
{
    Cexpr* pObject = pTarget->GetObject();
    Cexpr* pKey = pTarget->GetMember();
    const BOOL bIndex = pTarget->m_nKind == kExprObjectArray;
    const auto pushKey = [&] {
        if (bIndex)
            PushIndex(pKey, pWriter);
        else if (pKey)
            pKey->GenerateMemberName(pWriter);
    };
    QxGenerateOperand(pWriter, pObject);
    if (!bRead) {
        pushKey();
        return;
    }
    if (IsPlainPiece(pObject) && (!bIndex || IsPlainPiece(pKey))) {
        pushKey();
        QxGenerateOperand(pWriter, pTarget);
        return;
    }
    pWriter->WriteAction(kActionPushDuplicate);
    pushKey();
    pWriter->WriteStoreRegister(QxKeepRegister(reg));
    pWriter->WriteAction(kActionStackSwap);
    pWriter->PushRegister(QxKeepRegister(reg));
    pWriter->WriteAction(kActionGetMember);
}

// The register a write keeps its value in: the one of the keep-value mode
// around it, or the next one up outside that mode. Chosen before the
// write's pieces are generated, so that nothing inside them can change it.
int WriteRegister(CSwfActionBuffer* pWriter)
{
    return pWriter->m_KeepValue ? pWriter->m_ValueRegister : std::max(pWriter->m_ValueRegister + 1, 0);
}

// The update sequence of ++ and -- (prefix and postfix): the target's
// pieces, its current value, the update and the store. Used as a value
// (bKeep), the update keeps what it yields in a register around the store
// and pushes it again: postfix the value before the update, prefix the
// value after it. The pieces are generated for themselves, outside the
// keep-value mode.
void GenerateUpdate(Cexpr* pOperand, int op, BOOL bPostfix, BOOL bKeep, CSwfActionBuffer* pWriter)
{
    if (!pOperand)
        return;
    const int reg = WriteRegister(pWriter);
    const int keep = pWriter->m_KeepValue;
    pWriter->m_KeepValue = 0;
    const int update = op == Tok::PlusPlus ? kActionIncrement : kActionDecrement;
    int store = kActionSetVariable;
    if (pOperand->m_nKind == kExprObjectProperty || pOperand->m_nKind == kExprObjectArray) {
        PushMemberTarget(pOperand, TRUE, reg, pWriter);
        store = kActionSetMember;
    } else if (IsIndexedProperty(pOperand)) {
        pOperand->GeneratePropertyIndex(pWriter);
        QxGenerateOperand(pWriter, pOperand);
        store = kActionSetProperty;
    } else {
        pOperand->GenerateActions(pWriter);
        QxGenerateOperand(pWriter, pOperand);
    }
    if (bPostfix && bKeep)
        pWriter->WriteStoreRegister(QxKeepRegister(reg));
    pWriter->WriteAction(update);
    if (!bPostfix && bKeep)
        pWriter->WriteStoreRegister(QxKeepRegister(reg));
    pWriter->WriteAction(store);
    if (bKeep)
        pWriter->PushRegister(QxKeepRegister(reg));
    pWriter->m_KeepValue = keep;
}

} // namespace

// ---------------------------------------------------------------------------
// Assignment

// Whether the assignment's value is wanted (keep-value mode) is decided
// where it stands: the target's pieces and the value are generated for
// themselves, and a value that writes too (a = b = 3, y = x++) keeps what
// it stored for this store as any operand does.
void Cexpr_assignment::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (!m_pTarget || !m_pValue)
        return;
    const BOOL bCompound = m_nOperator != Tok::Assign;
    const int keep = pWriter->m_KeepValue;
    const int reg = WriteRegister(pWriter);
    pWriter->m_KeepValue = 0;
    int store = kActionSetVariable;
    if (m_pTarget->m_nKind == kExprObjectProperty || m_pTarget->m_nKind == kExprObjectArray) {
        if (m_pTarget->m_nKind == kExprObjectProperty && IsPlayer6Object(m_pTarget->GetObject()))
            QxMarkNeedsVersion6(pWriter);
        PushMemberTarget(m_pTarget, bCompound, reg, pWriter);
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

    QxGenerateOperand(pWriter, m_pValue);
    if (const int combine = bCompound ? CombiningAction(m_nOperator) : 0)
        pWriter->WriteAction(combine);
    pWriter->m_KeepValue = keep;
    StoreValueRegister(pWriter);
    pWriter->WriteAction(store);
    PushValueRegister(pWriter);
}

// ---------------------------------------------------------------------------
// Unary and postfix operators

void Cexpr_unary::GenerateActions(CSwfActionBuffer* pWriter)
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
        pWriter->WriteAction(kActionTypeOf);
        return;
    case Tok::Delete:
        // delete answers nothing here: its result is dropped.
        if (m_pOperand->IsMemberAccess() || m_pOperand->IsIndexAccess()) {
            QxGenerateOperand(pWriter, m_pOperand->GetObject());
            if (m_pOperand->IsIndexAccess())
                QxGenerateOperand(pWriter, m_pOperand->GetMember());
            else
                m_pOperand->GetMember()->GenerateValueActions(pWriter);
            pWriter->WriteAction(kActionDelete);
        } else {
            m_pOperand->GenerateActions(pWriter);
            pWriter->WriteAction(kActionDelete2);
        }
        pWriter->WriteAction(kActionPop);
        return;
    case Tok::Minus:
        pWriter->PushInteger(0);
        QxGenerateOperand(pWriter, m_pOperand);
        pWriter->WriteAction(kActionSubtract);
        return;
    case Tok::Plus:
        QxGenerateOperand(pWriter, m_pOperand);
        return;
    case Tok::Not:
        QxGenerateOperand(pWriter, m_pOperand);
        pWriter->WriteAction(kActionNot);
        return;
    case Tok::Void:
        // The operand runs for its effects; the value is undefined.
        QxGenerateOperand(pWriter, m_pOperand);
        pWriter->WriteAction(kActionPop);
        pWriter->PushUndefined();
        return;
    case Tok::Tilde:
        // ~x is x with every one of its 32 bits flipped.
        QxGenerateOperand(pWriter, m_pOperand);
        pWriter->PushInteger(-1);
        pWriter->WriteAction(kActionBitXor);
        return;
    default:
        return;
    }
}

void Cexpr_postfix::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (m_nOperator == Tok::PlusPlus || m_nOperator == Tok::MinusMinus)
        GenerateUpdate(m_pOperand, m_nOperator, TRUE, TRUE, pWriter);
}

// An update standing as a statement (or a for head's step, or the left of
// a comma) leaves nothing: no register is kept, whatever mode is around.
BOOL QxGenUpdateEffect(Cexpr* pExpression, CSwfActionBuffer* pWriter)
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

void Cexpr_quest_colon::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenerateOperand(pWriter, m_pCondition);
    pWriter->WriteAction(kActionNot);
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
void Cexpr_comma::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenEffect(m_pLeft, pWriter);
    QxGenerateOperand(pWriter, m_pRight);
}

void Cexpr_pair::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->PushPoolString(Name());
    if (m_pValue)
        QxGenerateOperand(pWriter, m_pValue);
}
