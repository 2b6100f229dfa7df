// The expression levels of the parser, from the comma level down to the call
// level: comma, assignment, conditional, the binary operator levels, unary,
// postfix and calls. Member access, new and primary expressions are in
// ParseMembers.cpp.
//
// Every level takes the stream and returns a new node, or none when the
// expression is absent (silently) or malformed (after one reported error).
// The line of a node is the line of its operator token.
//
// Precedence, loosest first: comma, assignment, ?:, ||, &&, |, ^, &,
// equality (== != === !==), relational (< > <= >= and the type operators
// in, as, is, instanceof), shift, additive, multiplicative, unary, postfix,
// call, member, primary. Every binary level groups to the left; assignment
// and ?: group to the right.
#include "script/JSCompiler.h"
#include "script/ParseMessages.h"
#include "script/ParseSupport.h"
#include "script/TokenCodes.h"
#include "script/TokenValue.h"
#include "script/abc/ApiCatalog.h"
#include "script/StreamString.h"
#include "script/as3/AbcDocument.h"
#include "script/as3/ScriptContainer.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"

// ---------------------------------------------------------------------------
// Taking tokens

[[gnu::noinline]] int CJSCompiler::SkipToken(CStreamString* ps)
{
    int tokenLine = 0;
    NextCode(ps, tokenLine);
    return tokenLine;
}

[[gnu::noinline]] int CJSCompiler::TakeCode(CStreamString* ps, int& tokenLine)
{
    return NextCode(ps, tokenLine);
}

// ---------------------------------------------------------------------------
// Comma and assignment

Cexpr* CJSCompiler::ParseExpression(CStreamString* ps)
{
    CChainDepth<CJSCompiler> chain(this);
    Cexpr* pLeft = ParseAssignment(ps);
    if (!pLeft)
        return nullptr;
    while (PeekToken(ps) == Tok::Comma) {
        const int line = SkipToken(ps);
        if (!chain.Step()) {
            delete pLeft;
            return nullptr;
        }
        Cexpr* pRight = ParseAssignment(ps);
        if (!pRight) {
            ReportError(kMsgExpectingExpression);
            delete pLeft;
            return nullptr;
        }
        pLeft = new Cexpr_comma(line, pLeft, pRight);
    }
    return pLeft;
}

// The logical assignments ||= and &&= are ActionScript 3's alone.
static bool IsAssignmentOperator(int token, BOOL bAS3)
{
    switch (token) {
    case Tok::OrOrAssign:
    case Tok::AndAndAssign:
        return bAS3;
    case Tok::Assign:
    case Tok::MulAssign:
    case Tok::DivAssign:
    case Tok::ModAssign:
    case Tok::AddAssign:
    case Tok::SubAssign:
    case Tok::AndAssign:
    case Tok::XorAssign:
    case Tok::OrAssign:
    case Tok::ShlAssign:
    case Tok::ShrAssign:
    case Tok::UshrAssign:
        return true;
    default:
        return false;
    }
}

int CJSCompiler::IsAssignable(Cexpr* pExpression)
{
    // Names, properties, elements and the forms whose value is a reference
    // (a call, new, this) may be assigned to; literals and operator
    // expressions may not.
    switch (pExpression ? static_cast<int>(pExpression->m_nKind) : static_cast<int>(kExprNone)) {
    case kExprCall:
    case kExprUserDefinedCall:
    case kExprObjectProperty:
    case kExprObjectPropertyXml:
    case kExprObjectVariable:
    case kExprObjectArray:
    case kExprNew:
    case kExprThis:
    case kExprIdentifier:
        return 1;
    default:
        return 0;
    }
}

Cexpr* CJSCompiler::ParseAssignment(CStreamString* ps)
{
    CNestingLevel level(this);
    if (level.Failed())
        return nullptr;

    Cexpr* pTarget = ParseConditional(ps);
    if (!pTarget)
        return nullptr;
    int op = PeekToken(ps);
    if (!IsAssignmentOperator(op, ps->IsAS3()))
        return pTarget;
    if (!IsAssignable(pTarget)) {
        // "a + b = 3" or "1 = 2": reported here, so that the "=" is never
        // left behind as text nobody reads.
        ReportError(kMsgNotAssignable);
        delete pTarget;
        return nullptr;
    }
    const int line = SkipToken(ps);
    Cexpr* pValue = ParseAssignment(ps);
    if (!pValue) {
        ReportError(kMsgExpectingAssignment);
        delete pTarget;
        return nullptr;
    }

    if (ps->IsAS3() && ps->GetSymbolHolder()) {
        if (pTarget->IsIdentifier()) {
            if (!NoteAssignedVariable(ps, line, pTarget, pValue)) {
                delete pTarget;
                delete pValue;
                return nullptr;
            }
        } else if (pTarget->IsMemberAccess() && pValue->IsFunctionLiteral()) {
            // obj.onPress = function () {...} names the function "onPress".
            CString strName;
            if (Cexpr* pMember = pTarget->GetMember())
                pMember->GetText(strName);
            pValue->SetFunctionName(strName);
        }
    }
    return new Cexpr_assignment(line, op, pTarget, pValue);
}

// An assignment to a plain name in ActionScript 3: a name assigned without a
// declaration becomes a variable of the current scope, typed by what is
// assigned; a new C(...) is checked against the variable's declared type.
int CJSCompiler::NoteAssignedVariable(CStreamString* ps, int line, Cexpr* pTarget, Cexpr* pValue)
{
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    CString strName;
    pTarget->GetText(strName);
    CFunctionVariable* pVariable = pSymbols->FindVariableInScope(strName, pSymbols->m_pCurrentFunction);

    CString strType;
    CString strPackage;
    int bTypeKnown = 0;
    int bUntyped = 0;
    int bXml = 0;
    CString strValueName;
    pValue->GetText(strValueName);
    int bAutomatic = 0;
    if (pValue->IsIdentifier() && !strValueName.IsEmpty() &&
        ResolveTypeName(ps, strValueName, strPackage, bAutomatic) && !strPackage.IsEmpty()) {
        // A class named on the right: the variable holds a class.
        strType = strValueName;
        bTypeKnown = 1;
        pValue->SetQualifier(strPackage);
    } else if (pValue->IsNew()) {
        CString strClass;
        GetNewClassName(pValue, strClass);
        strType = strClass;
        bTypeKnown = 1;
        CString strDeclared = pVariable ? pVariable->m_strDeclaredType : CString();
        if (strDeclared.IsEmpty() && pVariable)
            strDeclared = pVariable->m_strTypeName;
        bUntyped = strDeclared == "*" || strDeclared != strClass;
        if (!strDeclared.IsEmpty() && strDeclared != strClass && !CheckConstruction(ps, strDeclared, strClass))
            return 0;
        if (strClass == "XML" || strClass == "XMLList")
            bXml = 1;
        ResolvePackageOf(ps, strClass, strPackage);
    } else if (pValue->IsXml()) {
        bXml = 1;
        bTypeKnown = 1;
        strType = "XML";
    }

    if (!pVariable) {
        pVariable = new CFunctionVariable(strName, pSymbols->m_pCurrentFunction, strType, bTypeKnown, 0, bUntyped);
        pVariable->m_bXml = bXml;
        pVariable->m_nLine = line;
        pVariable->m_strTypePackage = strPackage;
        pSymbols->AddVariable(pVariable);
    } else if (!pVariable->m_bTypeSettled && bTypeKnown) {
        pVariable->m_bTypeSettled = 1;
        pVariable->m_bXml = bXml;
    } else if (bXml) {
        pVariable->m_bXml = 1;
    }
    return 1;
}

namespace {

// Whether a class derives from a player class: through the document's
// classes, the parser's table of player bases or the player's sealed
// classes' bases.
bool DerivesFromPlayerClass(const CAbcDocument* pDoc, const CString& strClass, const CString& strBase)
{
    return strClass == strBase || (pDoc && pDoc->IsAS3SubclassOf(strClass, strBase)) ||
           (strBase != "Object" && CJSCompiler::IsKnownSubclass(strClass, strBase)) ||
           QxAS3PlayerClassExtends(strClass, strBase);
}

// Whether new C(...) fits a variable of a player type T: C derives from T
// (TextElement into a ContentElement), or T is a player interface that C
// or one of its bases implements (a Sprite into an IEventDispatcher, a
// GraphicsPath into an IGraphicsData).
bool IsOfPlayerType(const CAbcDocument* pDoc, const CString& strClass, const CString& strType)
{
    if (QxAS3PlayerClassExtends(strClass, strType))
        return true;
    CStringArray implementers;
    if (!QxAS3PlayerInterfaceImplementers(strType, implementers))
        return false;
    for (int i = 0; i < implementers.GetSize(); ++i)
        if (DerivesFromPlayerClass(pDoc, strClass, implementers[i]))
            return true;
    return false;
}

} // namespace

// new C(...) where a variable is declared of type T: accepted when C is T,
// when a variable named C holds a T or a Class, inside a try body, for the
// any-types, when C is one of the classes the document knows derive from
// T, or when the player's tables know C to be a T.
int CJSCompiler::IsConstructionAccepted(CStreamString* ps, const CString& strDeclared, const CString& strClass)
{
    if (strDeclared == strClass || strDeclared == "*" || strDeclared == "Object" || strDeclared.IsEmpty())
        return 1;
    if (m_bInsideTry)
        return 1;
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (pSymbols) {
        if (CFunctionVariable* pHolder = pSymbols->FindVariableInScope(strClass, pSymbols->m_pCurrentFunction))
            if (pHolder->m_strTypeName == strDeclared || pHolder->m_strTypeName == "Class")
                return 1;
    }
    // The document's classes (class files and library classes), then the
    // player's.
    const CAbcDocument* pDoc = QxAbcDocumentOf(ps->GetProject());
    if (pDoc && pDoc->IsAS3SubclassOf(strClass, strDeclared))
        return 1;
    return IsKnownSubclass(strClass, strDeclared) || IsOfPlayerType(pDoc, strClass, strDeclared);
}

int CJSCompiler::CheckConstruction(CStreamString* ps, const CString& strDeclared, const CString& strClass)
{
    if (IsConstructionAccepted(ps, strDeclared, strClass))
        return 1;
    // In a class file a class of no known name may be one private to the
    // file and declared further down: it is judged once the file is read.
    CString strPackage;
    if (m_bClassFile && ps->IsAS3() && !FindFilePrivateBase(strClass) && !ResolvePackageOf(ps, strClass, strPackage)) {
        m_ForwardChecks.push_back({strDeclared, strClass, line, GetCurrentLineText()});
        return 1;
    }
    ReportError(kMsgTypeMismatch);
    return 0;
}

int CJSCompiler::IsSubclassOfFileClass(CStreamString* ps, const CString& strClass, const CString& strBase)
{
    const CAbcDocument* pDoc = QxAbcDocumentOf(ps->GetProject());
    CString strCurrent = strClass;
    // The file's classes name their bases; at each step the document's
    // classes (with their interfaces) and the player's may answer too. The
    // bound ends a cycle of bases.
    for (size_t step = 0; step <= m_FilePrivateBases.size() && !strCurrent.IsEmpty(); ++step) {
        if (strCurrent == strBase || (pDoc && pDoc->IsAS3SubclassOf(strCurrent, strBase)) ||
            IsKnownSubclass(strCurrent, strBase) || IsOfPlayerType(pDoc, strCurrent, strBase))
            return 1;
        const CString* pBase = FindFilePrivateBase(strCurrent);
        if (!pBase)
            break;
        strCurrent = *pBase;
    }
    return strBase == "Object";
}

// ---------------------------------------------------------------------------
// Conditional

Cexpr* CJSCompiler::ParseConditional(CStreamString* ps)
{
    Cexpr* pCondition = ParseBinary(ps, 0);
    if (!pCondition)
        return nullptr;
    if (PeekToken(ps) != Tok::Question)
        return pCondition;
    const int line = SkipToken(ps);

    // While a branch is read a ":" ends it instead of forming target:name.
    const BOOL bWasInside = m_bInsideConditional;
    m_bInsideConditional = TRUE;
    Cexpr* pThen = ParseAssignment(ps);
    m_bInsideConditional = bWasInside;
    if (!pThen) {
        ReportError(kMsgExpectingAssignment);
        delete pCondition;
        return nullptr;
    }
    CTokenValue colon;
    int colonLine = 0;
    if (NextToken(ps, colon, colonLine) != Tok::Colon) {
        ReportError(kMsgExpectingColon);
        delete pCondition;
        delete pThen;
        return nullptr;
    }
    m_bInsideConditional = TRUE;
    Cexpr* pElse = ParseAssignment(ps);
    m_bInsideConditional = bWasInside;
    if (!pElse) {
        ReportError(kMsgExpectingAssignment);
        delete pCondition;
        delete pThen;
        return nullptr;
    }
    return new Cexpr_quest_colon(line, pCondition, pThen, pElse);
}

// ---------------------------------------------------------------------------
// The binary levels
//
// All ten binary levels are read by one loop (precedence climbing): an
// operand, then operators as long as they bind at least as tightly as the
// level the loop was entered for, each taking its right operand from the
// next tighter level. An operand that is a plain name or call, the most
// common case, costs one look at the token after it instead of a descent
// through every level. The trees, the messages and the nesting counts are
// those of one function per level: a chain's links count at their level,
// and the links of a tighter level end when a looser operator follows.

namespace
{
enum : int
{
    kLevelLogicalOr,
    kLevelLogicalAnd,
    kLevelBitwiseOr,
    kLevelBitwiseXor,
    kLevelBitwiseAnd,
    kLevelEquality,
    kLevelRelational,   // with the type operators in, as, is
    kLevelShift,
    kLevelAdditive,
    kLevelMultiplicative,
    kLevelCount,
    kNotBinary = -1,
};

// The level of a binary operator token; none for any other token. "in" is
// no operator while the head of a for loop is read.
int BinaryLevel(int token, int bInForHead)
{
    switch (token) {
    case Tok::OrOr: return kLevelLogicalOr;
    case Tok::AndAnd: return kLevelLogicalAnd;
    case Tok::Pipe: return kLevelBitwiseOr;
    case Tok::Caret: return kLevelBitwiseXor;
    case Tok::Amp: return kLevelBitwiseAnd;
    case Tok::Eq:
    case Tok::Ne:
    case Tok::StrictEq:
    case Tok::StrictNe: return kLevelEquality;
    case Tok::Lt:
    case Tok::Gt:
    case Tok::Le:
    case Tok::Ge:
    case Tok::As:
    case Tok::Is: return kLevelRelational;
    case Tok::In: return bInForHead ? kNotBinary : kLevelRelational;
    case Tok::Shl:
    case Tok::Shr:
    case Tok::Ushr: return kLevelShift;
    case Tok::Plus:
    case Tok::Minus: return kLevelAdditive;
    case Tok::Star:
    case Tok::Slash:
    case Tok::Percent: return kLevelMultiplicative;
    default: return kNotBinary;
    }
}

// What is reported when an operator of the level has no right operand.
constexpr UINT kMissingRightOperand[kLevelCount] = {
    kMsgExpectingLogicalAnd, kMsgExpectingBitwiseOr, kMsgExpectingBitwiseXor, kMsgExpectingBitwiseAnd,
    kMsgExpectingExpression, kMsgExpectingExpression, kMsgExpectingExpression, kMsgExpectingExpression,
    kMsgExpectingExpression, kMsgExpectingExpression,
};

// The chain links one binary loop holds, counted by level.
class CBinaryLinks
{
public:
    explicit CBinaryLinks(CJSCompiler* pCompiler) : m_pCompiler(pCompiler) {}
    ~CBinaryLinks() { Release(0); }
    CBinaryLinks(const CBinaryLinks&) = delete;
    CBinaryLinks& operator=(const CBinaryLinks&) = delete;

    // One more link at the level; the links of the tighter levels belonged
    // to operands now complete. False (after the compiler's report) past
    // the nesting limit.
    bool Step(int level)
    {
        Release(level + 1);
        if (!m_pCompiler->EnterNesting())
            return false;
        ++m_nLinks[level];
        if (level >= m_nUsed)
            m_nUsed = level + 1;
        return true;
    }

private:
    void Release(int firstLevel)
    {
        for (int level = firstLevel; level < m_nUsed; ++level)
            for (; m_nLinks[level] > 0; --m_nLinks[level])
                m_pCompiler->LeaveNesting();
        if (m_nUsed > firstLevel)
            m_nUsed = firstLevel;
    }

    CJSCompiler* m_pCompiler;
    int m_nUsed = 0;   // levels below this may hold links
    int m_nLinks[kLevelCount] = {};
};
} // namespace

// The word "instanceof" reaches the parser as an identifier.
static bool IsInstanceofWord(int token, const CTokenValue& value)
{
    return token == Tok::Identifier && value.m_Text.CompareNoCase("instanceof") == 0;
}

// The binary operators of minLevel and tighter, each level grouping to the
// left. The relational level holds the type operators at the same
// precedence: "a < b in c" is "(a < b) in c", "a == b in c" is
// "a == (b in c)"; the right side of "is" is a type (a primary expression
// with its member, index and call suffixes), after which only an operator
// of the relational level or a looser one may follow.
Cexpr* CJSCompiler::ParseBinary(CStreamString* ps, int minLevel)
{
    CBinaryLinks links(this);
    Cexpr* pLeft = ParseUnary(ps);
    // The loosest level taken so far: a tighter operator after its right
    // operand is left to the caller (it only follows the type of "is").
    int maxLevel = kLevelCount - 1;
    while (pLeft) {
        const int op = PeekToken(ps);
        // instanceof (ActionScript 3): its right operand is an expression of
        // the next level, the function whose prototype is looked for.
        const bool bInstanceof = op == Tok::Identifier && minLevel <= kLevelRelational &&
                                 maxLevel >= kLevelRelational && IsInstanceofWord(op, m_PushedBackValue);
        if (bInstanceof && !ps->IsAS3()) {
            ReportError(kMsgInstanceofNotSupported);
            delete pLeft;
            return nullptr;
        }
        const int level = bInstanceof ? kLevelRelational : BinaryLevel(op, ps->m_bInForHead);
        if (level < minLevel || level > maxLevel)
            return pLeft;
        const int line = SkipToken(ps);
        if (!links.Step(level)) {
            delete pLeft;
            return nullptr;
        }
        maxLevel = level;
        Cexpr* pRight = nullptr;
        if (op == Tok::Is)
            pRight = ParseTypeOperand(ps);
        else if (level + 1 < kLevelCount)
            pRight = ParseBinary(ps, level + 1);
        else
            pRight = ParseUnary(ps);
        if (!pRight) {
            ReportError(kMissingRightOperand[level]);
            delete pLeft;
            return nullptr;
        }
        pLeft = bInstanceof ? new Cexpr_instanceof(line, pLeft, pRight) : MakeBinary(ps, line, op, pLeft, pRight);
    }
    return nullptr;
}

// The node of a binary operator; none (after a report, both operands
// deleted) when the right side of "as" or "in" is no name.
Cexpr* CJSCompiler::MakeBinary(CStreamString* ps, int line, int op, Cexpr* pLeft, Cexpr* pRight)
{
    switch (op) {
    case Tok::OrOr: return new Cexpr_logical_or(line, pLeft, pRight);
    case Tok::AndAnd: return new Cexpr_logical_and(line, pLeft, pRight);
    case Tok::Pipe: return new Cexpr_bitwise_or(line, pLeft, pRight);
    case Tok::Caret: return new Cexpr_bitwise_xor(line, pLeft, pRight);
    case Tok::Amp: return new Cexpr_bitwise_and(line, pLeft, pRight);
    case Tok::Eq: return new Cexpr_equality(line, op, pLeft, pRight);
    case Tok::Ne: return new Cexpr_nonequality(line, op, pLeft, pRight);
    case Tok::StrictEq: return new Cexpr_strictequality(line, op, pLeft, pRight);
    case Tok::StrictNe: return new Cexpr_strictnonequality(line, op, pLeft, pRight);
    case Tok::Lt:
    case Tok::Gt:
    case Tok::Le:
    case Tok::Ge: return new Cexpr_relational(line, op, pLeft, pRight);
    case Tok::Shl:
    case Tok::Shr:
    case Tok::Ushr: return new Cexpr_shift(line, op, pLeft, pRight);
    case Tok::Plus: return new Cexpr_additive(line, op, pLeft, pRight);
    case Tok::Minus: return new Cexpr_subtractive(line, op, pLeft, pRight);
    case Tok::Star: return new Cexpr_multiplicative(line, op, pLeft, pRight);
    case Tok::Slash: return new Cexpr_divide(line, op, pLeft, pRight);
    case Tok::Percent: return new Cexpr_modulo(line, op, pLeft, pRight);
    default: break;
    }
    // The type operators. The right side of "as" names a type; the right
    // side of "in" is a name or a property; each takes its package.
    const bool bAs = op == Tok::As;
    const bool bIn = op == Tok::In;
    if ((bAs && !pRight->IsIdentifier()) || (bIn && !pRight->IsIdentifier() && !pRight->IsMemberAccess())) {
        ReportError(kMsgExpectingVariableName);
        delete pLeft;
        delete pRight;
        return nullptr;
    }
    CString strText;
    pRight->GetText(strText);
    CString strPackage;
    if (!strText.IsEmpty() && ResolvePackageOf(ps, strText, strPackage))
        pRight->SetQualifier(strPackage);
    if (bAs)
        return new Cexpr_as(line, pLeft, pRight);
    if (bIn)
        return new Cexpr_in(line, pLeft, pRight);
    return new Cexpr_is(line, pLeft, pRight);
}

Cexpr* CJSCompiler::ParseIndexSuffix(CStreamString* ps, Cexpr* pObject)
{
    int line = 0;
    TakeCode(ps, line);
    Cexpr* pIndex = ParseExpression(ps);
    if (!pIndex) {
        ReportError(kMsgExpectingExpression);
        delete pObject;
        return nullptr;
    }
    int closeLine = 0;
    if (TakeCode(ps, closeLine) != Tok::RBracket) {
        ReportError(kMsgExpectingRightBracket);
        delete pObject;
        delete pIndex;
        return nullptr;
    }
    return new Cexpr_object_array(line, pObject, pIndex);
}

Cexpr* CJSCompiler::ParseTypeOperand(CStreamString* ps)
{
    Cexpr* pType = ParsePrimary(ps);
    while (pType) {
        const int token = PeekToken(ps);
        CTokenValue value;
        int line = 0;
        if (token == Tok::LBracket) {
            pType = ParseIndexSuffix(ps, pType);
        } else if (token == Tok::Dot) {
            NextToken(ps, value, line);
            const int nameToken = NextToken(ps, value, line);
            if (!IsNameToken(nameToken, ps->IsAS3())) {
                ReportError(kMsgExpectingVariableName);
                delete pType;
                return nullptr;
            }
            GetNameTokenText(nameToken, value.m_Text);
            value.m_nKind = CTokenValue::kString;
            pType->ResolvePackage(ps, this);
            pType = new Cexpr_object_property(line, pType, new Cexpr_identifier(line, value.m_Text));
        } else if (token == Tok::LParen) {
            pType = ParseCallSuffix(ps, pType, FALSE);
        } else {
            break;
        }
    }
    return pType;
}

// ---------------------------------------------------------------------------
// Unary and postfix

Cexpr* CJSCompiler::ParseUnary(CStreamString* ps)
{
    const int op = PeekToken(ps);
    switch (op) {
    case Tok::Delete:
    case Tok::Void:
    case Tok::Typeof:
    case Tok::PlusPlus:
    case Tok::MinusMinus:
    case Tok::Plus:
    case Tok::Minus:
    case Tok::Tilde:
    case Tok::Not:
        break;
    default:
        return ParsePostfix(ps);
    }
    CNestingLevel level(this);
    if (level.Failed())
        return nullptr;
    const int line = SkipToken(ps);
    Cexpr* pOperand = ParseUnary(ps);
    if (!pOperand) {
        ReportError(kMsgExpectingExpression);
        return nullptr;
    }
    return new Cexpr_unary(line, op, pOperand);
}

Cexpr* CJSCompiler::ParsePostfix(CStreamString* ps)
{
    Cexpr* pOperand = ParseCallExpression(ps);
    if (!pOperand)
        return nullptr;
    const int op = PeekToken(ps);
    if (op != Tok::PlusPlus && op != Tok::MinusMinus)
        return pOperand;
    const int line = SkipToken(ps);
    return new Cexpr_postfix(line, op, pOperand);
}

// ---------------------------------------------------------------------------
// Calls

// Prepares the arguments of a call in an ActionScript 3 compilation: each is
// marked as a call argument; a plain name may take its package.
void CJSCompiler::PrepareArguments(CStreamString* ps, Citems* pArguments, BOOL bResolveNames)
{
    if (!pArguments || !ps->GetSymbolHolder())
        return;
    for (int i = 0; i < pArguments->GetCount(); ++i) {
        Cexpr* pArgument = pArguments->GetAt(i);
        if (!pArgument)
            continue;
        pArgument->SetContextFlag(1);
        // A function literal handed to a call may run after the caller has
        // returned: its function is marked for the generator.
        if (pArgument->IsFunctionLiteral())
            if (Cfunction_general* pFunction = static_cast<Cexpr_literalfunction*>(pArgument)->GetFunction())
                pFunction->m_bPassedAsArgument = 1;
        pArgument->SetMethodBeingCompiled(ps->GetMethod());
        if (bResolveNames && pArgument->IsIdentifier()) {
            CString strName;
            pArgument->GetText(strName);
            CString strPackage;
            if (ResolvePackageOf(ps, strName, strPackage))
                pArgument->SetQualifier(strPackage);
        }
    }
}

// callee(arguments) at the stream's "(": the compiler's built-in lookup
// gives the call node; a first call it does not know is an error outside
// JavaScript mode, a later call of a chain is a plain call.
Cexpr* CJSCompiler::ParseCallSuffix(CStreamString* ps, Cexpr* pCallee, BOOL bFirst)
{
    const int line = m_PushedBackLine;
    // Only the argument reader knows whether it failed: compare the error
    // flag around it.
    const BOOL bErrorBefore = m_bError;
    Citems* pArguments = ParseArguments(ps);
    if (m_bError && !bErrorBefore) {
        delete pCallee;
        delete pArguments;
        return nullptr;
    }
    PrepareArguments(ps, pArguments, bFirst);
    if (m_bJavaScriptMode) {
        if (bFirst) {
            delete pArguments;
            return pCallee;
        }
        return new Cexpr_call(line, pCallee, pArguments);
    }
    Cexpr* pCall = ps->IsAS3() ? MakeAS3BuiltinCall(ps, line, pCallee, pArguments)
                               : MakeBuiltinCall(ps, line, pCallee, pArguments);
    if (pCall)
        return pCall;
    if (m_bError && !bErrorBefore) {
        // The lookup reported (a blank name): it took nothing.
        delete pCallee;
        delete pArguments;
        return nullptr;
    }
    if (bFirst) {
        ReportError(kMsgUnknownFunction);
        delete pCallee;
        delete pArguments;
        return nullptr;
    }
    return new Cexpr_call(line, pCallee, pArguments);
}

// The objects a "." may follow at the call level: names, accesses and calls
// whose value is kept (a user call, a built-in method or function with a
// value, new); a built-in call that drops its value has no member.
static bool IsCallLevelTarget(const Cexpr* pObject)
{
    return pObject->IsIdentifier() || pObject->IsMemberAccess() || pObject->IsIndexAccess() ||
           pObject->IsArrayInitializer() || pObject->IsUserDefinedCall() || pObject->IsCall();
}

Cexpr* CJSCompiler::ParseCallExpression(CStreamString* ps)
{
    Cexpr* pExpression = ParseMemberExpression(ps);
    if (!pExpression)
        return nullptr;
    if (PeekToken(ps) != Tok::LParen)
        return pExpression;
    pExpression = ParseCallSuffix(ps, pExpression, TRUE);

    CChainDepth<CJSCompiler> chain(this);
    while (pExpression) {
        if (!chain.Step()) {
            delete pExpression;
            return nullptr;
        }
        const int token = PeekToken(ps);
        int line = 0;
        if (token == Tok::LParen) {
            pExpression = ParseCallSuffix(ps, pExpression, FALSE);
        } else if (token == Tok::LBracket) {
            pExpression = ParseIndexSuffix(ps, pExpression);
        } else if (token == Tok::Dot || token == Tok::DotDot) {
            if (!IsCallLevelTarget(pExpression)) {
                TakeCode(ps, line);
                ReportError(kMsgExpectingPropertyTarget);
                delete pExpression;
                return nullptr;
            }
            pExpression = ParseDotSuffix(ps, pExpression, FALSE);
        } else if (token == Tok::Colon && !m_bInsideConditional) {
            pExpression = ParseColonSuffix(ps, pExpression, FALSE);
        } else {
            break;
        }
    }
    return pExpression;
}

// (arguments): none without a message when no "(" follows; none for "()".
// A "," directly before ")" is accepted.
Citems* CJSCompiler::ParseArguments(CStreamString* ps)
{
    if (PeekToken(ps) != Tok::LParen)
        return nullptr;
    SkipToken(ps);
    CFlagScope<int> inForHead(ps->m_bInForHead, 0);
    Citems* pArguments = nullptr;
    for (;;) {
        if (PeekToken(ps) == Tok::RParen) {
            SkipToken(ps);
            return pArguments;
        }
        Cexpr* pArgument = ParseAssignment(ps);
        if (!pArgument) {
            ReportError(kMsgExpectingAssignment);
            delete pArguments;
            return nullptr;
        }
        if (!pArguments)
            pArguments = new Citems;
        pArguments->Add(pArgument);
        const int token = PeekToken(ps);
        if (token == Tok::Comma) {
            SkipToken(ps);
        } else if (token != Tok::RParen) {
            ReportError(kMsgExpectingCommaOrParen);
            delete pArguments;
            return nullptr;
        }
    }
}
