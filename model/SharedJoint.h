// CSharedJoint: a joint of a bones pose, where points of different bones are
// joined. Each point is a bones shape and one of its vertices.
#pragma once

#include "platform/Object.h"

#include <map>
#include <vector>

class ShapeByFrame;
class CVertexByFrame;

class CSharedJoint : public CObject
{
    DECLARE_DYNAMIC(CSharedJoint)
public:
    struct Point
    {
        ShapeByFrame* pShape = nullptr;
        CVertexByFrame* pVertex = nullptr;
    };

    CSharedJoint() = default;
    ~CSharedJoint() override = default;

    int GetPointCount() const { return static_cast<int>(m_Points.size()); }
    // Point i, or null for an index outside the joint.
    Point* GetPoint(int index);
    void AddPoint(ShapeByFrame* pShape, CVertexByFrame* pVertex) { m_Points.push_back({pShape, pVertex}); }
    // Removes point i (the points behind it move down); nothing for a bad index.
    void RemovePoint(int index);

    // A new joint with the same points; with a map, points whose shape is a
    // key refer to the mapped shape and to its vertex of the same identity.
    CSharedJoint* Clone(const std::map<const ShapeByFrame*, ShapeByFrame*>* pShapeMap = nullptr) const;

private:
    std::vector<Point> m_Points;
};
