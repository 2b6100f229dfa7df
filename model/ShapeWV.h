// ShapeWV: the definition of an object drawn as an outline of points. It
// adds to the shape definition the list of vertex parents, one per vertex:
// the vertex's identity across all key frames. The definition owns them.
//
// The kinds built on it live beside their own classes: shapes with holes in
// model/ShapeWHole.h, the glyph outlines of fonts in text/fonts/CharGlyph.h.
#pragma once

#include "model/ShapeParent.h"
#include "platform/Collections.h"

#include <memory>
#include <unordered_map>

class CVertexParent;

// The most list entries a record's count may reserve: a damaged count never
// makes a list grow without bound.
constexpr int kMaxReservedVertexParents = 1000000;

class ShapeWV : public CShapeParent
{
    DECLARE_DYNAMIC(ShapeWV)
public:
    ShapeWV();
    // Deletes every vertex parent, from the last entry to the first.
    ~ShapeWV() override;

    BOOL HasVertices() const override { return 1; }
    BOOL IsClosed() const override { return m_bClosed; }
    int SaveParent(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) override;
    int LoadParent(ZivInStream& in, CZivProjectFile* pDoc, char* line) override;
    // Entries, empty ones included.
    int GetVertexParentCount() const override { return m_VertexParents.GetSize(); }
    int FindVertexParent(CVertexParent* pVertexParent) const override;
    // FindVertexParent for the vertex after one whose parent the lookup just
    // before, on this thread and in this list, found at entry previous (a
    // frame's vertices written in the list's order): entry previous + 1
    // when it holds the parent, as the lookup's first guess has it (and
    // kept as its next guess the same way), else the lookup itself.
    int FindNextVertexParent(int previous, CVertexParent* pVertexParent) const;
    // While one of these lives on a thread, that thread's FindVertexParent
    // only reads the definitions (its guess is the thread's own, and the
    // entry index is neither made nor dropped), so that several threads may
    // look up in the same definitions at once, as long as no thread changes
    // them meanwhile (a save's key frames written side by side).
    class CReadOnlyLookups
    {
    public:
        CReadOnlyLookups();
        ~CReadOnlyLookups();
        CReadOnlyLookups(const CReadOnlyLookups&) = delete;
        CReadOnlyLookups& operator=(const CReadOnlyLookups&) = delete;

    private:
        bool m_bOuter;
    };
    void InsertVertexParent(CVertexParent* pVertexParent, int index) override;
    // Stores it in the first empty entry, else appends it.
    void AddVertexParent(CVertexParent* pVertexParent) final;
    // The first of count new entries at the end of the list, which the
    // caller fills at once, as count calls of AddVertexParent would have
    // (an outline built whole); null, the list unchanged, when the list has
    // an empty entry that AddVertexParent would fill first.
    CVertexParent** AppendEntries(int count);
    void InsertVertexParentBefore(CVertexParent* pNew, CVertexParent* pExisting) override;
    CShapeParent* CloneWithName(LPCTSTR name) const override { (void)name; return nullptr; }
    CShapeParent* Clone() const override { return nullptr; }
    // The shared settings only: vertex parents are made by the per-frame
    // copy under the new definition.
    void CopyTo(CShapeParent* pTarget) const override;
    void RemoveVertexParent(int index) override;
    // Deletes the vertex parents that no per-frame vertex refers to, from
    // the last entry to the first; FALSE, stopping there, at one whose count
    // has gone below zero. The entries that stay close up once, at the end.
    BOOL RemoveUnusedVertexParents();
    // The same for a save that may still fail, without deleting: the edit
    // history stays whole until the file is in place. historyUses gives, per
    // entry, the per-frame vertices of the history that would go first; the
    // entries that only they refer to leave the list (kept in aside) as
    // RemoveUnusedVertexParents would delete them, and PutBackVertexParents
    // brings the list back as it was.
    struct SetAsideEntries
    {
        CTypedPtrArray<CObArray, CVertexParent*> whole;
        int nFilledBefore = 0;
        BOOL bSet = FALSE;
    };
    BOOL SetAsideUnusedVertexParents(const std::unordered_map<const CVertexParent*, int>& historyUses,
                                     SetAsideEntries& aside);
    void PutBackVertexParents(SetAsideEntries& aside);
    // Puts pNew in the place of pOld and deletes pOld (also when absent).
    void ReplaceVertexParent(CVertexParent* pOld, CVertexParent* pNew) override;
    void DeleteVertexParents() override;
    // The entry at the index; none for an index outside the list.
    CVertexParent* GetVertexParent(int index) const override;
    // The tweens of the kind: through four key frames, between two, of a
    // stroke outline and of a mask (see model/TweenShapeWV.h).
    CTweenShape* CreateCubicTween(CZivProjectFile* pDoc, int position, int antiAlias, COLORREF background,
                                  ShapeByFrame* pFirst, int frames1, ShapeByFrame* pSecond, int frames2,
                                  ShapeByFrame* pThird, int frames3, ShapeByFrame* pFourth, int value) override;
    CTweenShape* CreateTween(CZivProjectFile* pDoc, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                             int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateTLTween(CZivProjectFile* pDoc, int stroke, int antiAlias, COLORREF background, ShapeByFrame* pStart,
                               int tweenCount, ShapeByFrame* pEnd, int value) override;
    CTweenShape* CreateMaskTween(CZivProjectFile* pDoc, int antiAlias, ShapeByFrame* pStart, int tweenCount,
                                 ShapeByFrame* pEnd, int value) override;

    CTypedPtrArray<CObArray, CVertexParent*> m_VertexParents;

private:
    // Every entry before this index is filled, so AddVertexParent looks for
    // an empty one from here (reading a file fills the reserved entries one
    // after the other). Never past the end of the list.
    int m_nFilledBefore = 0;
    // The entry FindVertexParent or AddVertexParent found last: a guess,
    // checked before it is trusted.
    mutable int m_nLastFound = -1;
    // Each parent's first entry, made once the lookups the guesses above do
    // not answer (a frame whose vertices go in another order than the list)
    // have walked as many entries as the list holds, and kept by the
    // members here that write the list; those that move entries up or down
    // drop it instead. An answer from it is checked against the entry
    // before it is trusted, and a parent it does not know is looked for in
    // the whole list, so a list written from outside these members (the
    // reader's clean-up, a glyph's outline) never makes it answer other than
    // a walk of the list would. A parent is listed once: a list holding one
    // twice would delete it twice.
    using EntryIndex = std::unordered_map<const CVertexParent*, int>;
    mutable std::unique_ptr<EntryIndex> m_pEntryIndex;
    // Entries the lookups walked without an index since one was last made.
    mutable int m_nWalkedEntries = 0;
    void MakeEntryIndex() const;
    // The index's entry for p when the list holds p there; else -1, and an
    // index that had p elsewhere is dropped.
    int IndexedEntry(const CVertexParent* p) const;
    // Keeps the index right after entry i, which held pOld, was set to pNew
    // (either may be null) or, at the end of the list, added or removed.
    void IndexEntryWritten(int i, const CVertexParent* pOld, const CVertexParent* pNew);
};

// The glyph outlines of fonts (CGlyphParent, CLibFontGlyphParent), for the
// code that knows them as kinds of this definition.
#include "text/fonts/CharGlyph.h"
