// ActionScript 1/2 code of literals and binary operators: each literal is
// one ActionPush; array and object literals build with ActionInitArray and
// ActionInitObject; each operator generates its operands and writes its
// action; && and || skip their right operand when the left decides.
#include "script/as12/GenSupport.h"

#include "script/TokenCodes.h"
#include "script/tree/SyntaxTree.h"
#include "swf/SwfActionBuffer.h"
#include "swf/SwfActionCodes.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace {

// L, R, then the action.
void GenerateBinary(CSwfActionBuffer* pWriter, Cexpr* pLeft, Cexpr* pRight, int action)
{
    QxGenerateOperand(pWriter, pLeft);
    QxGenerateOperand(pWriter, pRight);
    pWriter->WriteAction(action);
}

// The decimal text of a number literal as a double, whatever the locale.
double ParseDecimal(const CString& text)
{
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    while (first < last && *first == '+')
        ++first;
    double value = 0.0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc::result_out_of_range)
        return *first == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return result.ec == std::errc() ? value : 0.0;
}

// L === R: L, R, then ActionStrictEquals from player 6; before it
//   [L R] StoreRegister r, Pop            [L]           r = R
//   PushDuplicate, TypeOf, Push r, TypeOf [L typeL typeR]
//   Equals2, StackSwap, Push r, Equals2   [sameType equal]
//   And                                   [sameType && equal]
void GenerateStrictEquals(CSwfActionBuffer* pWriter, Cexpr* pLeft, Cexpr* pRight, int reg)
{
    QxGenerateOperand(pWriter, pLeft);
    QxGenerateOperand(pWriter, pRight);
    if (pWriter->m_Swf6OrLater) {
        pWriter->WriteAction(kActionStrictEquals);
        return;
    }
    pWriter->WriteStoreRegister(reg);
    pWriter->WriteAction(kActionPop);
    pWriter->WriteAction(kActionPushDuplicate);
    pWriter->WriteAction(kActionTypeOf);
    pWriter->PushRegister(reg);
    pWriter->WriteAction(kActionTypeOf);
    pWriter->WriteAction(kActionEquals2);
    pWriter->WriteAction(kActionStackSwap);
    pWriter->PushRegister(reg);
    pWriter->WriteAction(kActionEquals2);
    pWriter->WriteAction(kActionAnd);
}

} // namespace

// ---------------------------------------------------------------------------
// Literals

// The players' numbers are doubles: the literal is pushed at full
// precision, so that 0.1 stays 0.1.
void Cexpr_float::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->PushDouble(ParseDecimal(Text()));
}

// An integer push holds 32 signed bits; a literal beyond them (3000000000,
// 0xFFFFFFFF) is pushed as the double of its value.
void Cexpr_integer::GenerateActions(CSwfActionBuffer* pWriter)
{
    const double value = ParseDecimal(Text());
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
        pWriter->PushInteger(static_cast<int>(value));
    else
        pWriter->PushDouble(value);
}

// As the index of an indexed assignment (m_LowerCaseStrings), a string is a
// member name: lowercased for players before 7, which compare names blind
// to case.
void Cexpr_string::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    CString text = Text();
    if (pWriter->m_LowerCaseStrings && !QxKeepsStringCase(pWriter))
        text.MakeLower();
    pWriter->PushPooledString(text);
}

void Cexpr_string::GeneratePooledString(CSwfActionBuffer* pWriter)
{
    pWriter->SetGenerationLine(m_nLine);
    CString text = Text();
    text.MakeLower();
    pWriter->PushPooledString(text);
}

void Cexpr_null::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->PushNull(); }

void Cexpr_undefined::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->PushUndefined(); }

void Cexpr_true::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->PushBoolean(1); }

void Cexpr_false::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->PushBoolean(0); }

// NaN and Infinity are pushed as their doubles, so that every operator
// around them finds its operand.
void Cexpr_nan::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->PushDouble(std::numeric_limits<double>::quiet_NaN());
}

void Cexpr_infinity::GenerateActions(CSwfActionBuffer* pWriter)
{
    pWriter->PushDouble(std::numeric_limits<double>::infinity());
}

// The players of ActionScript 1/2 have no regular expressions: the literal
// stands for undefined, which keeps the stack of the code around it whole.
void Cexpr_regexp::GenerateActions(CSwfActionBuffer* pWriter) { pWriter->PushUndefined(); }

// Elements from the last to the first (ActionInitArray takes the first from
// the top), each kept in keep-value mode; a hole is undefined.
void Cexpr_array_initializer::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (!m_pItems) {
        pWriter->PushDoubleZero();
        pWriter->WriteAction(kActionInitArray);
        return;
    }
    const int count = m_pItems->GetCount();
    for (int i = count - 1; i >= 0; --i) {
        Cexpr* pItem = m_pItems->GetAt(i);
        if (!pItem) {
            pWriter->PushUndefined();
            continue;
        }
        {
            CKeepValueOperand keep(pWriter);
            pItem->GenerateValueActions(pWriter);
        }
        pItem->GenerateGetVariable(pWriter);
    }
    pWriter->PushInteger(count);
    pWriter->WriteAction(kActionInitArray);
}

// Name and value of each entry in order, the entries in keep-value mode.
void Cexpr_object_initializer::GenerateActions(CSwfActionBuffer* pWriter)
{
    if (!m_pItems) {
        pWriter->PushDoubleZero();
        pWriter->WriteAction(kActionInitObject);
        return;
    }
    const int count = m_pItems->GetCount();
    for (int i = 0; i < count; ++i) {
        Cexpr* pEntry = m_pItems->GetAt(i);
        if (!pEntry)
            continue;
        CKeepValueOperand keep(pWriter);
        pEntry->GenerateValueActions(pWriter);
    }
    pWriter->PushInteger(count);
    pWriter->WriteAction(kActionInitObject);
}

// ---------------------------------------------------------------------------
// Binary operators

void Cexpr_multiplicative::GenerateActions(CSwfActionBuffer* pWriter)
{
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionMultiply);
}

void Cexpr_divide::GenerateActions(CSwfActionBuffer* pWriter)
{
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionDivide);
}

void Cexpr_modulo::GenerateActions(CSwfActionBuffer* pWriter)
{
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionModulo);
}

void Cexpr_additive::GenerateActions(CSwfActionBuffer* pWriter)
{
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionAdd2);
}

void Cexpr_subtractive::GenerateActions(CSwfActionBuffer* pWriter)
{
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionSubtract);
}

void Cexpr_shift::GenerateActions(CSwfActionBuffer* pWriter)
{
    switch (m_nOperator) {
    case Tok::Shl: GenerateBinary(pWriter, m_pLeft, m_pRight, kActionBitLShift); break;
    case Tok::Shr: GenerateBinary(pWriter, m_pLeft, m_pRight, kActionBitRShift); break;
    case Tok::Ushr: GenerateBinary(pWriter, m_pLeft, m_pRight, kActionBitURShift); break;
    default: break;
    }
}

// Only "less than" is written: a > b is b < a, a <= b is !(b < a) and
// a >= b is !(a < b). The whole comparison runs in keep-value mode.
void Cexpr_relational::GenerateActions(CSwfActionBuffer* pWriter)
{
    CKeepValueOperand keep(pWriter);
    switch (m_nOperator) {
    case Tok::Lt: GenerateBinary(pWriter, m_pLeft, m_pRight, kActionLess2); break;
    case Tok::Gt: GenerateBinary(pWriter, m_pRight, m_pLeft, kActionLess2); break;
    case Tok::Le:
        GenerateBinary(pWriter, m_pRight, m_pLeft, kActionLess2);
        pWriter->WriteAction(kActionNot);
        break;
    case Tok::Ge:
        GenerateBinary(pWriter, m_pLeft, m_pRight, kActionLess2);
        pWriter->WriteAction(kActionNot);
        break;
    default: break;
    }
}

// ==, in keep-value mode.
void Cexpr_equality::GenerateActions(CSwfActionBuffer* pWriter)
{
    CKeepValueOperand keep(pWriter);
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionEquals2);
}

void Cexpr_nonequality::GenerateActions(CSwfActionBuffer* pWriter)
{
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionEquals2);
    pWriter->WriteAction(kActionNot);
}

// ===, in keep-value mode like ==. Player 6 compares without conversion
// itself (ActionStrictEquals); for older players the values must be of one
// type and equal: the right operand waits in the node's register while the
// left one's type is compared with its type, then both values are compared.
// Each operand is evaluated once, the left first.
void Cexpr_strictequality::GenerateActions(CSwfActionBuffer* pWriter)
{
    CKeepValueOperand keep(pWriter);
    GenerateStrictEquals(pWriter, m_pLeft, m_pRight, QxKeepRegister(pWriter->m_ValueRegister));
}

// !== is the negation of ===.
void Cexpr_strictnonequality::GenerateActions(CSwfActionBuffer* pWriter)
{
    CKeepValueOperand keep(pWriter);
    GenerateStrictEquals(pWriter, m_pLeft, m_pRight, QxKeepRegister(pWriter->m_ValueRegister));
    pWriter->WriteAction(kActionNot);
}

void Cexpr_bitwise_and::GenerateActions(CSwfActionBuffer* pWriter)
{
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionBitAnd);
}

void Cexpr_bitwise_or::GenerateActions(CSwfActionBuffer* pWriter)
{
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionBitOr);
}

void Cexpr_bitwise_xor::GenerateActions(CSwfActionBuffer* pWriter)
{
    GenerateBinary(pWriter, m_pLeft, m_pRight, kActionBitXor);
}

void Cexpr_logical_and::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenerateShortCircuit(pWriter, m_pLeft, m_pRight, FALSE);
}

void Cexpr_logical_or::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenerateShortCircuit(pWriter, m_pLeft, m_pRight, TRUE);
}

// name in object: whether the object has a member of that name with a
// value, as typeof object[name] != "undefined" (the players of ActionScript
// 1/2 have no action of their own for it).
void Cexpr_in::GenerateActions(CSwfActionBuffer* pWriter)
{
    QxGenerateOperand(pWriter, m_pRight);
    QxGenerateOperand(pWriter, m_pLeft);
    pWriter->WriteAction(kActionGetMember);
    pWriter->WriteAction(kActionTypeOf);
    pWriter->PushPooledStringLiteral("undefined");
    pWriter->WriteAction(kActionEquals2);
    pWriter->WriteAction(kActionNot);
}
