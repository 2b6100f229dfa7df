// The syntax tree of the script compiler: the common base of every node
// (Cjs_element) and the statement base (Cstmt).
//
// The parser turns a script into a tree of these nodes. One tree serves four
// readers, each through a virtual operation of Cjs_element: the ActionScript
// 1/2 code generator (GenerateActions), the ActionScript 3 code generator
// (GenerateAbc), the 3D-script interpreter (Evaluate) and the compiler tree
// dialog (ShowTree). Everything else a caller wants to know about a node it
// asks through a virtual question with a neutral answer (0, none, an empty
// string, nothing): a class overrides only what concerns it, so a caller
// never tests a node's class.
//
// Ownership: every node owns its children and deletes them in its
// destructor; the list containers (TreeLists.h) own their items. A tree may
// be generated or evaluated any number of times; doing so never consumes it.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/TreeCtrlTypes.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

class C3dEffect;       // the context of a 3D script's evaluation
class CAbcModule;      // the SWF writer (ActionScript 3 code)
class CSwfActionBuffer; // the action records of ActionScript 1/2, or their collecting pass
class CTreeCtrl;
class CZivProject;
class Cexpr;
class Cjs_element;
class Cstmt;
class Cvar_declaration;

// Statement kind codes (Cstmt::m_nKind). The parser and the generators
// compare them.
enum QxStatementKind : int
{
    kStmtBlock = 0,
    kStmtVariable = 1,
    kStmtEmpty = 2,
    kStmtExpression = 3,
    kStmtIf = 4,
    kStmtWhile = 5,
    kStmtFor = 6,
    kStmtForIn = 7,
    kStmtContinue = 8,
    kStmtBreak = 9,
    kStmtReturn = 10,
    kStmtWith = 11,
    kStmtTry = 12,
    kStmtThrow = 13,
    kStmtDoWhile = 14,
    kStmtSwitch = 15,
    kStmtLabeled = 16,
    kStmtOn = 17,
    kStmtTellTarget = 18,
    kStmtOnClipEvent = 19,
    kStmtInclude = 20,
    kStmtInitClip = 21,
    kStmtImport = 22,
    kStmtPackage = 23,
    kStmtClass = 24,
    kStmtEmbed = 25,
    kStmtForEach = 26,
    kStmtInterface = 27,
    kStmtNamespace = 28,
    kStmtUseNamespace = 29,
    // Kinds of the nodes that are statements only by their base class; no
    // statement above uses them.
    kStmtCatch = 100,
    kStmtFunction = 101,
    kStmtFunctionDeclaration = 102,
    kStmtFunctionLiteral = 103,
    kStmtNone = -1,   // a bare Cstmt
};

// Deletes a child node with its whole subtree, without recursion: a node
// met while a deletion is under way waits in a list that the outermost
// deletion works off, so that a tree of any depth (a chain of a hundred
// thousand operators) is deleted on a bounded stack. Every owner deletes its
// child nodes through it; the list containers have overloads that delete at
// once (their items come back here).
//
// It is inline, as every destructor calls it for every child: while a
// deletion is under way (the list below is set), the child only joins the
// list. Its memory is asked for at once: the child's turn comes when the
// nodes queued before it are deleted, and a node of a large tree is far
// from the caches, so that it is there by then instead of being waited for
// (the second address reaches the next line when the node crosses one).
// The list is a run of slots with its free end and the end of its room, so
// that queueing a child is a store and a compare; only a full list calls
// out (to grow it).
struct QxPendingDeletions
{
    Cjs_element** pTail = nullptr;    // where the next node queued goes
    Cjs_element** pLimit = nullptr;   // the end of the list's room
};
extern constinit thread_local QxPendingDeletions* t_pPendingDeletions;
// The outermost deletion: the node's subtree is worked off the list.
void QxDeleteTree(Cjs_element* pNode);
// Queues the node on a full list, which grows first.
void QxQueueDeletionSlowly(Cjs_element* pNode);
inline void QxDeleteChild(Cjs_element* pNode)
{
    if (!pNode)
        return;
    if (QxPendingDeletions* pPending = t_pPendingDeletions) {
        __builtin_prefetch(pNode);
        __builtin_prefetch(reinterpret_cast<const char*>(pNode) + 63);
        if (pPending->pTail != pPending->pLimit) [[likely]] {
            *pPending->pTail++ = pNode;
            return;
        }
        QxQueueDeletionSlowly(pNode);
        return;
    }
    QxDeleteTree(pNode);
}
// Puts a new child in the place of the one held, deleting the one held
// unless it is the same node.
template <class TNode>
void QxReplaceChild(TNode*& pHeld, TNode* pNew)
{
    if (pNew == pHeld)
        return;
    QxDeleteChild(pHeld);
    pHeld = pNew;
}
// Deletes each owned child with its subtree, in the order given, and
// clears the member that held it: the body of every node's destructor.
template <class... TNodes>
void QxDeleteOwned(TNodes*&... ppChildren)
{
    ((QxDeleteChild(ppChildren), ppChildren = nullptr), ...);
}
// Calls the operation on each child that is there, in the order given.
template <class TOperation, class... TNodes>
void QxForEachChild(TOperation&& operation, TNodes*... pChildren)
{
    ((pChildren ? static_cast<void>(operation(pChildren)) : static_cast<void>(0)), ...);
}
// Deletes the nodes of a list (none are skipped) with their subtrees: the
// statements of a whole script are worked off a few hundred at a time, so
// that the list of nodes waiting for deletion stays short (all of a long
// script's statements and their next levels at once would take megabytes).
void QxDeleteChildren(Cjs_element* const* ppNodes, size_t nCount);
template <class TNode>
void QxDeleteChildren(const std::vector<TNode*>& nodes)
{
    static_assert(std::is_base_of_v<Cjs_element, TNode>);
    constexpr size_t kBatch = 256;
    Cjs_element* batch[kBatch];
    for (size_t nFirst = 0; nFirst < nodes.size(); nFirst += kBatch) {
        const size_t nCount = std::min(kBatch, nodes.size() - nFirst);
        for (size_t i = 0; i < nCount; ++i)
            batch[i] = nodes[nFirst + i];
        QxDeleteChildren(batch, nCount);
    }
}

// How deep the walks that recurse through a tree (the tree display, the
// printer and the dump) have gone on this thread. Beyond kMaxDepth levels a
// walk shows the subtree as "..." instead of entering it, so that a chain of
// a hundred thousand operators cannot exhaust the stack; trees the parser
// builds from nested brackets and statements stay far below the limit.
class CTreeDepthGuard
{
public:
    static constexpr int kMaxDepth = 1000;
    CTreeDepthGuard() { ++Depth(); }
    ~CTreeDepthGuard() { --Depth(); }
    CTreeDepthGuard(const CTreeDepthGuard&) = delete;
    CTreeDepthGuard& operator=(const CTreeDepthGuard&) = delete;
    bool TooDeep() const { return Depth() > kMaxDepth; }

private:
    static int& Depth();
};

// The first line of every ShowTree: past the depth limit, one item "..."
// stands for the node and its subtree.
#define QX_SHOW_TREE_DEPTH_GUARD(pTree, hParent)       \
    CTreeDepthGuard depthGuard;                        \
    if (depthGuard.TooDeep()) {                        \
        QxTreeInsert(pTree, hParent, "...");           \
        return;                                        \
    }

// Inserts an item with the text as the last child of hParent; null when the
// tree has no window. Used by every ShowTree.
HTREEITEM QxTreeInsert(CTreeCtrl* pTree, HTREEITEM hParent, const CString& text);
// Shows the item's children.
void QxTreeExpand(CTreeCtrl* pTree, HTREEITEM hItem);

class Cjs_element : public CObject
{
    DECLARE_DYNAMIC(Cjs_element)
public:
    explicit Cjs_element(int nLine = 0) : m_nLine(nLine) {}
    ~Cjs_element() override = default;
    Cjs_element(const Cjs_element&) = delete;
    Cjs_element& operator=(const Cjs_element&) = delete;

    // Whether the textually last simple statement is a return (or a throw).
    virtual int EndsWithReturn() const { return 0; }
    virtual int EndsWithThrow() const { return 0; }
    // The node's value in the 3D-script interpreter.
    virtual float Evaluate(C3dEffect* pContext);
    // Given a statement (not the receiver): when it is an expression
    // statement whose expression is a call, or a member access whose member
    // is a call, the call's result is marked as not wanted and the answer is
    // non-zero.
    virtual int DiscardCallResult(Cstmt* pStatement);
    // The display label: a fixed text of the node's class (or of its kind
    // or operator), worked out when asked rather than kept in every node;
    // empty for the nodes without one.
    virtual const char* LabelText() const { return ""; }
    // The display name: the label by default.
    virtual void GetName(CString& strName) const;
    // Adds the node's items below hParent of the compiler tree dialog.
    virtual void ShowTree(CTreeCtrl* pTree, HTREEITEM hParent);
    // Code of the node for ActionScript 1/2 and ActionScript 3.
    virtual void GenerateActions(CSwfActionBuffer* pWriter);
    virtual void GenerateAbc(CAbcModule* pWriter);
    // The node pushed as a value (call arguments, initialiser items).
    virtual void GenerateValueActions(CSwfActionBuffer* pWriter);

    int GetLineNumber() const { return m_nLine; }

    // Nodes come from the tree's own pool (script/tree/NodePool.cpp): a
    // script makes hundreds of thousands of small nodes, and the general
    // heap spends most of a parse on them. Cutting a node from the block
    // being filled is inline (below); the rest is the pool's.
    static inline void* operator new(size_t nSize);
    static void operator delete(void* pNode, size_t nSize) noexcept;

    // The line first and the one-byte flag last: the three bytes after the
    // flag are the derived classes' (an expression's kinds and flags, a
    // statement's kind), so that with the table pointer the base takes two
    // words and their own members start on the next one.
    int m_nLine = 0;       // source line; 0 for a few generated nodes
    int8_t m_nFlag = 1;
};

// Where this thread's node pool cuts its next node: the free end of the
// block being filled and the count of that block's living nodes. Empty
// until the thread's first node; the pool (script/tree/NodePool.cpp) starts
// blocks and takes what does not fit. A library built with the address
// sanitizer keeps it empty (every node then comes from the general heap),
// so code built without the sanitizer that makes nodes for such a library
// takes the same way.
struct QxNodePoolCursor
{
    static constexpr size_t kStep = alignof(void*);   // sizes are rounded up to whole words
    static constexpr size_t kLargest = 1024;          // larger sizes come from the general heap
    char* pNext = nullptr;
    size_t nLeft = 0;
    size_t* pLive = nullptr;
    void* pOwner = nullptr;                           // the thread's pool
};
extern constinit thread_local QxNodePoolCursor t_NodePoolCursor;
void* QxTakeNodeSlowly(size_t nSize);

// Always inline: the compiler would otherwise keep a copy of its own that
// saves registers around the cut on every call.
[[gnu::always_inline]] inline void* Cjs_element::operator new(size_t nSize)
{
    const size_t nRounded = (nSize + QxNodePoolCursor::kStep - 1) & ~(QxNodePoolCursor::kStep - 1);
    QxNodePoolCursor& cursor = t_NodePoolCursor;
    if (nSize <= QxNodePoolCursor::kLargest && cursor.nLeft >= nRounded) {
        void* pNode = cursor.pNext;
        // The block's memory ahead is asked for while the parse goes on:
        // the nodes of the previous parse have left it far from the caches.
        __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(pNode) + 256), 1);
        cursor.pNext += nRounded;
        cursor.nLeft -= nRounded;
        ++*cursor.pLive;
        return pNode;
    }
    return QxTakeNodeSlowly(nSize);
}

// The element arrays of the lists that nodes hold (script/tree/NodePool.cpp).
// A list grows while its items are parsed, so the array it outgrows lies
// among the nodes cut since and would stay unused in its block as long as
// the tree lives; a small array given up in the block being filled is kept
// for the next list array of its size instead.
void* QxTakeListArray(size_t nSize);
void QxGiveListArray(void* pArray, size_t nSize) noexcept;

// The allocator of the lists that nodes hold: their element arrays come
// from the node pool too (the general heap would spend more on the many
// short lists of a script than on anything else the parse does).
template <class T>
struct QxNodePoolAllocator
{
    using value_type = T;
    static_assert(alignof(T) <= alignof(void*), "the node pool aligns to a word");
    QxNodePoolAllocator() = default;
    template <class U>
    QxNodePoolAllocator(const QxNodePoolAllocator<U>&) noexcept {}
    T* allocate(size_t nCount) { return static_cast<T*>(QxTakeListArray(nCount * sizeof(T))); }
    void deallocate(T* p, size_t nCount) noexcept { QxGiveListArray(p, nCount * sizeof(T)); }
    friend bool operator==(const QxNodePoolAllocator&, const QxNodePoolAllocator&) { return true; }
};
template <class T>
using QxNodeVector = std::vector<T, QxNodePoolAllocator<T>>;

class Cstmt : public Cjs_element
{
    DECLARE_DYNAMIC(Cstmt)
public:
    explicit Cstmt(int nLine = 0, int nKind = kStmtNone) : Cjs_element(nLine), m_nKind(static_cast<int8_t>(nKind)) {}

    int EndsWithReturn() const override { return 0; }
    int EndsWithThrow() const override { return 0; }
    void GenerateValueActions(CSwfActionBuffer*) override {}

    // Kind questions: the one class named by the question answers 1.
    virtual int IsExpressionStatement() const { return 0; }
    virtual int IsBreak() const { return 0; }
    virtual int IsImport() const { return 0; }
    virtual int IsUseNamespace() const { return 0; }
    virtual int IsEmbed() const { return 0; }
    virtual int IsTry() const { return 0; }
    virtual int IsCatch() const { return 0; }
    virtual int IsEmpty() const { return 0; }
    virtual int IsReturn() const { return 0; }
    virtual int IsIf() const { return 0; }
    virtual int IsPackage() const { return 0; }
    virtual int IsClass() const { return 0; }
    virtual int IsInterface() const { return 0; }
    virtual int IsNamespace() const { return 0; }
    virtual int IsFunctionDeclaration() const { return 0; }
    virtual int IsFunctionLiteral() const { return 0; }
    virtual int IsSuperCallStatement() const { return 0; }
    virtual int IsVariableStatement() const { return 0; }
    // A block of exactly one statement, a return whose value is not a ?:.
    virtual int IsSimpleReturnBlock() const { return 0; }
    virtual int IsBlock() const { return 0; }
    // A variable statement whose first initial value is a new expression:
    // that declaration's name and type name, and 1.
    virtual int GetFirstNewDeclaration(CString& strName, CString& strType) const;
    virtual int GetNestedFunctionCount() const { return 0; }
    virtual int GetMemberCount() const { return 0; }
    virtual int GetStatementCount() const { return 0; }
    // The var declarations this statement holds: with bNested, all of them in
    // nested statements too; without, only those of a body that is itself a
    // var statement.
    virtual int CountDeclaredVariables(int bNested) const;
    virtual int GetDeclaredVariableCount() const { return 0; }
    // The event condition bits of an on or onClipEvent handler.
    virtual int GetEventFlags(CSwfActionBuffer* pWriter);
    virtual void SetDeclarationMode(int nMode);
    // A variable statement passes the flag to its declarations' initialiser
    // test (set to 1 when one has an initial value).
    virtual void ForwardToDeclarations(int& bHasInitialiser);
    virtual void PatchBreakJumps(CSwfActionBuffer* pWriter, int nTarget);
    virtual void PatchBreakJumpsAbc(CAbcModule* pWriter, int nTarget);
    virtual void PatchContinueJumpsAbc(CAbcModule* pWriter, int nTarget);
    // #initclip: its order (-1 when it names none); #include: the same
    // search over the included file's statements.
    virtual void ProcessDirective(int& nOrder, CZivProject* pProject);
    virtual void GetPackageNameParts(CStringArray& parts) const;
    virtual void GetImportNameParts(CStringArray& parts, CString& strName) const;
    virtual void GetImportPackage(CString& strPackage, CString& strName) const;
    virtual void GetMainDefinitionName(CString& strName) const;
    virtual void GetNamespaceUse(CString& strName, CString& strPackage) const;
    virtual void AddImplicitSuperCall();
    virtual Cvar_declaration* GetDeclaration(int nIndex) const;
    virtual void GetDeclarationInfo(int nIndex, CString& strName, CString& strAttributes, CString& strType,
                                    CString& strPackage, CString& strValueText, CString& strValueKind,
                                    CStringArray& typeParameterNames, CStringArray& typeParameterPackages) const;
    virtual void ReservedHook(int, int, int, int, int, int, int, int) {}
    virtual void GetBaseClass(CString& strName, CString& strPackage) const;
    virtual void GetInterfaceLists(CStringArray& names, CStringArray& packages) const;
    virtual void GetEmbedSource(CString& strSource) const;
    virtual void GetEmbedFontName(CString& strFontName) const;
    virtual void GetAttributes(CString& strAttributes) const;
    virtual void GetNamespaceValue(CString& strValue) const;
    virtual void GetCatchTypeName(CString& strType) const;
    virtual void GetCatchVariableName(CString& strName) const;
    virtual void GetCatchTypeQualifier(CString& strQualifier) const;
    virtual void MarkFinalReturn() {}
    virtual void MarkElseIf() {}
    virtual void ReservedMark() {}
    // A class inserts the statement into its body (which owns it from then
    // on); elsewhere nothing happens and the statement stays the caller's.
    virtual void InsertMember(int nIndex, Cstmt* pStatement);
    virtual void ClearFileClassFlag() {}
    virtual void SetFileClassName(const CString&) {}
    virtual void SetFilePackageName(const CString&) {}
    virtual Cexpr* GetExpression() const { return nullptr; }
    virtual Cstmt* GetMember(int) const { return nullptr; }
    virtual Cstmt* GetStatement(int) const { return nullptr; }

    // A byte each, in the base's last word.
    int8_t m_nTopLevel = 0;   // set by the compile entries on each top-level statement
    int8_t m_nKind;           // QxStatementKind
};

// The label item of a node: its display name as the last child of hParent.
HTREEITEM QxShowLabel(const Cjs_element& node, CTreeCtrl* pTree, HTREEITEM hParent);

// An intermediate item with the word and the child's tree below it (the
// item stays when the child is absent).
template <class T>
void QxShowUnder(CTreeCtrl* pTree, HTREEITEM hParent, const char* pszWord, T* pChild)
{
    HTREEITEM hItem = QxTreeInsert(pTree, hParent, pszWord);
    if (pChild)
        pChild->ShowTree(pTree, hItem);
}

// The parts of a node's display below its label item: a child's tree (none
// for an absent child), a child's tree under an intermediate word (QxUnder),
// the trees of a list's nodes (QxEachOf), a text item (QxTextItem; with
// bSkipEmpty none for an empty text).
template <class T>
struct QxUnder
{
    const char* pszWord;
    T* pChild;
};
template <class T>
QxUnder(const char*, T*) -> QxUnder<T>;
struct QxTextItem
{
    const CString& text;
    bool bSkipEmpty = false;
};
template <class T>
void QxShowPart(CTreeCtrl* pTree, HTREEITEM hItem, T* pChild)
{
    if (pChild)
        pChild->ShowTree(pTree, hItem);
}
template <class T>
void QxShowPart(CTreeCtrl* pTree, HTREEITEM hItem, const QxUnder<T>& under)
{
    QxShowUnder(pTree, hItem, under.pszWord, under.pChild);
}
// Each node of a list, in its order.
template <class TList>
struct QxEachOf
{
    const TList& list;
};
template <class TList>
QxEachOf(const TList&) -> QxEachOf<TList>;
template <class TList>
void QxShowPart(CTreeCtrl* pTree, HTREEITEM hItem, const QxEachOf<TList>& each)
{
    for (auto* pNode : each.list)
        QxShowPart(pTree, hItem, pNode);
}
inline void QxShowPart(CTreeCtrl* pTree, HTREEITEM hItem, const QxTextItem& item)
{
    if (!item.bSkipEmpty || !item.text.IsEmpty())
        QxTreeInsert(pTree, hItem, item.text);
}

// Whether the label item is expanded once its parts are shown.
enum class QxExpand : bool
{
    No = false,
    Yes = true,
};

// The display of a node: an item with the text and the parts below it, in
// the order given (past the depth limit, "..." alone).
template <class... TParts>
void QxShowItem(const CString& text, CTreeCtrl* pTree, HTREEITEM hParent, QxExpand expand, const TParts&... parts)
{
    QX_SHOW_TREE_DEPTH_GUARD(pTree, hParent)
    HTREEITEM hItem = QxTreeInsert(pTree, hParent, text);
    (QxShowPart(pTree, hItem, parts), ...);
    if (expand == QxExpand::Yes)
        QxTreeExpand(pTree, hItem);
}
// The same with the node's label item (its display name, as QxShowLabel).
template <class... TParts>
void QxShowNode(const Cjs_element& node, CTreeCtrl* pTree, HTREEITEM hParent, QxExpand expand, const TParts&... parts)
{
    CString strName;
    node.GetName(strName);
    QxShowItem(strName, pTree, hParent, expand, parts...);
}
