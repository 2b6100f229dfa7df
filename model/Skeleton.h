// CSkeleton: the bones that deform a drawn shape or a group. It belongs to
// one per-frame shape, which owns it, and holds three lists: the bones
// (per-frame bones shapes, polylines whose vertices are the joints), the
// shared joints that glue points of different bones together, and the bone
// mappings that bind the holder's vertices to the joints.
#pragma once

#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

class CBonesMapping;
class CDibSurface;
class CSharedJoint;
class CVertexByFrame;
class CZivProjectFile;
class CZivMovie;
class CShapeParent;
class ShapeByFrame;
class ZivInStream;
class ZivOutStream;

// The marks of the joints that selected vertices follow (the joint display).
constexpr int kFirstJointMark = 1;
constexpr int kSecondJointMark = 2;

class CSkeleton : public CObject
{
    DECLARE_DYNAMIC(CSkeleton)
public:
    CSkeleton() = default;
    ~CSkeleton() override;
    CSkeleton(const CSkeleton&) = delete;
    CSkeleton& operator=(const CSkeleton&) = delete;

    int GetBoneCount() const { return m_Bones.GetSize(); }
    int GetJointCount() const { return m_Joints.GetSize(); }
    int GetMappingCount() const { return m_Mappings.GetSize(); }
    // The entry at the index (may be an empty slot); none outside the list.
    ShapeByFrame* GetBone(int index) const;
    CSharedJoint* GetJoint(int index) const;
    CBonesMapping* GetMapping(int index) const;
    // First empty slot, else appended; the skeleton owns what it is given.
    void AddBone(ShapeByFrame* pBone);
    void AddJoint(CSharedJoint* pJoint);
    void AddMapping(CBonesMapping* pMapping);
    // Takes the mapping out of the list without deleting it; 0 when absent.
    int RemoveMapping(CBonesMapping* pMapping);
    // Puts the new mapping into the old one's slot (the old is not deleted).
    int ReplaceMapping(CBonesMapping* pOld, CBonesMapping* pNew);
    // Empties the mapping list without deleting the mappings.
    void DetachMappings() { m_Mappings.RemoveAll(); }

    ShapeByFrame* FindBoneOfParent(const CShapeParent* pParent) const;
    int IndexOfBone(const ShapeByFrame* pBone) const;
    // 1 when a joint holds a point on vertex B and one on vertex A.
    int AreJoined(const CVertexByFrame* pA, const CVertexByFrame* pB) const;
    // 1 when the two joints are not next to each other along the skeleton.
    int AreNotNeighbours(const CVertexByFrame* pA, const ShapeByFrame* pBoneA, const CVertexByFrame* pB,
                         const ShapeByFrame* pBoneB) const;
    // Makes the points of every shared joint coincide (see the .cpp).
    void AlignSharedJoints(BOOL bSelectedOnly);
    // A copy for another per-frame shape of the same definition: copies of
    // the bones, joints and mappings, re-pointed from the old holder and its
    // bones to the new holder and the copied bones.
    CSkeleton* CloneForShape(ShapeByFrame* pNewHolder, ShapeByFrame* pOldHolder) const;
    // A copy for a holder copied under a new definition: every bone becomes
    // a new bone under a newly named bones definition of the document's
    // current movie (the main window's document when none is given), and the copied joints and mappings are re-pointed by
    // position: to the new holder's vertex at the old vertex's index, to the
    // new bone at the old bone's index and to its vertex at the old joint's
    // index.
    CSkeleton* CloneWithNewBones(CZivProjectFile* pDoc, ShapeByFrame* pNewHolder, ShapeByFrame* pOldHolder) const;

    // The joint handles of every bone, in list order (the arguments of the
    // handle drawing of a shape).
    void DrawBoneHandles(CZivProjectFile* pDoc, CDibSurface* pSurface, BOOL bSuppress, BOOL bShowAll, COLORREF crHandle,
                         COLORREF crMark, CPoint origin, float zoom) const;
    // The marks of the joints that selected vertices of the holder follow,
    // on every bone in list order.
    void DrawMappedJoints(CZivProjectFile* pDoc, CDibSurface* pSurface, CPoint origin, float zoom) const;
    // Marks, for the joint display, the joints followed by the holder's
    // selected vertices (line mappings) and by its selected control points
    // (curve mappings): joint A as a first joint, joint B as a second one.
    void MarkFollowedJoints() const;
    // Clears the joint marks of every vertex of every bone.
    void ClearJointMarks() const;
    // Looks every bone's definition up in the movie's bones definitions and
    // every bone vertex's identity in its definition; changes nothing.
    // Both answer the number of bones.
    int LookUpBoneParents(CZivMovie* pMovie) const;
    int LookUpBoneVertexParents() const;

    // The skeleton record (the bones' own records and the joints); 0 when an
    // object is broken or a point does not resolve.
    int Write(ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent) const;
    // Reads the bone and joint counts that follow "$sk$".
    int Read(ZivInStream& in, CZivProjectFile* pDoc, char* line);
    // Reads a bones point ("$sh$" bone index, "$ve$" vertex index) and adds
    // it to the joint; 0 when a tag is wrong or an index does not resolve.
    int ReadBonesPoint(ZivInStream& in, CSharedJoint* pJoint, char* line) const;

    // Deletes every bone, joint and mapping, each list from its end.
    void Clear();

    // The bone's index among the bones that are written (empty slots are
    // not written); -1 when the skeleton does not hold it.
    int WrittenIndexOfBone(const ShapeByFrame* pBone) const;
    // The vertex's position in the shape's vertex list; -1 when absent.
    static int IndexOfVertexIn(const ShapeByFrame* pShape, const CVertexByFrame* pVertex);

    int m_nValid = 1;
    CTypedPtrArray<CObArray, ShapeByFrame*> m_Bones;       // owned
    CTypedPtrArray<CObArray, CSharedJoint*> m_Joints;      // owned
    CTypedPtrArray<CObArray, CBonesMapping*> m_Mappings;   // owned
};

// The written positions of a skeleton's bones and of their vertices, which
// the points of its joints give as the skeleton is written: a look-up each
// instead of a walk of the bones and of the bone's vertices for every point.
// The answers are those of WrittenIndexOfBone and IndexOfVertexIn (the first
// entry when a bone or vertex is listed twice). It holds for as long as the
// skeleton does not change.
class CSkeletonWrittenPoints
{
public:
    explicit CSkeletonWrittenPoints(const CSkeleton& skeleton);

    // The bone's index among the bones that are written; -1 when the
    // skeleton does not hold it.
    int BoneIndex(const ShapeByFrame* pBone) const;
    // The vertex's position in the vertex list of one of the skeleton's
    // bones; -1 when the bone does not hold it.
    int VertexIndex(const ShapeByFrame* pBone, const CVertexByFrame* pVertex) const;

private:
    struct CEntry
    {
        uintptr_t owner;   // the bone
        uintptr_t item;    // the vertex; 0 for the bone's own entry
        int index;
        bool operator<(const CEntry& other) const
        {
            if (owner != other.owner)
                return owner < other.owner;
            if (item != other.item)
                return item < other.item;
            return index < other.index;
        }
    };
    int Find(const void* pOwner, const void* pItem) const;

    std::vector<CEntry> m_Entries;   // sorted
};

// The deleter of a skeleton held by a per-frame shape through a pointer to
// an incomplete type.
struct QxSkeletonDeleter
{
    void operator()(CSkeleton* pSkeleton) const;
};

// Writes the skeleton record of a per-frame shape's skeleton.
int QxWriteSkeleton(const CSkeleton* pSkeleton, ZivOutStream& out, CZivProjectFile* pDoc, BOOL bAllParent);
