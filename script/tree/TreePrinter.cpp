// The source printer and the structural dump of syntax trees.
#include "script/tree/TreePrinter.h"

#include "script/JSCompiler.h"
#include "script/TokenCodes.h"
#include "script/tree/SyntaxTree.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// ===========================================================================
// Shared

const char* OperatorText(int nOperator)
{
    // The result points at a string literal, so callers may keep it without copying. A code that
    // has no spelling gives nullptr, and each caller picks its own substitute: BinaryOperator goes
    // on to the node's class, an assignment prints "=", a unary or postfix node prints no
    // operator, and the dump mostly writes the code as a number.
    switch (nOperator) {
    case Tok::Assign: return "=";
    case Tok::MulAssign: return "*=";
    case Tok::DivAssign: return "/=";
    case Tok::ModAssign: return "%=";
    case Tok::AddAssign: return "+=";
    case Tok::SubAssign: return "-=";
    case Tok::AndAssign: return "&=";
    case Tok::XorAssign: return "^=";
    case Tok::OrAssign: return "|=";
    case Tok::ShlAssign: return "<<=";
    case Tok::ShrAssign: return ">>=";
    case Tok::UshrAssign: return ">>>=";
    case Tok::OrOrAssign: return "||=";
    case Tok::AndAndAssign: return "&&=";
    case Tok::Eq: return "==";
    case Tok::Ne: return "!=";
    case Tok::StrictEq: return "===";
    case Tok::StrictNe: return "!==";
    case Tok::Lt: return "<";
    case Tok::Gt: return ">";
    case Tok::Le: return "<=";
    case Tok::Ge: return ">=";
    case Tok::Shl: return "<<";
    case Tok::Shr: return ">>";
    case Tok::Ushr: return ">>>";
    case Tok::Star: return "*";
    case Tok::Slash: return "/";
    case Tok::Percent: return "%";
    case Tok::Plus: return "+";
    case Tok::Minus: return "-";
    case Tok::AndAnd: return "&&";
    case Tok::OrOr: return "||";
    case Tok::Amp: return "&";
    case Tok::Pipe: return "|";
    case Tok::Caret: return "^";
    case Tok::Not: return "!";
    case Tok::Tilde: return "~";
    case Tok::PlusPlus: return "++";
    case Tok::MinusMinus: return "--";
    case Tok::Typeof: return "typeof";
    case Tok::Delete: return "delete";
    case Tok::Void: return "void";
    case Tok::In: return "in";
    case Tok::Comma: return ",";
    default: return nullptr;
    }
}

// The operator a binary node stands for, by its class where the node does
// not keep a code of its own.
CString BinaryOperator(const Cexpr_binary& node)
{
    // These four are settled by class before the operator code is looked at, so whatever code such
    // a node holds has no effect on its text.
    if (dynamic_cast<const Cexpr_instanceof*>(&node))
        return "instanceof";
    if (dynamic_cast<const Cexpr_is*>(&node))
        return "is";
    if (dynamic_cast<const Cexpr_as*>(&node))
        return "as";
    if (dynamic_cast<const Cexpr_in*>(&node))
        return "in";
    // For the remaining classes the stored code wins over the class. One class can therefore serve
    // several operators, such as both shifts and comparisons, as long as the parser left the right
    // code in it.
    if (const char* pszText = OperatorText(node.GetOperatorCode()))
        return pszText;
    // A code the parser did not give: the class's own operator.
    if (dynamic_cast<const Cexpr_strictnonequality*>(&node))
        return "!==";
    // The order of these tests matters wherever one class derives from another, because
    // dynamic_cast also accepts derived classes. A general class tested ahead of a special one
    // would take its nodes: keep strict before plain equality, divide and modulo before
    // multiplicative, and subtractive before additive.
    if (dynamic_cast<const Cexpr_strictequality*>(&node))
        return "===";
    if (dynamic_cast<const Cexpr_nonequality*>(&node))
        return "!=";
    if (dynamic_cast<const Cexpr_equality*>(&node))
        return "==";
    if (dynamic_cast<const Cexpr_divide*>(&node))
        return "/";
    if (dynamic_cast<const Cexpr_modulo*>(&node))
        return "%";
    if (dynamic_cast<const Cexpr_multiplicative*>(&node))
        return "*";
    if (dynamic_cast<const Cexpr_subtractive*>(&node))
        return "-";
    if (dynamic_cast<const Cexpr_additive*>(&node))
        return "+";
    // Neither code nor class gave an operator. The marker keeps the printout readable and shows
    // the code, so 999 comes out as "<operator 999>", which is plainly not script.
    CString strCode;
    strCode.Format("<operator %d>", node.GetOperatorCode());
    return strCode;
}


// Decides whether an object key can be printed without quotes. "a1", "_x" and "$" pass; "1a",
// "a-b" and the empty text do not, since a digit counts only after the first character.
bool IsNameText(const CString& strText)
{
    if (strText.IsEmpty())
        return false;
    for (int i = 0; i < strText.GetLength(); i++) {
        // Plain char may be signed, in which case a byte such as 0xC3 would be negative and miss
        // the test for 0x80 and above. With the cast, every byte of a multi-byte character counts
        // as a letter.
        const unsigned char ch = static_cast<unsigned char>(strText[i]);
        const bool bLetter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_' || ch == '$' || ch >= 0x80;
        const bool bDigit = ch >= '0' && ch <= '9';
        if (!bLetter && !(bDigit && i > 0))
            return false;
    }
    return true;
}

// Accepts digits only, so "10" and "007" pass while "-1", "1.5" and the empty text fail. It is the
// second way for an object key to stay unquoted.
bool IsDecimalText(const CString& strText)
{
    if (strText.IsEmpty())
        return false;
    for (int i = 0; i < strText.GetLength(); i++) {
        if (strText[i] < '0' || strText[i] > '9')
            return false;
    }
    return true;
}

// A string literal: the text in double quotes with the characters that
// cannot stand in it escaped.
CString Quoted(const CString& strText)
{
    CString strOut = "\"";
    for (int i = 0; i < strText.GetLength(); i++) {
        // The cast matters for the default case below: a negative char would compare as less than
        // 0x20 and be escaped, and its sign would spread into a longer hex number than the two
        // digits wanted.
        const unsigned char ch = static_cast<unsigned char>(strText[i]);
        switch (ch) {
        case '"': strOut += "\\\""; break;
        case '\\': strOut += "\\\\"; break;
        case '\n': strOut += "\\n"; break;
        case '\r': strOut += "\\r"; break;
        case '\t': strOut += "\\t"; break;
        case '\b': strOut += "\\b"; break;
        case '\f': strOut += "\\f"; break;
        case '\v': strOut += "\\v"; break;
        default:
            // The control characters without a short escape, and 0x7F, become a two-digit hex
            // escape, so byte 1 is written as \x01. The fixed width keeps a following digit from
            // being read as part of it. Bytes from 0x80 up are copied as they are, which leaves
            // multi-byte text whole.
            if (ch < 0x20 || ch == 0x7F) {
                CString strEscape;
                strEscape.Format("\\x%02X", ch);
                strOut += strEscape;
            } else {
                strOut += static_cast<char>(ch);
            }
        }
    }
    return strOut + "\"";
}

// The type parameters of a Vector: each name is the parameter of the one
// before it, so (Vector, Number) is .<Vector.<Number>>.
CString TypeParameters(const CStringArray& names)
{
    // An empty list gives an empty string, so callers can append the result without asking whether
    // the type has parameters. All closing brackets come at the end, one for each name, because
    // the names nest instead of standing side by side.
    CString strOut;
    for (int i = 0; i < names.GetSize(); i++)
        strOut += ".<" + names[i];
    for (int i = 0; i < names.GetSize(); i++)
        strOut += ">";
    return strOut;
}

// The default value of a parameter as source, empty when it has none.
CString DefaultValueText(const CTokenValue& value)
{
    // Callers take an empty result as "no default" and leave out the equals sign. A default that
    // is itself an empty string is still told apart, because Quoted returns its two quote
    // characters.
    switch (value.Parameter().m_nDefaultKind) {
    case CTokenValue::kDefaultString: return Quoted(value.Parameter().m_StringDefault);
    case CTokenValue::kDefaultTrue: return "true";
    case CTokenValue::kDefaultFalse: return "false";
    case CTokenValue::kDefaultNull: return "null";
    case CTokenValue::kDefaultNamed: return value.Parameter().m_DefaultText;
    case CTokenValue::kDefaultInteger:
    case CTokenValue::kDefaultDouble:
        // The two flags take precedence over the stored text. Other numbers are printed from that
        // text without being converted, so no digits are lost to rounding.
        if (value.Parameter().m_bNaNDefault)
            return "NaN";
        if (value.Parameter().m_bInfinityDefault)
            return "Infinity";
        return value.Parameter().m_DefaultText;
    default: return CString();
    }
}

// ===========================================================================
// The source printer

class CTreeSourcePrinter
{
public:
    // Statement methods append here, while expression methods return their text and leave this
    // untouched. Code that needs a statement's text as a value, like BracedList, Body and
    // FunctionLiteral, runs a second printer and takes its m_strOut.
    CString m_strOut;

    // Appends the statement with its indentation and closing newline. A null statement adds
    // nothing.
    void Statement(const Cstmt* pStatement, int nIndent);
    void StatementList(const Cstmt_list* pList, int nIndent);
    void FunctionDeclaration(const Cfunction_declaration& function, int nIndent);
    // Returns the text without outer parentheses. Where the expression becomes part of a larger
    // one, Operand should be called instead, as it decides whether parentheses are needed.
    CString Expression(const Cexpr* pExpression);

private:
    // Four spaces for each level, built with the CString constructor that repeats a character:
    // level 2 gives eight spaces.
    static CString Indent(int nIndent) { return CString(' ', 4 * nIndent); }
    // Only the start of strText is indented. Text of several lines, such as a head with a
    // BracedList behind it, must bring the indentation of its later lines with it.
    void Line(int nIndent, const CString& strText) { m_strOut += Indent(nIndent) + strText + "\n"; }
    // A statement that follows a head on the same line ("if (a) ", "else ").
    void Body(const Cstmt* pBody, int nIndent);
    // Returns the braces and what is between them, with no newline after the closing one, so that
    // the caller can put a head in front and let Line end it.
    CString BracedList(const Cstmt_list* pList, int nIndent);
    // An operand of an operator; bObject: the object of a member access,
    // an index or a call, where a number, a new expression or a function
    // literal would read otherwise.
    CString Operand(const Cexpr* pExpression, bool bObject = false);
    CString Arguments(const Citems* pItems);
    CString Parameters(const Cfunction_args* pParameters);
    // bQuoteAll puts every word in quotes, as tellTarget needs; without it only the key that
    // follows keyPress is quoted.
    CString Words(const Cfunction_args* pWords, bool bQuoteAll);
    // bInitialValues is false for the head of a for-in loop, where the variable gets its value
    // from the loop.
    CString Declarations(const Cvar_list* pList, bool bInitialValues);
    CString Declaration(const Cvar_declaration& declaration, bool bInitialValue);
    CString FunctionLiteral(const Cexpr_literalfunction& literal);
    CString Identifier(const Cexpr_identifier& identifier);
    CString XmlAccess(const Cexpr_object_property_XML& access);
};

// Tells which expressions hold together next to any operator and can go without parentheses.
// Whatever is not listed, such as binary, unary, assignment, conditional, new and function
// expressions, is wrapped by Operand. A new expression class is therefore wrapped until it is
// added here, which is the harmless default. The pointer must not be null.
bool IsSimpleOperand(const Cexpr* pExpression)
{
    return pExpression->IsIdentifier() || dynamic_cast<const Cexpr_literal*>(pExpression) ||
           dynamic_cast<const Cexpr_regexp*>(pExpression) || pExpression->IsThis() || pExpression->IsNull() ||
           pExpression->IsTrue() || pExpression->IsFalse() || dynamic_cast<const Cexpr_undefined*>(pExpression) ||
           dynamic_cast<const Cexpr_nan*>(pExpression) || pExpression->IsInfinity() ||
           dynamic_cast<const Cexpr_object_property*>(pExpression) ||
           dynamic_cast<const Cexpr_object_array*>(pExpression) ||
           dynamic_cast<const Cexpr_object_property_XML*>(pExpression) ||
           dynamic_cast<const Cexpr_object_variable*>(pExpression) ||
           dynamic_cast<const Cexpr_call*>(pExpression) || pExpression->IsArrayInitializer() ||
           dynamic_cast<const Cexpr_object_initializer*>(pExpression);
}

// Parentheses follow the shape of the tree and not operator precedence: a sum whose right side is
// a product prints as a + (b * c). The output may hold more parentheses than the script had, but
// it cannot regroup. A null operand gives empty text without parentheses.
CString CTreeSourcePrinter::Operand(const Cexpr* pExpression, bool bObject)
{
    if (!pExpression)
        return CString();
    CString strText = Expression(pExpression);
    // A number literal as an object would take the dot as its own.
    const bool bNumber = pExpression->IsInteger() || pExpression->IsFloat() || pExpression->IsXml();
    // A number or XML literal is simple in other places but not as an object: the property x of 5
    // prints as (5).x. As a plain operand the same 5 stays bare.
    if (IsSimpleOperand(pExpression) && !(bObject && bNumber))
        return strText;
    return "(" + strText + ")";
}

// Joins the items with ", " for calls, new expressions and array literals. A null list gives empty
// text.
CString CTreeSourcePrinter::Arguments(const Citems* pItems)
{
    CString strOut;
    for (int i = 0; pItems && i < pItems->GetCount(); i++) {
        if (i > 0)
            strOut += ", ";
        // A null item is a hole in an array. Its separator has already been written, so the items
        // after it keep their positions: 1, hole, 2 prints as "1, , 2".
        const Cexpr* pItem = pItems->GetAt(i);
        // A comma expression has to be wrapped, or its two halves would read as two arguments.
        // Conditionals are wrapped as well.
        if (pItem)
            strOut += pItem->IsConditional() || dynamic_cast<const Cexpr_comma*>(pItem) ? Operand(pItem)
                                                                                         : Expression(pItem);
    }
    return strOut;
}

CString CTreeSourcePrinter::Parameters(const Cfunction_args* pParameters)
{
    // Each parameter is written in a fixed order: rest dots, name, type, default. A parameter n of
    // type Number with default 5 gives "n:Number = 5", and the type and default parts drop out
    // when they are empty.
    CString strOut;
    for (int i = 0; pParameters && i < pParameters->GetCount(); i++) {
        const CTokenValue* pValue = pParameters->GetAt(i);
        if (i > 0)
            strOut += ", ";
        if (pValue->m_bRest)
            strOut += "...";
        strOut += pValue->m_Text;
        if (!pValue->Parameter().m_TypeName.IsEmpty())
            strOut += ":" + pValue->Parameter().m_TypeName;
        if (const CString strDefault = DefaultValueText(*pValue); !strDefault.IsEmpty())
            strOut += " = " + strDefault;
    }
    return strOut;
}

CString CTreeSourcePrinter::Words(const Cfunction_args* pWords, bool bQuoteAll)
{
    CString strOut;
    // True while the word about to be written is the key that belongs to a keyPress before it. The
    // words release, keyPress and a, without bQuoteAll, give: release, keyPress "a".
    bool bKeyFollows = false;
    for (int i = 0; pWords && i < pWords->GetCount(); i++) {
        const CString& strWord = pWords->GetAt(i)->m_Text;
        if (i > 0)
            strOut += bKeyFollows ? " " : ", ";
        // The key of keyPress is a string; so are the targets of tellTarget.
        strOut += bQuoteAll || bKeyFollows ? Quoted(strWord) : strWord;
        // Worked out afresh for each word, so the mark reaches only the next one. Case is ignored
        // in the comparison. With bQuoteAll it stays false, so a target that happens to be called
        // keyPress is listed like the others.
        bKeyFollows = !bQuoteAll && strWord.CompareNoCase("keypress") == 0;
    }
    return strOut;
}

CString CTreeSourcePrinter::Declaration(const Cvar_declaration& declaration, bool bInitialValue)
{
    CString strOut = declaration.m_Name.Str();
    // The type parameters belong to the type and are printed only when there is a type name to
    // attach them to.
    if (!declaration.m_Type.IsEmpty()) {
        strOut += ":" + declaration.m_Type.Str() + TypeParameters(declaration.GetExtras().m_TypeParameterNames);
    }
    if (bInitialValue && declaration.GetInitialValue()) {
        // A bare comma expression here would read as the start of another declaration: "a = 1, b"
        // declares b. In parentheses it stays one value.
        const Cexpr* pValue = declaration.GetInitialValue();
        strOut += " = " + (dynamic_cast<const Cexpr_comma*>(pValue) ? Operand(pValue) : Expression(pValue));
    }
    return strOut;
}

// Prints a whole list as one statement without the semicolon, so the head of a for loop can use it
// too. Attributes and the var or const keyword are taken from the first declaration and stand for
// the entire list. A null or empty list gives empty text.
CString CTreeSourcePrinter::Declarations(const Cvar_list* pList, bool bInitialValues)
{
    CString strOut;
    for (int i = 0; pList && i < pList->GetCount(); i++) {
        const Cvar_declaration* pDeclaration = pList->GetAt(i);
        if (i == 0) {
            // A constant of a class file carries "const" as its last
            // attribute word.
            CString strAttributes = pDeclaration->GetExtras().m_strAttributes;
            strAttributes.Trim();
            const char* pszKeyword = "var ";
            // The space in " const" makes sure that a whole word is matched and not the end of a
            // longer one. The last five characters are then cut and the leftover space trimmed:
            // "private static const" becomes "private static", and the keyword is printed after
            // it. Without this the output would read "const var".
            if (strAttributes == "const" || strAttributes.Right(6) == " const") {
                strAttributes = strAttributes.Left(strAttributes.GetLength() - 5);
                strAttributes.Trim();
                pszKeyword = "const ";
            }
            if (!strAttributes.IsEmpty())
                strOut += strAttributes + " ";
            strOut += pszKeyword;
        } else
            strOut += ", ";
        strOut += Declaration(*pDeclaration, bInitialValues);
    }
    return strOut;
}

CString CTreeSourcePrinter::Identifier(const Cexpr_identifier& identifier)
{
    CString strOut = identifier.IsAttribute() ? "@" : "";
    CStringArray names;
    CStringArray packages;
    // The call fills both arrays, but only the names are printed; the packages are fetched because
    // the method hands them out together.
    identifier.GetTypeParameters(names, packages);
    return strOut + identifier.Text() + TypeParameters(names);
}

// Chooses the punctuation between object and member, by the class of the access first and then by
// the marks on the member. The order of the tests decides which form wins when more than one fits.
CString CTreeSourcePrinter::XmlAccess(const Cexpr_object_property_XML& access)
{
    const Cexpr* pObject = access.GetObject();
    const Cexpr* pMember = access.GetMember();
    const CString strObject = Operand(pObject, true);
    // Must stay ahead of the next test: dynamic_cast accepts derived classes, and a
    // Cexpr_object_array_XML2 node that also passed as Cexpr_object_array_XML would lose its "@".
    if (dynamic_cast<const Cexpr_object_array_XML2*>(&access))
        return strObject + ".@[" + Expression(pMember) + "]";
    // The bracketed name follows either "::" or a single ":", depending on whether the object is
    // marked as namespace qualified.
    if (dynamic_cast<const Cexpr_object_array_XML*>(&access))
        return strObject + (pObject && pObject->IsNamespaceQualified() ? "::[" : ":[") + Expression(pMember) + "]";
    if (!pMember)
        return strObject;
    if (!pMember->IsIdentifier())   // a filter
        return strObject + ".(" + Expression(pMember) + ")";
    // Tested before descendant access, so a member that carries both marks prints with "::".
    if (pMember->IsNamespaceQualified())
        return strObject + "::" + Expression(pMember);
    return strObject + (pMember->IsDescendantAccess() ? ".." : ".") + Expression(pMember);
}

CString CTreeSourcePrinter::FunctionLiteral(const Cexpr_literalfunction& literal)
{
    CString strOut = "function";
    if (!literal.m_strName.IsEmpty())
        strOut += " " + literal.m_strName;
    strOut += "(" + Parameters(literal.GetParameters()) + ")";
    // The return type is kept on the function object and not on the literal, so it is printed only
    // if the literal has such an object.
    if (const Cfunction_general* pFunction = literal.GetFunction(); pFunction && !pFunction->GetExtras().m_strReturnType.IsEmpty())
        strOut += ":" + pFunction->GetExtras().m_strReturnType;
    // The body on one line: an expression has no lines of its own.
    CTreeSourcePrinter body;
    // Each statement is printed at level 0 by the second printer and flattened, so a body with one
    // return gives "function(a) { return a; }" and an empty or null body gives "function() { }".
    strOut += " {";
    for (int i = 0; literal.GetBody() && i < literal.GetBody()->GetCount(); i++) {
        body.m_strOut.Empty();
        body.Statement(literal.GetBody()->GetAt(i), 0);
        CString strStatement = body.m_strOut;
        // Only the line ends put in by the printer are affected. A newline inside a string literal
        // has already become a backslash and an n in Quoted. The indentation of nested statements
        // stays behind as extra spaces.
        strStatement.Replace("\n", " ");
        strOut += " " + strStatement.Trim();
    }
    return strOut + " }";
}

// Finds the form by trying one class after another, and the first match returns. Several tests
// overlap, so special cases have to stay above general ones; the places where this matters are
// marked below. Null gives empty text, which lets optional parts such as the test of a for loop be
// passed in unchecked.
CString CTreeSourcePrinter::Expression(const Cexpr* pExpression)
{
    if (!pExpression)
        return CString();
    // The guard lives until this call returns, and each nested call makes one of its own, so the
    // check is repeated at every level of recursion. A subtree that is too deep is cut to "...".
    CTreeDepthGuard depthGuard;
    if (depthGuard.TooDeep())
        return "...";
    if (const auto* pIdentifier = dynamic_cast<const Cexpr_identifier*>(pExpression))
        return Identifier(*pIdentifier);
    // Has to come before the general literal test, which would print the stored text. That text is
    // read as decimal and turned into hex, so "255" prints as 0xFF.
    if (pExpression->IsHex()) {
        CString strHex;
        strHex.Format("0x%llX", std::strtoull(QxTextOf(pExpression), nullptr, 10));
        return strHex;
    }
    // Also ahead of the general literal test, where the text would come out without quotes or
    // escapes.
    if (pExpression->IsString())
        return Quoted(QxTextOf(pExpression));
    if (dynamic_cast<const Cexpr_literal*>(pExpression))   // numbers and XML as written
        return QxTextOf(pExpression);
    // Only the closing slash is added here, so the body text is expected to bring the opening one.
    if (const auto* pRegExp = dynamic_cast<const Cexpr_regexp*>(pExpression))
        return pRegExp->GetBody().m_Text + "/" + pRegExp->GetFlags().m_Text;
    if (pExpression->IsThis())
        return "this";
    if (pExpression->IsNull())
        return "null";
    if (pExpression->IsTrue())
        return "true";
    if (pExpression->IsFalse())
        return "false";
    if (dynamic_cast<const Cexpr_undefined*>(pExpression))
        return "undefined";
    if (dynamic_cast<const Cexpr_nan*>(pExpression))
        return "NaN";
    if (pExpression->IsInfinity())
        return "Infinity";
    if (const auto* pAssignment = dynamic_cast<const Cexpr_assignment*>(pExpression)) {
        const char* pszOperator = OperatorText(pAssignment->GetOperator());
        // The value is an assignment expression of its own: only a comma needs parentheses.
        const Cexpr* pValue = pAssignment->GetRight();
        // Assignments chain without parentheses: a = b = c prints just so, since the right side
        // goes through Expression and not Operand. The left side does use Operand.
        return Operand(pAssignment->GetLeft()) + " " + (pszOperator ? pszOperator : "=") + " " +
               (dynamic_cast<const Cexpr_comma*>(pValue) ? Operand(pValue) : Expression(pValue));
    }
    // All three parts go through Operand, so a conditional inside another is wrapped and it stays
    // clear which colon belongs to which question mark: a ? (b ? c : d) : e.
    if (const auto* pConditional = dynamic_cast<const Cexpr_quest_colon*>(pExpression))
        return Operand(pConditional->GetCondition()) + " ? " + Operand(pConditional->GetIfTrue()) + " : " +
               Operand(pConditional->GetIfFalse());
    // Keep this above the Cexpr_binary case. An index that got there would print as two operands
    // with an operator between them instead of a[b].
    if (const auto* pIndex = dynamic_cast<const Cexpr_object_array*>(pExpression))
        return Operand(pIndex->GetObject(), true) + "[" + Expression(pIndex->GetMember()) + "]";
    // Taken before the other binary nodes so that no space is put in front of the comma. A comma
    // expression nested in another is wrapped like any operand that is not simple: (a, b), c.
    if (dynamic_cast<const Cexpr_comma*>(pExpression)) {
        const auto* pComma = static_cast<const Cexpr_binary*>(pExpression);
        return Operand(pComma->GetLeftOperand()) + ", " + Operand(pComma->GetRightOperand());
    }
    // Both sides are wrapped when they are not simple, which keeps a - (b - c) apart from (a - b)
    // - c without any table of precedence.
    if (const auto* pBinary = dynamic_cast<const Cexpr_binary*>(pExpression))
        return Operand(pBinary->GetLeftOperand()) + " " + BinaryOperator(*pBinary) + " " +
               Operand(pBinary->GetRightOperand());
    if (const auto* pUnary = dynamic_cast<const Cexpr_unary*>(pExpression)) {
        const char* pszOperator = OperatorText(pUnary->GetOperatorCode());
        CString strOperator = pszOperator ? pszOperator : "";
        // The word operators need a space, or "typeof a" would run together into one name. Symbols
        // need none: a minus applied to a minus prints as -(-a), because Operand wraps the inner
        // one, so the two signs cannot merge into "--".
        const bool bWord = strOperator == "typeof" || strOperator == "delete" || strOperator == "void";
        return strOperator + (bWord ? " " : "") + Operand(pUnary->GetOperand());
    }
    if (const auto* pPostfix = dynamic_cast<const Cexpr_postfix*>(pExpression)) {
        const char* pszOperator = OperatorText(pPostfix->GetOperatorCode());
        return Operand(pPostfix->GetPostfixOperand()) + (pszOperator ? pszOperator : "");
    }
    if (const auto* pProperty = dynamic_cast<const Cexpr_object_property*>(pExpression))
        return Operand(pProperty->GetObject(), true) + "." + Expression(pProperty->GetMember());
    if (const auto* pXml = dynamic_cast<const Cexpr_object_property_XML*>(pExpression))
        return XmlAccess(*pXml);
    if (const auto* pVariable = dynamic_cast<const Cexpr_object_variable*>(pExpression))
        return Operand(pVariable->GetTarget(), true) + ":" + Expression(pVariable->GetVariable());
    if (const auto* pCall = dynamic_cast<const Cexpr_call*>(pExpression))
        return Operand(pCall->GetCallee(), true) + "(" + Arguments(pCall->GetArguments()) + ")";
    // The argument parentheses are printed even when there are no arguments, so a class created
    // without any comes out as "new Foo()".
    if (const auto* pNew = dynamic_cast<const Cexpr_new*>(pExpression))
        return "new " + Operand(pNew->GetClassExpression(), true) + "(" + Arguments(pNew->GetConstructionArguments()) +
               ")";
    if (const auto* pArray = dynamic_cast<const Cexpr_array_initializer*>(pExpression)) {
        const Citems* pItems = pArray->GetItems();
        // For the items 1 and a hole, Arguments returns "1, " and the extra comma makes it [1, ,],
        // which has two elements. Without it the single comma would count as a trailing one and
        // the array would shrink to one element.
        CString strItems = Arguments(pItems);
        // A hole at the end needs its own comma.
        if (pItems && pItems->GetCount() > 0 && !pItems->GetAt(pItems->GetCount() - 1))
            strItems += ",";
        return "[" + strItems + "]";
    }
    if (const auto* pObject = dynamic_cast<const Cexpr_object_initializer*>(pExpression)) {
        CString strOut = "{";
        const Citems* pItems = pObject->GetItems();
        for (int i = 0; pItems && i < pItems->GetCount(); i++) {
            const auto* pPair = dynamic_cast<const Cexpr_pair*>(pItems->GetAt(i));
            if (!pPair)
                continue;
            if (i > 0)
                strOut += ", ";
            const CString strName = pPair->Name();
            // Names and plain digits may stand bare as keys; anything else is quoted. The keys a
            // and 10 print as they are, while a-b prints as "a-b".
            const bool bBare = IsNameText(strName) || IsDecimalText(strName);
            strOut += (bBare ? strName : Quoted(strName)) + ": ";
            const Cexpr* pValue = pPair->GetValue();
            // A comma expression is wrapped, as its second half would otherwise be read as the
            // next key.
            strOut += pValue && dynamic_cast<const Cexpr_comma*>(pValue) ? Operand(pValue) : Expression(pValue);
        }
        return strOut + "}";
    }
    if (const auto* pLiteral = dynamic_cast<const Cexpr_literalfunction*>(pExpression))
        return FunctionLiteral(*pLiteral);
    // No case above knows this class. Its name in angle brackets marks the spot in the output
    // instead of dropping the expression silently.
    CString strName;
    pExpression->GetName(strName);
    return "<" + strName + ">";
}

CString CTreeSourcePrinter::BracedList(const Cstmt_list* pList, int nIndent)
{
    // A separate printer collects the inner lines, so the text can be returned and placed after a
    // head that has not been written yet. At level 1 the statements get eight spaces and the
    // closing brace four. A null or empty list still gives both braces, on two lines.
    CTreeSourcePrinter inner;
    inner.StatementList(pList, nIndent + 1);
    return "{\n" + inner.m_strOut + Indent(nIndent) + "}";
}

void CTreeSourcePrinter::StatementList(const Cstmt_list* pList, int nIndent)
{
    for (int i = 0; pList && i < pList->GetCount(); i++)
        Statement(pList->GetAt(i), nIndent);
}

void CTreeSourcePrinter::Body(const Cstmt* pBody, int nIndent)
{
    // A head with no body still has to be closed by a statement, so "while (a) " is finished with
    // an empty one.
    if (!pBody) {
        m_strOut += ";\n";
        return;
    }
    // The body is printed at the level of its head, as if it stood on a line of its own, and then
    // loses its leading spaces because the head has already begun the line. Only the first line is
    // changed; the later lines of a block keep their indentation and line up with the head.
    CTreeSourcePrinter inner;
    inner.Statement(pBody, nIndent);
    CString strBody = inner.m_strOut;
    strBody.TrimLeft(' ');
    m_strOut += strBody;
}

// Writes the access text, the get or set mark, name, parameters and return type, then the body. If
// both marks are set, only "get" is printed.
void CTreeSourcePrinter::FunctionDeclaration(const Cfunction_declaration& function, int nIndent)
{
    CString strHead;
    if (!function.GetExtras().m_strAccess.IsEmpty())
        strHead += function.GetExtras().m_strAccess + " ";
    strHead += "function ";
    if (function.m_bGetter)
        strHead += "get ";
    else if (function.m_bSetter)
        strHead += "set ";
    strHead += function.m_strName + "(" + Parameters(function.GetParameters()) + ")";
    if (!function.GetExtras().m_strReturnType.IsEmpty())
        strHead += ":" + function.GetExtras().m_strReturnType;
    // A null body is a declaration only and ends in a semicolon. A body that exists but is empty
    // prints braces instead, so the two remain different in the output.
    if (!function.GetBody()) {
        Line(nIndent, strHead + ";");
        return;
    }
    Line(nIndent, strHead + " " + BracedList(function.GetBody(), nIndent));
}

void CTreeSourcePrinter::Statement(const Cstmt* pStatement, int nIndent)
{
    if (!pStatement)
        return;
    // Statements are guarded like expressions. Here the cut is written as a line of its own, which
    // keeps the lines around it in order.
    CTreeDepthGuard depthGuard;
    if (depthGuard.TooDeep()) {
        Line(nIndent, "...");
        return;
    }
    // Function declarations are recognised by class, before the switch. The switch has no case for
    // them, so without this test they would end up in its default.
    if (const auto* pFunction = dynamic_cast<const Cfunction_declaration*>(pStatement)) {
        FunctionDeclaration(*pFunction, nIndent);
        return;
    }
    // From here on the kind is trusted: each case uses static_cast with no check at run time. A
    // node whose m_nKind does not fit its class would be read as the wrong type, so a new
    // statement class needs a matching kind and case.
    switch (pStatement->m_nKind) {
    case kStmtBlock:
        Line(nIndent, BracedList(static_cast<const Cstmt_block*>(pStatement)->GetList(), nIndent));
        return;
    case kStmtVariable:
        Line(nIndent, Declarations(static_cast<const Cstmt_variable*>(pStatement)->GetList(), true) + ";");
        return;
    case kStmtEmpty:
        Line(nIndent, ";");
        return;
    case kStmtExpression: {
        const Cexpr* pExpression = pStatement->GetExpression();
        // A statement may not begin with "function" or "{" of an expression.
        const bool bWrap = pExpression && (pExpression->IsFunctionLiteral() ||
                                           dynamic_cast<const Cexpr_object_initializer*>(pExpression));
        // Only the outermost node is looked at here. An object literal standing alone prints as
        // ({a: 1}); and is then not mistaken for a block. An expression statement without an
        // expression prints as a lone semicolon.
        Line(nIndent, (bWrap ? Operand(pExpression) : Expression(pExpression)) + ";");
        return;
    }
    case kStmtIf: {
        const auto* pIf = static_cast<const Cstmt_if*>(pStatement);
        // The head is added without a newline and Body completes the line, so nothing else may be
        // appended between the two. The other statements with a head and a body work in the same
        // way.
        m_strOut += Indent(nIndent) + "if (" + Expression(pIf->GetCondition()) + ") ";
        Body(pIf->GetThen(), nIndent);
        // The part before has ended its line, so "else" starts a new one at the same level. If the
        // else part is another if, Body removes its indentation and the result reads "else if
        // (...)".
        if (pIf->GetElse()) {
            m_strOut += Indent(nIndent) + "else ";
            Body(pIf->GetElse(), nIndent);
        }
        return;
    }
    case kStmtWhile: {
        const auto* pLoop = static_cast<const Cstmt_loop*>(pStatement);
        m_strOut += Indent(nIndent) + "while (" + Expression(pLoop->GetCondition()) + ") ";
        Body(pLoop->GetBody(), nIndent);
        return;
    }
    case kStmtDoWhile: {
        const auto* pLoop = static_cast<const Cstmt_loop*>(pStatement);
        m_strOut += Indent(nIndent) + "do ";
        Body(pLoop->GetBody(), nIndent);
        // The body has already ended with a newline, so the closing condition goes on its own line
        // at the level of "do".
        Line(nIndent, "while (" + Expression(pLoop->GetCondition()) + ");");
        return;
    }
    case kStmtFor: {
        const auto* pFor = static_cast<const Cstmt_for*>(pStatement);
        // Declarations win over an init expression. Parts that are null come out empty while both
        // semicolons stay, so a loop without any of the three prints as "for (; ; ) ".
        CString strInit = pFor->GetVars() ? Declarations(pFor->GetVars(), true) : Expression(pFor->GetInit());
        CString strHead = "for (" + strInit + "; " + Expression(pFor->GetTest()) + "; " +
                          Expression(pFor->GetUpdate()) + ") ";
        m_strOut += Indent(nIndent) + strHead;
        Body(pFor->GetBody(), nIndent);
        return;
    }
    case kStmtForIn:
    case kStmtForEach: {
        const auto* pFor = static_cast<const Cstmt_for_in*>(pStatement);
        CString strVariable = pFor->GetVars() ? Declarations(pFor->GetVars(), false) : Operand(pFor->GetVariable());
        // The word is chosen by the node's own m_bEach and not by its statement kind, so the flag
        // has to be set correctly under either kind.
        m_strOut += Indent(nIndent) + (pFor->m_bEach ? "for each (" : "for (") + strVariable + " in " +
                    Expression(pFor->GetObject()) + ") ";
        Body(pFor->GetBody(), nIndent);
        return;
    }
    case kStmtContinue:
    case kStmtBreak: {
        const CString& strTarget = pStatement->m_nKind == kStmtBreak
                                       ? static_cast<const Cstmt_break*>(pStatement)->m_strTarget
                                       : static_cast<const Cstmt_continue*>(pStatement)->m_strTarget;
        CString strWord = pStatement->m_nKind == kStmtBreak ? "break" : "continue";
        Line(nIndent, strWord + (strTarget.IsEmpty() ? "" : " " + strTarget) + ";");
        return;
    }
    case kStmtReturn: {
        const Cexpr* pValue = pStatement->GetExpression();
        Line(nIndent, pValue ? "return " + Expression(pValue) + ";" : CString("return;"));
        return;
    }
    case kStmtWith: {
        const auto* pWith = static_cast<const Cstmt_with*>(pStatement);
        m_strOut += Indent(nIndent) + "with (" + Expression(pWith->GetObject()) + ") ";
        Body(pWith->GetBody(), nIndent);
        return;
    }
    // Prints the try block, then the catches in list order, then the finally part if there is one.
    // Catches and finally start on lines of their own, since Body ends each block with a newline.
    case kStmtTry: {
        const auto* pTry = static_cast<const Cstmt_try*>(pStatement);
        m_strOut += Indent(nIndent) + "try ";
        Body(pTry->GetTryBlock(), nIndent);
        for (int i = 0; pTry->GetCatches() && i < pTry->GetCatches()->GetCount(); i++) {
            // The list holds general statements, so each entry is checked at run time and anything
            // that is not a catch is passed over.
            const auto* pCatch = dynamic_cast<const Cstmt_catch*>(pTry->GetCatches()->GetAt(i));
            if (!pCatch)
                continue;
            CString strHead = "catch (" + pCatch->m_strVariableName;
            if (!pCatch->m_strTypeName.IsEmpty())
                strHead += ":" + pCatch->m_strTypeName;
            // The guard goes inside the parentheses after the name and type, as in "catch (e:Error
            // if a)".
            if (pCatch->GetGuard())
                strHead += " if " + Expression(pCatch->GetGuard());
            m_strOut += Indent(nIndent) + strHead + ") ";
            Body(pCatch->GetBody(), nIndent);
        }
        if (pTry->GetFinallyBlock()) {
            m_strOut += Indent(nIndent) + "finally ";
            Body(pTry->GetFinallyBlock(), nIndent);
        }
        return;
    }
    case kStmtThrow:
        Line(nIndent, "throw " + Expression(static_cast<const Cstmt_throw*>(pStatement)->GetThrown()) + ";");
        return;
    case kStmtSwitch: {
        const auto* pSwitch = static_cast<const Cstmt_switch*>(pStatement);
        Line(nIndent, "switch (" + Expression(pSwitch->GetSwitchExpression()) + ") {");
        const Cclauses* pClauses = pSwitch->GetClauses();
        // Clauses are printed in their stored order, which matters because control can fall from
        // one into the next. A clause with no statements prints just its label. The entries
        // themselves must not be null.
        for (int i = 0; pClauses && i < pClauses->GetCount(); i++) {
            const Cstmt_list* pClause = pClauses->GetAt(i);
            // A clause without a case expression is the default one, and it may stand anywhere in
            // the list. Labels line up with "switch", with their statements one level deeper.
            if (pClause->GetCaseExpression())
                Line(nIndent, "case " + Expression(pClause->GetCaseExpression()) + ":");
            else
                Line(nIndent, "default:");
            StatementList(pClause, nIndent + 1);
        }
        Line(nIndent, "}");
        return;
    }
    case kStmtLabeled: {
        const auto* pLabeled = static_cast<const Cstmt_labeled_stmt*>(pStatement);
        m_strOut += Indent(nIndent) + pLabeled->m_strLabelName + ": ";
        Body(pLabeled->GetLabeledStatement(), nIndent);
        return;
    }
    case kStmtOn:
    case kStmtOnClipEvent:
    case kStmtTellTarget: {
        // The three kinds share one handler class and differ only in the word in front and in the
        // quoting: for tellTarget every word is quoted, for the other two only a key after
        // keyPress.
        const auto* pHandler = static_cast<const Cstmt_handler*>(pStatement);
        const bool bTarget = pStatement->m_nKind == kStmtTellTarget;
        const char* pszWord = bTarget ? "tellTarget (" : pStatement->m_nKind == kStmtOn ? "on (" : "onClipEvent (";
        Line(nIndent, pszWord + Words(pHandler->GetWords(), bTarget) + ") " + BracedList(pHandler->GetBody(), nIndent));
        return;
    }
    case kStmtInclude:
        Line(nIndent, "#include " + Quoted(static_cast<const Cstmt_include*>(pStatement)->m_strFileName));
        return;
    case kStmtInitClip: {
        const auto* pInitClip = static_cast<const Cstmt_initclip*>(pStatement);
        Line(nIndent, "#initclip" + (pInitClip->m_strOrder.IsEmpty() ? CString() : " " + pInitClip->m_strOrder));
        // The body stands between the two directives without braces, one level deeper. Only
        // statements held by the node are printed here; QxPrintProgram deals with functions that
        // the compiler keeps in a list of its own.
        StatementList(pInitClip->GetBody(), nIndent + 1);
        Line(nIndent, "#endinitclip");
        return;
    }
    case kStmtImport:
        Line(nIndent, "import " + Expression(static_cast<const Cstmt_import*>(pStatement)->GetPath()) + ";");
        return;
    case kStmtPackage: {
        const auto* pPackage = static_cast<const Cstmt_package*>(pStatement);
        // A package without a name gets no extra space and prints as "package {".
        CString strName = pPackage->GetPackageName() ? " " + Expression(pPackage->GetPackageName()) : CString();
        Line(nIndent, "package" + strName + " " + BracedList(pPackage->GetBody(), nIndent));
        return;
    }
    case kStmtClass: {
        const auto* pClass = static_cast<const Cstmt_class*>(pStatement);
        CString strHead = pClass->m_strAttributes.IsEmpty() ? CString() : pClass->m_strAttributes + " ";
        strHead += "class " + pClass->m_strName;
        if (!pClass->m_strBaseName.IsEmpty())
            strHead += " extends " + pClass->m_strBaseName;
        // The first interface brings the keyword and the later ones a comma: "class A extends B
        // implements C, D". An empty list adds nothing.
        for (int i = 0; i < pClass->m_InterfaceNames.GetSize(); i++)
            strHead += (i == 0 ? " implements " : ", ") + pClass->m_InterfaceNames[i];
        Line(nIndent, strHead + " " + BracedList(pClass->GetBody(), nIndent));
        return;
    }
    case kStmtInterface: {
        const auto* pInterface = static_cast<const Cstmt_interface*>(pStatement);
        CString strHead = pInterface->m_strAttributes.IsEmpty() ? CString() : pInterface->m_strAttributes + " ";
        strHead += "interface " + pInterface->m_strName;
        if (!pInterface->m_strBaseName.IsEmpty())
            strHead += " extends " + pInterface->m_strBaseName;
        // The first parent interface is held as the base name and any others in m_MoreNames, so
        // the loop only has to add commas: "interface A extends B, C".
        for (int i = 0; i < pInterface->m_MoreNames.GetSize(); i++)
            strHead += ", " + pInterface->m_MoreNames[i];
        Line(nIndent, strHead + " " + BracedList(pInterface->GetBody(), nIndent));
        return;
    }
    case kStmtEmbed: {
        const auto* pEmbed = static_cast<const Cstmt_embed*>(pStatement);
        CString strOut;
        // The expressions are joined with nothing between them, so any separator must already be
        // part of their text. Each argument statement must exist, because its expression is
        // fetched without a check.
        for (int i = 0; pEmbed->GetArguments() && i < pEmbed->GetArguments()->GetCount(); i++)
            strOut += Expression(pEmbed->GetArguments()->GetAt(i)->GetExpression());
        Line(nIndent, "[" + strOut + "]");
        return;
    }
    case kStmtNamespace: {
        const auto* pNamespace = static_cast<const Cstmt_namespace*>(pStatement);
        CString strHead = pNamespace->m_strAttributes.IsEmpty() ? CString() : pNamespace->m_strAttributes + " ";
        strHead += "namespace " + pNamespace->m_strName;
        if (!pNamespace->m_strValue.IsEmpty())
            strHead += " = " + Quoted(pNamespace->m_strValue);
        Line(nIndent, strHead + ";");
        return;
    }
    case kStmtUseNamespace:
        Line(nIndent, "use namespace " + static_cast<const Cstmt_usenamespace*>(pStatement)->m_strName + ";");
        return;
    // A statement kind without a case of its own leaves its name in angle brackets, as Expression
    // does for unknown classes.
    default: {
        CString strName;
        pStatement->GetName(strName);
        Line(nIndent, "<" + strName + ">");
        return;
    }
    }
}

// ===========================================================================
// The structural dump

class CTreeDumper
{
public:
    // All methods append to this one string, so the order in which they are called is the order of
    // the dump. Unlike the source printer, no second instance is used for nested parts.
    CString m_strOut;

    // Writes a node as a parenthesis that holds the class name, its own data and then its
    // children, each after a space. The dump adds no line breaks.
    void Node(const Cjs_element* pNode);

private:
    // Takes the name from the MFC runtime class, so it shows the class as registered there, even
    // if the branch in Node handled the object through a base type. Each call needs a matching
    // Close.
    void Open(const Cjs_element& node) { m_strOut += CString("(") + node.GetRuntimeClass()->m_lpszClassName; }
    void Close() { m_strOut += ")"; }
    void Data(const CString& strData) { m_strOut += " " + strData; }
    // Names go through Quoted so that a space or a parenthesis inside one cannot be confused with
    // the structure of the dump.
    void Text(const CString& strText) { Data(Quoted(strText)); }
    void Child(const Cjs_element* pNode);
    // Each child in the order given.
    template <class... TNodes>
    void Children(const TNodes*... pNodes)
    {
        (Child(pNodes), ...);
    }
    // A list as a group with its name: "-" for none, else each entry (Each).
    template <class TList, class TEach>
    void Group(const char* pszName, const TList* pList, TEach each);
    void Items(const Citems* pItems);
    void Vars(const Cvar_list* pList);
    void Words(const Cfunction_args* pWords);
    void Clauses(const Cclauses* pClauses);
    void Value(const CTokenValue& value);
    void Strings(const char* pszName, const CStringArray& strings);
    void FunctionData(const Cfunction_general& function);
};

void CTreeDumper::Child(const Cjs_element* pNode)
{
    // An absent child still takes its place as "-", so a reader can rely on positions: an if
    // without an else shows condition, then part and "-".
    m_strOut += " ";
    if (pNode)
        Node(pNode);
    else
        m_strOut += "-";
}

template <class TList, class TEach>
void CTreeDumper::Group(const char* pszName, const TList* pList, TEach each)
{
    // No list and an empty list are kept apart: null items give "-", while a list without entries
    // gives "(items)".
    if (!pList) {
        m_strOut += " -";
        return;
    }
    m_strOut += CString(" (") + pszName;
    for (int i = 0; i < pList->GetCount(); i++)
        each(pList->GetAt(i));
    m_strOut += ")";
}

void CTreeDumper::Items(const Citems* pItems)
{
    // A null item goes through Child as well, so a hole in an array literal appears as "-".
    Group("items", pItems, [this](const Cexpr* pItem) { Child(pItem); });
}

void CTreeDumper::Vars(const Cvar_list* pList)
{
    // Name and type are written for each variable, the type as a pair of empty quotes if it has
    // none. Attributes and type parameters show up only when present, and the initial value closes
    // the entry, "-" standing for none.
    Group("vars", pList, [this](const Cvar_declaration* pDeclaration) {
        m_strOut += " (var";
        Text(pDeclaration->m_Name.Str());
        Text(pDeclaration->m_Type.Str());
        const Cvar_declaration::CExtras& extras = pDeclaration->GetExtras();
        if (!extras.m_strAttributes.IsEmpty())
            Text(extras.m_strAttributes);
        Strings("of", extras.m_TypeParameterNames);
        Child(pDeclaration->GetInitialValue());
        m_strOut += ")";
    });
}

void CTreeDumper::Value(const CTokenValue& value)
{
    // Packs a token into one word: kind, text, type and default. A token of kind 5 with text a,
    // type Number and default 1 gives 5:"a":"Number"=1, and a rest parameter has "..." in front.
    CString strValue;
    strValue.Format("%d:", value.m_nKind);
    strValue += Quoted(value.m_Text);
    if (value.m_bRest)
        strValue = "..." + strValue;
    if (!value.Parameter().m_TypeName.IsEmpty())
        strValue += ":" + Quoted(value.Parameter().m_TypeName);
    if (const CString strDefault = DefaultValueText(value); !strDefault.IsEmpty())
        strValue += "=" + strDefault;
    Data(strValue);
}

void CTreeDumper::Words(const Cfunction_args* pWords)
{
    Group("args", pWords, [this](const CTokenValue* pValue) { Value(*pValue); });
}

void CTreeDumper::Clauses(const Cclauses* pClauses)
{
    Group("clauses", pClauses, [this](const Cstmt_list* pClause) { Child(pClause); });
}

void CTreeDumper::Strings(const char* pszName, const CStringArray& strings)
{
    // An empty list writes nothing at all, in contrast to Group, so names without type parameters
    // are not followed by an empty "(of)".
    if (strings.GetSize() == 0)
        return;
    m_strOut += CString(" (") + pszName;
    for (int i = 0; i < strings.GetSize(); i++)
        Text(strings[i]);
    m_strOut += ")";
}

void CTreeDumper::FunctionData(const Cfunction_general& function)
{
    if (!function.GetExtras().m_strAccess.IsEmpty())
        Text(function.GetExtras().m_strAccess);
    // The marks are tested independently, so a function with both set shows both here, although
    // the source printer writes only "get".
    if (function.m_bGetter)
        Data("get");
    if (function.m_bSetter)
        Data("set");
    if (!function.GetExtras().m_strReturnType.IsEmpty())
        Data(":" + Quoted(function.GetExtras().m_strReturnType));
}

void CTreeDumper::Node(const Cjs_element* pNode)
{
    // Child filters out null before it calls this method, so the case covers a dump that is
    // started on a null node.
    if (!pNode) {
        m_strOut += "-";
        return;
    }
    CTreeDepthGuard depthGuard;
    // Checked before Open, so that returning early leaves no parenthesis without its partner.
    if (depthGuard.TooDeep()) {
        m_strOut += "...";
        return;
    }
    // One chain of class tests follows, and the first match writes the data. A class derived from
    // another in the chain needs its branch above that of its base. A node that fits no branch
    // still gives its class name, as Open and Close stand outside the chain.
    Open(*pNode);
    CString strNumber;
    if (const auto* pList = dynamic_cast<const Cstmt_list*>(pNode)) {
        // A list used as a switch clause carries its case expression; an ordinary list and the
        // default clause have none and start directly with their statements.
        if (pList->GetCaseExpression()) {
            m_strOut += " case";
            Child(pList->GetCaseExpression());
        }
        for (int i = 0; i < pList->GetCount(); i++)
            Child(pList->GetAt(i));
    } else if (const auto* pDeclaration = dynamic_cast<const Cfunction_declaration*>(pNode)) {
        Text(pDeclaration->m_strName);
        FunctionData(*pDeclaration);
        Words(pDeclaration->GetParameters());
        Child(pDeclaration->GetBody());
    } else if (const auto* pBlock = dynamic_cast<const Cstmt_block*>(pNode)) {
        Child(pBlock->GetList());
    } else if (const auto* pVariable = dynamic_cast<const Cstmt_variable*>(pNode)) {
        Vars(pVariable->GetList());
    } else if (const auto* pExprStatement = dynamic_cast<const Cstmt_expr*>(pNode)) {
        Child(pExprStatement->GetExpression());
    } else if (const auto* pIf = dynamic_cast<const Cstmt_if*>(pNode)) {
        // Children is a fold over the comma operator, which runs from left to right, so the
        // arguments appear in the order given here.
        Children(pIf->GetCondition(), pIf->GetThen(), pIf->GetElse());
    } else if (const auto* pLoop = dynamic_cast<const Cstmt_loop*>(pNode)) {
        // Serves do-while too, where the dump gives the condition first even though the source has
        // it last.
        Children(pLoop->GetCondition(), pLoop->GetBody());
    } else if (const auto* pFor = dynamic_cast<const Cstmt_for*>(pNode)) {
        // Declarations and init expression are both written, whichever of them is in use; the
        // absent one shows as "-" and the later parts keep their positions.
        Vars(pFor->GetVars());
        Children(pFor->GetInit(), pFor->GetTest(), pFor->GetUpdate(), pFor->GetBody());
    } else if (const auto* pForIn = dynamic_cast<const Cstmt_for_in*>(pNode)) {
        Vars(pForIn->GetVars());
        Children(pForIn->GetVariable(), pForIn->GetObject(), pForIn->GetBody());
    } else if (const auto* pContinue = dynamic_cast<const Cstmt_continue*>(pNode)) {
        if (!pContinue->m_strTarget.IsEmpty())
            Text(pContinue->m_strTarget);
    } else if (const auto* pBreak = dynamic_cast<const Cstmt_break*>(pNode)) {
        if (!pBreak->m_strTarget.IsEmpty())
            Text(pBreak->m_strTarget);
    } else if (const auto* pReturn = dynamic_cast<const Cstmt_return*>(pNode)) {
        Child(pReturn->GetExpression());
    } else if (const auto* pWith = dynamic_cast<const Cstmt_with*>(pNode)) {
        Children(pWith->GetObject(), pWith->GetBody());
    } else if (const auto* pTry = dynamic_cast<const Cstmt_try*>(pNode)) {
        Children(pTry->GetTryBlock(), pTry->GetCatches(), pTry->GetFinallyBlock());
    } else if (const auto* pCatch = dynamic_cast<const Cstmt_catch*>(pNode)) {
        Text(pCatch->m_strVariableName);
        Text(pCatch->m_strTypeName);
        Children(pCatch->GetGuard(), pCatch->GetBody());
    } else if (const auto* pThrow = dynamic_cast<const Cstmt_throw*>(pNode)) {
        Child(pThrow->GetThrown());
    } else if (const auto* pSwitch = dynamic_cast<const Cstmt_switch*>(pNode)) {
        Child(pSwitch->GetSwitchExpression());
        Clauses(pSwitch->GetClauses());
    } else if (const auto* pLabeled = dynamic_cast<const Cstmt_labeled_stmt*>(pNode)) {
        Text(pLabeled->m_strLabelName);
        Child(pLabeled->GetLabeledStatement());
    } else if (const auto* pHandler = dynamic_cast<const Cstmt_handler*>(pNode)) {
        Words(pHandler->GetWords());
        Child(pHandler->GetBody());
    } else if (const auto* pInclude = dynamic_cast<const Cstmt_include*>(pNode)) {
        Text(pInclude->m_strFileName);
    } else if (const auto* pInitClip = dynamic_cast<const Cstmt_initclip*>(pNode)) {
        Text(pInitClip->m_strOrder);
        Child(pInitClip->GetBody());
    } else if (const auto* pImport = dynamic_cast<const Cstmt_import*>(pNode)) {
        Child(pImport->GetPath());
    } else if (const auto* pPackage = dynamic_cast<const Cstmt_package*>(pNode)) {
        Children(pPackage->GetPackageName(), pPackage->GetBody());
    } else if (const auto* pClass = dynamic_cast<const Cstmt_class*>(pNode)) {
        // Name, attributes and base name are written even when empty, so the three strings can be
        // told apart by position. The interfaces have a labelled group and can be left out.
        Text(pClass->m_strName);
        Text(pClass->m_strAttributes);
        Text(pClass->m_strBaseName);
        Strings("implements", pClass->m_InterfaceNames);
        Child(pClass->GetBody());
    } else if (const auto* pInterface = dynamic_cast<const Cstmt_interface*>(pNode)) {
        Text(pInterface->m_strName);
        Text(pInterface->m_strAttributes);
        Text(pInterface->m_strBaseName);
        Strings("extends", pInterface->m_MoreNames);
        Child(pInterface->GetBody());
    } else if (const auto* pEmbed = dynamic_cast<const Cstmt_embed*>(pNode)) {
        Child(pEmbed->GetArguments());
    } else if (const auto* pNamespace = dynamic_cast<const Cstmt_namespace*>(pNode)) {
        Text(pNamespace->m_strName);
        Text(pNamespace->m_strAttributes);
        Text(pNamespace->m_strValue);
    } else if (const auto* pUse = dynamic_cast<const Cstmt_usenamespace*>(pNode)) {
        Text(pUse->m_strName);
    } else if (const auto* pIdentifier = dynamic_cast<const Cexpr_identifier*>(pNode)) {
        Text(pIdentifier->Text());
        // Each mark is written on its own, so a name with several of them shows them all, while
        // the source printer has to settle on one punctuation.
        if (pIdentifier->IsAttribute())
            Data("@");
        if (pIdentifier->IsDescendantAccess())
            Data("..");
        if (pIdentifier->IsNamespaceQualified())
            Data("::");
        if (pIdentifier->IsRuntimeQualified())
            Data("runtime");
        if (pIdentifier->IsQualifiedAttribute())
            Data("@::");
        CStringArray names;
        CStringArray packages;
        pIdentifier->GetTypeParameters(names, packages);
        Strings("of", names);
    } else if (const auto* pLiteral = dynamic_cast<const Cexpr_literal*>(pNode)) {
        // A temporary token gives literals the same form as parameters, kind and text. The text is
        // shown as stored, so a hex literal that the source printer turns into 0xFF appears here
        // as "255".
        Value(CTokenValue(pLiteral->GetTokenKind(), pLiteral->Text()));
    } else if (const auto* pRegExp = dynamic_cast<const Cexpr_regexp*>(pNode)) {
        Value(pRegExp->GetBody());
        Value(pRegExp->GetFlags());
    } else if (const auto* pAssignment = dynamic_cast<const Cexpr_assignment*>(pNode)) {
        const char* pszOperator = OperatorText(pAssignment->GetOperator());
        strNumber.Format("%d", pAssignment->GetOperator());
        // A code without a spelling is written as its number, so it can still be recognised here,
        // where the source printer falls back to "=".
        Data(pszOperator ? CString(pszOperator) : strNumber);
        Children(pAssignment->GetLeft(), pAssignment->GetRight());
    } else if (const auto* pConditional = dynamic_cast<const Cexpr_quest_colon*>(pNode)) {
        Children(pConditional->GetCondition(), pConditional->GetIfTrue(), pConditional->GetIfFalse());
    } else if (const auto* pBinary = dynamic_cast<const Cexpr_binary*>(pNode)) {
        // Index and comma nodes are told by their class name, so no operator is repeated for them.
        // Other binary nodes show one only if their code has a spelling; the class name has to do
        // for the rest.
        if (const char* pszOperator = OperatorText(pBinary->GetOperatorCode()); pszOperator &&
            !dynamic_cast<const Cexpr_object_array*>(pNode) && !dynamic_cast<const Cexpr_comma*>(pNode))
            Data(pszOperator);
        Children(pBinary->GetLeftOperand(), pBinary->GetRightOperand());
    } else if (const auto* pUnary = dynamic_cast<const Cexpr_unary*>(pNode)) {
        const char* pszOperator = OperatorText(pUnary->GetOperatorCode());
        strNumber.Format("%d", pUnary->GetOperatorCode());
        Data(pszOperator ? CString(pszOperator) : strNumber);
        Child(pUnary->GetOperand());
    } else if (const auto* pPostfix = dynamic_cast<const Cexpr_postfix*>(pNode)) {
        const char* pszOperator = OperatorText(pPostfix->GetOperatorCode());
        strNumber.Format("%d", pPostfix->GetOperatorCode());
        Data(pszOperator ? CString(pszOperator) : strNumber);
        Child(pPostfix->GetPostfixOperand());
    } else if (const auto* pProperty = dynamic_cast<const Cexpr_object_property*>(pNode)) {
        Children(pProperty->GetObject(), pProperty->GetMember());
    } else if (const auto* pXml = dynamic_cast<const Cexpr_object_property_XML*>(pNode)) {
        Children(pXml->GetObject(), pXml->GetMember());
    } else if (const auto* pObjectVariable = dynamic_cast<const Cexpr_object_variable*>(pNode)) {
        Children(pObjectVariable->GetTarget(), pObjectVariable->GetVariable());
    } else if (const auto* pCall = dynamic_cast<const Cexpr_call*>(pNode)) {
        Child(pCall->GetCallee());
        Items(pCall->GetArguments());
    } else if (const auto* pNew = dynamic_cast<const Cexpr_new*>(pNode)) {
        if (!pNew->m_strClassName.IsEmpty())
            Text(pNew->m_strClassName);
        Child(pNew->GetClassExpression());
        Items(pNew->GetConstructionArguments());
    } else if (const auto* pArray = dynamic_cast<const Cexpr_array_initializer*>(pNode)) {
        Items(pArray->GetItems());
    } else if (const auto* pObject = dynamic_cast<const Cexpr_object_initializer*>(pNode)) {
        Items(pObject->GetItems());
    } else if (const auto* pPair = dynamic_cast<const Cexpr_pair*>(pNode)) {
        Text(pPair->Name());
        Child(pPair->GetValue());
    } else if (const auto* pLiteralFunction = dynamic_cast<const Cexpr_literalfunction*>(pNode)) {
        if (!pLiteralFunction->m_strName.IsEmpty())
            Text(pLiteralFunction->m_strName);
        // Access, get or set marks and return type come from the attached function object when
        // there is one. Parameters and body are read from the literal itself.
        if (const Cfunction_general* pFunction = pLiteralFunction->GetFunction())
            FunctionData(*pFunction);
        Words(pLiteralFunction->GetParameters());
        Child(pLiteralFunction->GetBody());
    }
    Close();
}

} // namespace

// Accepts a statement, a statement list or an expression and starts at level 0. Statements end
// with a newline, while an expression is returned bare. Null and any other kind of node give an
// empty string, because the casts then all yield null.
CString QxPrintTree(const Cjs_element* pNode)
{
    CTreeSourcePrinter printer;
    if (const auto* pStatement = dynamic_cast<const Cstmt*>(pNode))
        printer.Statement(pStatement, 0);
    else if (const auto* pList = dynamic_cast<const Cstmt_list*>(pNode))
        printer.StatementList(pList, 0);
    else if (const auto* pExpression = dynamic_cast<const Cexpr*>(pNode))
        printer.m_strOut = printer.Expression(pExpression);
    return printer.m_strOut;
}

CString QxPrintProgram(const CJSCompiler& compiler)
{
    CTreeSourcePrinter printer;
    // The output is grouped as the compiler stores it: functions, then statements, then initclip
    // blocks. The order between the groups is therefore that of these loops and not that of the
    // script.
    for (int i = 0; i < compiler.GetFunctionCount(); i++)
        printer.Statement(compiler.GetFunction(i), 0);
    for (int i = 0; i < compiler.GetStatementCount(); i++)
        printer.Statement(compiler.GetStatement(i), 0);
    for (int i = 0; i < compiler.GetInitClipBlockCount(); i++) {
        // The block is written out here and not through Statement, because its functions have to
        // go between the opening directive and the body.
        const auto* pInitClip = dynamic_cast<const Cstmt_initclip*>(compiler.GetInitClipBlock(i));
        if (!pInitClip)
            continue;
        // The block's functions were filed apart; they go back inside it.
        printer.m_strOut += "#initclip" + (pInitClip->m_strOrder.IsEmpty() ? CString() : " " + pInitClip->m_strOrder) + "\n";
        for (int j = 0; j < compiler.GetInitClipFunctionCount(); j++)
            printer.Statement(compiler.GetInitClipFunction(j), 1);
        printer.StatementList(pInitClip->GetBody(), 1);
        printer.m_strOut += "#endinitclip\n";
    }
    return printer.m_strOut;
}

// Each call uses a fresh dumper, so results do not run into each other. A null node gives "-".
CString QxDumpTree(const Cjs_element* pNode)
{
    CTreeDumper dumper;
    dumper.Node(pNode);
    return dumper.m_strOut;
}

CString QxDumpProgram(const CJSCompiler& compiler)
{
    CString strOut;
    // Writes one entry as a label, the dump of the node and a newline. It appends to strOut by
    // reference, so strOut has to outlive the calls.
    auto line = [&strOut](const char* pszWhat, const Cjs_element* pNode) {
        strOut += CString(pszWhat) + " " + QxDumpTree(pNode) + "\n";
    };
    for (int i = 0; i < compiler.GetFunctionCount(); i++)
        line("function", compiler.GetFunction(i));
    for (int i = 0; i < compiler.GetStatementCount(); i++)
        line("statement", compiler.GetStatement(i));
    // The functions of initclip blocks are listed under a label of their own, ahead of the blocks.
    // The dump thus shows how the compiler holds them, while QxPrintProgram puts them inside the
    // block.
    for (int i = 0; i < compiler.GetInitClipFunctionCount(); i++)
        line("initclip function", compiler.GetInitClipFunction(i));
    for (int i = 0; i < compiler.GetInitClipBlockCount(); i++)
        line("initclip", compiler.GetInitClipBlock(i));
    return strOut;
}
