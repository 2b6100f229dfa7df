// CBonesMapping: binds one vertex of a shape that holds a skeleton to two
// joints of the skeleton's bones, so that the vertex follows them. A line
// mapping moves the vertex itself, a spline mapping the control point of a
// curve vertex. Mappings are owned by the skeleton's mapping list and are
// never written to the project file.
#pragma once

#include "platform/Object.h"

class CVertexByFrame;
class ShapeByFrame;

class CBonesMapping : public CObject
{
    DECLARE_DYNAMIC(CBonesMapping)
public:
    CBonesMapping() = default;
    ~CBonesMapping() override = default;

    virtual int IsSpline() const { return 0; }
    // A new mapping of the same kind with the same references; none for the
    // base class, which is never made on its own.
    virtual CBonesMapping* Clone() const { return nullptr; }
    // Copies the six references into the target, which keeps its own kind
    // and valid marker; returns the target.
    virtual CBonesMapping* CopyTo(CBonesMapping* pTarget) const;

    // A joint's state: its bone's position and the joint's coordinates
    // relative to the bone.
    struct JointState
    {
        float boneX = 0.0f, boneY = 0.0f, x = 0.0f, y = 0.0f;
    };
    // Where a mapped point goes when its joints move from ref to cur. The
    // point (px, py) is relative to the shape at (shapeX, shapeY). FALSE and
    // no change when neither joint moved by 0.0001 or more; otherwise the new
    // coordinates are the old plus the joints' changes weighted by the
    // squared whole-unit distances: a point next to joint A follows A.
    static BOOL Follow(float shapeX, float shapeY, float px, float py, const JointState& refA,
                       const JointState& refB, const JointState& curA, const JointState& curB, float& newX,
                       float& newY);

    int m_nValid = 1;
    CVertexByFrame* m_pShapeVertex = nullptr;   // the vertex that follows
    CVertexByFrame* m_pJointA = nullptr;        // the nearest joint, a vertex of bone A
    CVertexByFrame* m_pJointB = nullptr;        // the second joint (joint A when only one)
    ShapeByFrame* m_pShape = nullptr;           // the shape holding the skeleton and the vertex
    ShapeByFrame* m_pBoneA = nullptr;
    ShapeByFrame* m_pBoneB = nullptr;
};

class CLineBonesMapping : public CBonesMapping
{
    DECLARE_DYNAMIC(CLineBonesMapping)
public:
    CBonesMapping* Clone() const override;
};

class CSplineBonesMapping : public CBonesMapping
{
    DECLARE_DYNAMIC(CSplineBonesMapping)
public:
    int IsSpline() const override { return 1; }
    CBonesMapping* Clone() const override;
};
