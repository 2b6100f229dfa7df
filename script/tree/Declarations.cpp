// The ActionScript 3 declaration nodes and the queries the class model
// reads them through.
#include "script/tree/Declarations.h"

#include "script/tree/Expressions.h"

// Builds the ActionScript 3 declaration nodes, deletes what they own, shows them in a tree control
// and answers queries about them. Constructors store the child pointers they are given and
// destructors delete them, so a child must belong to one node only. Dotted import and package
// names go through DottedNameParts, which flattens the name expression again on each query. Bodies
// are read through CountOf and MemberOf, which let a null body pass for an empty one. Interface
// names and their packages are kept as pairs of arrays matched by index.
IMPLEMENT_DYNAMIC(Cstmt_import, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_package, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_type, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_class, Cstmt_type)
IMPLEMENT_DYNAMIC(Cstmt_embed, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_interface, Cstmt_type)
IMPLEMENT_DYNAMIC(Cstmt_namespace, Cstmt)
IMPLEMENT_DYNAMIC(Cstmt_usenamespace, Cstmt)

namespace
{

// The parts of a dotted name a.b.c into the list (a, b, c), and the last
// one into strLast.
void DottedNameParts(const Cexpr* pName, CStringArray& parts, CString& strLast)
{
    // A null name leaves both outputs as they were, so a caller that needs them empty must clear
    // them first.
    if (!pName)
        return;
    // A single identifier has no path: for import Foo, strLast becomes Foo and parts gains
    // nothing.
    if (!pName->IsMemberAccess()) {
        strLast = QxTextOf(pName);
        return;
    }
    // The tree for a.b.c is the access of c on a.b, so the last name sits at the top: strLast gets
    // c, and parts gains a and b.
    strLast = QxTextOf(pName->GetMember());
    // Walk from the last member's object towards the root, inserting each
    // member met at the front, then the root identifier.
    const int nFirst = parts.GetSize();
    const Cexpr* pObject = pName->GetObject();
    while (pObject && pObject->IsMemberAccess()) {
        // Inserting at nFirst and not at 0 keeps the caller's earlier entries in front: with (x)
        // in the list, a.b.c gives (x, a, b).
        parts.InsertAt(nFirst, QxTextOf(pObject->GetMember()));
        pObject = pObject->GetObject();
    }
    if (pObject)
        parts.InsertAt(nFirst, QxTextOf(pObject));
}

int CountOf(const Cstmt_list* pBody)
{
    return pBody ? pBody->GetCount() : 0;
}

// The index goes to GetAt unchecked, so callers keep it below CountOf of the same body.
Cstmt* MemberOf(const Cstmt_list* pBody, int nIndex)
{
    return pBody ? pBody->GetAt(nIndex) : nullptr;
}
} // namespace

// ---------------------------------------------------------------------------
// Cstmt_import

Cstmt_import::Cstmt_import(int nLine, Cexpr* pPath) : Cstmt(nLine, kStmtImport), m_pPath(pPath)
{
}

Cstmt_import::~Cstmt_import()
{
    QxDeleteOwned(m_pPath);
}

void Cstmt_import::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pPath);
}

void Cstmt_import::GetImportNameParts(CStringArray& parts, CString& strName) const
{
    DottedNameParts(m_pPath, parts, strName);
}

void Cstmt_import::GetImportPackage(CString& strPackage, CString& strName) const
{
    CStringArray parts;
    DottedNameParts(m_pPath, parts, strName);
    for (int i = 0; i < parts.GetSize(); i++) {
        // The separator depends on strPackage and not on i, so text passed in is joined too:
        // flash.display.Sprite gives flash.display from an empty string, but x.flash.display from
        // x.
        if (!strPackage.IsEmpty())
            strPackage += ".";
        strPackage += parts[i];
    }
}

// ---------------------------------------------------------------------------
// Cstmt_package

Cstmt_package::Cstmt_package(int nLine, Cstmt_list* pBody, Cexpr* pName)
    : Cstmt(nLine, kStmtPackage), m_pBody(pBody), m_pName(pName)
{
}

Cstmt_package::~Cstmt_package()
{
    QxDeleteOwned(m_pBody, m_pName);
}

void Cstmt_package::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pName, m_pBody);
}

int Cstmt_package::GetMemberCount() const
{
    return CountOf(m_pBody);
}

Cstmt* Cstmt_package::GetMember(int nIndex) const
{
    return MemberOf(m_pBody, nIndex);
}

void Cstmt_package::GetPackageNameParts(CStringArray& parts) const
{
    // The anonymous package adds nothing; going on would add an empty part to the list.
    if (!m_pName)
        return;
    CString strLast;
    DottedNameParts(m_pName, parts, strLast);
    // The last name is kept apart for imports, but in a package name it is one more part: for a.b,
    // parts holds a by now and b is added here.
    parts.Add(strLast);
}

void Cstmt_package::GetMainDefinitionName(CString& strName) const
{
    // Cleared first so that a body without a class or function, or no body at all, answers an
    // empty name.
    strName.Empty();
    for (int i = 0; i < GetMemberCount(); i++) {
        // m_pBody needs no null check here, since GetMemberCount is 0 without a body and the loop
        // is not entered.
        const Cstmt* pMember = m_pBody->GetAt(i);
        if (pMember->IsClass() || pMember->IsFunctionDeclaration()) {
            pMember->GetName(strName);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Cstmt_type, Cstmt_class

Cstmt_type::Cstmt_type(int nLine, int nKind, Cstmt_list* pBody, const CString& strName, const CString& strAttributes,
                       const CString& strBaseName, const CString& strBaseQualifier)
    : Cstmt(nLine, nKind), m_strName(strName), m_strAttributes(strAttributes), m_strBaseName(strBaseName),
      m_strBaseQualifier(strBaseQualifier), m_pBody(pBody)
{
}

Cstmt_type::~Cstmt_type()
{
    QxDeleteOwned(m_pBody);
}

void Cstmt_type::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, QxTextItem{m_strName}, m_pBody);
}

int Cstmt_type::GetMemberCount() const
{
    return CountOf(m_pBody);
}

Cstmt* Cstmt_type::GetMember(int nIndex) const
{
    return MemberOf(m_pBody, nIndex);
}

void Cstmt_type::GetBaseClass(CString& strName, CString& strPackage) const
{
    strName = m_strBaseName;
    strPackage = m_strBaseQualifier;
}

Cstmt_class::Cstmt_class(int nLine, Cstmt_list* pBody, const CString& strName, const CString& strAttributes,
                         const CString& strBaseName, const CString& strBaseQualifier,
                         const CStringArray& interfaceNames, const CStringArray& interfaceQualifiers)
    : Cstmt_type(nLine, kStmtClass, pBody, strName, strAttributes, strBaseName, strBaseQualifier)
{
    // MFC arrays have no copy constructor, hence Copy. Entry i of one array belongs with entry i
    // of the other, so change both together.
    m_InterfaceNames.Copy(interfaceNames);
    m_InterfaceQualifiers.Copy(interfaceQualifiers);
}

void Cstmt_class::GetInterfaceLists(CStringArray& names, CStringArray& packages) const
{
    // Appends, where GetBaseClass overwrites. The caller's two lists stay matched by index only if
    // they had equal lengths before.
    names.Append(m_InterfaceNames);
    packages.Append(m_InterfaceQualifiers);
}

void Cstmt_class::InsertMember(int nIndex, Cstmt* pStatement)
{
    if (Cstmt_list* pBody = GetBody())
        pBody->InsertAt(nIndex, pStatement);
}

// ---------------------------------------------------------------------------
// Cstmt_embed

Cstmt_embed::Cstmt_embed(int nLine, Cstmt_list* pArguments) : Cstmt(nLine, kStmtEmbed), m_pArguments(pArguments)
{
}

Cstmt_embed::~Cstmt_embed()
{
    QxDeleteOwned(m_pArguments);
}

void Cstmt_embed::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::Yes, m_pArguments);
}

// Searches the arguments in source order and returns at the first one that decides. For
// [Embed(source="a.png", fontName="F")], a search for fontName passes over the source pair and
// returns F.
CString Cstmt_embed::FindArgument(const char* pszName, bool bBareStringAnswers) const
{
    for (int i = 0; i < CountOf(m_pArguments); i++) {
        const Cexpr* pExpression = m_pArguments->GetAt(i)->GetExpression();
        // A statement without an expression, or with one that has no argument list, gives null
        // here and the inner loop is skipped.
        const Citems* pArguments = pExpression ? pExpression->GetArguments() : nullptr;
        for (int j = 0; pArguments && j < pArguments->GetCount(); j++) {
            const Cexpr* pArgument = pArguments->GetAt(j);
            if (!pArgument)
                continue;
            // A bare string ends the search even if a matching pair follows: [Embed("pic.png")]
            // answers source with its text and fontName with nothing.
            if (pArgument->IsString())
                return bBareStringAnswers ? QxTextOf(pArgument) : CString();
            const Cexpr* pLeft = pArgument->GetLeft();
            const Cexpr* pRight = pArgument->GetRight();
            // The name must match in case as well. A matching name whose value is not a string
            // does not stop the search.
            if (pLeft && pLeft->IsIdentifier() && QxTextOf(pLeft) == pszName && pRight && pRight->IsString())
                return QxTextOf(pRight);
        }
    }
    return CString();
}

void Cstmt_embed::GetEmbedSource(CString& strSource) const
{
    strSource = FindArgument("source", true);
}

void Cstmt_embed::GetEmbedFontName(CString& strFontName) const
{
    strFontName = FindArgument("fontName", false);
}

// ---------------------------------------------------------------------------
// Cstmt_interface

Cstmt_interface::Cstmt_interface(int nLine, Cstmt_list* pBody, const CString& strName, const CString& strAttributes,
                                 const CString& strBaseName, const CString& strBaseQualifier,
                                 const CStringArray& moreNames, const CStringArray& moreQualifiers)
    : Cstmt_type(nLine, kStmtInterface, pBody, strName, strAttributes, strBaseName, strBaseQualifier)
{
    m_MoreNames.Copy(moreNames);
    m_MoreQualifiers.Copy(moreQualifiers);
}

// With extends A, B, C, GetBaseClass answers A and this appends B and C, so a caller needs both to
// see the whole list.
void Cstmt_interface::GetInterfaceLists(CStringArray& names, CStringArray& packages) const
{
    names.Append(m_MoreNames);
    packages.Append(m_MoreQualifiers);
}

// ---------------------------------------------------------------------------
// Cstmt_namespace, Cstmt_usenamespace

Cstmt_namespace::Cstmt_namespace(int nLine, const CString& strName, const CString& strAttributes,
                                 const CString& strValue)
    : Cstmt(nLine, kStmtNamespace), m_strName(strName), m_strAttributes(strAttributes), m_strValue(strValue)
{
}

// Only the name is shown. The node owns no child nodes, so there is nothing to expand and no
// destructor to write.
void Cstmt_namespace::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QxShowNode(*this, pTree, hParent, QxExpand::No, QxTextItem{m_strName});
}

Cstmt_usenamespace::Cstmt_usenamespace(int nLine, const CString& strName, const CString& strQualifier)
    : Cstmt(nLine, kStmtUseNamespace), m_strName(strName), m_strQualifier(strQualifier)
{
}

// Both outputs are overwritten, unlike the package text of GetImportPackage, which is appended to.
void Cstmt_usenamespace::GetNamespaceUse(CString& strName, CString& strPackage) const
{
    strName = m_strName;
    strPackage = m_strQualifier;
}
