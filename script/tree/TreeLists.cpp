// The list containers, the parameter-type table and Cvar_declaration.
#include "script/tree/TreeLists.h"

#include "script/TokenValue.h"

IMPLEMENT_DYNAMIC(Cstmt_list, Cjs_element)
IMPLEMENT_DYNAMIC(CParmTypenameArray, CObject)
IMPLEMENT_DYNAMIC(Cvar_declaration, CObject)

namespace
{
// Deletes the items of an owning vector last first and empties it.
template <class TVector>
void DeleteLastFirst(TVector& items)
{
    while (!items.empty()) {
        auto* pItem = items.back();
        items.pop_back();
        QxDeleteChild(pItem);
    }
}

template <class TVector>
typename TVector::value_type ItemAt(const TVector& items, int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(items.size()))
        return nullptr;
    return items[static_cast<size_t>(nIndex)];
}
} // namespace

void QxDeleteChild(CTokenValue* pValue)
{
    delete pValue;
}

// ---------------------------------------------------------------------------
// Cstmt_list

Cstmt_list::Cstmt_list(int nLine, Cexpr* pCaseExpression) : Cjs_element(nLine), m_pCaseExpression(pCaseExpression) {}

Cstmt_list::~Cstmt_list()
{
    QxDeleteOwned(m_pCaseExpression);
    DeleteLastFirst(m_Statements);
}

int Cstmt_list::EndsWithReturn() const
{
    return m_Statements.empty() ? 0 : m_Statements.back()->EndsWithReturn();
}

int Cstmt_list::EndsWithThrow() const
{
    return m_Statements.empty() ? 0 : m_Statements.back()->EndsWithThrow();
}

void Cstmt_list::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowItem("statement list", pTree, hParent, QxExpand::Yes, m_pCaseExpression, QxEachOf{m_Statements});
}

void Cstmt_list::PatchBreakJumpsAbc(CAbcModule* pWriter, int nTarget)
{
    for (Cstmt* pStatement : m_Statements)
        pStatement->PatchBreakJumpsAbc(pWriter, nTarget);
}

void Cstmt_list::Add(Cstmt* pStatement)
{
    if (pStatement)
        m_Statements.push_back(pStatement);
}

Cstmt* Cstmt_list::GetAt(int nIndex) const
{
    return ItemAt(m_Statements, nIndex);
}

void Cstmt_list::InsertAt(int nIndex, Cstmt* pStatement)
{
    if (!pStatement)
        return;
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex >= GetCount())
        m_Statements.push_back(pStatement);
    else
        m_Statements.insert(m_Statements.begin() + nIndex, pStatement);
}

void Cstmt_list::SetCaseExpression(Cexpr* pExpression)
{
    QxReplaceChild(m_pCaseExpression, pExpression);
}

// ---------------------------------------------------------------------------
// Citems

Citems::~Citems()
{
    DeleteLastFirst(m_Items);
}

Cexpr* Citems::GetAt(int nIndex) const
{
    return ItemAt(m_Items, nIndex);
}

void Citems::GenerateActions(CSwfActionBuffer* pWriter)
{
    for (Cexpr* pItem : m_Items) {
        if (!pItem)
            continue;
        pItem->GenerateActions(pWriter);
        pItem->GenerateGetVariable(pWriter);
    }
}

void Citems::GenerateAbc(CAbcModule* pWriter)
{
    for (Cexpr* pItem : m_Items) {
        if (!pItem)
            continue;
        if (pItem->IsAssignment())
            pItem->MarkResultUsed();
        pItem->GenerateAbc(pWriter);
    }
}

void Citems::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowItem("argument list", pTree, hParent, QxExpand::Yes, QxEachOf{m_Items});
}

// ---------------------------------------------------------------------------
// CParmTypenameArray

CParmTypenameArray::~CParmTypenameArray()
{
    for (CStringArray* pList : m_Lists) {
        pList->RemoveAll();
        delete pList;
    }
    m_Lists.clear();
}

void CParmTypenameArray::Add(const CStringArray& list)
{
    auto* pCopy = new CStringArray;
    pCopy->Copy(list);
    m_Lists.push_back(pCopy);
}

void CParmTypenameArray::GetList(int nIndex, CStringArray& out) const
{
    out.RemoveAll();
    if (const CStringArray* pList = GetAt(nIndex))
        out.Copy(*pList);
}

CStringArray* CParmTypenameArray::GetAt(int nIndex) const
{
    return ItemAt(m_Lists, nIndex);
}

// ---------------------------------------------------------------------------
// Cvar_declaration

Cvar_declaration::Cvar_declaration(const CString& strName, const CString& strType, Cexpr* pInitialValue)
    : m_Name(strName), m_Type(strType), m_pInitialValue(pInitialValue)
{
}

Cvar_declaration::~Cvar_declaration()
{
    QxDeleteOwned(m_pInitialValue);
}

void Cvar_declaration::SetWritten(const CString& strAttributes, const CString& strTypePackage,
                                  const CStringArray& typeParameterNames, const CStringArray& typeParameterPackages)
{
    if (!m_pExtras && strAttributes.IsEmpty() && strTypePackage.IsEmpty() && typeParameterNames.GetSize() == 0 &&
        typeParameterPackages.GetSize() == 0)
        return;
    CExtras& extras = Extras();
    extras.m_strAttributes = strAttributes;
    extras.m_strTypePackage = strTypePackage;
    extras.m_TypeParameterNames.Copy(typeParameterNames);
    extras.m_TypeParameterPackages.Copy(typeParameterPackages);
}

void Cvar_declaration::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    CString strText;
    const CString& strAttributes = GetExtras().m_strAttributes;
    if (!strAttributes.IsEmpty())
        strText = strAttributes + " ";
    strText += "var " + m_Name.Str();
    if (!m_Type.IsEmpty())
        strText += ":" + m_Type.Str();
    if (m_pInitialValue)
        strText += " =";
    QxShowItem(strText, pTree, hParent, QxExpand::Yes, m_pInitialValue);
}

void Cvar_declaration::SetInitialiser(Cexpr* pInitialValue)
{
    QxReplaceChild(m_pInitialValue, pInitialValue);
}

void Cvar_declaration::HasInitialiser(int& bHasInitialiser) const
{
    if (m_pInitialValue)
        bHasInitialiser = 1;
}

int Cvar_declaration::GetNewInitInfo(CString& strName, CString& strType) const
{
    if (!m_pInitialValue || !m_pInitialValue->IsNew())
        return 0;
    strName = m_Name.Str();
    strType = m_Type.Str();
    return 1;
}

void Cvar_declaration::GetDeclarationInfo(CString& strName, CString& strAttributes, CString& strType,
                                          CString& strPackage, CString& strValueText, CString& strValueKind,
                                          CStringArray& typeParameterNames,
                                          CStringArray& typeParameterPackages) const
{
    const CExtras& extras = GetExtras();
    strName = m_Name.Str();
    strAttributes = extras.m_strAttributes;
    strType = m_Type.Str();
    strPackage = extras.m_strTypePackage;
    typeParameterNames.Copy(extras.m_TypeParameterNames);
    typeParameterPackages.Copy(extras.m_TypeParameterPackages);
    strValueText.Empty();
    strValueKind.Empty();
    const Cexpr* pValue = m_pInitialValue;
    if (!pValue)
        return;
    // A negative literal is a unary minus over the literal.
    const Cexpr* pLiteral = pValue;
    CString strSign;
    if (pValue->IsNegativeInteger() || pValue->IsNegativeFloat()) {
        pLiteral = pValue->GetOperand();
        strSign = "-";
    }
    if (pLiteral->IsInteger()) {
        strValueKind = "int";
        pLiteral->GetText(strValueText);
        strValueText = strSign + strValueText;
    } else if (pLiteral->IsFloat()) {
        strValueKind = "double";
        pLiteral->GetText(strValueText);
        strValueText = strSign + strValueText;
    } else if (pValue->IsString()) {
        strValueKind = "string";
        pValue->GetText(strValueText);
    } else if (pValue->IsTrue()) {
        strValueKind = "true";
    } else if (pValue->IsFalse()) {
        strValueKind = "false";
    } else if (pValue->IsNull()) {
        strValueKind = "null";
    } else if (pValue->IsInfinity()) {
        strValueKind = "infinity";
    }
}

// ---------------------------------------------------------------------------
// Cvar_list

Cvar_list::~Cvar_list()
{
    DeleteLastFirst(m_Declarations);
}

void Cvar_list::Add(Cvar_declaration* pDeclaration)
{
    if (pDeclaration)
        m_Declarations.push_back(pDeclaration);
}

Cvar_declaration* Cvar_list::GetAt(int nIndex) const
{
    return ItemAt(m_Declarations, nIndex);
}

void Cvar_list::GenerateActions(CSwfActionBuffer* pWriter)
{
    for (Cvar_declaration* pDeclaration : m_Declarations)
        pDeclaration->GenerateActions(pWriter);
}

void Cvar_list::HasInitialiser(int& bHasInitialiser) const
{
    for (const Cvar_declaration* pDeclaration : m_Declarations)
        pDeclaration->HasInitialiser(bHasInitialiser);
}

void Cvar_list::GenerateAbc(CAbcModule* pWriter)
{
    for (Cvar_declaration* pDeclaration : m_Declarations)
        pDeclaration->GenerateAbc(pWriter);
}

void Cvar_list::GetDeclarationInfo(int nIndex, CString& strName, CString& strAttributes, CString& strType,
                                   CString& strPackage, CString& strValueText, CString& strValueKind,
                                   CStringArray& typeParameterNames, CStringArray& typeParameterPackages) const
{
    if (const Cvar_declaration* pDeclaration = GetAt(nIndex))
        pDeclaration->GetDeclarationInfo(strName, strAttributes, strType, strPackage, strValueText, strValueKind,
                                         typeParameterNames, typeParameterPackages);
}

void Cvar_list::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowItem("variable list", pTree, hParent, QxExpand::Yes, QxEachOf{m_Declarations});
}

// ---------------------------------------------------------------------------
// Cclauses

Cclauses::~Cclauses()
{
    DeleteLastFirst(m_Clauses);
}

void Cclauses::Add(Cstmt_list* pClause)
{
    if (pClause)
        m_Clauses.push_back(pClause);
}

Cstmt_list* Cclauses::GetAt(int nIndex) const
{
    return ItemAt(m_Clauses, nIndex);
}

void Cclauses::PatchBreakJumpsAbc(CAbcModule* pWriter, int nTarget)
{
    for (Cstmt_list* pClause : m_Clauses)
        pClause->PatchBreakJumpsAbc(pWriter, nTarget);
}

void Cclauses::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowItem("clauses list", pTree, hParent, QxExpand::Yes, QxEachOf{m_Clauses});
}

// ---------------------------------------------------------------------------
// Cfunction_args

Cfunction_args::~Cfunction_args()
{
    DeleteLastFirst(m_Values);
}

void Cfunction_args::Add(CTokenValue* pValue)
{
    if (pValue)
        m_Values.push_back(pValue);
}

void Cfunction_args::Add(const CTokenValue& value)
{
    m_Values.push_back(new CTokenValue(value));
}

CTokenValue* Cfunction_args::GetAt(int nIndex) const
{
    return ItemAt(m_Values, nIndex);
}

void Cfunction_args::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowItem("function args", pTree, hParent, QxExpand::Yes, QxEachOf{m_Values});
}
