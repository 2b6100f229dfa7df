// ActionScript 3 code of the binary operators: arithmetic with the
// conversion its parent expects, shifts and bitwise operators, comparisons
// (as a value, and as the compare-and-branch ending of a condition), is,
// in, as, and the short-circuit && and ||, which leave the operand that
// decided, as the language defines.
#include "script/as3/GenExpressionsAS3.h"

#include "script/TokenCodes.h"
#include "script/tree/SyntaxTree.h"
#include "swf/Avm2Opcodes.h"
#include "script/as3/AbcModule.h"

namespace {

// The node's coercion to the type its parent expects (the parent decides
// whether it is forced).
void CoerceToExpected(CAbcModule* pWriter, Cexpr* pNode)
{
    // A node without a type state has no expectation recorded, and its value stays on the stack as
    // the operator left it.
    const Cexpr::CTypeState* pState = pNode->FindTypeState();
    if (!pState)
        return;
    pNode->EmitCoerce(pWriter, pState->m_strExpectedType, pState->m_strExpectedPackage, pState->m_ExpectedTypeNames,
                      pState->m_ExpectedTypePackages, pNode->m_nCoerceFlag);
}

// The plain conversion: only when the parent forced a named type.
void PlainConversion(CAbcModule* pWriter, Cexpr* pNode)
{
    // Both conditions are needed: an expected type that was not forced, or a forced conversion
    // with no type named, emits nothing.
    const CString expected = QxAbcExpectedType(pNode);
    if (!pNode->m_nCoerceFlag || expected.IsEmpty())
        return;
    const CString package = QxAbcExpectedPackage(pNode);
    // The short conversion instructions apply to top-level types alone. An expected int gives
    // convert_i, Date gives coerce with a public name, and MovieClip in flash.display gives coerce
    // with its package, so a packaged class named String is not mistaken for the built-in one.
    if (package.IsEmpty()) {
        if (expected == "uint")
            pWriter->EmitOp(kAvm2ConvertU);
        else if (expected == "String")
            pWriter->EmitOp(kAvm2CoerceS);
        else if (expected == "Number")
            pWriter->EmitOp(kAvm2ConvertD);
        else if (expected == "Boolean")
            pWriter->EmitOp(kAvm2ConvertB);
        else if (expected == "int")
            pWriter->EmitOp(kAvm2ConvertI);
        else if (expected == "*")
            pWriter->EmitOp(kAvm2CoerceA);
        else
            pWriter->EmitOpPublicName(kAvm2Coerce, expected);
    } else {
        pWriter->EmitOpPackageName(kAvm2Coerce, package, expected);
    }
}

// Generates an operand whose value must stay on the stack. An assignment has to be marked before
// its code is generated: in (a = 5) & 3 the operator needs the 5 that the assignment would
// otherwise be free to drop. A null operand emits nothing.
void GenerateKept(CAbcModule* pWriter, Cexpr* pOperand)
{
    if (!pOperand)
        return;
    if (pOperand->IsAssignment())
        pOperand->MarkResultUsed();
    pOperand->GenerateAbc(pWriter);
}

// Both operands kept, then the operator.
void GenerateKeptPair(CAbcModule* pWriter, Cexpr* pLeft, Cexpr* pRight, int opcode)
{
    // Left goes first, both for the order of side effects and because the instruction takes the
    // right operand from the top of the stack.
    GenerateKept(pWriter, pLeft);
    GenerateKept(pWriter, pRight);
    pWriter->EmitOp(opcode);
}

// The static type of a + b: a String when either side is one, else a
// Number when both are numbers, else unknown.
CString AdditiveType(CAbcModule* pWriter, Cexpr* pLeft, Cexpr* pRight)
{
    const CString left = QxAbcStaticType(pWriter, pLeft);
    const CString right = QxAbcStaticType(pWriter, pRight);
    // The String test comes first because one string turns the whole sum into text: a String plus
    // an int is a String. Two ints give Number, not int, since their sum can leave the int range.
    if (left == "String" || right == "String")
        return "String";
    if (QxAbcIsNumberType(left) && QxAbcIsNumberType(right))
        return "Number";
    return "*";
}

// The instructions for one comparison in its two uses: read and negate when the result is wanted
// as a value, backward and forward when it ends a condition.
struct ComparisonOps
{
    int read;       // the comparison as a value
    bool negate;    // followed by not
    int backward;   // branch when it holds
    // For the relational operators this is the negated form, not the opposite comparison. With NaN
    // both a < b and a >= b are false, so ifnlt branches correctly where ifge would not.
    int forward;    // branch when it fails
};

// Fills ops and returns true for the four relational operators. For any other operator ops stays
// unset, so callers must not read it after false.
bool RelationalOps(int op, ComparisonOps& ops)
{
    switch (op) {
    case '<':
        ops = {kAvm2LessThan, false, kAvm2IfLt, kAvm2IfNlt};
        return true;
    case '>':
        ops = {kAvm2GreaterThan, false, kAvm2IfGt, kAvm2IfNgt};
        return true;
    case Tok::Le:
        ops = {kAvm2LessEquals, false, kAvm2IfLe, kAvm2IfNle};
        return true;
    case Tok::Ge:
        ops = {kAvm2GreaterEquals, false, kAvm2IfGe, kAvm2IfNge};
        return true;
    default:
        return false;
    }
}

// Leaves one Boolean on the stack. No coercion to the parent's type follows, unlike in the
// arithmetic operators.
void GenerateComparison(CAbcModule* pWriter, Cexpr* pLeft, Cexpr* pRight, const ComparisonOps& ops)
{
    GenerateKept(pWriter, pLeft);
    GenerateKept(pWriter, pRight);
    pWriter->EmitOp(ops.read);
    if (ops.negate)
        pWriter->EmitOp(kAvm2Not);
}

// Ends a condition without first making a Boolean: the branch itself consumes both operands. The
// choice between the two opcodes is left to QxAbcEmitConditionBranch. negate plays no part here,
// because the opcodes in each row already include the negation.
void GenerateComparisonCondition(CAbcModule* pWriter, Cexpr* pLeft, Cexpr* pRight, const ComparisonOps& ops,
                                 int nTarget)
{
    GenerateKept(pWriter, pLeft);
    GenerateKept(pWriter, pRight);
    QxAbcEmitConditionBranch(pWriter, nTarget, ops.backward, ops.forward);
}

const ComparisonOps kEquals = {kAvm2Equals, false, kAvm2IfEq, kAvm2IfNe};
// AVM2 has no not-equals instruction that yields a value, so the value form is equals followed by
// not. As a branch the pair of kEquals is simply swapped.
const ComparisonOps kNotEquals = {kAvm2Equals, true, kAvm2IfNe, kAvm2IfEq};
const ComparisonOps kStrictEquals = {kAvm2StrictEquals, false, kAvm2IfStrictEq, kAvm2IfStrictNe};
const ComparisonOps kStrictNotEquals = {kAvm2StrictEquals, true, kAvm2IfStrictNe, kAvm2IfStrictEq};

// a && b, a || b: the left operand; when it decides (false for &&, true
// for ||) it is the value, else the right operand is. Both are left
// untyped for the join, unless both are Booleans.
void GenerateShortCircuit(CAbcModule* pWriter, Cexpr* pLeft, Cexpr* pRight, int nSkipOp, bool bBoolean)
{
    // Each operand is converted right after it is generated, so the two paths bring the same type
    // to the join, as the AVM2 verifier needs.
    auto operand = [&](Cexpr* pOperand) {
        GenerateKept(pWriter, pOperand);
        pWriter->EmitOp(bBoolean ? kAvm2ConvertB : kAvm2CoerceA);
    };
    operand(pLeft);
    // The branch uses up one copy; the other remains as the result if the right operand is
    // skipped. For a && b with a = 0, iffalse jumps and 0 is the value. With a = 3 it falls
    // through, the 3 is popped and b becomes the value.
    pWriter->EmitOp(kAvm2Dup);
    CAbcForwardJump skip(pWriter, nSkipOp);
    pWriter->EmitOp(kAvm2Pop);
    operand(pRight);
    // Both paths arrive with one value. On the fall-through path the depth goes from 2 after dup
    // to 1 after the branch, 0 after pop and 1 again after the right operand. Without the pop the
    // two depths would differ.
    skip.Land();
    // One of the two values is on the stack at run time.
}

// Shared by the code generators and GetTypeName of && and ||, so the type they report agrees with
// the conversion they emit.
bool BothBoolean(CAbcModule* pWriter, Cexpr* pLeft, Cexpr* pRight)
{
    return QxAbcStaticType(pWriter, pLeft) == "Boolean" && QxAbcStaticType(pWriter, pRight) == "Boolean";
}

} // namespace

// ---------------------------------------------------------------------------
// Arithmetic

void Cexpr_multiplicative::GenerateAbc(CAbcModule* pWriter)
{
    QxAbcGenerateOperand(pWriter, m_pLeft);
    QxAbcGenerateOperand(pWriter, m_pRight);
    pWriter->EmitOp(kAvm2Multiply);
    CoerceToExpected(pWriter, this);
}

// Number even for two ints, because the multiply instruction yields a Number and the product may
// not fit an int.
void Cexpr_multiplicative::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Number";
}

void Cexpr_divide::GenerateAbc(CAbcModule* pWriter)
{
    QxAbcGenerateOperand(pWriter, m_pLeft);
    QxAbcGenerateOperand(pWriter, m_pRight);
    pWriter->EmitOp(kAvm2Divide);
    CoerceToExpected(pWriter, this);
}

void Cexpr_modulo::GenerateAbc(CAbcModule* pWriter)
{
    QxAbcGenerateOperand(pWriter, m_pLeft);
    QxAbcGenerateOperand(pWriter, m_pRight);
    pWriter->EmitOp(kAvm2Modulo);
    CoerceToExpected(pWriter, this);
}

void Cexpr_additive::GenerateAbc(CAbcModule* pWriter)
{
    QxAbcGenerateOperand(pWriter, m_pLeft);
    QxAbcGenerateOperand(pWriter, m_pRight);
    pWriter->EmitOp(kAvm2Add);
    // The result of add can be text or a number depending on the values. An expected String goes
    // through the full coercion, which receives the flag and decides for itself; any other type is
    // converted just when the parent forced it.
    if (QxAbcExpectedType(this) == "String")
        CoerceToExpected(pWriter, this);
    else
        PlainConversion(pWriter, this);
}

void Cexpr_additive::GetTypeName(CAbcModule* pWriter, CString& strType)
{
    strType = AdditiveType(pWriter, m_pLeft, m_pRight);
}

void Cexpr_subtractive::GenerateAbc(CAbcModule* pWriter)
{
    // Subtracting the decimal literal 1 takes a single instruction with the same result as
    // subtract. The text must be exactly 1: x - 1 becomes decrement, while x - 0x1 and x - 2 take
    // the general path.
    if (m_pRight && m_pRight->IsInteger() && !m_pRight->IsHex() && QxTextOf(m_pRight) == "1") {
        QxAbcGenerateOperand(pWriter, m_pLeft);
        pWriter->EmitOp(kAvm2Decrement);
    } else {
        QxAbcGenerateOperand(pWriter, m_pLeft);
        QxAbcGenerateOperand(pWriter, m_pRight);
        pWriter->EmitOp(kAvm2Subtract);
    }
    CoerceToExpected(pWriter, this);
}

void Cexpr_subtractive::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Number";
}

void Cexpr_shift::GenerateAbc(CAbcModule* pWriter)
{
    int op = 0;
    // The opcode is chosen before the operands are generated, so an unknown operator emits nothing
    // at all and leaves no stray values on the stack.
    switch (m_nOperator) {
    case Tok::Shl:
        op = kAvm2LShift;
        break;
    case Tok::Shr:
        op = kAvm2RShift;
        break;
    case Tok::Ushr:
        op = kAvm2URShift;
        break;
    default:
        return;
    }
    QxAbcGenerateOperand(pWriter, m_pLeft);
    QxAbcGenerateOperand(pWriter, m_pRight);
    pWriter->EmitOp(op);
    CoerceToExpected(pWriter, this);
}

void Cexpr_shift::GetTypeName(CAbcModule*, CString& strType)
{
    // The unsigned shift can give results above the int range: -1 >>> 0 is 4294967295, which fits
    // uint but not int.
    strType = m_nOperator == Tok::Ushr ? "uint" : "int";
}

// ---------------------------------------------------------------------------
// Bitwise operators

void Cexpr_bitwise_and::GenerateAbc(CAbcModule* pWriter)
{
    // The operands go through GenerateKept, so an assignment written as an operand still supplies
    // its value.
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2BitAnd);
    CoerceToExpected(pWriter, this);
}

void Cexpr_bitwise_and::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    // No coercion to the parent's type here, since the branch just tests the result for zero: 6 &
    // 4 is 4 and holds, 6 & 1 is 0 and fails.
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2BitAnd);
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_bitwise_and::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "int";
}

void Cexpr_bitwise_or::GenerateAbc(CAbcModule* pWriter)
{
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2BitOr);
    CoerceToExpected(pWriter, this);
}

void Cexpr_bitwise_or::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2BitOr);
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_bitwise_or::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "int";
}

void Cexpr_bitwise_xor::GenerateAbc(CAbcModule* pWriter)
{
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2BitXor);
    CoerceToExpected(pWriter, this);
}

void Cexpr_bitwise_xor::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2BitXor);
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_bitwise_xor::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "int";
}

// ---------------------------------------------------------------------------
// Comparisons

void Cexpr_relational::GenerateAbc(CAbcModule* pWriter)
{
    ComparisonOps ops;
    // An operator outside the four emits neither operands nor comparison.
    if (RelationalOps(m_nOperator, ops))
        GenerateComparison(pWriter, m_pLeft, m_pRight, ops);
}

void Cexpr_relational::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    ComparisonOps ops;
    if (RelationalOps(m_nOperator, ops))
        GenerateComparisonCondition(pWriter, m_pLeft, m_pRight, ops, nTarget);
}

// Leaves both operands on the stack, right above left, with no comparison. The caller has to
// supply the instruction that consumes them.
void Cexpr_relational::GenerateAbcOperands(CAbcModule* pWriter)
{
    GenerateKept(pWriter, m_pLeft);
    GenerateKept(pWriter, m_pRight);
}

void Cexpr_relational::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Boolean";
}

void Cexpr_equality::GenerateAbc(CAbcModule* pWriter)
{
    GenerateComparison(pWriter, m_pLeft, m_pRight, kEquals);
}

void Cexpr_equality::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    GenerateComparisonCondition(pWriter, m_pLeft, m_pRight, kEquals, nTarget);
}

void Cexpr_equality::GenerateAbcOperands(CAbcModule* pWriter)
{
    GenerateKept(pWriter, m_pLeft);
    GenerateKept(pWriter, m_pRight);
}

void Cexpr_equality::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Boolean";
}

void Cexpr_nonequality::GenerateAbc(CAbcModule* pWriter)
{
    // Emits equals and then not, as the negate flag of kNotEquals asks; the condition form below
    // needs just one branch instruction.
    GenerateComparison(pWriter, m_pLeft, m_pRight, kNotEquals);
}

void Cexpr_nonequality::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    GenerateComparisonCondition(pWriter, m_pLeft, m_pRight, kNotEquals, nTarget);
}

void Cexpr_strictequality::GenerateAbc(CAbcModule* pWriter)
{
    GenerateComparison(pWriter, m_pLeft, m_pRight, kStrictEquals);
}

void Cexpr_strictequality::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    GenerateComparisonCondition(pWriter, m_pLeft, m_pRight, kStrictEquals, nTarget);
}

void Cexpr_strictnonequality::GenerateAbc(CAbcModule* pWriter)
{
    // The strict pair differs from the plain one in its opcodes: strictequals does not convert the
    // operands, so 1 !== "1" holds while 1 != "1" does not.
    GenerateComparison(pWriter, m_pLeft, m_pRight, kStrictNotEquals);
}

void Cexpr_strictnonequality::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    GenerateComparisonCondition(pWriter, m_pLeft, m_pRight, kStrictNotEquals, nTarget);
}

// ---------------------------------------------------------------------------
// is, in, as

void Cexpr_is::GenerateAbc(CAbcModule* pWriter)
{
    // The late form takes the type from the stack, so the right operand is generated like any
    // other expression and need not be a class name known in advance.
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2IsTypeLate);
}

void Cexpr_instanceof::GenerateAbc(CAbcModule* pWriter)
{
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2InstanceOf);
}

void Cexpr_is::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    // The value form can be reused whole because it adds no conversion after the test.
    GenerateAbc(pWriter);
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_is::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Boolean";
}

void Cexpr_in::GenerateAbc(CAbcModule* pWriter)
{
    // Here the left operand is the property name and the right one the object searched; the
    // instruction relies on that order.
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2In);
}

void Cexpr_in::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    GenerateAbc(pWriter);
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_in::GetTypeName(CAbcModule*, CString& strType)
{
    strType = "Boolean";
}

void Cexpr_as::GenerateAbc(CAbcModule* pWriter)
{
    // astypelate leaves the value if it has the type and null if it does not. A conversion follows
    // just when the parent forced one.
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2AsTypeLate);
    PlainConversion(pWriter, this);
}

void Cexpr_as::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    // Repeats the pair and does not call GenerateAbc, so the parent's conversion is left out: the
    // branch needs the value alone, and null counts as false.
    GenerateKeptPair(pWriter, m_pLeft, m_pRight, kAvm2AsTypeLate);
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_as::GetTypeName(CAbcModule*, CString& strType)
{
    // With a right side that is not a plain name strType stays as the caller passed it.
    // GetTypePackage below follows the same rule, so name and package are filled in together.
    if (m_pRight && m_pRight->IsIdentifier())
        strType = QxTextOf(m_pRight);
}

void Cexpr_as::GetTypePackage(CAbcModule* pWriter, CString& strPackage)
{
    if (m_pRight && m_pRight->IsIdentifier())
        m_pRight->GetTypePackage(pWriter, strPackage);
}

// ---------------------------------------------------------------------------
// && and ||

void Cexpr_logical_and::GenerateAbc(CAbcModule* pWriter)
{
    // iffalse skips the right operand when the left one is false, since the left value then is the
    // result. The conversion comes after the join and so covers both paths.
    GenerateShortCircuit(pWriter, m_pLeft, m_pRight, kAvm2IfFalse, BothBoolean(pWriter, m_pLeft, m_pRight));
    PlainConversion(pWriter, this);
}

void Cexpr_logical_and::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    // Both operands are generated as values and joined first; the outcome is then tested once more
    // to reach the target. The parent's conversion is not needed for that test.
    GenerateShortCircuit(pWriter, m_pLeft, m_pRight, kAvm2IfFalse, BothBoolean(pWriter, m_pLeft, m_pRight));
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_logical_and::GetTypeName(CAbcModule* pWriter, CString& strType)
{
    strType = BothBoolean(pWriter, m_pLeft, m_pRight) ? "Boolean" : "*";
}

void Cexpr_logical_or::GenerateAbc(CAbcModule* pWriter)
{
    // The mirror of &&: a true left operand is the result and skips the right one. With a = 3, a
    // || b is 3; with a = 0 it is b.
    GenerateShortCircuit(pWriter, m_pLeft, m_pRight, kAvm2IfTrue, BothBoolean(pWriter, m_pLeft, m_pRight));
    PlainConversion(pWriter, this);
}

void Cexpr_logical_or::GenerateAbcCondition(CAbcModule* pWriter, int nTarget)
{
    GenerateShortCircuit(pWriter, m_pLeft, m_pRight, kAvm2IfTrue, BothBoolean(pWriter, m_pLeft, m_pRight));
    QxAbcBranchOnValue(pWriter, nTarget);
}

void Cexpr_logical_or::GetTypeName(CAbcModule* pWriter, CString& strType)
{
    strType = BothBoolean(pWriter, m_pLeft, m_pRight) ? "Boolean" : "*";
}

// Ends a condition whose result is one value on the stack. The opcodes follow the order of
// ComparisonOps: first the branch taken when the value holds, then the one taken when it fails.
void QxAbcBranchOnValue(CAbcModule* pWriter, int nTarget)
{
    QxAbcEmitConditionBranch(pWriter, nTarget, kAvm2IfTrue, kAvm2IfFalse);
}
