// CSharedJoint: a joint where points of different bones are glued together,
// so that the end of one bone stays on a joint of another. Each glued point
// is a CBonesPoint: a bone and one of that bone's vertices.
//
// The joint owns its points; a point only refers to its bone and vertex and
// never deletes them.
#pragma once

#include "platform/Collections.h"
#include "platform/Object.h"

class CSkeleton;
class CSkeletonWrittenPoints;
class CVertexByFrame;
class CZivProjectFile;
class ShapeByFrame;
class ZivInStream;
class ZivOutStream;

class CBonesPoint : public CObject
{
    DECLARE_DYNAMIC(CBonesPoint)
public:
    // Empty: the bone and vertex are filled by Read.
    CBonesPoint() = default;
    CBonesPoint(ShapeByFrame* pBone, CVertexByFrame* pVertex) : pShape(pBone), pVertex(pVertex) {}
    ~CBonesPoint() override = default;

    // A new point on the same bone and vertex.
    CBonesPoint* Clone() const { return new CBonesPoint(pShape, pVertex); }
    // "$sbp$", then the bone's position in the skeleton ("$sh$") and the
    // vertex's position in the bone ("$ve$"). 0 for a broken point and for a
    // bone or vertex the skeleton does not hold (after "$sbp$").
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, const CSkeletonWrittenPoints* pPoints) const;
    // Reads "$sh$" and "$ve$" and resolves them against the bones of the
    // skeleton read so far; 0 for a wrong tag or an index that names nothing.
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line, const CSkeleton* pSkeleton);

    int m_nValid = 1;
    ShapeByFrame* pShape = nullptr;      // the bone; not owned
    CVertexByFrame* pVertex = nullptr;   // one of the bone's vertices; not owned
};

class CSharedJoint : public CObject
{
    DECLARE_DYNAMIC(CSharedJoint)
public:
    using Point = CBonesPoint;

    CSharedJoint() = default;
    // Deletes every point.
    ~CSharedJoint() override;
    CSharedJoint(const CSharedJoint&) = delete;
    CSharedJoint& operator=(const CSharedJoint&) = delete;

    // Entries, empty ones included.
    int GetPointCount() const { return m_Points.GetSize(); }
    // Point i (may be an empty slot), or null for an index outside the joint.
    CBonesPoint* GetPoint(int index) const;
    // Stores the point in the first empty slot, else appends it; the joint
    // owns it.
    void AddPoint(CBonesPoint* pPoint);
    void AddPoint(ShapeByFrame* pBone, CVertexByFrame* pVertex) { AddPoint(new CBonesPoint(pBone, pVertex)); }
    // Removes point i (the points behind it move up) and deletes it; nothing
    // for a bad index.
    void RemovePoint(int index);

    // A new joint with, in the same order, a new point on the bone and
    // vertex of each point.
    CSharedJoint* Clone() const;

    // "$sj$" and the record of every point; 0 as soon as one fails.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, const CSkeletonWrittenPoints* pPoints) const;
    // The points follow as records of their own: nothing to read.
    int Read(ZivInStream& in, CZivProjectFile* pDoc, const CSkeleton* pSkeleton)
    {
        (void)in; (void)pDoc; (void)pSkeleton;
        return 1;
    }

    int m_nValid = 1;

private:
    CTypedPtrArray<CObArray, CBonesPoint*> m_Points;   // owned
};
