// The expression nodes: construction, ownership, their answers and their
// tree display.
#include "script/tree/Expressions.h"

#include "script/TokenCodes.h"
#include "script/tree/NodeSideTable.h"

#include <cstring>

// Builds the nodes of a script's expression tree and lets the parser and later passes question
// them. A node with children takes them over in its constructor and deletes them in its
// destructor, so a child must not sit under two parents. Answers come from a node's own kind,
// operator and text, or are passed down to its children, as when names are collected. Less common
// facts about a name live in a side table shared by the identifier nodes, with a flag in the node
// recording that an entry exists. A function literal starts empty and is filled by later calls.
// The second argument of the macros must name the real base class, because MFC's IsKindOf follows
// that chain.
IMPLEMENT_DYNAMIC(Cexpr_binary, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_comma, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_assignment, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_quest_colon, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_logical_and, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_logical_or, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_bitwise_and, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_bitwise_or, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_bitwise_xor, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_equality, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_nonequality, Cexpr_equality)
IMPLEMENT_DYNAMIC(Cexpr_strictequality, Cexpr_equality)
IMPLEMENT_DYNAMIC(Cexpr_strictnonequality, Cexpr_nonequality)
IMPLEMENT_DYNAMIC(Cexpr_relational, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_shift, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_multiplicative, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_divide, Cexpr_multiplicative)
IMPLEMENT_DYNAMIC(Cexpr_modulo, Cexpr_multiplicative)
IMPLEMENT_DYNAMIC(Cexpr_additive, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_subtractive, Cexpr_additive)
IMPLEMENT_DYNAMIC(Cexpr_is, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_instanceof, Cexpr_is)
IMPLEMENT_DYNAMIC(Cexpr_as, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_in, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_this, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_null, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_true, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_false, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_undefined, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_nan, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_infinity, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_identifier, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_literal, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_float, Cexpr_literal)
IMPLEMENT_DYNAMIC(Cexpr_integer, Cexpr_literal)
IMPLEMENT_DYNAMIC(Cexpr_hex, Cexpr_integer)
IMPLEMENT_DYNAMIC(Cexpr_string, Cexpr_literal)
IMPLEMENT_DYNAMIC(Cexpr_xml, Cexpr_literal)
IMPLEMENT_DYNAMIC(Cexpr_regexp, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_object_property, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_object_array, Cexpr_binary)
IMPLEMENT_DYNAMIC(Cexpr_object_variable, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_object_property_XML, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_object_array_XML, Cexpr_object_property_XML)
IMPLEMENT_DYNAMIC(Cexpr_object_array_XML2, Cexpr_object_property_XML)
IMPLEMENT_DYNAMIC(Cexpr_unary, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_postfix, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_array_initializer, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_object_initializer, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_pair, Cexpr)
IMPLEMENT_DYNAMIC(Cexpr_literalfunction, Cexpr)

namespace
{

// The leftmost expression of a chain of member and index accesses and calls.
const Cexpr* LeftmostOf(const Cexpr* pExpression)
{
    // For a.b().c the walk goes from the access of c to the call, from the call to a.b, and from
    // there to a. The result is null only when the argument was null; a node with nothing to its
    // left is its own leftmost expression.
    while (pExpression) {
        const Cexpr* pNext = pExpression->GetObject();
        // A call that reports no object is entered through its operand, the expression being
        // called. Without this step the walk would end at the first call in the chain.
        if (!pNext && pExpression->IsCallExpression())
            pNext = pExpression->GetOperand();
        if (!pNext)
            break;
        pExpression = pNext;
    }
    return pExpression;
}

// Writes an empty string when the chain does not start with an identifier, so a value left in
// strName from before never survives. A chain such as a.b.c gives "a".
void RootNameOf(const Cexpr* pExpression, CString& strName)
{
    const Cexpr* pRoot = LeftmostOf(pExpression);
    strName = pRoot && pRoot->IsIdentifier() ? QxTextOf(pRoot) : CString();
}

// && and || of two booleans are a boolean; of anything else, of no type
// known to the parser.
int LogicalValueType(const Cexpr* pLeft, const Cexpr* pRight)
{
    // Both operands are tested for null before their types are read, so an incomplete expression
    // simply gets the undefined type.
    const bool bBooleans =
        pLeft && pRight && pLeft->m_nValueType == kValueBoolean && pRight->m_nValueType == kValueBoolean;
    return bBooleans ? kValueBoolean : kValueUndefined;
}

// The fallback text keeps the result non-null for an operator outside the four, so callers can
// show it without a test.
const char* RelationalLabel(int nOperator)
{
    switch (nOperator) {
    case Tok::Lt: return "<";
    case Tok::Gt: return ">";
    case Tok::Le: return "<=";
    case Tok::Ge: return ">=";
    default: return "relational";
    }
}
} // namespace

// ---------------------------------------------------------------------------
// Cexpr_binary and the binary operators

Cexpr_binary::Cexpr_binary(int nLine, int nKind, int nOperator, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr(nLine, nKind), m_nOperator(nOperator), m_pLeft(pLeft), m_pRight(pRight)
{
}

// Deletes both operands for the whole family of binary operators. A derived class must not delete
// them again.
Cexpr_binary::~Cexpr_binary()
{
    QxDeleteOwned(m_pLeft, m_pRight);
}

// The child labels give the position only, left before right; the operator itself shows in the
// node's own text.
void Cexpr_binary::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"expression 1", m_pLeft}, QxUnder{"expression 2", m_pRight});
}

Cexpr_comma::Cexpr_comma(int nLine, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprComma, Tok::Comma, pLeft, pRight)
{
}

Cexpr_logical_and::Cexpr_logical_and(int nLine, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprLogical, Tok::AndAnd, pLeft, pRight)
{
    // The type is worked out once, from the types the operands have at this moment. A later change
    // to an operand's type does not reach this node. The cast fits the value to the narrow field.
    m_nValueType = static_cast<int8_t>(LogicalValueType(pLeft, pRight));
}

Cexpr_logical_or::Cexpr_logical_or(int nLine, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprLogical, Tok::OrOr, pLeft, pRight)
{
    m_nValueType = static_cast<int8_t>(LogicalValueType(pLeft, pRight));
}

Cexpr_bitwise_and::Cexpr_bitwise_and(int nLine, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprBitwise, Tok::Amp, pLeft, pRight)
{
}

Cexpr_bitwise_or::Cexpr_bitwise_or(int nLine, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprBitwise, Tok::Pipe, pLeft, pRight)
{
}

Cexpr_bitwise_xor::Cexpr_bitwise_xor(int nLine, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprBitwise, Tok::Caret, pLeft, pRight)
{
}

Cexpr_equality::Cexpr_equality(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprEquality, nOperator, pLeft, pRight)
{
}

Cexpr_relational::Cexpr_relational(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprRelational, nOperator, pLeft, pRight)
{
}

// Gives the written operator as the label, since one class serves all four comparisons and the
// class alone would not tell them apart.
const char* Cexpr_relational::LabelText() const
{
    return RelationalLabel(m_nOperator);
}

int Cexpr_relational::IsGreaterOrEqual() const
{
    return m_nOperator == Tok::Ge;
}

int Cexpr_relational::IsGreater() const
{
    return m_nOperator == Tok::Gt;
}

// True for the strict comparison only. An expression with <= answers 0 here and also to the two
// questions above, so it has to be recognised by its operator.
int Cexpr_relational::IsLess() const
{
    return m_nOperator == Tok::Lt;
}

Cexpr_shift::Cexpr_shift(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprShift, nOperator, pLeft, pRight)
{
}

Cexpr_multiplicative::Cexpr_multiplicative(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprMultiplicative, nOperator, pLeft, pRight)
{
}

// Recognises exactly the form 180 / Math.PI. The literal is compared as text, so 180.0 does not
// match, and in x * 180 / Math.PI the left operand is the product x * 180, not the literal, so
// that does not match either.
int Cexpr_divide::IsRadiansToDegrees() const
{
    if (!m_pLeft || !m_pLeft->IsInteger() || QxTextOf(m_pLeft) != "180")
        return 0;
    // These null and kind tests come before the object and member are fetched, because only a
    // member access is expected to have both.
    if (!m_pRight || !m_pRight->IsMemberAccess())
        return 0;
    const Cexpr* pObject = m_pRight->GetObject();
    const Cexpr* pMember = m_pRight->GetMember();
    // Both names are compared with case, and the object must be the plain identifier Math; a
    // longer path that ends in Math.PI gives 0.
    return pObject && pObject->IsIdentifier() && QxTextOf(pObject) == "Math" && pMember && pMember->IsIdentifier() &&
           QxTextOf(pMember) == "PI";
}

Cexpr_additive::Cexpr_additive(int nLine, int nOperator, Cexpr* pLeft, Cexpr* pRight)
    : Cexpr_binary(nLine, kExprAdditive, nOperator, pLeft, pRight)
{
}

// The operator is stored as 0 because the kind alone identifies this expression. Code that
// switches on m_nOperator must not expect a token code here.
Cexpr_is::Cexpr_is(int nLine, Cexpr* pLeft, Cexpr* pRight) : Cexpr_binary(nLine, kExprIs, 0, pLeft, pRight) {}

// Passes through the base constructor and so carries kExprIs as well. Only the class, not the kind
// or the operator, separates instanceof from is.
Cexpr_instanceof::Cexpr_instanceof(int nLine, Cexpr* pLeft, Cexpr* pRight) : Cexpr_is(nLine, pLeft, pRight) {}

Cexpr_as::Cexpr_as(int nLine, Cexpr* pLeft, Cexpr* pRight) : Cexpr_binary(nLine, kExprAs, 0, pLeft, pRight) {}

// Looks only at the right operand, whatever is being converted. The comparison respects case, so a
// type called class or one reached through a member access is not matched.
int Cexpr_as::IsAsClass() const
{
    return m_pRight && m_pRight->IsIdentifier() && QxTextOf(m_pRight) == "Class";
}

Cexpr_in::Cexpr_in(int nLine, Cexpr* pLeft, Cexpr* pRight) : Cexpr_binary(nLine, kExprIn, 0, pLeft, pRight) {}

// ---------------------------------------------------------------------------
// Cexpr_assignment, Cexpr_quest_colon

Cexpr_assignment::Cexpr_assignment(int nLine, int nOperator, Cexpr* pTarget, Cexpr* pValue)
    : Cexpr(nLine, kExprAssignment), m_nOperator(nOperator), m_pTarget(pTarget), m_pValue(pValue)
{
}

Cexpr_assignment::~Cexpr_assignment()
{
    QxDeleteOwned(m_pTarget, m_pValue);
}

void Cexpr_assignment::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    // The text starts as the fallback, so an operator without a case below still gets a visible
    // item with its variable and value under it.
    const char* pszText = "assignment unknown";
    switch (m_nOperator) {
    case Tok::Assign: pszText = "="; break;
    case Tok::MulAssign: pszText = "*="; break;
    case Tok::DivAssign: pszText = "/="; break;
    case Tok::AddAssign: pszText = "+="; break;
    case Tok::SubAssign: pszText = "-="; break;
    default: break;
    }
    QxShowItem(pszText, pTree, hParent, QxExpand::Yes, QxUnder{"variable", m_pTarget}, QxUnder{"value", m_pValue});
}

Cexpr_quest_colon::Cexpr_quest_colon(int nLine, Cexpr* pCondition, Cexpr* pIfTrue, Cexpr* pIfFalse)
    : Cexpr(nLine, kExprQuestColon), m_pCondition(pCondition), m_pIfTrue(pIfTrue), m_pIfFalse(pIfFalse)
{
}

// Releases all three parts; the class derives directly from Cexpr, so no binary base does it.
Cexpr_quest_colon::~Cexpr_quest_colon()
{
    QxDeleteOwned(m_pCondition, m_pIfTrue, m_pIfFalse);
}

void Cexpr_quest_colon::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, QxUnder{"expression 1", m_pCondition},
               QxUnder{"expression 2", m_pIfTrue}, QxUnder{"expression 3", m_pIfFalse});
}

// ---------------------------------------------------------------------------
// The literals without a value

Cexpr_this::Cexpr_this(int nLine) : Cexpr(nLine, kExprThis)
{
}

// From here on the value type is handed to the base constructor together with the kind, so these
// nodes have their type as soon as they exist. Both boolean literals share kValueBoolean, which is
// what lets true && false be typed as boolean.
Cexpr_null::Cexpr_null(int nLine) : Cexpr(nLine, kExprNull, kValueNull)
{
}

Cexpr_true::Cexpr_true(int nLine) : Cexpr(nLine, kExprTrue, kValueBoolean)
{
}

Cexpr_false::Cexpr_false(int nLine) : Cexpr(nLine, kExprFalse, kValueBoolean)
{
}

Cexpr_undefined::Cexpr_undefined(int nLine) : Cexpr(nLine, kExprUndefined, kValueUndefined)
{
}

Cexpr_nan::Cexpr_nan(int nLine) : Cexpr(nLine, kExprNaN, kValueNaN)
{
}

Cexpr_infinity::Cexpr_infinity(int nLine) : Cexpr(nLine, kExprInfinity, kValueInfinity)
{
}

// ---------------------------------------------------------------------------
// Cexpr_identifier

Cexpr_identifier::Cexpr_identifier(int nLine, const CString& strName) : Cexpr(nLine, kExprIdentifier), m_Text(strName)
{
}

void Cexpr_identifier::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowItem(Text(), pTree, hParent, QxExpand::Yes);
}

// Decides by name alone, without regard to the object the name belongs to. A plain identifier
// called scroll therefore answers 1 just as _x does.
int Cexpr_identifier::IsMovieClipProperty() const
{
    static const char* const kPropertyNames[] = {
        "_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha", "_visible",
        "_width", "_height", "_rotation", "_target", "_framesloaded", "_name", "_droptarget", "_url",
        "_highquality", "_focusrect", "_soundbuftime", "_quality", "_xmouse", "_ymouse", "scroll", "maxscroll",
    };
    const CString strName = Text();
    for (const char* pszName : kPropertyNames) {
        // The comparison ignores case, so _XScale matches _xscale.
        if (strName.CompareNoCase(pszName) == 0)
            return 1;
    }
    return 0;
}

void Cexpr_identifier::GetText(CString& strText) const
{
    strText = Text();
}

// Appends to the array and does not clear it, which lets a member access gather the names of its
// parts into one list. The outermost caller has to supply an empty array if it wants only this
// expression's names.
void Cexpr_identifier::CollectNames(CStringArray& names) const
{
    names.Add(Text());
}

// The table entry is looked up by this node's address, so it has to go when the node does;
// otherwise a later node at the same address could find it. The flag spares names without an entry
// the visit to the table.
Cexpr_identifier::~Cexpr_identifier()
{
    if (m_nHasSideRecord)
        CNodeSideTable<CNameExtras>::Get().Drop(this);
}

// The one place that creates an entry, and it sets the flag along with it so that the destructor
// knows to drop it. Callers that only read should not come through here, as that would give a
// plain name an entry it does not need.
Cexpr_identifier::CNameExtras& Cexpr_identifier::Extras()
{
    m_nHasSideRecord = 1;
    return CNodeSideTable<CNameExtras>::Get().Make(this);
}

const Cexpr_identifier::CNameExtras* Cexpr_identifier::LookUpExtras() const
{
    return CNodeSideTable<CNameExtras>::Get().Find(this);
}

void Cexpr_identifier::SetClassReference(int nMark)
{
    // Clearing the mark of a name without an entry creates none. Once an entry exists, zero is
    // written like any other value, so a mark can be taken back.
    if (!m_nHasSideRecord && !nMark)
        return;
    Extras().nClassReference = static_cast<int8_t>(nMark);
}

// The two arrays run in parallel: the package at an index belongs to the name at the same index.
// Both must be added to together, with an empty package if there is none, or the pairs shift.
// Repeated names are kept.
void Cexpr_identifier::AddTypeParameters(const CString& strName, const CString& strPackage)
{
    CNameExtras& extras = Extras();
    extras.names.Add(strName);
    extras.packages.Add(strPackage);
}

void Cexpr_identifier::GetTypeParameters(CStringArray& names, CStringArray& packages) const
{
    // Emptied first so that a name without an entry returns two empty lists and not the caller's
    // old contents.
    names.RemoveAll();
    packages.RemoveAll();
    if (const CNameExtras* pExtras = FindExtras()) {
        names.Copy(pExtras->names);
        packages.Copy(pExtras->packages);
    }
}

void Cexpr_identifier::GetQualifier(CString& strQualifier) const
{
    const CNameExtras* pExtras = FindExtras();
    strQualifier = pExtras ? pExtras->qualifier : CString();
}

void Cexpr_identifier::SetQualifier(const CString& strQualifier)
{
    // An empty qualifier for a name without an entry is already what GetQualifier reports, so
    // nothing is stored. With an entry present, the empty string overwrites the earlier qualifier.
    if (!m_nHasSideRecord && strQualifier.IsEmpty())
        return;
    Extras().qualifier = strQualifier;
}

void Cexpr_identifier::SetTypeName(const CString& strType)
{
    if (!m_nHasSideRecord && strType.IsEmpty())
        return;
    Extras().typeName = strType;
}

// Returns an empty string both when no type was set and when an empty one was set; callers cannot
// tell the two apart.
CString Cexpr_identifier::GetWrittenTypeName() const
{
    const CNameExtras* pExtras = FindExtras();
    return pExtras ? pExtras->typeName : CString();
}

// ---------------------------------------------------------------------------
// The literals with a value

Cexpr_literal::Cexpr_literal(int nLine, int nKind, int nValueType, const CTokenValue& value)
    : Cexpr(nLine, nKind, nValueType), m_nTokenKind(static_cast<int8_t>(value.m_nKind)), m_Text(value.m_Text)
{
}

void Cexpr_literal::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    // The node keeps only the token's kind and text, so a token value is put together again for
    // the display. It is a local passed by address and is valid only during the call below.
    CTokenValue value(m_nTokenKind, Text());
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, &value);
}

void Cexpr_literal::GetText(CString& strText) const
{
    strText = Text();
}

Cexpr_float::Cexpr_float(int nLine, const CTokenValue& value) : Cexpr_literal(nLine, kExprFloat, kValueFloat, value) {}

int Cexpr_float::IsFloatZero() const
{
    return m_Text == "0." || m_Text == "0.0";
}

// Puts the sign into the text, so 1.5 becomes -1.5 while kind and value type stay as they were.
// Expects text without a sign, since an existing one is not looked for.
void Cexpr_float::Negate()
{
    m_Text = "-" + Text();
}

Cexpr_integer::Cexpr_integer(int nLine, const CTokenValue& value)
    : Cexpr_literal(nLine, kExprInteger, kValueInteger, value)
{
}

// Also a test of the spelling: only the single digit 0 matches, so the text -0 left by Negate
// answers 0.
int Cexpr_integer::IsZero() const
{
    return m_Text == "0";
}

void Cexpr_integer::Negate()
{
    m_Text = "-" + Text();
}

Cexpr_string::Cexpr_string(int nLine, const CTokenValue& value) : Cexpr_literal(nLine, kExprString, kValueString, value)
{
}

Cexpr_xml::Cexpr_xml(int nLine, const CTokenValue& value) : Cexpr_literal(nLine, kExprXml, kValueXml, value) {}

// The parts own their expressions, separately from the text kept by the literal base. Deleting a
// null pointer does nothing, so a part without an expression needs no test.
Cexpr_xml::~Cexpr_xml()
{
    for (CPart& part : m_Parts)
        delete part.pExpr;
}

Cexpr_regexp::Cexpr_regexp(int nLine, const CTokenValue& body, const CTokenValue& flags)
    : Cexpr(nLine, kExprRegExp, kValueRegExp), m_Body(body), m_Flags(flags)
{
}

void Cexpr_regexp::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, &m_Body, &m_Flags);
}

// ---------------------------------------------------------------------------
// Member and index access

Cexpr_object_property::Cexpr_object_property(int nLine, Cexpr* pObject, Cexpr* pMember)
    : Cexpr(nLine, kExprObjectProperty), m_pObject(pObject), m_pMember(pMember)
{
}

Cexpr_object_property::~Cexpr_object_property()
{
    QxDeleteOwned(m_pObject, m_pMember);
}

void Cexpr_object_property::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"target", m_pObject}, QxUnder{"property", m_pMember});
}

// Recognises the written form Number.NaN, which the tree holds as a member access and not as a
// Cexpr_nan. Code that looks for NaN has to ask about both forms.
int Cexpr_object_property::IsNaN() const
{
    return m_pObject && m_pObject->IsIdentifier() && QxTextOf(m_pObject) == "Number" && m_pMember &&
           m_pMember->IsIdentifier() && QxTextOf(m_pMember) == "NaN";
}

// For a.b.c the object is the access a.b, so the answer is 1; for a.b it is the identifier a and
// the answer is 0.
int Cexpr_object_property::IsChainedMemberAccess() const
{
    return m_pObject && m_pObject->IsMemberAccess();
}

// Joins the texts of object and member with a dot, so object a and member b give "a.b".
void Cexpr_object_property::GetText(CString& strText) const
{
    strText = QxTextOf(m_pObject) + "." + QxTextOf(m_pMember);
}

void Cexpr_object_property::GetRootName(CString& strName) const
{
    RootNameOf(this, strName);
}

void Cexpr_object_property::GetMemberName(CString& strName) const
{
    strName = QxTextOf(m_pMember);
}

// The qualifier belongs to the identifier at the start of the chain: for a.b.c it is the one
// stored for a. The result is emptied first, so a chain that starts with anything else reports
// none.
void Cexpr_object_property::GetQualifier(CString& strQualifier) const
{
    const Cexpr* pRoot = LeftmostOf(this);
    strQualifier.Empty();
    // The walk returns this node itself when there is nothing to its left, and asking it again
    // would call this method without end.
    if (pRoot && pRoot != this && pRoot->IsIdentifier())
        pRoot->GetQualifier(strQualifier);
}

void Cexpr_object_property::CollectNames(CStringArray& names) const
{
    // Object before member keeps the names in source order: a.b.c appends a, b, c.
    if (m_pObject)
        m_pObject->CollectNames(names);
    if (m_pMember)
        m_pMember->CollectNames(names);
}

Cexpr* Cexpr_object_property::GetRootObject() const
{
    // Unlike the walk used for the root name, this one follows member accesses only and has no
    // step from a call to its operand. The returned node still belongs to the tree and must not be
    // deleted by the caller.
    Cexpr* pObject = m_pObject;
    while (pObject && pObject->IsMemberAccess())
        pObject = pObject->GetObject();
    return pObject;
}

Cexpr_object_array::Cexpr_object_array(int nLine, Cexpr* pObject, Cexpr* pIndex)
    : Cexpr_binary(nLine, kExprObjectArray, Tok::LBracket, pObject, pIndex)
{
}

void Cexpr_object_array::GetRootName(CString& strName) const
{
    RootNameOf(this, strName);
}

// Gives the text of the index expression, not its value: for a[i] the result is "i".
void Cexpr_object_array::GetMemberName(CString& strName) const
{
    strName = QxTextOf(m_pRight);
}

// Names used in the index are collected as well, so a[i] appends a and then i.
void Cexpr_object_array::CollectNames(CStringArray& names) const
{
    if (m_pLeft)
        m_pLeft->CollectNames(names);
    if (m_pRight)
        m_pRight->CollectNames(names);
}

Cexpr_object_variable::Cexpr_object_variable(int nLine, Cexpr* pObject, Cexpr* pVariable)
    : Cexpr(nLine, kExprObjectVariable), m_pObject(pObject), m_pVariable(pVariable)
{
}

Cexpr_object_variable::~Cexpr_object_variable()
{
    QxDeleteOwned(m_pObject, m_pVariable);
}

void Cexpr_object_variable::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"target", m_pObject}, QxUnder{"variable", m_pVariable});
}

Cexpr_object_property_XML::Cexpr_object_property_XML(int nLine, Cexpr* pObject, Cexpr* pMember)
    : Cexpr(nLine, kExprObjectPropertyXml), m_pObject(pObject), m_pMember(pMember)
{
}

Cexpr_object_property_XML::~Cexpr_object_property_XML()
{
    QxDeleteOwned(m_pObject, m_pMember);
}

void Cexpr_object_property_XML::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxUnder{"target", m_pObject}, QxUnder{"property", m_pMember});
}

// Both parameters are running totals passed through the whole tree: the next free register, and
// the number of blocks handed out. The result tells the parent whether anything below needed
// temporaries.
int Cexpr_object_property_XML::AllocateTemporaries(int& nNextRegister, int& nCount)
{
    int bNeeds = 0;
    // The member goes first, so registers it takes for its own parts lie below the block reserved
    // for it here. The base must be read after this call, once nNextRegister has moved past them.
    if (m_pMember && m_pMember->AllocateTemporaries(nNextRegister, nCount)) {
        m_pMember->TypeState().m_nTemporaryBase = nNextRegister;
        // Each block is three registers but counts as one. With nNextRegister at 5 after the
        // member's call, the base becomes 5, the next free register 8, and nCount grows by 1.
        nNextRegister += 3;
        nCount += 1;
        bNeeds = 1;
    }
    // The object starts after the member's block. Its need is passed upwards, but no block is
    // reserved for it at this level.
    if (m_pObject && m_pObject->AllocateTemporaries(nNextRegister, nCount))
        bNeeds = 1;
    return bNeeds;
}

// ---------------------------------------------------------------------------
// Cexpr_unary, Cexpr_postfix

Cexpr_unary::Cexpr_unary(int nLine, int nOperator, Cexpr* pOperand)
    : Cexpr(nLine, kExprUnary), m_nOperator(nOperator), m_pOperand(pOperand)
{
}

Cexpr_unary::~Cexpr_unary()
{
    QxDeleteOwned(m_pOperand);
}

void Cexpr_unary::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    const char* pszText = "unary";
    switch (m_nOperator) {
    case Tok::Typeof: pszText = "type of"; break;
    case Tok::Delete: pszText = "delete"; break;
    case Tok::PlusPlus: pszText = "++ unary"; break;
    case Tok::MinusMinus: pszText = "- - unary"; break;
    case Tok::Minus: pszText = "-"; break;
    case Tok::Plus: pszText = "+"; break;
    case Tok::Not: pszText = "!"; break;
    default: break;
    }
    QxShowItem(pszText, pTree, hParent, QxExpand::No, m_pOperand);
}

// delete is absent from the list and gets 0, as does any operator not named here.
int Cexpr_unary::HasPrimitiveResult() const
{
    switch (m_nOperator) {
    case Tok::Typeof:
    case Tok::PlusPlus:
    case Tok::MinusMinus:
    case Tok::Minus:
    case Tok::Plus:
    case Tok::Not:
        return 1;
    default:
        return 0;
    }
}

int Cexpr_unary::IsNegation() const
{
    return m_nOperator == Tok::Minus;
}

// Describes a minus node above an integer literal. A literal that took the sign into its own text
// through Negate is no unary node and is not found this way.
int Cexpr_unary::IsNegativeInteger() const
{
    return IsNegation() && m_pOperand && m_pOperand->IsInteger();
}

int Cexpr_unary::IsNegativeFloat() const
{
    return IsNegation() && m_pOperand && m_pOperand->IsFloat();
}

int Cexpr_unary::IsNot() const
{
    return m_nOperator == Tok::Not;
}

Cexpr_postfix::Cexpr_postfix(int nLine, int nOperator, Cexpr* pOperand)
    : Cexpr(nLine, kExprPostfix), m_nOperator(nOperator), m_pOperand(pOperand)
{
}

Cexpr_postfix::~Cexpr_postfix()
{
    QxDeleteOwned(m_pOperand);
}

// Prefix and postfix forms share the same tokens, so the label has to say which one this is.
void Cexpr_postfix::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    const char* pszText = "unary";
    if (m_nOperator == Tok::PlusPlus)
        pszText = "++ postfix";
    else if (m_nOperator == Tok::MinusMinus)
        pszText = "- - postfix";
    QxShowItem(pszText, pTree, hParent, QxExpand::No, m_pOperand);
}

// ---------------------------------------------------------------------------
// Initialisers

Cexpr_array_initializer::Cexpr_array_initializer(int nLine, Citems* pItems)
    : Cexpr(nLine, kExprArrayInitializer, kValueArray), m_pItems(pItems)
{
}

Cexpr_array_initializer::~Cexpr_array_initializer()
{
    QxDeleteOwned(m_pItems);
}

void Cexpr_array_initializer::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, m_pItems);
}

// A missing list and a list with no items mean the same here, so callers need not test for null
// themselves.
int Cexpr_array_initializer::IsEmptyArrayInitializer() const
{
    return !m_pItems || m_pItems->GetCount() == 0;
}

Cexpr_object_initializer::Cexpr_object_initializer(int nLine, Citems* pItems)
    : Cexpr(nLine, kExprObjectInitializer, kValueObject), m_pItems(pItems)
{
}

Cexpr_object_initializer::~Cexpr_object_initializer()
{
    QxDeleteOwned(m_pItems);
}

void Cexpr_object_initializer::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, m_pItems);
}

// The name is kept as text and not as a child node, so the value is the only thing the pair has to
// delete.
Cexpr_pair::Cexpr_pair(int nLine, const CString& strName, Cexpr* pValue)
    : Cexpr(nLine, kExprPair), m_pValue(pValue), m_Name(strName)
{
}

Cexpr_pair::~Cexpr_pair()
{
    QxDeleteOwned(m_pValue);
}

void Cexpr_pair::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxTextItem{Name()}, QxUnder{"expression", m_pValue});
}

// The pair takes over the new value, so the caller must not delete it or hang it under another
// node.
void Cexpr_pair::SetValue(Cexpr* pValue)
{
    QxReplaceChild(m_pValue, pValue);
}

// ---------------------------------------------------------------------------
// Cexpr_literalfunction

Cexpr_literalfunction::Cexpr_literalfunction(int nLine) : Cexpr(nLine, kExprLiteralFunction)
{
}

// Parameters, body and function are three separate possessions of this node; none may also be
// deleted by another owner.
Cexpr_literalfunction::~Cexpr_literalfunction()
{
    QxDeleteOwned(m_pFunction, m_pBody, m_pParameters);
}

// Takes over the parameters and the body. The name is stored in this node only; a function already
// attached learns a new name through SetFunctionName, not from here.
void Cexpr_literalfunction::Define(const CString& strName, Cfunction_args* pParameters, Cstmt_list* pBody,
                                   int bUsesArguments)
{
    m_strName = strName;
    QxReplaceChild(m_pParameters, pParameters);
    QxReplaceChild(m_pBody, pBody);
    m_bUsesArguments = bUsesArguments;
}

void Cexpr_literalfunction::SetFunction(Cfunction_general* pFunction)
{
    QxReplaceChild(m_pFunction, pFunction);
}

// Shows the parameters and the body; the attached function object gets no item of its own.
void Cexpr_literalfunction::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pParameters, m_pBody);
}

void Cexpr_literalfunction::SetFunctionName(const CString& strName)
{
    m_strName = strName;
    // The name reaches the function only if one is attached by now. SetFunction does not pass on a
    // stored name, so a name meant for the function has to be set after it.
    if (m_pFunction)
        m_pFunction->SetLiteralName(strName);
}

// The mark is kept in the function, not in this node. Called before SetFunction it has no effect
// and is not remembered.
void Cexpr_literalfunction::MarkAnonymousFunction()
{
    if (m_pFunction)
        m_pFunction->m_bAnonymous = 1;
}

// A name and a literal fill four words, their text (up to 14 bytes) with them.
static_assert(sizeof(Cexpr_identifier) == 32 && sizeof(Cexpr_string) == 32 && sizeof(Cexpr_integer) == 32);
