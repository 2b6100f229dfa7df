/*
 * Builds, copies, searches and destroys versions of a key frame and replays the side effects
 * recorded with them. Copying runs from a filled version into a target: shapes are cloned one by
 * one, and a bones version clones its joints first, then repoints them at the new shapes. The Note
 * functions record before and after values of state kept in definitions and glyph holders, taking
 * a reference for each entry that the destructor gives back. ApplyDefinitionChanges and
 * ApplyClosedFlags write one side of those records back for undo or redo.
 */
#include "model/ModifiedFrame.h"

#include "model/ShapeByFrame.h"
#include "model/ShapeParent.h"
#include "model/VertexByFrame.h"
#include "model/SharedJoint.h"
#include "text/fonts/GlyphHolder.h"

#include <cstddef>
#include <map>

IMPLEMENT_DYNAMIC(CModifiedFrame, CObject)
IMPLEMENT_DYNAMIC(CModifiedBonesFrame, CModifiedFrame)

CModifiedFrame::CModifiedFrame(BOOL bGlobal, const CString& label, int nEditNumber)
    : m_bGlobal(bGlobal), m_nEditNumber(nEditNumber), m_strLabel(label)
{
}

CModifiedFrame::~CModifiedFrame()
{
    // With m_bOwnsShapes cleared the pointers are just dropped, so the shapes must belong to
    // someone else.
    if (m_bOwnsShapes) {
        for (int i = m_Shapes.GetSize() - 1; i >= 0; --i)
            delete m_Shapes[i];
    }
    m_Shapes.RemoveAll();
    // Each listed entry took one AddRef when it was noted, and this is its matching Release. The
    // closed flags took none, so they are not released here.
    for (const DefinitionChange& change : m_DefinitionChanges)
        change.pParent->Release();
    for (const SymbolChange& change : m_SymbolChanges)
        change.pHolder->Release();
    for (const ContentChange& change : m_ContentChanges)
        change.pParent->Release();
}

void CModifiedFrame::NoteContentChange(CShapeParent* pParent, CObject* pBefore, CObject* pAfter, BOOL bSettings)
{
    // Ownership is taken before the checks, so a copy handed over with a null partner or a null
    // definition is still freed on the early return.
    std::shared_ptr<const CObject> before(pBefore), after(pAfter);
    if (!pParent || !before || !after)
        return;
    pParent->AddRef();
    // Unlike the definition and symbol lists, entries are appended without merging, so one
    // definition can appear several times, in edit order.
    m_ContentChanges.push_back({pParent, std::move(before), std::move(after), bSettings});
}

void CModifiedFrame::AddJoint(CSharedJoint* pJoint)
{
    // A plain version keeps no joints; the joint handed over is not kept alive.
    delete pJoint;
}

ShapeByFrame* CModifiedFrame::GetShape(int index) const
{
    if (index < 0 || index >= m_Shapes.GetSize())
        return nullptr;
    return m_Shapes[index];
}

// The result may be a member nested in a group and so need not be an entry of m_Shapes itself.
ShapeByFrame* CModifiedFrame::FindShapeByParent(CShapeParent* pParent) const
{
    for (int i = 0; i < m_Shapes.GetSize(); ++i) {
        if (ShapeByFrame* pShape = m_Shapes[i]) {
            if (ShapeByFrame* pFound = pShape->FindByParent(pParent))
                return pFound;
        }
    }
    return nullptr;
}

void CModifiedFrame::CopyContentTo(CModifiedFrame* pTarget) const
{
    if (!pTarget || m_Shapes.GetSize() == 0)
        return;
    // The target list is resized to match and filled by index, so an empty slot here stays an
    // empty slot there and shape i corresponds to shape i in both versions.
    pTarget->m_Shapes.SetSize(m_Shapes.GetSize());
    for (int i = 0; i < m_Shapes.GetSize(); ++i) {
        ShapeByFrame* pShape = m_Shapes[i];
        ShapeByFrame* pClone = pShape ? pShape->CloneFrame() : nullptr;
        if (pClone)
            pClone->AdoptSource(pShape);
        pTarget->m_Shapes[i] = pClone;
    }
}

void CModifiedFrame::CopySelectedShapesInto(CModifiedFrame* pTarget) const
{
    if (!pTarget)
        return;
    for (int i = 0; i < m_Shapes.GetSize(); ++i) {
        ShapeByFrame* pShape = m_Shapes[i];
        if (!pShape || !pShape->IsSelected() || !pShape->IsEditable())
            continue;
        // The search also sees clones inserted earlier in this loop, so two selected shapes of one
        // definition give a single clone.
        if (pTarget->FindShapeByParent(pShape->GetParentShape()))
            continue;
        ShapeByFrame* pClone = pShape->CloneFrame();
        if (!pClone)
            continue;
        pClone->AdoptSource(pShape);
        const int level = pClone->GetLevel();
        int at = pTarget->m_Shapes.GetSize();
        for (int j = 0; j < pTarget->m_Shapes.GetSize(); ++j) {
            ShapeByFrame* pOther = pTarget->m_Shapes[j];
            // The strict comparison puts the clone behind shapes of its own level. With target
            // levels 1, 3, 3, 5 and a clone of level 3, the first greater level is at index 3,
            // giving 1, 3, 3, 3, 5. If no level is greater, the clone goes to the end.
            if (pOther && pOther->GetLevel() > level) {
                at = j;
                break;
            }
        }
        pTarget->m_Shapes.InsertAt(at, pClone);
    }
}

CModifiedBonesFrame::CModifiedBonesFrame(BOOL bGlobal, const CString& label, int nEditNumber)
    : CModifiedFrame(bGlobal, label, nEditNumber)
{
}

// Runs before the base destructor, so the joints go while the shapes their points refer to still
// exist.
CModifiedBonesFrame::~CModifiedBonesFrame()
{
    for (int i = m_Joints.GetSize() - 1; i >= 0; --i)
        delete m_Joints[i];
    m_Joints.RemoveAll();
}

void CModifiedBonesFrame::AddJoint(CSharedJoint* pJoint)
{
    // Null is kept out because the loops over m_Joints dereference its entries unchecked.
    if (pJoint)
        m_Joints.Add(pJoint);
}

void CModifiedBonesFrame::RemoveJointAt(int index)
{
    if (index < 0 || index >= m_Joints.GetSize())
        return;
    CSharedJoint* pJoint = m_Joints[index];
    // Takes the joint out of the list before deleting it; later joints move down by one index.
    m_Joints.RemoveAt(index);
    delete pJoint;
}

CSharedJoint* CModifiedBonesFrame::GetJoint(int index) const
{
    if (index < 0 || index >= m_Joints.GetSize())
        return nullptr;
    return m_Joints[index];
}

void CModifiedBonesFrame::ReplaceShapeInJoints(ShapeByFrame* pOld, ShapeByFrame* pNew)
{
    for (int j = 0; j < m_Joints.GetSize(); ++j) {
        CSharedJoint* pJoint = m_Joints[j];
        for (int p = 0; p < pJoint->GetPointCount(); ++p) {
            CSharedJoint::Point* pPoint = pJoint->GetPoint(p);
            if (pPoint->pShape != pOld)
                continue;
            CVertexByFrame* pVertex = nullptr;
            // Each shape has its own vertices, so the matching one is looked up through the vertex
            // parent both share. With a null pNew, or no match, the point ends up without a
            // vertex.
            if (pNew && pPoint->pVertex)
                pVertex = pNew->FindVertexByParent(pPoint->pVertex->GetVertexParent());
            pPoint->pShape = pNew;
            pPoint->pVertex = pVertex;
        }
    }
}

void CModifiedBonesFrame::CopyContentTo(CModifiedFrame* pTarget) const
{
    if (!pTarget)
        return;
    // The joints must reach the target before the shapes, since ReplaceShapeInJoints below finds
    // the points to change by their pointer to the source shape. A plain target deletes the joint
    // clones in AddJoint and takes just the shapes.
    for (int j = 0; j < m_Joints.GetSize(); ++j)
        pTarget->AddJoint(m_Joints[j]->Clone());
    for (int i = 0; i < m_Shapes.GetSize(); ++i) {
        ShapeByFrame* pShape = m_Shapes[i];
        if (!pShape)
            continue;
        ShapeByFrame* pClone = pShape->CloneFrame();
        if (!pClone)
            continue;
        pTarget->ReplaceShapeInJoints(pShape, pClone);
        pTarget->m_Shapes.Add(pClone);
    }
}

void CModifiedFrame::ApplyClosedFlags(BOOL bAfter) const
{
    for (const ClosedFlag& flag : m_ClosedFlags)
        if (flag.pParent)
            flag.pParent->m_bClosed = bAfter ? flag.bAfter : flag.bBefore;
}

const CModifiedFrame::DefinitionChange* CModifiedFrame::FindDefinitionChange(const CShapeParent* pParent) const
{
    for (const DefinitionChange& change : m_DefinitionChanges)
        if (change.pParent == pParent)
            return &change;
    return nullptr;
}

void CModifiedFrame::NoteDefinitionChange(CShapeParent* pParent, const DefinitionState& before,
                                          const DefinitionState& after)
{
    if (!pParent)
        return;
    // A definition has at most one entry, and so one reference. The new pair overwrites both
    // values: with level 2 to 5 listed, noting 5 to 7 makes undo return to 5. To keep undo at 2,
    // the caller passes 2 and 7, taking the 2 from FindDefinitionChange.
    for (size_t i = 0; i < m_DefinitionChanges.size(); ++i) {
        DefinitionChange& change = m_DefinitionChanges[i];
        if (change.pParent != pParent)
            continue;
        // Equal values mean nothing is left to undo, so the entry goes together with its
        // reference.
        if (before == after) {
            pParent->Release();
            m_DefinitionChanges.erase(m_DefinitionChanges.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            change.before = before;
            change.after = after;
        }
        return;
    }
    if (before == after)
        return;
    pParent->AddRef();
    m_DefinitionChanges.push_back({pParent, before, after});
}

void CModifiedFrame::ApplyDefinitionChanges(BOOL bAfter) const
{
    for (const DefinitionChange& change : m_DefinitionChanges) {
        const DefinitionState& state = bAfter ? change.after : change.before;
        change.pParent->SetLevel(state.nLevel);
        change.pParent->m_fRx = state.fRx;
        change.pParent->m_fRy = state.fRy;
        // Only a shadow the edit changed goes back: a later change that no
        // version recorded stays.
        if (!change.before.SameShadow(change.after)) {
            change.pParent->SetShadow(state.bShadow);
            change.pParent->SetShadowX(state.nShadowX);
            change.pParent->SetShadowY(state.nShadowY);
            change.pParent->SetShadowColor(state.crShadow);
            change.pParent->SetShadowTransparency(state.nShadowTransparency);
        }
    }
    // Going back, the earliest content is the one given back.
    const auto restore = [](const ContentChange& change, const CObject* pCopy) {
        if (change.bSettings)
            change.pParent->RestoreSettings(pCopy);
        else
            change.pParent->RestoreContent(pCopy);
    };
    if (bAfter) {
        for (const ContentChange& change : m_ContentChanges)
            restore(change, change.pAfter.get());
    } else {
        // If one definition was noted as A to B and then B to C, the reverse walk restores B and
        // then A, ending at A. The forward walk for redo ends at C.
        for (auto it = m_ContentChanges.rbegin(); it != m_ContentChanges.rend(); ++it)
            restore(*it, it->pBefore.get());
    }
    // A state the holder has dropped since (a clean-up keeps only the
    // current one) is left alone.
    for (const SymbolChange& change : m_SymbolChanges)
        change.pHolder->SetCurrentState(bAfter ? change.pAfter : change.pBefore);
}

const CModifiedFrame::SymbolChange* CModifiedFrame::FindSymbolChange(const CGlyphHolder* pHolder) const
{
    for (const SymbolChange& change : m_SymbolChanges)
        if (change.pHolder == pHolder)
            return &change;
    return nullptr;
}

void CModifiedFrame::NoteSymbolChange(CGlyphHolder* pHolder, const CModifiedGlyph* pBefore,
                                      const CModifiedGlyph* pAfter)
{
    if (!pHolder)
        return;
    for (size_t i = 0; i < m_SymbolChanges.size(); ++i) {
        SymbolChange& change = m_SymbolChanges[i];
        if (change.pHolder != pHolder)
            continue;
        // States are compared by pointer, not by their drawing. The reference taken here is on the
        // holder, not on the states.
        if (pBefore == pAfter) {
            pHolder->Release();
            m_SymbolChanges.erase(m_SymbolChanges.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            change.pBefore = pBefore;
            change.pAfter = pAfter;
        }
        return;
    }
    if (pBefore == pAfter)
        return;
    pHolder->AddRef();
    m_SymbolChanges.push_back({pHolder, pBefore, pAfter});
}
