// Cjs_element and Cstmt: the neutral answers of every node, and the two
// operations with a body of their own (DiscardCallResult, the default tree
// display).
#include "script/tree/JsElement.h"

#include "platform/TreeCtrl.h"
#include "script/tree/Expr.h"
#include "script/tree/TreeLists.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(Cjs_element, CObject)
IMPLEMENT_DYNAMIC(Cstmt, Cjs_element)

// The nodes waiting for deletion while one is under way on this thread
// (read by the inline QxDeleteChild).
constinit thread_local std::vector<Cjs_element*>* t_pPendingDeletions = nullptr;

namespace
{
// The list is kept for the thread's next deletion: a tree is deleted
// statement by statement, and each would otherwise make a list. A tree
// deleted after the thread's list has gone (at exit) uses a list of its own.
struct CDeletionList
{
    std::vector<Cjs_element*> nodes;
    bool bAlive = true;
    ~CDeletionList() { bAlive = false; }
};
thread_local CDeletionList t_DeletionList;
} // namespace

namespace
{
// Deletes the nodes of the list and every node their deletion queues, in the
// order they were queued (level by level). A node a few places ahead is
// fetched while one is deleted: the nodes of a large tree lie far beyond the
// caches, and waiting for each one in turn would make deleting a tree cost
// more than parsing it.
void DeletePending(std::vector<Cjs_element*>& pending)
{
    constexpr size_t kAhead = 8;
    t_pPendingDeletions = &pending;
    size_t nNext = 0;
    while (nNext < pending.size()) {
        if (nNext + kAhead < pending.size()) {
            const char* pAhead = reinterpret_cast<const char*>(pending[nNext + kAhead]);
            __builtin_prefetch(pAhead);
            __builtin_prefetch(pAhead + 64);
        }
        Cjs_element* pFirst = pending[nNext++];
        delete pFirst;
        // The part already deleted is dropped once it is most of the list.
        if (nNext >= 4096 && nNext * 2 >= pending.size()) {
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(nNext));
            nNext = 0;
        }
    }
    pending.clear();
    t_pPendingDeletions = nullptr;
}
} // namespace

void QxDeleteTree(Cjs_element* pNode)
{
    std::vector<Cjs_element*> own;
    std::vector<Cjs_element*>& pending = t_DeletionList.bAlive ? t_DeletionList.nodes : own;
    pending.push_back(pNode);
    DeletePending(pending);
}

void QxDeleteChildren(Cjs_element* const* ppNodes, size_t nCount)
{
    if (t_pPendingDeletions) {
        for (size_t i = 0; i < nCount; ++i)
            if (ppNodes[i])
                t_pPendingDeletions->push_back(ppNodes[i]);
        return;
    }
    std::vector<Cjs_element*> own;
    std::vector<Cjs_element*>& pending = t_DeletionList.bAlive ? t_DeletionList.nodes : own;
    constexpr size_t kBatch = 256;
    for (size_t nFirst = 0; nFirst < nCount; nFirst += kBatch) {
        const size_t nEnd = std::min(nCount, nFirst + kBatch);
        for (size_t i = nFirst; i < nEnd; ++i)
            if (ppNodes[i])
                pending.push_back(ppNodes[i]);
        DeletePending(pending);
    }
}

int& CTreeDepthGuard::Depth()
{
    thread_local int nDepth = 0;
    return nDepth;
}

HTREEITEM QxTreeInsert(CTreeCtrl* pTree, HTREEITEM hParent, const CString& text)
{
    if (!pTree)
        return nullptr;
    return pTree->InsertItem(text, 0, 0, hParent ? hParent : TVI_ROOT, TVI_LAST);
}

void QxTreeExpand(CTreeCtrl* pTree, HTREEITEM hItem)
{
    if (pTree && hItem)
        pTree->Expand(hItem, TVE_EXPAND);
}

float Cjs_element::Evaluate(C3dEffect*)
{
    return 0.0f;
}

int Cjs_element::DiscardCallResult(Cstmt* pStatement)
{
    if (!pStatement || !pStatement->IsExpressionStatement())
        return 0;
    Cexpr* pExamined = pStatement->GetExpression();
    if (pExamined && pExamined->IsMemberAccess())
        pExamined = pExamined->GetMember();
    if (!pExamined || !pExamined->IsCall())
        return 0;
    pExamined->DiscardResult();
    return 1;
}

void Cjs_element::GetName(CString& strName) const
{
    strName = LabelText();
}

void Cjs_element::ShowTree(CTreeCtrl* pTree, HTREEITEM hParent)
{
    QX_SHOW_TREE_DEPTH_GUARD(pTree, hParent)
    CString strName;
    GetName(strName);
    QxTreeInsert(pTree, hParent, strName);
}

void Cjs_element::GenerateActions(CSwfActionBuffer*) {}

void Cjs_element::GenerateAbc(CExportSwf*) {}

void Cjs_element::GenerateValueActions(CSwfActionBuffer* pWriter)
{
    GenerateActions(pWriter);
}

// ---------------------------------------------------------------------------
// Cstmt: the neutral answers.

int Cstmt::GetFirstNewDeclaration(CString&, CString&) const
{
    return 0;
}

int Cstmt::CountDeclaredVariables(int) const
{
    return 0;
}

int Cstmt::GetEventFlags(CSwfActionBuffer*)
{
    return 0;
}

void Cstmt::SetDeclarationMode(int) {}

void Cstmt::ForwardToDeclarations(int&) {}

void Cstmt::PatchBreakJumps(CSwfActionBuffer*, int) {}

void Cstmt::PatchBreakJumpsAbc(CExportSwf*, int) {}

void Cstmt::PatchContinueJumpsAbc(CExportSwf*, int) {}

void Cstmt::ProcessDirective(int&, CZivDoc*) {}

void Cstmt::GetPackageNameParts(CStringArray&) const {}

void Cstmt::GetImportNameParts(CStringArray&, CString&) const {}

void Cstmt::GetImportPackage(CString&, CString&) const {}

void Cstmt::GetMainDefinitionName(CString&) const {}

void Cstmt::GetNamespaceUse(CString&, CString&) const {}

void Cstmt::AddImplicitSuperCall() {}

Cvar_declaration* Cstmt::GetDeclaration(int) const
{
    return nullptr;
}

void Cstmt::GetDeclarationInfo(int, CString&, CString&, CString&, CString&, CString&, CString&, CStringArray&,
                               CStringArray&) const
{
}

void Cstmt::GetBaseClass(CString&, CString&) const {}

void Cstmt::GetInterfaceLists(CStringArray&, CStringArray&) const {}

void Cstmt::GetEmbedSource(CString&) const {}

void Cstmt::GetEmbedFontName(CString&) const {}

void Cstmt::GetAttributes(CString&) const {}

void Cstmt::GetNamespaceValue(CString&) const {}

void Cstmt::GetCatchTypeName(CString&) const {}

void Cstmt::GetCatchVariableName(CString&) const {}

void Cstmt::GetCatchTypeQualifier(CString&) const {}

void Cstmt::InsertMember(int, Cstmt*) {}

HTREEITEM QxShowLabel(const Cjs_element& node, CTreeCtrl* pTree, HTREEITEM hParent)
{
    CString strName;
    node.GetName(strName);
    return QxTreeInsert(pTree, hParent, strName);
}
