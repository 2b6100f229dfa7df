// CModifiedFrame: one version in a key frame's edit history, the unit of
// undo. It holds a complete list of the frame's per-frame shapes; an edit
// copies the current version into a new one and changes that.
// CModifiedBonesFrame: the version of a bones frame, which keeps the pose's
// shared joints with the shapes so that joints are undone with them.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"
#include "platform/String.h"
#include "platform/WinTypes.h"

#include <memory>
#include <vector>

class ShapeByFrame;
class CShapeParent;
class CSharedJoint;
class CGlyphHolder;
class CModifiedGlyph;

class CModifiedFrame : public CObject
{
    DECLARE_DYNAMIC(CModifiedFrame)
public:
    CModifiedFrame(BOOL bGlobal, const CString& label, int nEditNumber);
    ~CModifiedFrame() override;

    virtual int GetJointCount() const { return 0; }
    virtual void AddJoint(CSharedJoint* pJoint);
    virtual void RemoveJointAt(int index) { (void)index; }
    virtual void ReplaceShapeInJoints(ShapeByFrame* pOld, ShapeByFrame* pNew) { (void)pOld; (void)pNew; }
    // Copies this version's shapes (clones) into an empty version.
    virtual void CopyContentTo(CModifiedFrame* pTarget) const;
    // Clones the selected, editable shapes whose definitions the target does
    // not hold into the target, in level order.
    virtual void CopySelectedShapesInto(CModifiedFrame* pTarget) const;
    virtual CSharedJoint* GetJoint(int index) const { (void)index; return nullptr; }

    int GetShapeCount() const { return static_cast<int>(m_Shapes.GetSize()); }
    // Shape i, or null for an index outside the list.
    ShapeByFrame* GetShape(int index) const;
    // The first shape (or group member) of the definition, or null.
    ShapeByFrame* FindShapeByParent(CShapeParent* pParent) const;

    int m_nReserved = 1;
    BOOL m_bOwnsShapes = 1;                              // destruction deletes the shapes
    CTypedPtrArray<CObArray, ShapeByFrame*> m_Shapes;    // paint order; entries may be null
    BOOL m_bGlobal;                                      // made by a multi-frame edit
    int m_nEditNumber;                                   // shared by one multi-frame edit
    CString m_strLabel;                                  // the edit's label
    // A resize of the movie that this edit made (all 0 when none): undo
    // puts the size before back, redo the size after.
    int m_nStageWidthBefore = 0, m_nStageHeightBefore = 0;
    int m_nStageWidthAfter = 0, m_nStageHeightAfter = 0;
    // The closed flags of the definitions this edit changed, which live
    // outside the versions: undo puts the flag before back, redo the flag
    // after. Each definition is one of this version's shapes', so it lives
    // as long as the version does.
    struct ClosedFlag
    {
        CShapeParent* pParent;   // not owned
        BOOL bBefore;
        BOOL bAfter;
    };
    std::vector<ClosedFlag> m_ClosedFlags;
    // Sets every recorded flag to its value after (or before) the edit.
    void ApplyClosedFlags(BOOL bAfter) const;

    // The stacking levels, rotation centres and drop shadows of the
    // definitions this edit changed, which live outside the versions as well: undo puts the values
    // before back, redo the values after. Every version of a multi-frame
    // edit carries the same list, so the edit goes back whole in whatever
    // order its key frames take it back. The version holds each listed
    // definition (counts as a use of it) for as long as it lists it.
    struct DefinitionState
    {
        int nLevel;
        float fRx, fRy;
        // The drop shadow: on, offsets, colour and transparency.
        bool bShadow = false;
        int nShadowX = 0, nShadowY = 0;
        COLORREF crShadow = 0;
        int nShadowTransparency = 0;
        bool operator==(const DefinitionState&) const = default;
        bool SameShadow(const DefinitionState& other) const
        {
            return bShadow == other.bShadow && nShadowX == other.nShadowX && nShadowY == other.nShadowY
                   && crShadow == other.crShadow && nShadowTransparency == other.nShadowTransparency;
        }
    };
    struct DefinitionChange
    {
        CShapeParent* pParent;   // held, see above
        DefinitionState before;
        DefinitionState after;
    };
    const DefinitionChange* FindDefinitionChange(const CShapeParent* pParent) const;
    // Lists the definition's change (replacing what was listed for it), or
    // with equal values before and after, drops it from the list.
    void NoteDefinitionChange(CShapeParent* pParent, const DefinitionState& before, const DefinitionState& after);
    // Gives every listed definition its values after (or before) the edit.
    void ApplyDefinitionChanges(BOOL bAfter) const;

    // The same for the drawings of symbols (a glyph holder's current state),
    // which an edit of an instance changes in the holder: the state before
    // and the state after. The version holds each listed holder.
    struct SymbolChange
    {
        CGlyphHolder* pHolder;   // held, see above
        const CModifiedGlyph* pBefore;
        const CModifiedGlyph* pAfter;
    };
    const SymbolChange* FindSymbolChange(const CGlyphHolder* pHolder) const;
    void NoteSymbolChange(CGlyphHolder* pHolder, const CModifiedGlyph* pBefore, const CModifiedGlyph* pAfter);

    // The contents of definitions that an editor changed (a menu's items, a
    // tree's elements; CShapeParent::CopyContent) and the settings that a
    // properties row changed (CShapeParent::CopySettings), which live
    // outside the versions too: copies before and after, given back to the
    // definition on undo and redo. The version holds each listed definition.
    struct ContentChange
    {
        CShapeParent* pParent;                  // held
        std::shared_ptr<const CObject> pBefore;
        std::shared_ptr<const CObject> pAfter;
        BOOL bSettings;                         // the copies are settings, not content
    };
    // Takes ownership of both copies.
    void NoteContentChange(CShapeParent* pParent, CObject* pBefore, CObject* pAfter, BOOL bSettings = FALSE);
    int GetContentChangeCount() const { return static_cast<int>(m_ContentChanges.size()); }

private:
    std::vector<ContentChange> m_ContentChanges;
    std::vector<DefinitionChange> m_DefinitionChanges;
    std::vector<SymbolChange> m_SymbolChanges;
};

class CModifiedBonesFrame : public CModifiedFrame
{
    DECLARE_DYNAMIC(CModifiedBonesFrame)
public:
    CModifiedBonesFrame(BOOL bGlobal, const CString& label, int nEditNumber);
    ~CModifiedBonesFrame() override;

    int GetJointCount() const override { return static_cast<int>(m_Joints.GetSize()); }
    void AddJoint(CSharedJoint* pJoint) override;
    void RemoveJointAt(int index) override;
    void ReplaceShapeInJoints(ShapeByFrame* pOld, ShapeByFrame* pNew) override;
    void CopyContentTo(CModifiedFrame* pTarget) const override;
    void CopySelectedShapesInto(CModifiedFrame* pTarget) const override { (void)pTarget; }
    CSharedJoint* GetJoint(int index) const override;

    CTypedPtrArray<CObArray, CSharedJoint*> m_Joints;    // owned
};
