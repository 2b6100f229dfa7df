// CGlyphHolder: the drawing of a symbol, group or button state. The drawing
// tools make a definition and its one per-frame shape for a shape drawn as
// a symbol and put that shape into a new holder; symbol definitions, groups
// and button states refer to the holder and count as its users.
//
// The holder keeps not one drawing but a list of named modification states
// (CModifiedGlyph), each owning its own copy of the per-frame shape, with
// one of them current. Editing adds states (AddState), the state before the
// current one can be shown while editing (GetPreviousState), and the movie's
// clean-up keeps only the current state (DeleteOtherStates).
//
// Record: "$gh$" followed by the record of the current state's shape only;
// the other states, their names and the use count are not saved.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"

#include <iosfwd>

class CShapeParent;
class CVertexParent;
class CZivProjectFile;
class ShapeByFrame;
class ZivInStream;
class ZivOutStream;

// One state of a glyph holder's drawing.
class CModifiedGlyph : public CObject
{
    DECLARE_DYNAMIC(CModifiedGlyph)
public:
    explicit CModifiedGlyph(const CString& name) : m_strName(name) {}
    // Deletes the shape.
    ~CModifiedGlyph() override;
    CModifiedGlyph(const CModifiedGlyph&) = delete;
    CModifiedGlyph& operator=(const CModifiedGlyph&) = delete;

    ShapeByFrame* GetShape() const { return m_pShape; }
    const CString& GetName() const { return m_strName; }
    // Takes ownership of the shape; a different previous one is deleted.
    void SetShape(ShapeByFrame* pShape);
    // Gives the other state a copy of this state's shape (none when this
    // one has none); for new states, whose shape is still none.
    void CopyShapeTo(CModifiedGlyph* pOther) const;

private:
    ShapeByFrame* m_pShape = nullptr;   // owned
    CString m_strName;
};

class CGlyphHolder : public CObject
{
    DECLARE_DYNAMIC(CGlyphHolder)
public:
    // One state "Initial empty mod" without a shape, current.
    CGlyphHolder();
    // Deletes every state, last to first.
    ~CGlyphHolder() override;
    CGlyphHolder(const CGlyphHolder&) = delete;
    CGlyphHolder& operator=(const CGlyphHolder&) = delete;

    void AddRef() { ++m_nUseCount; }
    void Release() { --m_nUseCount; }
    int GetUseCount() const { return m_nUseCount; }
    int GetRefCount() const { return m_nUseCount; }
    BOOL IsValid() const { return m_nValid == 1; }

    int GetStateCount() const { return m_States.GetSize(); }
    // State i, or none for an index outside the list.
    CModifiedGlyph* GetState(int index) const;
    CModifiedGlyph* GetCurrentState() const { return m_pCurrent; }
    // The shape of the current state.
    ShapeByFrame* GetCurrentShape() const;
    // Makes the shape the drawing (owned). When the current state already
    // holds one, the states start over with one state "New state".
    void SetShape(ShapeByFrame* pShape);
    // A state with the name, inserted right after the current one with a
    // copy of its shape, made current; marks the document modified.
    CModifiedGlyph* AddState(const CString& name);
    CModifiedGlyph* NewState(const CString& name) { return AddState(name); }
    // The state right before the current one; none when there are no
    // states or the current one is the first.
    CModifiedGlyph* GetPreviousState() const;
    ShapeByFrame* GetPreviousShape() const;
    // Makes the state current when it is one of this holder's (undo and
    // redo of the key frame edit that made it); answers whether it was.
    BOOL SetCurrentState(const CModifiedGlyph* pState);
    // Deletes every state but the current one (last to first).
    void DeleteOtherStates();
    // Deletes the drawing of every state, keeping the states: a movie being
    // taken down lets the drawings go before the definitions they use.
    void DeleteDrawings();
    void DiscardOtherStates() { DeleteOtherStates(); }
    // A new holder whose drawing is a copy of the current drawing on a copy
    // of its definition, named by the document and added to the current
    // movie's symbol glyph parents.
    CGlyphHolder* Clone(CZivProjectFile* pDoc) const;
    CGlyphHolder* DeepCopy(CZivProjectFile* pDoc) const { return Clone(pDoc); }
    // For each state whose shape has a vertex of the identity, the line
    // "      ModGlyph <index> -- 1".
    void TraceVertexUse(const CVertexParent* pVertexParent, std::ostream& trace) const;

    // "$gh$" and the current shape's record.
    BOOL Save(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent);
    // Reads nothing: the shape's record follows and is given by the reader.
    BOOL Load(ZivInStream& in, CZivProjectFile* pDoc, char* line);

    BOOL m_bChangedOnce = 0;   // the symbol was changed once by the running edit
    BOOL m_bPointsFlag = 0;    // an instance moved the drawing's points in the running drag step

private:
    int FindState(const CModifiedGlyph* pState) const;

    int m_nUseCount = 0;
    CModifiedGlyph* m_pCurrent = nullptr;
    CTypedPtrArray<CObArray, CModifiedGlyph*> m_States;
    int m_nValid = 1;
};
