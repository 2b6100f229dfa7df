// CTreeItem: the base of every object that a tree control or a list of the
// program shows as a node (key frames, frame groups, scenes, per-frame
// shapes, objects-tree items...). It remembers the node that shows it, the
// explorer item that stands for it, a marker flag and its label, and answers
// a common set of queries with neutral defaults that each kind overrides as
// it needs.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"
#include "platform/TreeCtrlTypes.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <memory>

class CMovieItem;
class CBonesMapping;

class CTreeItem : public CObject
{
    DECLARE_DYNAMIC(CTreeItem)
public:
    CTreeItem() : m_bMarked(0) {}
    // A copy is a new object: it gets an id of its own.
    CTreeItem(const CTreeItem& other);
    CTreeItem& operator=(const CTreeItem& other);
    ~CTreeItem() override;

    // Every tree item gets a number of its own, never given again in the
    // run, the first time it is asked for (most items, read or made by an
    // export, are never shown in a list and never need one). A list that
    // shows an object keeps its number and finds the object again with
    // FindByTreeId, which answers null once the object was deleted, so no
    // list reads an object that is gone.
    std::uint64_t GetTreeId() const { return m_pShown && m_pShown->nTreeId ? m_pShown->nTreeId : GiveTreeId(); }
    static CTreeItem* FindByTreeId(std::uint64_t nId);

    // Queries and notifications; the defaults answer as an item that is
    // editable, visible and nothing else.
    virtual BOOL IsEditable() const { return 1; }
    virtual CBonesMapping* GetBonesMapping() const { return nullptr; }
    virtual int GetStateFlag() const { return 0; }
    virtual int GetDefinitionFlag() const { return 0; }
    virtual BOOL IsVisible() const { return 1; }
    // Answers 1 and clears the object's changed mark when it was set.
    virtual BOOL TakeChangedMark() { return 0; }
    virtual BOOL IsEditBlocked() const { return 0; }
    virtual BOOL HasInstanceKind() const { return 0; }
    virtual BOOL IsFrameActionBlock() const { return 0; }
    virtual BOOL IsButtonActionBlock() const { return 0; }
    virtual BOOL IsActionText() const { return 0; }
    virtual BOOL MatchesText(const CString& searchText) const { (void)searchText; return 0; }
    virtual int GetGroupDepth() const { return 0; }
    virtual void SpareHookA(int value) { (void)value; }
    virtual void SetName(const CString& name) { (void)name; }
    // Copies the item's own name out; the default leaves name as it was.
    virtual void GetName(CString& name) const { (void)name; }
    virtual void SpareHookB(int value) { (void)value; }
    virtual void Select() {}
    virtual void Deselect() {}
    // What the explorer trees show of the item: its label grey when it is
    // not shown or dimmed, up to three status pictures after it, and
    // whether a new label must be an instance name free in the movie.
    virtual BOOL IsShown() const { return 1; }
    virtual BOOL IsDimmed() const { return 0; }
    virtual BOOL HasStatus1() const { return 0; }
    virtual BOOL HasStatus2() const { return 0; }
    virtual BOOL HasStatus3() const { return 0; }
    virtual BOOL HasInstanceName() const { return 0; }
    // The name of the object the item stands for.
    virtual void GetObjectName(CString& name) const { GetName(name); }
    virtual void SetObjectName(const CString& name) { SetName(name); }

    // The node that shows this object and the explorer item that stands for
    // it (neither owned); none until set.
    void SetHTreeItem(HTREEITEM hTreeItem);
    HTREEITEM GetHTreeItem() const { return m_pShown ? m_pShown->hTreeItem : nullptr; }
    void SetMovieItem(CMovieItem* pMovieItem);
    CMovieItem* GetMovieItem() const { return m_pShown ? m_pShown->pMovieItem : nullptr; }
    BOOL IsMarked() const { return m_bMarked; }
    // The label in trees and lists; empty until one is set (most items,
    // among them the copies of the objects of every key frame an import
    // makes, never have one, and take no room for it).
    const CString& GetTreeName() const { return m_pShown ? m_pShown->label : NoTreeName(); }
    void SetTreeName(const CString& name)
    {
        if (m_pShown || !name.IsEmpty())
            TakeShown().label = name;
    }

    // Gives another item this item's marker and label. The other item is not
    // shown anywhere yet: its tree node and explorer item are cleared.
    void CopyTo(CTreeItem* pOther) const;

protected:
    // What only an item that a list shows or names has, and its label, kept
    // apart: most items (the copies of the objects of every key frame an
    // import makes, by the hundred thousand) never have any of it. A kind
    // may keep more of what few of its items have in the same record, of a
    // kind of its own (NewShown); such a kind is not copied through this
    // class's copy, which makes the record before the kind's constructor.
    struct Shown
    {
        virtual ~Shown() = default;
        HTREEITEM hTreeItem = nullptr;
        CMovieItem* pMovieItem = nullptr;
        std::uint64_t nTreeId = 0;   // 0 until asked for
        CString label;
    };
    // A new record of the item's kind.
    virtual Shown* NewShown() const;
    // The record, or none before anything of it was set.
    Shown* ShownRecord() const { return m_pShown.get(); }
    // The record, made if need be.
    Shown& TakeShown() const;

private:
    static const CString& NoTreeName();
    std::uint64_t GiveTreeId() const;
    mutable std::unique_ptr<Shown> m_pShown;

public:
    // Last, and one byte (it holds 0 and 1), so that a derived class's first
    // fields take the room after it (an import keeps a copy of every object
    // of each key frame).
    signed char m_bMarked;      // in a key-frame list: set on frame groups
};
