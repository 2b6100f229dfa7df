// The 3D-script interpreter: a 3D text effect runs its script for every
// letter and frame (CActionScriptCompiler::RunScript), and the tree
// evaluates itself as single-precision numbers, reading and assigning the
// effect's script variables. Each operand is taken as a float, the
// operation is done in single precision and so is its result. A truth value
// is 1 or 0, and a value counts as true only above 0 (so -1 is false).
// Nodes that the interpreter does not know (strings, loops, declarations,
// calls other than Math's) keep the tree's default: 0, nothing evaluated.
#include "effects/Effect3d.h"
#include "common/Numbers.h"
#include "script/TokenCodes.h"
#include "script/tree/SyntaxTree.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

float Truth(bool value) { return value ? 1.0f : 0.0f; }

float Eval(Cjs_element* pNode, C3dEffect* pContext) { return pNode ? pNode->Evaluate(pContext) : 0.0f; }

// Truncates toward zero into the 32-bit range; NaN counts as 0 and values
// beyond the range take its ends, so no conversion is undefined.
int ToInt32(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

// ---------------------------------------------------------------------------
// Statements

float Cstmt_block::Evaluate(C3dEffect* pContext)
{
    for (int i = 0; i < GetStatementCount(); ++i)
        Eval(GetStatement(i), pContext);
    return 0.0f;
}

float Cstmt_expr::Evaluate(C3dEffect* pContext)
{
    return Eval(GetExpression(), pContext);
}

float Cstmt_if::Evaluate(C3dEffect* pContext)
{
    if (Eval(GetCondition(), pContext) > 0.0f)
        Eval(GetThen(), pContext);
    else
        Eval(GetElse(), pContext);
    return 0.0f;
}

// ---------------------------------------------------------------------------
// Literals and names

float Cexpr_integer::Evaluate(C3dEffect*)
{
    // The lexer gives hexadecimal literals their decimal text as well.
    return static_cast<float>(std::strtoll(Text(), nullptr, 10));
}

float Cexpr_float::Evaluate(C3dEffect*)
{
    CString text = Text();
    return ParseFloat(text);
}

float Cexpr_true::Evaluate(C3dEffect*)
{
    return 1.0f;
}

float Cexpr_false::Evaluate(C3dEffect*)
{
    return 0.0f;
}

float Cexpr_identifier::Evaluate(C3dEffect* pContext)
{
    return pContext ? pContext->GetScriptVariable(Text()) : 0.0f;
}

void Cexpr_identifier::AssignValue(C3dEffect* pContext, float value)
{
    if (pContext)
        pContext->SetScriptVariable(Text(), value);
}

float Cexpr_object_property::Evaluate(C3dEffect*)
{
    // Math.PI, as the single-precision number nearest to 3.141593 (one unit
    // in the last place above the float nearest to pi); every other member 0.
    Cexpr* pObject = GetObject();
    Cexpr* pMember = GetMember();
    if (!pObject || !pMember || !pObject->IsIdentifier() || !pMember->IsIdentifier())
        return 0.0f;
    CString object, member;
    pObject->GetText(object);
    pMember->GetText(member);
    object.MakeLower();
    member.MakeLower();
    return object == "math" && member == "pi" ? static_cast<float>(3.141593) : 0.0f;
}

// ---------------------------------------------------------------------------
// Operators: the left operand first.

float Cexpr_multiplicative::Evaluate(C3dEffect* pContext)
{
    const float left = Eval(m_pLeft, pContext);
    return left * Eval(m_pRight, pContext);
}

float Cexpr_divide::Evaluate(C3dEffect* pContext)
{
    // IEEE division: a zero divisor gives an infinity or NaN.
    const float left = Eval(m_pLeft, pContext);
    return left / Eval(m_pRight, pContext);
}

float Cexpr_modulo::Evaluate(C3dEffect* pContext)
{
    const int left = ToInt32(Eval(m_pLeft, pContext));
    const int right = ToInt32(Eval(m_pRight, pContext));
    // A divisor of 0, and the lowest integer by -1, have no integer
    // remainder; they give 0 rather than stop the program.
    if (right == 0 || (left == INT_MIN && right == -1))
        return 0.0f;
    return static_cast<float>(left % right);
}

float Cexpr_additive::Evaluate(C3dEffect* pContext)
{
    const float left = Eval(m_pLeft, pContext);
    return left + Eval(m_pRight, pContext);
}

float Cexpr_subtractive::Evaluate(C3dEffect* pContext)
{
    const float left = Eval(m_pLeft, pContext);
    return left - Eval(m_pRight, pContext);
}

float Cexpr_relational::Evaluate(C3dEffect* pContext)
{
    const float left = Eval(m_pLeft, pContext);
    const float right = Eval(m_pRight, pContext);
    switch (m_nOperator) {
    case '<': return Truth(left < right);
    case '>': return Truth(left > right);
    case Tok::Le: return Truth(left <= right);
    case Tok::Ge: return Truth(left >= right);
    default: return 0.0f;
    }
}

float Cexpr_equality::Evaluate(C3dEffect* pContext)
{
    const float left = Eval(m_pLeft, pContext);
    return Truth(left == Eval(m_pRight, pContext));
}

float Cexpr_nonequality::Evaluate(C3dEffect* pContext)
{
    const float left = Eval(m_pLeft, pContext);
    return Truth(!(left == Eval(m_pRight, pContext)));
}

float Cexpr_logical_and::Evaluate(C3dEffect* pContext)
{
    // Both sides always run: an assignment on the right takes effect.
    const float left = Eval(m_pLeft, pContext);
    const float right = Eval(m_pRight, pContext);
    return Truth(left > 0.0f && right > 0.0f);
}

float Cexpr_logical_or::Evaluate(C3dEffect* pContext)
{
    const float left = Eval(m_pLeft, pContext);
    const float right = Eval(m_pRight, pContext);
    return Truth(left > 0.0f || right > 0.0f);
}

float Cexpr_unary::Evaluate(C3dEffect* pContext)
{
    Cexpr* pOperand = GetOperand();
    const int op = GetOperatorCode();
    switch (op) {
    case Tok::PlusPlus:
    case Tok::MinusMinus: {
        const float value = Eval(pOperand, pContext) + (op == Tok::PlusPlus ? 1.0f : -1.0f);
        if (pOperand)
            pOperand->AssignValue(pContext, value);
        return value;
    }
    case '-': return -Eval(pOperand, pContext);
    case '+': return Eval(pOperand, pContext);
    case '!': return Truth(Eval(pOperand, pContext) == 0.0f);
    default: return 0.0f;
    }
}

float Cexpr_postfix::Evaluate(C3dEffect* pContext)
{
    // As the prefix forms: the operand is updated and the new value returned.
    Cexpr* pOperand = GetPostfixOperand();
    const int op = GetOperatorCode();
    if (op != Tok::PlusPlus && op != Tok::MinusMinus)
        return 0.0f;
    const float value = Eval(pOperand, pContext) + (op == Tok::PlusPlus ? 1.0f : -1.0f);
    if (pOperand)
        pOperand->AssignValue(pContext, value);
    return value;
}

float Cexpr_assignment::Evaluate(C3dEffect* pContext)
{
    Cexpr* pTarget = GetLeft();
    if (!pTarget)
        return 0.0f;
    float value;
    switch (m_nOperator) {
    case '=':
        value = Eval(GetRight(), pContext);
        break;
    case Tok::MulAssign:
    case Tok::DivAssign:
    case Tok::AddAssign:
    case Tok::SubAssign: {
        const float target = Eval(pTarget, pContext);
        const float operand = Eval(GetRight(), pContext);
        value = m_nOperator == Tok::MulAssign   ? target * operand
                : m_nOperator == Tok::DivAssign ? target / operand
                : m_nOperator == Tok::AddAssign ? target + operand
                                                : target - operand;
        break;
    }
    default:
        // %=, the bitwise and the shift assignments are not run.
        return 0.0f;
    }
    pTarget->AssignValue(pContext, value);
    return value;
}

// ---------------------------------------------------------------------------
// Math functions: the arguments first, in order; each is widened to double
// precision for the library function and the result made single again.

namespace {

// Argument i of the call, evaluated; 0 when there is none.
double Argument(const Cexpr_call& call, int i, C3dEffect* pContext)
{
    const Citems* pArgs = call.GetArguments();
    return pArgs && i < pArgs->GetCount() ? static_cast<double>(Eval(pArgs->GetAt(i), pContext)) : 0.0;
}

// Both arguments, the first evaluated first.
void Arguments(const Cexpr_call& call, C3dEffect* pContext, float& a, float& b)
{
    a = static_cast<float>(Argument(call, 0, pContext));
    b = static_cast<float>(Argument(call, 1, pContext));
}

template <double (*F)(double)>
float Unary(const Cexpr_call& call, C3dEffect* pContext)
{
    return static_cast<float>(F(Argument(call, 0, pContext)));
}

} // namespace

float CMathSin::Evaluate(C3dEffect* pContext) { return Unary<std::sin>(*this, pContext); }
float CMathCos::Evaluate(C3dEffect* pContext) { return Unary<std::cos>(*this, pContext); }
float CMathTan::Evaluate(C3dEffect* pContext) { return Unary<std::tan>(*this, pContext); }
float CMathAsin::Evaluate(C3dEffect* pContext) { return Unary<std::asin>(*this, pContext); }
float CMathAcos::Evaluate(C3dEffect* pContext) { return Unary<std::acos>(*this, pContext); }
float CMathAtan::Evaluate(C3dEffect* pContext) { return Unary<std::atan>(*this, pContext); }
float CMathExp::Evaluate(C3dEffect* pContext) { return Unary<std::exp>(*this, pContext); }
float CMathLog::Evaluate(C3dEffect* pContext) { return Unary<std::log>(*this, pContext); }
float CMathSqrt::Evaluate(C3dEffect* pContext) { return Unary<std::sqrt>(*this, pContext); }
float CMathFloor::Evaluate(C3dEffect* pContext) { return Unary<std::floor>(*this, pContext); }
float CMathCeil::Evaluate(C3dEffect* pContext) { return Unary<std::ceil>(*this, pContext); }
float CMathAbs::Evaluate(C3dEffect* pContext) { return Unary<std::fabs>(*this, pContext); }

float CMathRound::Evaluate(C3dEffect* pContext)
{
    // In double precision: -2.5 rounds to -2.
    return static_cast<float>(std::floor(Argument(*this, 0, pContext) + 0.5));
}

float CMathAtan2::Evaluate(C3dEffect* pContext)
{
    float y, x;
    Arguments(*this, pContext, y, x);
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

float CMathPow::Evaluate(C3dEffect* pContext)
{
    float base, exponent;
    Arguments(*this, pContext, base, exponent);
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

float CMathMin::Evaluate(C3dEffect* pContext)
{
    // A NaN in either gives the second argument.
    float a, b;
    Arguments(*this, pContext, a, b);
    return b > a ? a : b;
}

float CMathMax::Evaluate(C3dEffect* pContext)
{
    float a, b;
    Arguments(*this, pContext, a, b);
    return b < a ? a : b;
}

float CMathRandom::Evaluate(C3dEffect*)
{
    // Reseeded with the current second at every call: one value per second,
    // from 0 to 1, both included.
    uint32_t seed = static_cast<uint32_t>(static_cast<uint64_t>(std::time(nullptr)));
    seed = seed * 214013u + 2531011u;
    return static_cast<float>((seed >> 16) & 0x7FFF) / 32767.0f;
}
