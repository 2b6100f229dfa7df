// Cjs_element and Cstmt: the neutral answers of every node, and the two
// operations with a body of their own (DiscardCallResult, the default tree
// display).
#include "script/tree/JsElement.h"

#include "platform/TreeCtrl.h"
#include "script/tree/Expr.h"
#include "script/tree/TreeLists.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(Cjs_element, CObject)
IMPLEMENT_DYNAMIC(Cstmt, Cjs_element)

// The nodes waiting for deletion while one is under way on this thread
// (read by the inline QxDeleteChild).
constinit thread_local QxPendingDeletions* t_pPendingDeletions = nullptr;

namespace
{
// The list of a deletion: its slots are the room of a vector, filled from
// its start; the nodes before the next one to delete are done. The thread's
// list is kept for its next deletion: a tree is deleted statement by
// statement, and each would otherwise make a list. A tree deleted after the
// thread's list has gone (at exit) uses a list of its own.
struct CDeletionList : QxPendingDeletions
{
    std::vector<Cjs_element*> room;
    bool bAlive = true;
    ~CDeletionList() { bAlive = false; }

    Cjs_element** Start() { return room.data(); }
    size_t Count() const { return static_cast<size_t>(pTail - room.data()); }
    void Push(Cjs_element* pNode)
    {
        if (pTail == pLimit)
            Grow();
        *pTail++ = pNode;
    }
    void Grow()
    {
        const size_t nCount = pTail ? Count() : 0;
        room.resize(std::max<size_t>(1024, room.size() * 2));
        pTail = room.data() + nCount;
        pLimit = room.data() + room.size();
    }
};
thread_local CDeletionList t_DeletionList;

// Deletes the nodes of the list and every node their deletion queues, in the
// order they were queued (level by level). A node a few places ahead is
// fetched while one is deleted: the nodes of a large tree lie far beyond the
// caches, and waiting for each one in turn would make deleting a tree cost
// more than parsing it.
void DeletePending(CDeletionList& pending)
{
    constexpr size_t kAhead = 8;
    t_pPendingDeletions = &pending;
    size_t nNext = 0;
    while (nNext < pending.Count()) {
        if (nNext + kAhead < pending.Count()) {
            const char* pAhead = reinterpret_cast<const char*>(pending.Start()[nNext + kAhead]);
            __builtin_prefetch(pAhead);
            __builtin_prefetch(pAhead + 64);
        }
        Cjs_element* pFirst = pending.Start()[nNext++];
        delete pFirst;
        // The part already deleted is dropped once it is most of the list.
        const size_t nCount = pending.Count();
        if (nNext >= 4096 && nNext * 2 >= nCount) {
            std::copy(pending.Start() + nNext, pending.Start() + nCount, pending.Start());
            pending.pTail -= nNext;
            nNext = 0;
        }
    }
    pending.pTail = pending.Start();
    t_pPendingDeletions = nullptr;
}

CDeletionList* ThreadList(std::unique_ptr<CDeletionList>& pOwn)
{
    if (t_DeletionList.bAlive)
        return &t_DeletionList;
    pOwn = std::make_unique<CDeletionList>();
    return pOwn.get();
}
} // namespace

void QxQueueDeletionSlowly(Cjs_element* pNode)
{
    static_cast<CDeletionList*>(t_pPendingDeletions)->Push(pNode);
}

void QxDeleteTree(Cjs_element* pNode)
{
    std::unique_ptr<CDeletionList> pOwn;
    CDeletionList& pending = *ThreadList(pOwn);
    pending.Push(pNode);
    DeletePending(pending);
}

void QxDeleteChildren(Cjs_element* const* ppNodes, size_t nCount)
{
    if (t_pPendingDeletions) {
        for (size_t i = 0; i < nCount; ++i)
            QxDeleteChild(ppNodes[i]);
        return;
    }
    std::unique_ptr<CDeletionList> pOwn;
    CDeletionList& pending = *ThreadList(pOwn);
    constexpr size_t kBatch = 256;
    for (size_t nFirst = 0; nFirst < nCount; nFirst += kBatch) {
        const size_t nEnd = std::min(nCount, nFirst + kBatch);
        for (size_t i = nFirst; i < nEnd; ++i)
            if (ppNodes[i])
                pending.Push(ppNodes[i]);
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

void Cjs_element::GenerateAbc(CAbcModule*) {}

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

void Cstmt::PatchBreakJumpsAbc(CAbcModule*, int) {}

void Cstmt::PatchContinueJumpsAbc(CAbcModule*, int) {}

void Cstmt::ProcessDirective(int&, CZivProject*) {}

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
