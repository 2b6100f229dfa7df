// The save order of definitions while a movie numbers them by first use
// (CZivMovie::NumberParentsByFirstUse). Each key frame's objects place
// their definitions one after the other; a definition seen for the first
// time goes right after the one before it, and one already placed moves
// forward to it when it was before it. Over a movie of many key frames a
// list walked for every placing would cost the square of the objects: here
// each definition has a node in a linked list and a number (its label)
// that grows along the list, so that "which of two comes first" is one
// comparison, and a definition finds its node through a table.
//
// A new node takes the number halfway between its neighbours. When they
// are next to each other, the nodes around the place are numbered again,
// evenly over the smallest aligned range of numbers that is not too
// crowded (the smaller the range, the fewer nodes it may hold); that keeps
// the renumbering to a few nodes a placing, on average.
//
// The order holds each definition at most once and never a null one.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

class CShapeParent;

class CParentOrder
{
public:
    CParentOrder();
    CParentOrder(const CParentOrder&) = delete;
    CParentOrder& operator=(const CParentOrder&) = delete;

    // The placing rule of the first-use numbering for definition d after
    // pOther (none: the key frame's first object):
    // - pOther none: d goes first when it is not in the order yet;
    // - pOther not in the order: nothing changes;
    // - d not in the order: it goes right after pOther;
    // - d after pOther already (or d is pOther): nothing changes;
    // - else d moves to right after pOther.
    // A null d changes nothing.
    void PlaceAfter(CShapeParent* d, CShapeParent* pOther);

    // The steps the rule is made of. Insert* take a definition that is not
    // in the order yet; MoveAfter one that is, after another one that is.
    void InsertFirst(CShapeParent* d);
    void InsertAfter(CShapeParent* d, const CShapeParent* pOther);
    void MoveAfter(CShapeParent* d, const CShapeParent* pOther);

    BOOL Contains(const CShapeParent* p) const { return m_ByParent.count(p) != 0; }
    // Whether a comes before b; both in the order.
    BOOL IsBefore(const CShapeParent* a, const CShapeParent* b) const;
    int GetCount() const { return static_cast<int>(m_ByParent.size()); }
    // The definitions from the first to the last.
    std::vector<CShapeParent*> GetInOrder() const;

private:
    struct Node
    {
        CShapeParent* pParent = nullptr;
        Node* pPrev = nullptr;
        Node* pNext = nullptr;
        std::uint64_t label = 0;
    };

    Node* NodeOf(const CShapeParent* p) const;
    Node* NewNode(CShapeParent* d);
    // Links an unlinked node right after pAt and gives it its number.
    void LinkAfter(Node* pAt, Node* pNode);
    static void Unlink(Node* pNode);
    // Numbers a range around the node just linked after pAt again, so that
    // the node has a number of its own between its neighbours.
    void Renumber(Node* pNode);

    Node m_Head;                 // before the first definition, numbered 0
    std::deque<Node> m_Nodes;    // a node per definition, never moved
    std::unordered_map<const CShapeParent*, Node*> m_ByParent;
};
