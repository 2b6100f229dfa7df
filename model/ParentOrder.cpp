// The save order of definitions while a movie numbers them by first use.
#include "model/ParentOrder.h"

#include <cmath>

namespace {

// Numbers run from 0 (the head) up to below 2^kOrderBits; the last node's
// next neighbour counts as 2^kOrderBits.
constexpr int kOrderBits = 62;
constexpr std::uint64_t kOrderTop = std::uint64_t(1) << kOrderBits;

// How many nodes an aligned range of 2^bits numbers may hold after a
// renumbering: (2 / 1.5)^bits, so that the allowed share of a range falls
// as it grows. The whole range takes every node.
std::uint64_t OrderRangeLimit(int bits)
{
    if (bits >= kOrderBits)
        return kOrderTop;
    return static_cast<std::uint64_t>(std::pow(4.0 / 3.0, bits));
}

} // namespace

CParentOrder::CParentOrder() = default;

void CParentOrder::PlaceAfter(CShapeParent* d, CShapeParent* pOther)
{
    if (d == nullptr)
        return;
    const BOOL bPlaced = Contains(d);
    if (pOther == nullptr) {
        if (!bPlaced)
            InsertFirst(d);
        return;
    }
    if (!Contains(pOther))
        return;
    if (!bPlaced) {
        InsertAfter(d, pOther);
        return;
    }
    // d is not before itself: after itself it stays.
    if (IsBefore(d, pOther))
        MoveAfter(d, pOther);
}

void CParentOrder::InsertFirst(CShapeParent* d)
{
    LinkAfter(&m_Head, NewNode(d));
}

void CParentOrder::InsertAfter(CShapeParent* d, const CShapeParent* pOther)
{
    LinkAfter(NodeOf(pOther), NewNode(d));
}

void CParentOrder::MoveAfter(CShapeParent* d, const CShapeParent* pOther)
{
    Node* pNode = NodeOf(d);
    Unlink(pNode);
    LinkAfter(NodeOf(pOther), pNode);
}

BOOL CParentOrder::IsBefore(const CShapeParent* a, const CShapeParent* b) const
{
    return NodeOf(a)->label < NodeOf(b)->label;
}

std::vector<CShapeParent*> CParentOrder::GetInOrder() const
{
    std::vector<CShapeParent*> parents;
    parents.reserve(m_ByParent.size());
    for (const Node* pNode = m_Head.pNext; pNode; pNode = pNode->pNext)
        parents.push_back(pNode->pParent);
    return parents;
}

CParentOrder::Node* CParentOrder::NodeOf(const CShapeParent* p) const
{
    return m_ByParent.at(p);
}

CParentOrder::Node* CParentOrder::NewNode(CShapeParent* d)
{
    Node& node = m_Nodes.emplace_back();
    node.pParent = d;
    m_ByParent.emplace(d, &node);
    return &node;
}

void CParentOrder::LinkAfter(Node* pAt, Node* pNode)
{
    const std::uint64_t next = pAt->pNext ? pAt->pNext->label : kOrderTop;
    pNode->pPrev = pAt;
    pNode->pNext = pAt->pNext;
    if (pAt->pNext)
        pAt->pNext->pPrev = pNode;
    pAt->pNext = pNode;
    if (next - pAt->label > 1)
        pNode->label = pAt->label + (next - pAt->label) / 2;
    else
        Renumber(pNode);
}

void CParentOrder::Unlink(Node* pNode)
{
    pNode->pPrev->pNext = pNode->pNext;
    if (pNode->pNext)
        pNode->pNext->pPrev = pNode->pPrev;
    pNode->pPrev = nullptr;
    pNode->pNext = nullptr;
}

void CParentOrder::Renumber(Node* pNode)
{
    // The range grows around the number of the node before the new one
    // until it is not crowded; the new node has no number yet, and its
    // neighbours' numbers are those of the range [lo, lo + size).
    Node* pFirst = pNode->pPrev;
    Node* pLast = pNode;
    const std::uint64_t base = pFirst->label;
    std::uint64_t count = 2;
    std::uint64_t lo = 0;
    std::uint64_t size = 0;
    for (int bits = 1; bits <= kOrderBits; ++bits) {
        size = std::uint64_t(1) << bits;
        lo = base & ~(size - 1);
        const std::uint64_t hi = lo + size;
        while (pFirst->pPrev && pFirst->pPrev->label >= lo) {
            pFirst = pFirst->pPrev;
            ++count;
        }
        while (pLast->pNext && pLast->pNext->label < hi) {
            pLast = pLast->pNext;
            ++count;
        }
        if (count <= OrderRangeLimit(bits))
            break;
    }
    const std::uint64_t gap = size / count;
    std::uint64_t label = lo;
    for (Node* p = pFirst;; p = p->pNext) {
        p->label = label;
        label += gap;
        if (p == pLast)
            break;
    }
}
