// CGlyphHolder: the holder of a symbol's content. Its content is a per-frame
// shape kept in a list of states, so that edits of the symbol can be undone
// like edits of a key frame. Instances of the symbol count their uses.
#pragma once

#include "platform/Object.h"
#include "platform/String.h"

#include <vector>

class ShapeByFrame;

// One state of a glyph holder's content.
class CModifiedGlyph : public CObject
{
    DECLARE_DYNAMIC(CModifiedGlyph)
public:
    explicit CModifiedGlyph(const CString& label) : m_strLabel(label) {}
    ~CModifiedGlyph() override;

    ShapeByFrame* GetShape() const { return m_pShape; }
    // Takes ownership of the shape; the previous one is deleted.
    void SetShape(ShapeByFrame* pShape);

    CString m_strLabel;

private:
    ShapeByFrame* m_pShape = nullptr;
};

class CGlyphHolder : public CObject
{
    DECLARE_DYNAMIC(CGlyphHolder)
public:
    CGlyphHolder();
    ~CGlyphHolder() override;

    void AddRef() { ++m_nUseCount; }
    void Release() { --m_nUseCount; }
    int GetUseCount() const { return m_nUseCount; }

    int GetStateCount() const { return static_cast<int>(m_States.size()); }
    // State i, or null for an index outside the list.
    CModifiedGlyph* GetState(int index) const;
    CModifiedGlyph* GetCurrentState() const { return GetState(m_nCurrent); }
    ShapeByFrame* GetCurrentShape() const;
    // The current state takes the shape (and owns it).
    void SetShape(ShapeByFrame* pShape);
    // A state labelled with the text, inserted after the current one with a
    // copy of its content, made current and newest.
    CModifiedGlyph* NewState(const CString& label);
    // Deletes every state but the current one.
    void DiscardOtherStates();

    BOOL m_bChangedOnce = 0;   // the symbol was changed once by the running edit
    BOOL m_bPointsFlag = 0;    // an instance moved the drawing's points in the running drag step

private:
    std::vector<CModifiedGlyph*> m_States;
    int m_nCurrent = 0;
    int m_nUseCount = 0;
};
