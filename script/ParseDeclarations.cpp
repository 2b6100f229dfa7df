// Declarations: function declarations (the top-level form that the program
// loop files, and the statement form of handler scripts and class files),
// function literals, parameter lists with types and default values, and
// var / const statements. In ActionScript 3 the declared names enter the
// symbol table of the script being compiled.
#include "script/JSCompiler.h"
#include "script/ParseMessages.h"
#include "script/ParseSupport.h"
#include "script/TokenCodes.h"
#include "script/TokenValue.h"
#include "script/StreamString.h"
#include "script/abc/ApiCatalog.h"
#include "script/as3/MethodInfoAS3.h"
#include "script/as3/FunctionVariable.h"
#include "script/as3/SymbolHolder.h"
#include "script/tree/SyntaxTree.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Integer defaults from this value up are kept as doubles.
constexpr double kIntegerDefaultLimit = 1073760809.0;

// Tells DeclareVariable when to skip the package lookup. An empty name, a variable without a
// written type, counts as built in. "*" is not in the list, so it goes through
// ResolveDeclaredTypePackage like a class name.
bool IsBuiltinTypeWithoutPackage(const CString& strType)
{
    return strType.IsEmpty() || strType == "int" || strType == "uint" || strType == "Number" ||
           strType == "String" || strType == "Object" || strType == "Array";
}

// The text of a number literal read as a double.
double NumberValue(const CString& strText)
{
    // strtod stops at the first character it can't use and answers 0 when nothing converts, so
    // callers pass the digits of a literal and apply a minus sign themselves.
    return std::strtod(strText.GetString(), nullptr);
}

// An integer literal's value as a default: an integer where it fits the
// integer constants, else a double.
void SetNumberDefault(CTokenValue& value, double number, const CString& strText)
{
    // Both bounds are tested on the double before the cast, since converting an out-of-range
    // double to int32_t is undefined. 1073760808 is kept as an integer, 1073760809 becomes a
    // double, and -2147483648 is still an integer. The lower bound is inclusive, the upper one is
    // not.
    if (number < kIntegerDefaultLimit && number >= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultInteger;
        value.Parameter().m_nIntegerDefault = static_cast<int32_t>(number);
    } else {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultDouble;
        value.Parameter().m_DoubleDefault = number;
    }
    value.Parameter().m_DefaultText = strText;
}

// A number a constant names as a default, its text the shortest that
// reads back as the same double.
void SetDoubleDefault(CTokenValue& value, double number)
{
    // NaN is unequal to itself, so the text search below could never match it. The flag alone
    // carries the value; neither m_DoubleDefault nor m_DefaultText is written.
    if (std::isnan(number)) {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultDouble;
        value.Parameter().m_bNaNDefault = TRUE;
        return;
    }
    // Only positive infinity has a flag. Negative infinity runs on through the code below, fails
    // the 1e16 test and is stored as an ordinary double value.
    if (std::isinf(number) && number > 0) {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultDouble;
        value.Parameter().m_bInfinityDefault = TRUE;
        return;
    }
    char text[40];
    // Seventeen significant digits are enough to give back any double, so the loop ends with a
    // usable text even if no shorter one matched. 1.25 fails with one and two digits and stops at
    // three with "1.25".
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, number);
        if (std::strtod(text, nullptr) == number)
            break;
    }
    // Whole numbers go through the same range test as integer literals, so a constant worth 5
    // gives the same integer default as a written 5. One worth 5000000000 passes this test too,
    // but SetNumberDefault then keeps it as a double.
    if (number == std::floor(number) && std::fabs(number) < 1e16) {
        SetNumberDefault(value, number, CString(text));
    } else {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultDouble;
        value.Parameter().m_DoubleDefault = number;
        value.Parameter().m_DefaultText = text;
    }
}

// NAME or CLASS.NAME as written, empty for any other expression.
CString ConstantName(Cexpr* pExpression)
{
    CString text;
    if (pExpression->IsIdentifier()) {
        pExpression->GetText(text);
        return text;
    }
    // Only one level of member access is accepted: in a.b.c the object a.b is not an identifier,
    // so the answer is empty and SetNamedDefault turns the expression down.
    Cexpr* pObject = pExpression->IsMemberAccess() ? pExpression->GetObject() : nullptr;
    Cexpr* pMember = pObject ? pExpression->GetMember() : nullptr;
    if (!pObject || !pObject->IsIdentifier() || !pMember || !pMember->IsIdentifier())
        return text;
    CString owner, name;
    pObject->GetText(owner);
    pMember->GetText(name);
    return owner + "." + name;
}

// The value of a constant of the script or the class declared before with
// a literal value, or of one of the player's (Number.MAX_VALUE,
// StageAlign.TOP_LEFT), negated where asked.
bool SetKnownConstant(CTokenValue& value, const CString& name, bool bNegated, CSymbolHolder* pSymbols)
{
    // The dot picks the source. A qualified name is looked up only among the built-in constants, a
    // plain one only in the symbol table. Neither search falls back to the other; on false,
    // SetNamedDefault stores the name itself.
    const int dot = name.Find('.');
    double number = 0.0;
    if (dot >= 0) {
        CString text;
        BOOL bString = FALSE;
        if (!QxAS3BuiltinConstant(name.Left(dot), name.Mid(dot + 1), number, text, bString))
            return false;
        if (bString && !bNegated) {
            value.Parameter().m_nDefaultKind = CTokenValue::kDefaultString;
            value.Parameter().m_StringDefault = text;
            value.Parameter().m_DefaultText = text;
            return true;
        }
        // A negated string can't remain a string, so its text is read as a number first and the
        // sign is applied at the end: "12" negated becomes -12.
        if (bString)
            number = std::strtod(text.GetString(), nullptr);
    } else {
        // Parameters are parsed before EnterFunctionScope runs, so the current function is still
        // the surrounding one. A default can therefore name a constant of the enclosing scope, but
        // not something declared in the function's own body.
        const CFunctionVariable* pConstant =
            pSymbols ? pSymbols->FindVariableInScope(name, pSymbols->m_pCurrentFunction) : nullptr;
        // Only constants already parsed are found, because DeclareVariable sets m_bConst when it
        // reaches the const statement. One declared further down fails here and is kept by name.
        if (!pConstant || !pConstant->m_bConst)
            return false;
        switch (pConstant->m_nConstKind) {
        case CTokenValue::kDefaultInteger:
            number = pConstant->m_nConstInt;
            break;
        case CTokenValue::kDefaultDouble:
            // The two flags come first because DeclareVariable sets them without writing
            // m_ConstDouble.
            number = pConstant->m_bConstIsInfinity ? std::numeric_limits<double>::infinity()
                     : pConstant->m_bConstIsNaN    ? std::numeric_limits<double>::quiet_NaN()
                                                   : pConstant->m_ConstDouble;
            break;
        case CTokenValue::kDefaultString:
            if (bNegated) {
                number = std::strtod(pConstant->m_strConstString.GetString(), nullptr);
                break;
            }
            value.Parameter().m_nDefaultKind = CTokenValue::kDefaultString;
            value.Parameter().m_StringDefault = pConstant->m_strConstString;
            value.Parameter().m_DefaultText = pConstant->m_strConstString;
            return true;
        default:
            return false;
        }
    }
    // Integers travel as doubles up to here and are sorted out again by SetDoubleDefault. With
    // const LIMIT = 5, the default -LIMIT gives -5.0, whose text is "-5", and ends as the integer
    // default -5.
    SetDoubleDefault(value, bNegated ? -number : number);
    return true;
}

// A default that names a constant: undefined, Infinity or NaN negated, a
// constant known here (see SetKnownConstant) or, for the code generator to
// resolve, any other NAME or CLASS.NAME, each but undefined maybe negated.
// FALSE for anything else.
bool SetNamedDefault(CTokenValue& value, Cexpr* pExpression, CSymbolHolder* pSymbols)
{
    // Negation is stripped once, so the tests below look at the operand. For a literal such as -5
    // the operand has no name, the function answers false, and SetDefaultValue goes on to its
    // negative number branches.
    const bool bNegated = pExpression->IsNegation() && pExpression->GetOperand();
    Cexpr* pNamed = bNegated ? pExpression->GetOperand() : pExpression;
    // Unsigned Infinity and NaN are left to SetDefaultValue, which has branches of its own for
    // them. The test stands before ConstantName so that they aren't stored as names to look up.
    if (!bNegated && (pNamed->IsInfinity() || pNamed->IsNaN()))
        return false;
    if (bNegated && (pNamed->IsInfinity() || pNamed->IsNaN())) {
        // Negating NaN gives NaN again, so its sign is dropped. Negative infinity is passed as a
        // real value, because the infinity flag stands for the positive one only.
        SetDoubleDefault(value, pNamed->IsNaN() ? std::numeric_limits<double>::quiet_NaN()
                                                : -std::numeric_limits<double>::infinity());
        return true;
    }
    const CString name = ConstantName(pNamed);
    if (name.IsEmpty())
        return false;
    if (name == "undefined") {
        if (bNegated)
            return false;
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultUndefined;
        return true;
    }
    // A value known now is preferred, since it needs no later lookup. The name is stored only when
    // this fails, so a misspelled constant gives no error here but reaches the code generator as a
    // named default.
    if (SetKnownConstant(value, name, bNegated, pSymbols))
        return true;
    value.Parameter().m_nDefaultKind = CTokenValue::kDefaultNamed;
    // The name shares m_StringDefault with real string defaults. Only m_nDefaultKind tells the two
    // apart, so test the kind before reading the field.
    value.Parameter().m_StringDefault = name;
    value.Parameter().m_bNegatedDefault = bNegated;
    value.Parameter().m_DefaultText = bNegated ? "-" + name : name;
    return true;
}

} // namespace

// Turns the expression after "=" into the constant data of a parameter. Named constants are tried
// first, then each kind of literal, and the first match wins. Without an expression the parameter
// is left untouched. strTypeName must already hold the parsed type, as the zero case for int and
// uint depends on it.
void CJSCompiler::SetDefaultValue(CStreamString* ps, CTokenValue& value, Cexpr* pExpression, const CString& strTypeName)
{
    if (!pExpression)
        return;
    CString strText;
    pExpression->GetText(strText);
    if (SetNamedDefault(value, pExpression, ps->GetSymbolHolder())) {
        // a constant named: undefined, a constant of the script or the
        // class, one of the player's or one the code generator looks up,
        // whose class is read now (a class file named nowhere else)
        const int dot = value.Parameter().m_nDefaultKind == CTokenValue::kDefaultNamed
                            ? value.Parameter().m_StringDefault.Find('.')
                            : -1;
        // Only a default still waiting as CLASS.NAME has its class looked up: in "Mode.FAST" the
        // dot is at 4 and the class is "Mode". The import is tried only when ResolveClassName
        // fails. A failure here doesn't return; ParseFunctionCommon notices m_bError after the
        // body.
        CString strPackage;
        if (dot > 0 && !ResolveClassName(ps, value.Parameter().m_StringDefault.Left(dot), strPackage, nullptr) &&
            !QxImportTopLevelClassOnFirstUse(ps, value.Parameter().m_StringDefault.Left(dot)))
            m_bError = TRUE;   // the class file has shown its error
    } else if (pExpression->IsInteger()) {
        SetNumberDefault(value, NumberValue(strText), strText);
    } else if (pExpression->IsNegativeInteger()) {
        // The operand's text is read without its sign, and the range is tested after negation.
        // That lets 2147483648, too large as a positive integer default, be kept as the integer
        // -2147483648.
        CString strOperand;
        pExpression->GetOperand()->GetText(strOperand);
        SetNumberDefault(value, -NumberValue(strOperand), "-" + strOperand);
    } else if (pExpression->IsNaN()) {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultDouble;
        value.Parameter().m_bNaNDefault = TRUE;
    } else if (pExpression->IsInfinity()) {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultDouble;
        value.Parameter().m_bInfinityDefault = TRUE;
    } else if (pExpression->IsFloat()) {
        // The comparison is on the spelling, not the value. For an int or uint parameter "0.0" and
        // "0." become the integer 0, while "0.00" or "1.0" stay doubles.
        if ((strTypeName == "uint" || strTypeName == "int") && (strText == "0.0" || strText == "0.")) {
            value.Parameter().m_nDefaultKind = CTokenValue::kDefaultInteger;
            value.Parameter().m_nIntegerDefault = 0;
            value.Parameter().m_DefaultText = "0";
        } else {
            // Kept at full double precision: 1.1 stays 1.1.
            value.Parameter().m_nDefaultKind = CTokenValue::kDefaultDouble;
            value.Parameter().m_DoubleDefault = NumberValue(strText);
            value.Parameter().m_DefaultText = strText;
        }
    } else if (pExpression->IsNegativeFloat()) {
        CString strOperand;
        pExpression->GetOperand()->GetText(strOperand);
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultDouble;
        value.Parameter().m_DoubleDefault = -NumberValue(strOperand);
        value.Parameter().m_DefaultText = "-" + strOperand;
    } else if (pExpression->IsString()) {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultString;
        value.Parameter().m_StringDefault = strText;
        value.Parameter().m_DefaultText = strText;
    } else if (pExpression->IsTrue()) {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultTrue;
    } else if (pExpression->IsFalse()) {
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultFalse;
    } else if (pExpression->IsNull()) {
        // Null is a kind of its own and different from having no default: m_nDefaultKind is what
        // marks the parameter as having one.
        value.Parameter().m_nDefaultKind = CTokenValue::kDefaultNull;
    } else {
        // The player keeps only constants as defaults: the code generator
        // reports the parameter, which would otherwise go without one.
        value.Parameter().m_bDefaultNotConstant = TRUE;
    }
}

// The type after ":" of a parameter or a return type: an identifier, void or
// "*"; from SWF version 10 also Vector.<T>, its type arguments level by level
// in pArgNames and pArgPackages (where the caller keeps them). bTopLevel: a
// top-level declaration, where JavaScript mode has its own message.
BOOL CJSCompiler::ParseDeclaredType(CStreamString* ps, CString& strType, BOOL bTopLevel, CStringArray* pArgNames,
                                    CStringArray* pArgPackages)
{
    // Takes the ":" without testing it, so callers must have peeked at a colon first. One token is
    // read as the type, unlike in ParseVariableStatement, which follows dots through a package
    // name. On FALSE an error has been reported and strType may already be filled in.
    CTokenValue value;
    int line = 0;
    NextToken(ps, value, line);   // the ":"
    // Both language tests come before the type is read, so a script without types gets the message
    // about types rather than one about the token after the colon.
    if (bTopLevel && m_bJavaScriptMode) {
        ReportError(kMsgNoTypesInJavaScript);
        return FALSE;
    }
    if (!ps->IsAS3()) {
        ReportError(kMsgNoTypesInAS1);
        return FALSE;
    }
    const int token = NextToken(ps, value, line);
    if (token == Tok::Identifier)
        strType = std::move(value.m_Text);
    else if (token == Tok::Void)
        strType = "void";
    else if (token == Tok::Star)
        strType = "*";
    else {
        ReportError(kMsgExpectingVariableName);
        return FALSE;
    }
    // The cheap tests run first, and the token after the name is peeked only for "Vector". Without
    // both arrays, or before version 10, the dot stays unread and the caller meets it as an
    // unexpected token.
    if (pArgNames && pArgPackages && token == Tok::Identifier && strType == "Vector" && PeekToken(ps) == Tok::Dot &&
        IsSwf10OrLater(ps)) {
        NextToken(ps, value, line);
        if (NextToken(ps, value, line) != Tok::Lt) {
            ReportError(kMsgExpectingLessBeforeType);
            return FALSE;
        }
        if (!ParseTypeArguments(ps, *pArgNames, *pArgPackages)) {
            // ParseTypeArguments may have reported something more exact already; the general
            // message is added only when it has not.
            if (!m_bError)
                ReportError(kMsgExpectingTypes);
            return FALSE;
        }
    }
    return TRUE;
}

// The parameters after "(" up to and including ")". bLiteral: a function
// literal (identifiers only; a rest parameter only in ActionScript 3). Answers the list in
// pParameters (none for "()") and whether it parsed.
BOOL CJSCompiler::ParseParameters(CStreamString* ps, Cfunction_args*& pParameters, BOOL bLiteral, BOOL bTopLevel)
{
    // Cleared first, so that callers can delete the list after any failure. A failed parse may
    // leave a partly filled list behind, and that list belongs to the caller.
    pParameters = nullptr;
    // With the flag off, "*=" isn't taken as one multiply-and-assign operator. That matters for an
    // untyped parameter with a default written close together, as in (a:*=5), where "*" is the
    // type and "=" starts the default.
    CFlagScope<int> noCompoundMultiply(ps->m_bCompoundMultiplyAllowed, 0);
    CTokenValue value;
    int line = 0;
    if (PeekToken(ps) == Tok::RParen) {
        NextToken(ps, value, line);
        return TRUE;
    }
    for (;;) {
        int token = NextToken(ps, value, line);
        BOOL bRest = FALSE;
        if (token == Tok::Ellipsis && (!bLiteral || ps->IsAS3())) {
            bRest = TRUE;
            token = NextToken(ps, value, line);
        }
        // Declarations also accept the keywords that IsNameToken allows as names, while literals
        // take plain identifiers only. The look-ahead at the end of the loop repeats this choice,
        // so change both together.
        const BOOL bName = bLiteral ? token == Tok::Identifier : IsNameToken(token, ps->IsAS3());
        if (!bName) {
            ReportError(kMsgExpectingParameter);
            return FALSE;
        }
        CTokenValue* pParameter = new CTokenValue(value.m_nKind, value.m_Text);
        // A keyword used as a name arrives with its own token kind, so the parameter is turned
        // into a string value and given the keyword's text.
        if (token != Tok::Identifier) {
            pParameter->m_nKind = CTokenValue::kString;
            GetNameTokenText(token, pParameter->m_Text);
        }
        pParameter->m_bRest = bRest;
        if (!pParameters)
            pParameters = new Cfunction_args;
        // Added before its type and default are parsed, so that an error in either leaves the
        // parameter in the list the caller deletes.
        pParameters->Add(pParameter);

        if (PeekToken(ps) == Tok::Colon) {
            CTokenValue::CParameterData& data = pParameter->Parameter();
            if (!ParseDeclaredType(ps, data.m_TypeName, bTopLevel, &data.m_TypeArgNames, &data.m_TypeArgPackages))
                return FALSE;
        }
        if (PeekToken(ps) == Tok::Assign) {
            NextToken(ps, value, line);
            // Reads a single assignment expression, not a comma list, so the comma after a default
            // value separates parameters.
            Cexpr* pDefault = ParseAssignment(ps);
            if (!pDefault) {
                if (!m_bError)
                    ReportError(kMsgExpectingExpression);
                return FALSE;
            }
            // Runs after the type is parsed because the type can change the result: n:int = 0.0
            // stores the integer 0, n:Number = 0.0 a double.
            SetDefaultValue(ps, *pParameter, pDefault, pParameter->Parameter().m_TypeName);
            // The tree isn't needed after this; the parameter keeps only the constant data that
            // SetDefaultValue wrote.
            delete pDefault;
        }
        token = NextToken(ps, value, line);
        if (token == Tok::RParen)
            return TRUE;
        if (token != Tok::Comma) {
            ReportError(kMsgExpectingRightParen);
            return FALSE;
        }
        // A peek only, as the head of the loop reads the token itself. A comma with no parameter
        // after it, as in (a, ), is an error.
        const int next = PeekToken(ps);
        const BOOL bNextIsName = bLiteral ? next == Tok::Identifier || (next == Tok::Ellipsis && ps->IsAS3())
                                          : IsNameToken(next, ps->IsAS3()) || next == Tok::Ellipsis;
        if (!bNextIsName) {
            ReportError(kMsgExpectingParameter);
            return FALSE;
        }
    }
}

// ActionScript 3: the parameters become variables of the function, which
// becomes the symbol table's current function. Answers the former current
// function.
Cfunction_general* CJSCompiler::EnterFunctionScope(CStreamString* ps, Cfunction_general* pFunction,
                                                   Cfunction_args* pParameters, int line)
{
    // Must be paired with LeaveFunctionScope, which makes the same test. A null answer has two
    // meanings, no ActionScript 3 scope or no surrounding function, and LeaveFunctionScope handles
    // both.
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (!ps->IsAS3() || !pSymbols)
        return nullptr;
    for (int i = 0; pParameters && i < pParameters->GetCount(); ++i) {
        const CTokenValue* pParameter = pParameters->GetAt(i);
        const CString& strType = pParameter->Parameter().m_TypeName;
        // Object counts as untyped for a parameter, whereas DeclareVariable treats only an empty
        // type and "*" that way for a variable.
        const int bUntyped = strType.IsEmpty() || strType == "*" || strType == "Object";
        // The 0 after the type is the argument that DeclareVariable fills with bSettled: a
        // parameter's type starts out unsettled, since each call can pass another value.
        auto* pVariable = new CFunctionVariable(pParameter->m_Text, pFunction, strType, 0, 1, bUntyped);
        pVariable->m_nIndex = i;
        pVariable->m_bParameter = 1;
        pVariable->m_bRest = pParameter->m_bRest;
        pVariable->m_nLine = line;
        pVariable->m_strDeclaredType = strType;
        pVariable->m_nDefaultKind = pParameter->Parameter().m_nDefaultKind;
        if (pVariable->m_nDefaultKind == CTokenValue::kDefaultNamed) {
            // undefined until the code generator finds the constant
            pVariable->m_nDefaultKind = CTokenValue::kDefaultUndefined;
            pVariable->m_strDefaultName = pParameter->Parameter().m_StringDefault;
            pVariable->m_bDefaultNegated = pParameter->Parameter().m_bNegatedDefault;
        }
        pVariable->m_nDefaultInt = pParameter->Parameter().m_nIntegerDefault;
        pVariable->m_DefaultDouble = pParameter->Parameter().m_DoubleDefault;
        pVariable->m_strDefaultString = pParameter->Parameter().m_StringDefault;
        pVariable->m_strDefaultText = pParameter->Parameter().m_DefaultText;
        pVariable->m_bDefaultIsNaN = pParameter->Parameter().m_bNaNDefault;
        pVariable->m_bDefaultIsInfinity = pParameter->Parameter().m_bInfinityDefault;
        pVariable->m_bDefaultNotConstant = pParameter->Parameter().m_bDefaultNotConstant;
        CString strPackage;
        if (!strType.IsEmpty())
            ResolveDeclaredTypePackage(ps, strType, strPackage);
        pVariable->m_strTypePackage = strPackage;
        const CStringArray& typeArgNames = pParameter->Parameter().m_TypeArgNames;
        pVariable->m_TypeArgNames.Copy(typeArgNames);
        pVariable->m_TypeArgPackages.Copy(pParameter->Parameter().m_TypeArgPackages);
        pVariable->m_bHasTypeArgs = typeArgNames.GetSize() > 0;
        pSymbols->AddVariable(pVariable);
        Cfunction_general::CExtras& extras = pFunction->Extras();
        // Types and packages get one entry for each parameter, even an empty one, so that the
        // index in these lists equals the parameter's position.
        extras.m_ParameterTypes.Add(strType);
        extras.m_ParameterPackages.Add(strPackage);
        // (the lists of type arguments, one a parameter, once any has some)
        if (typeArgNames.GetSize() > 0)
            while (extras.m_ParameterTypeNames.GetCount() < i) {
                extras.m_ParameterTypeNames.Add(CStringArray());
                extras.m_ParameterTypePackages.Add(CStringArray());
            }
        // Entry i must belong to parameter i. With lists that start empty, the count equals i on
        // each pass, and a parameter without type arguments adds an empty entry. For (a:int,
        // b:Vector.<String>) the first entry is empty and the second holds String.
        if (extras.m_ParameterTypeNames.GetCount() == i) {
            extras.m_ParameterTypeNames.Add(typeArgNames);
            extras.m_ParameterTypePackages.Add(pParameter->Parameter().m_TypeArgPackages);
        }
    }
    // The switch comes last, so the parameter types above are resolved while the surrounding
    // function is still current. From here on, declarations belong to the new function until the
    // returned one is put back.
    Cfunction_general* pOuter = pSymbols->m_pCurrentFunction;
    pSymbols->m_pCurrentFunction = pFunction;
    return pOuter;
}

// ActionScript 3: back from a function body; the outer function learns that
// it holds a nested one.
void CJSCompiler::LeaveFunctionScope(CStreamString* ps, Cfunction_general* pFunction, Cfunction_general* pOuter,
                                     BOOL bCompleted)
{
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    if (!ps->IsAS3() || !pSymbols)
        return;
    pSymbols->m_pCurrentFunction = pOuter;
    // A failed function isn't linked, because the callers delete it and the outer function would
    // be left with a pointer to freed memory. At script level there is no outer function, so
    // nothing is linked there either.
    if (bCompleted && pOuter) {
        pOuter->AddNestedFunction(pFunction);
        pFunction->m_pEnclosing = pOuter;
    }
}

// Whether a function may be declared here: not inside another function's
// body, nor as a function literal of ActionScript 1/2 in a function that
// already holds a nested function (JavaScript mode allows both). A named
// function declared in an ActionScript 3 function body is a local of that
// body: it may stand beside any number of others (bDeclaredInBody); an
// ActionScript 3 function may hold any number of function literals.
BOOL CJSCompiler::CheckFunctionNesting(CStreamString* ps, BOOL bLiteral, BOOL bDeclaredInBody)
{
    if (m_bJavaScriptMode)
        return TRUE;
    // This flag is raised only around the body in ParseFunctionCommon and counts only for
    // declarations. The test on the symbol table below adds a second case, a current function that
    // already holds a nested one. The error is reported here, so callers simply return.
    BOOL bNested = !bLiteral && ps->m_bInsideFunctionBody;
    if (CSymbolHolder* pSymbols = ps->GetSymbolHolder())
        if (!bDeclaredInBody && !(bLiteral && ps->IsAS3()) && pSymbols->m_pCurrentFunction &&
            pSymbols->m_pCurrentFunction->GetNestedFunctionCount() > 0)
            bNested = TRUE;
    if (bNested)
        ReportError(kMsgNestedFunctions);
    return !bNested;
}

// The access-modifier words the lexer collected before a declaration:
// allowed only in an ActionScript 3 class file. Answers the trimmed text.
CString CJSCompiler::TakeModifiers(CStreamString* ps)
{
    CString strModifiers = ps->m_PendingAttributes;
    strModifiers.Trim();
    // Decided before the two stream fields are cleared. They are cleared on the error path too,
    // since words left behind would attach themselves to the next declaration.
    const BOOL bSeen = ps->m_bAttributeSeen || !strModifiers.IsEmpty();
    ps->m_PendingAttributes.Empty();
    ps->m_bAttributeSeen = 0;
    if (bSeen && !(m_bClassFile && ps->IsAS3())) {
        ReportError(kMsgNoAccessModifier);
        strModifiers.Empty();
    }
    return strModifiers;
}

// The shared body of both declaration forms. bStatement: the statement form
// (get and set only in class files; no JavaScript call list). Answers the
// declaration, or none (after an error, or when no function follows).
Cfunction_declaration* CJSCompiler::ParseFunctionCommon(CStreamString* ps, BOOL bStatement)
{
    // Null without an error means that something other than a function follows; nothing has been
    // consumed then, and the caller can try another kind of statement.
    if (PeekToken(ps) != Tok::Function)
        return nullptr;
    if (!CheckFunctionNesting(ps, FALSE))
        return nullptr;
    const CString strModifiers = TakeModifiers(ps);
    // A snapshot of a running count. It is compared after the body, so a read of "arguments" in a
    // default value counts as well. Nothing here resets the count, so a read inside a nested
    // function also marks the functions around it.
    const int argumentsBefore = m_nArgumentsRead;

    CTokenValue value;
    int line = 0;
    NextToken(ps, value, line);
    int nameLine = 0;
    int token = NextToken(ps, value, nameLine);
    CString strName;
    BOOL bParenTaken = FALSE;
    if (IsNameToken(token, ps->IsAS3())) {
        strName = std::move(value.m_Text);
        GetNameTokenText(token, strName);
    } else if (m_bJavaScriptMode && !bStatement) {
        // In JavaScript mode the name may be missing. The token just read as a name can then be
        // the "(" itself, and this note keeps Expect from asking for a second one.
        bParenTaken = token == Tok::LParen;
    } else {
        ReportError(kMsgMissingFunctionName);
        return nullptr;
    }

    BOOL bGetter = FALSE;
    BOOL bSetter = FALSE;
    const BOOL bAccessors = bStatement ? m_bClassFile : TRUE;
    // The peek tells an accessor from a function that is merely called get or set: "function get("
    // declares a function named get, "function get width(" a getter named width.
    if (bAccessors && (strName == "get" || strName == "set") && PeekToken(ps) != Tok::LParen) {
        (strName == "get" ? bGetter : bSetter) = TRUE;
        token = NextToken(ps, value, nameLine);
        if (!IsNameToken(token, ps->IsAS3())) {
            ReportError(kMsgMissingFunctionName);
            return nullptr;
        }
        strName = std::move(value.m_Text);
        GetNameTokenText(token, strName);
    }
    if (!bParenTaken && !Expect(ps, Tok::LParen, kMsgExpectingLeftParen))
        return nullptr;
    Cfunction_args* pParameters = nullptr;
    if (!ParseParameters(ps, pParameters, FALSE, !bStatement)) {
        delete pParameters;
        return nullptr;
    }

    // From here until Define, the function, its parameters and its body are three separate
    // objects, so each error exit has to leave the scope and free them one by one.
    Cfunction_declaration* pFunction = new Cfunction_declaration(nameLine);
    // The scope is entered before the return type and body are parsed, so that variables declared
    // in the body are recorded under this function.
    Cfunction_general* pOuter = EnterFunctionScope(ps, pFunction, pParameters, nameLine);

    // Return type.
    CString strReturnType;
    CString strReturnPackage;
    CStringArray returnArgNames;
    CStringArray returnArgPackages;
    if (PeekToken(ps) == Tok::Colon) {
        if (!ParseDeclaredType(ps, strReturnType, !bStatement, &returnArgNames, &returnArgPackages)) {
            LeaveFunctionScope(ps, pFunction, pOuter, FALSE);
            delete pParameters;
            delete pFunction;
            return nullptr;
        }
        if (ps->IsAS3())
            ResolveDeclaredTypePackage(ps, strReturnType, strReturnPackage);
    }

    Cstmt_list* pBody = nullptr;
    {
        // The extra braces end the flag's scope right after the body, restoring its former value
        // before the checks that follow.
        CFlagScope<int> insideBody(ps->m_bInsideFunctionBody, 1);
        pBody = ParseFunctionBody(ps);
    }
    // The error flag is tested rather than the body alone, because a missing body is correct for
    // an interface method.
    BOOL bFailed = m_bError;
    const BOOL bInterface =
        ps->m_bInsideInterface || (ps->GetSymbolHolder() && ps->GetSymbolHolder()->m_bInterface);
    if (!bFailed && bInterface) {
        if (pBody) {
            ReportError(kMsgInterfaceBody);
            bFailed = TRUE;
        } else {
            // An interface method ends with a semicolon, which may be left out before "}" or
            // before the next function. Those two tokens are only peeked at, as the caller still
            // needs them.
            const int next = PeekToken(ps);
            if (next == Tok::Semicolon)
                NextToken(ps, value, line);
            else if (next != Tok::RBrace && next != Tok::Function) {
                ReportError(kMsgInterfaceSemicolon);
                bFailed = TRUE;
            }
        }
    } else if (!bFailed && !pBody) {
        ReportError(kMsgMissingStatements);
        bFailed = TRUE;
    }
    // Leaving comes before the deletes, so that the symbol table never keeps a freed function as
    // its current one, and before the name is recorded below, so that the name lands in the
    // surrounding scope.
    LeaveFunctionScope(ps, pFunction, pOuter, !bFailed);
    if (bFailed) {
        delete pBody;
        delete pParameters;
        delete pFunction;
        return nullptr;
    }

    const int bUsesArguments = m_nArgumentsRead > argumentsBefore;
    // Hands the parameters and body to the function; after this they are no longer freed
    // separately.
    pFunction->Define(strName, pParameters, pBody, bUsesArguments);
    pFunction->m_bGetter = bGetter;
    pFunction->m_bSetter = bSetter;
    pFunction->SetWritten(strModifiers, strReturnType, strReturnPackage);
    if (returnArgNames.GetSize() > 0) {
        pFunction->Extras().m_ReturnTypeNames.Copy(returnArgNames);
        pFunction->Extras().m_ReturnTypePackages.Copy(returnArgPackages);
    }

    if (ps->IsAS3() && !strName.IsEmpty())
        if (CSymbolHolder* pSymbols = ps->GetSymbolHolder()) {
            // m_pCurrentFunction is the surrounding function again, or null at script level. The
            // record's type is the function's return type, so m_bFunction has to be checked to
            // tell it from a variable of that type.
            auto* pVariable = new CFunctionVariable(strName, pSymbols->m_pCurrentFunction, strReturnType, 0, 0, 0);
            pVariable->m_bFunction = 1;
            pVariable->m_pFunction = pFunction;
            pVariable->m_nLine = nameLine;
            pVariable->m_strTypePackage = strReturnPackage;
            pSymbols->AddVariable(pVariable);
        }
    return pFunction;
}

// Parses a top-level function and files it with the init clip, the method being compiled or the
// compiler itself, in that order of preference. Answers 1 on success. 0 covers both an error and
// the case where no function follows, so the caller needs m_bError to tell them apart.
int CJSCompiler::ParseFunctionDeclaration(CStreamString* ps)
{
    Cfunction_declaration* pFunction = ParseFunctionCommon(ps, FALSE);
    if (!pFunction)
        return 0;
    if (m_bInsideInitClip)
        AddInitClipFunction(pFunction);
    else if (CScriptContainer* pMethod = ps->GetMethod())
        pMethod->AddFunction(pFunction);
    else
        AddFunction(pFunction);

    if (m_bJavaScriptMode && PeekToken(ps) == Tok::LParen) {
        // function (a) {...}(b): the call list is read and dropped.
        SkipToken(ps);
        // The call list is read with the rules for a literal's parameters, so each item has to
        // begin with a plain identifier. The function has been filed by now and stays filed even
        // if this list fails.
        Cfunction_args* pCall = nullptr;
        const BOOL bOk = ParseParameters(ps, pCall, TRUE, TRUE);
        delete pCall;
        if (!bOk)
            return 0;
    }
    return 1;
}

// Answers the declaration as a node for the statement tree, and unlike ParseFunctionDeclaration
// files it nowhere else. Null again means either an error or no function here.
Cstmt* CJSCompiler::ParseFunctionStatement(CStreamString* ps)
{
    return ParseFunctionCommon(ps, TRUE);
}

// Parses a function used as a value, and on behalf of ParseNestedFunction also one declared inside
// a body. pName, when given, receives the written name or an empty text. The caller owns the node
// it gets back; null without an error means that no function follows.
Cexpr* CJSCompiler::ParseFunctionLiteral(CStreamString* ps, CString* pName, BOOL bDeclaredInBody)
{
    if (PeekToken(ps) != Tok::Function)
        return nullptr;
    if (!CheckFunctionNesting(ps, TRUE, bDeclaredInBody))
        return nullptr;
    const int argumentsBefore = m_nArgumentsRead;
    const int line = SkipToken(ps);
    CString strName;
    // Only ActionScript 3 reads a name here. In the older languages a name stays in the stream and
    // Expect fails on it with the missing "(" message.
    if (ps->IsAS3() && IsNameToken(PeekToken(ps), TRUE)) {
        CTokenValue value;
        int nameLine = 0;
        const int token = NextToken(ps, value, nameLine);
        strName = std::move(value.m_Text);
        GetNameTokenText(token, strName);
    }
    if (pName)
        *pName = strName;
    if (!Expect(ps, Tok::LParen, kMsgExpectingLeftParen))
        return nullptr;
    Cfunction_args* pParameters = nullptr;
    if (!ParseParameters(ps, pParameters, TRUE, FALSE)) {
        delete pParameters;
        return nullptr;
    }

    Cexpr_literalfunction* pLiteral = new Cexpr_literalfunction(line);
    Cfunction_literalAS3* pFunction = nullptr;
    Cfunction_general* pOuter = nullptr;
    // The function record exists only in ActionScript 3 with a symbol table. It is attached to the
    // literal at once, so deleting the literal is enough later. Otherwise pFunction stays null and
    // the scope steps are skipped.
    if (ps->IsAS3() && ps->GetSymbolHolder()) {
        pFunction = new Cfunction_literalAS3(line, pLiteral);
        pLiteral->SetFunction(pFunction);
        pOuter = EnterFunctionScope(ps, pFunction, pParameters, line);
    }
    CString strReturnType;
    CStringArray returnArgNames;
    CStringArray returnArgPackages;
    BOOL bFailed = FALSE;
    if (PeekToken(ps) == Tok::Colon)
        bFailed = !ParseDeclaredType(ps, strReturnType, FALSE, &returnArgNames, &returnArgPackages);
    Cstmt_list* pBody = bFailed ? nullptr : ParseFunctionBody(ps);
    if (!bFailed && !pBody) {
        if (!m_bError)
            ReportError(kMsgMissingStatements);
        bFailed = TRUE;
    }
    // The scope is left on failure too, and before the literal is deleted: the literal owns
    // pFunction, which would otherwise remain the current function after being freed.
    if (pFunction)
        LeaveFunctionScope(ps, pFunction, pOuter, !bFailed);
    if (bFailed) {
        // No body needs freeing, since each way to fail leaves pBody null, and the function record
        // goes with its literal.
        delete pParameters;
        delete pLiteral;
        return nullptr;
    }
    if (pFunction) {
        if (!strReturnType.IsEmpty()) {
            Cfunction_general::CExtras& extras = pFunction->Extras();
            extras.m_strReturnType = strReturnType;
            ResolveDeclaredTypePackage(ps, strReturnType, extras.m_strReturnPackage);
            extras.m_ReturnTypeNames.Copy(returnArgNames);
            extras.m_ReturnTypePackages.Copy(returnArgPackages);
        }
        // The method compiles the literal's function, unless it leaves
        // literals inside a function to that function (which lists them
        // among its nested functions already). The literal node owns it.
        if (CScriptContainer* pMethod = ps->GetMethod())
            if (!(pMethod->m_bRoutesNestedLiterals && pFunction->m_pEnclosing))
                pMethod->AddFunction(pFunction, FALSE);
    }
    // Define gets an empty name, and a written one is set separately below. The last argument
    // compares with the count taken before the parameters, as in ParseFunctionCommon.
    pLiteral->Define(CString(), pParameters, pBody, m_nArgumentsRead > argumentsBefore);
    if (!strName.IsEmpty())
        pLiteral->SetFunctionName(strName);
    return pLiteral;
}

// Handles a named function declared inside an ActionScript 3 body. It is parsed as a literal,
// wrapped in a variable declaration of type Function and put on m_HoistedFunctions, from where
// ParseFunctionBody moves it to the front of the body. An empty statement takes its place in the
// source order.
Cstmt* CJSCompiler::ParseNestedFunction(CStreamString* ps)
{
    // Called for its effect: the peek pushes the function keyword back, so m_PushedBackLine holds
    // the line of this statement and not of an earlier token.
    PeekToken(ps);
    const int line = m_PushedBackLine;
    CString strName;
    Cexpr* pLiteral = ParseFunctionLiteral(ps, &strName, TRUE);
    if (!pLiteral)
        return nullptr;
    MarkFunctionLiteral(ps);
    if (strName.IsEmpty()) {
        delete pLiteral;
        ReportError(kMsgMissingFunctionName);
        return nullptr;
    }
    // var name:Function = function name(...) {...}, set before the body's
    // first statement runs.
    auto* pDeclaration = new Cvar_declaration(strName, "Function", pLiteral);
    auto* pList = new Cvar_list;
    // The list takes the declaration before it is checked, so on failure deleting the list is
    // enough to free the declaration and its literal.
    pList->Add(pDeclaration);
    if (!DeclareVariable(ps, pDeclaration, line, FALSE, CString(), FALSE)) {
        delete pList;
        return nullptr;
    }
    QxSetInitialValueConversion(pDeclaration);
    m_HoistedFunctions.push_back(new Cstmt_variable(line, pList));
    if (PeekToken(ps) == Tok::Semicolon)
        SkipToken(ps);
    return new Cstmt_empty(line);
}

// Parses a block and puts the functions declared directly in it ahead of its other statements, so
// code in the body can call them before the place where they are written. Answers null when
// ParseBlock gives no body, which ParseFunctionCommon accepts for an interface method.
Cstmt_list* CJSCompiler::ParseFunctionBody(CStreamString* ps)
{
    // The list is shared by the whole compiler, so the outer body's functions are set aside while
    // this block is parsed. Without that, an inner body would take over functions that belong to
    // the one around it.
    std::vector<Cstmt*> outer;
    outer.swap(m_HoistedFunctions);
    Cstmt_list* pBody = ParseBlock(ps);
    std::vector<Cstmt*> hoisted;
    hoisted.swap(m_HoistedFunctions);
    // Restored before the result is tested, so the outer body gets its functions back on failure
    // too.
    m_HoistedFunctions = std::move(outer);
    if (!pBody) {
        // These statements aren't part of any tree yet, so nobody else would free them.
        for (Cstmt* pStatement : hoisted)
            delete pStatement;
        return nullptr;
    }
    // Going backwards while inserting at the front keeps the source order: for f and then g, g
    // goes in first and f ahead of it. The test runs before the decrement, so an empty list ends
    // the loop at once without wrapping the unsigned index.
    for (size_t i = hoisted.size(); i-- > 0;)
        pBody->InsertFirst(hoisted[i]);
    return pBody;
}

// The ActionScript 3 record of one declared variable: its type package,
// the redeclaration check, the type its initial value gives, the variable
// record of the current scope, and a timeline slot at script level.
// Answers 0 after a reported error.
int CJSCompiler::DeclareVariable(CStreamString* ps, Cvar_declaration* pDeclaration, int line, BOOL bConst,
                                 const CString& strExplicitPackage, BOOL bHasExplicitPackage)
{
    // Needs a symbol table; ParseVariableStatement tests for one before it calls. The steps build
    // on each other: the package found in step 1 is copied into the record in step 4 and into the
    // slot in step 5.
    CSymbolHolder* pSymbols = ps->GetSymbolHolder();
    const CString strName = pDeclaration->m_Name.Str();
    const CString strDeclared = pDeclaration->m_Type.Str();
    Cexpr* pInitial = pDeclaration->GetInitialValue();

    // 1. The type's package.
    if (!IsBuiltinTypeWithoutPackage(strDeclared)) {
        // A package written with the type is taken as it stands and also imported for that class.
        // Otherwise one already recorded on the declaration is kept, and only an empty one is
        // looked up.
        if (bHasExplicitPackage) {
            pDeclaration->Extras().m_strTypePackage = strExplicitPackage;
            pSymbols->AddPackageImport(strExplicitPackage, strDeclared, 1);
        } else if (pDeclaration->GetExtras().m_strTypePackage.IsEmpty()) {
            ResolveDeclaredTypePackage(ps, strDeclared, pDeclaration->Extras().m_strTypePackage);
        }
    }

    // 2. A name declared twice in one scope.
    Cfunction_general* pFunction = pSymbols->m_pCurrentFunction;
    Cstmt* pWith = pSymbols->m_pCurrentWith;
    CFunctionVariable* pVariable = pSymbols->FindLocalVariable(strName, pFunction);
    CWithVariable* pWithVariable = pWith ? pSymbols->FindWithVariable(strName, pWith) : nullptr;
    // A record may exist without m_bDeclared; declaring that name is no repetition, and step 4
    // completes the record. Inside a with block only that block's own variables count, so a name
    // may repeat one of the function's. JavaScript mode allows any repetition.
    if (!m_bJavaScriptMode && ((pVariable && pVariable->m_bDeclared && !pWith) ||
                           (pWithVariable && pWithVariable->m_bDeclared))) {
        ReportError(kMsgRedeclaredVariable);
        return 0;
    }

    // 3. The type the initial value gives.
    CString strType = strDeclared;
    // Cleared only when no type is written and the initial value doesn't show one. "var a;" and
    // "var a:* = 5" count as settled, "var a = 5" does not.
    int bSettled = 1;
    int bXml = 0;
    int bUntyped = strDeclared.IsEmpty() || strDeclared == "*";
    if (pInitial && !pInitial->IsNull()) {
        if (pInitial->IsNew()) {
            CString strClass;
            GetNewClassName(pInitial, strClass);
            if (!strClass.IsEmpty()) {
                if (!strDeclared.IsEmpty() && strDeclared != "*" && strClass != strDeclared &&
                    !CheckConstruction(ps, strDeclared, strClass))
                    return 0;
                // new c() of a variable c that holds a class names no type.
                if (!pSymbols->FindVariableInScope(strClass, pSymbols->m_pCurrentFunction)) {
                    // The type now follows the constructed class, while m_strDeclaredType keeps
                    // what was written: var s:Shape = new Circle() is recorded as type Circle,
                    // declared as Shape.
                    strType = strClass;
                    bXml = strClass == "XML" || strClass == "XMLList";
                }
            }
        } else if (pInitial->IsXml()) {
            bXml = 1;
            bUntyped = 0;
        } else if (strDeclared.IsEmpty()) {
            bSettled = 0;
        }
    }

    // 4. The variable record.
    if (pWith) {
        if (!pWithVariable) {
            pWithVariable = new CWithVariable(strName, pWith, strType, bSettled, 1, bUntyped);
            pWithVariable->m_strAttributes = pDeclaration->GetExtras().m_strAttributes;
            pSymbols->AddWithVariable(pWithVariable);
        } else if (!pWithVariable->m_bTypeSettled && bSettled) {
            // An existing record takes a type only while its own is open, so the first settled
            // type stays.
            pWithVariable->m_strTypeName = strType;
            pWithVariable->m_bTypeSettled = 1;
        }
        // A variable of a with block ends here: it gets neither a recorded constant value nor a
        // timeline slot.
        return 1;
    }
    if (!pVariable) {
        pVariable = new CFunctionVariable(strName, pFunction, strType, bSettled, 1, bUntyped);
        pSymbols->AddVariable(pVariable);
    } else {
        // The existing record is completed in place, so whoever already holds a pointer to it sees
        // the new type.
        pVariable->m_bDeclared = 1;
        pVariable->m_strTypeName = strType;
        pVariable->m_bTypeSettled = bSettled;
        pVariable->m_bUntyped = bUntyped;
    }
    pVariable->m_strDeclaredType = strDeclared;
    // Read only now because step 1 may have filled in the package.
    const Cvar_declaration::CExtras& extras = pDeclaration->GetExtras();
    pVariable->m_strTypePackage = extras.m_strTypePackage;
    pVariable->m_bXml = bXml;
    pVariable->m_bHasInitializer = pInitial != nullptr;
    pVariable->m_bFunctionLiteral = pInitial && pInitial->IsFunctionLiteral();
    pVariable->m_TypeArgNames.Copy(extras.m_TypeParameterNames);
    pVariable->m_TypeArgPackages.Copy(extras.m_TypeParameterPackages);
    pVariable->m_bHasTypeArgs = extras.m_TypeParameterNames.GetSize() > 0;
    pVariable->m_strAttributes = extras.m_strAttributes;
    pVariable->m_nLine = line;
    // What is stored here is what SetKnownConstant later reads for a default value: after const
    // MAX:int = 5, the parameter n:int = MAX gets the integer default 5. A value that matches none
    // of these tests, such as true, marks the variable as const but records no value.
    if (bConst && pInitial) {
        pVariable->m_bConst = 1;
        CString strText;
        pInitial->GetText(strText);
        if (pInitial->IsInteger()) {
            pVariable->m_nConstKind = CTokenValue::kDefaultInteger;
            pVariable->m_nConstInt = static_cast<int>(std::strtoll(strText.GetString(), nullptr, 10));
        } else if (pInitial->IsFloat()) {
            pVariable->m_nConstKind = CTokenValue::kDefaultDouble;
            pVariable->m_ConstDouble = NumberValue(strText);
        } else if (pInitial->IsNaN()) {
            pVariable->m_nConstKind = CTokenValue::kDefaultDouble;
            pVariable->m_bConstIsNaN = 1;
        } else if (pInitial->IsInfinity()) {
            pVariable->m_nConstKind = CTokenValue::kDefaultDouble;
            pVariable->m_bConstIsInfinity = 1;
        } else if (pInitial->IsString()) {
            pVariable->m_nConstKind = CTokenValue::kDefaultString;
            pVariable->m_strConstString = strText;
        }
    }

    // 5. A script-level variable of a timeline script is a public slot of
    // its class (whatever package the class is in), the name under which
    // the script's code reads and writes it.
    if (!pFunction && !pSymbols->m_bClassFile && !pSymbols->FindVariable(strName)) {
        auto* pSlot = new CSlotInfoAS3;
        pSlot->m_Name = CQNameAS3(CString(), kAbcNsPackage, strName, kAbcQName);
        // No value: the player starts the slot at its type's default (0 for
        // an int, undefined untyped), as a statement that never ran leaves it.
        pSlot->m_strValueKind = "valueisname";
        // Without a written type, or with "*", m_Type is left as the slot was created with it.
        if (!strDeclared.IsEmpty() && strDeclared != "*") {
            pSlot->m_Type = CQNameAS3(extras.m_strTypePackage, kAbcNsPackage, strDeclared, kAbcQName);
            pSlot->m_Type.m_TypeArgNames.Copy(extras.m_TypeParameterNames);
            pSlot->m_Type.m_TypeArgPackages.Copy(extras.m_TypeParameterPackages);
        }
        pSymbols->AddSlot(pSlot);
    }
    return 1;
}

// The static type of an initial value compared with the declared type:
// the conversion the generator applies.
static void SetConversionFlags(Cvar_declaration* pDeclaration, const CString& strValueType);

// Sets how the initial value is converted to the declared type. Runs once the declaration is
// complete, from ParseVariableStatement and ParseNestedFunction. Without an initial value no flag
// is set. The value's package is fetched but not compared; only the type names count.
void QxSetInitialValueConversion(Cvar_declaration* pDeclaration)
{
    Cexpr* pInitial = pDeclaration->GetInitialValue();
    if (!pInitial)
        return;
    CString strValueType;
    CString strValuePackage;
    pInitial->GetStaticType(nullptr, strValueType, strValuePackage);
    SetConversionFlags(pDeclaration, strValueType);
}

// Sets one flag at most, and none when both type names are equal. In var n:int = 1.5 the value is
// a Number and the target int, so m_bConvertToInt is set. A value of unknown type isn't equal to a
// written one either and is therefore converted.
static void SetConversionFlags(Cvar_declaration* pDeclaration, const CString& strValueType)
{
    const CString strDeclared = pDeclaration->m_Type.Str();
    if (strDeclared.IsEmpty()) {
        pDeclaration->m_bCoerce = 1;
        return;
    }
    if (strValueType == strDeclared)
        return;
    if (strDeclared == "uint")
        pDeclaration->m_bConvertToUint = 1;
    else if (strDeclared == "int")
        pDeclaration->m_bConvertToInt = 1;
    else
        pDeclaration->m_bCoerce = 1;
}

// Parses a var or const statement with one or more variables and records each in ActionScript 3.
// Null without an error means that another statement follows. The list owns the declarations made
// so far, so each error exit deletes it and returns null.
Cstmt* CJSCompiler::ParseVariableStatement(CStreamString* ps)
{
    const int keyword = PeekToken(ps);
    if (keyword != Tok::Var && keyword != Tok::Const)
        return nullptr;
    CTokenValue value;
    int statementLine = 0;
    NextToken(ps, value, statementLine);
    int line = 0;
    const BOOL bConst = keyword == Tok::Const;
    const BOOL bAS3 = ps->IsAS3();

    Cvar_list* pList = nullptr;
    CString strModifiers;
    for (BOOL bFirst = TRUE;; bFirst = FALSE) {
        // The flag has to be up before the peek, because that is when the lexer reads the word. It
        // is lowered on both paths, so that words further on are read normally again.
        ps->m_bNameExpected = 1;
        const int token = PeekToken(ps);
        if (!IsNameToken(token, bAS3)) {
            ps->m_bNameExpected = 0;
            MatchSemicolon(ps);
            break;
        }
        // The modifiers stand once before the keyword and apply to the whole list, so they are
        // taken on the first pass and reused: in "private var a, b" both variables get them.
        if (bFirst) {
            strModifiers = TakeModifiers(ps);
            if (m_bClassFile && bConst)
                strModifiers += " const";
        }
        int nameLine = 0;
        NextToken(ps, value, nameLine);
        ps->m_bNameExpected = 0;
        CString strName = std::move(value.m_Text);
        GetNameTokenText(token, strName);

        // The type: a name, dotted names (a package and its class), or
        // Vector.<T> from SWF version 10.
        CString strType;
        CString strPackage;
        BOOL bExplicitPackage = FALSE;
        CStringArray typeNames;
        CStringArray typePackages;
        if (PeekToken(ps) == Tok::Colon) {
            NextToken(ps, value, line);
            if (m_bJavaScriptMode) {
                ReportError(kMsgNoTypesInJavaScript);
                delete pList;
                return nullptr;
            }
            if (!bAS3) {
                ReportError(kMsgNoTypesInAS1);
                delete pList;
                return nullptr;
            }
            const int typeToken = NextToken(ps, value, line);
            if (typeToken == Tok::Identifier)
                strType = std::move(value.m_Text);
            else if (typeToken == Tok::Void)
                strType = "void";
            else if (typeToken == Tok::Star)
                strType = "*";
            else {
                ReportError(kMsgExpectingVariableName);
                delete pList;
                return nullptr;
            }
            // Collects a dotted type to be split below. flash.display.Sprite gives three parts, of
            // which the last is the type and the others joined give the package flash.display.
            CStringArray parts;
            parts.Add(strType);
            while (PeekToken(ps) == Tok::Dot) {
                NextToken(ps, value, line);
                // Type arguments end the name. For a plain Vector.<int> there is one part, so
                // bExplicitPackage stays FALSE and the package set here is kept. With the package
                // written out, the parts joined below replace it.
                if (PeekToken(ps) == Tok::Lt && IsSwf10OrLater(ps)) {
                    NextToken(ps, value, line);
                    if (!ParseTypeArguments(ps, typeNames, typePackages)) {
                        if (!m_bError)
                            ReportError(kMsgExpectingTypes);
                        delete pList;
                        return nullptr;
                    }
                    strPackage = "__AS3__.vec";
                    break;
                }
                const int partToken = PeekToken(ps);
                if (!IsNameToken(partToken, TRUE)) {
                    ReportError(kMsgExpectingVariableName);
                    delete pList;
                    return nullptr;
                }
                NextToken(ps, value, line);
                CString strPart = std::move(value.m_Text);
                GetNameTokenText(partToken, strPart);
                parts.Add(strPart);
            }
            // A single part is a class name without a package, left for DeclareVariable to
            // resolve.
            if (parts.GetSize() > 1) {
                strType = parts[parts.GetSize() - 1];
                strPackage = parts[0];
                for (int i = 1; i < parts.GetSize() - 1; ++i)
                    strPackage += "." + parts[i];
                bExplicitPackage = TRUE;
            }
        }

        Cexpr* pInitial = nullptr;
        if (PeekToken(ps) == Tok::Assign) {
            NextToken(ps, value, line);
            pInitial = ParseAssignment(ps);
            if (!pInitial) {
                if (!m_bError)
                    ReportError(kMsgExpectingAssignment);
                delete pList;
                return nullptr;
            }
        }

        auto* pDeclaration = new Cvar_declaration(strName, strType, pInitial);
        // Comes before DeclareVariable, which copies the attributes and type arguments from the
        // declaration into the symbol record.
        pDeclaration->SetWritten(strModifiers, strPackage, typeNames, typePackages);
        if (!pList)
            pList = new Cvar_list;
        // As the list holds the declaration before the checks run, deleting the list frees this
        // one as well.
        pList->Add(pDeclaration);
        if (bAS3 && ps->GetSymbolHolder() &&
            !DeclareVariable(ps, pDeclaration, nameLine, bConst, strPackage, bExplicitPackage)) {
            delete pList;
            return nullptr;
        }
        if (bAS3)
            QxSetInitialValueConversion(pDeclaration);

        if (PeekToken(ps) != Tok::Comma) {
            MatchSemicolon(ps);
            break;
        }
        NextToken(ps, value, line);
        // After a comma another name has to follow, so "var a," is an error. This also means that
        // the loop's first test can fail only on the first pass.
        if (!IsNameToken(PeekToken(ps), bAS3)) {
            ReportError(kMsgExpectingVariableName);
            delete pList;
            return nullptr;
        }
    }
    // Reached with no list only when no name followed the keyword.
    if (!pList) {
        ReportError(kMsgExpectingVariables);
        return nullptr;
    }
    // The statement carries the line of its keyword, while each variable was recorded with the
    // line of its own name; they differ when a list runs over several lines.
    return new Cstmt_variable(statementLine, pList);
}
