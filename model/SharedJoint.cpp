#include "model/SharedJoint.h"

#include "model/ShapeByFrame.h"
#include "model/VertexByFrame.h"

IMPLEMENT_DYNAMIC(CSharedJoint, CObject)

CSharedJoint::Point* CSharedJoint::GetPoint(int index)
{
    if (index < 0 || index >= GetPointCount())
        return nullptr;
    return &m_Points[static_cast<size_t>(index)];
}

void CSharedJoint::RemovePoint(int index)
{
    if (index < 0 || index >= GetPointCount())
        return;
    m_Points.erase(m_Points.begin() + index);
}

CSharedJoint* CSharedJoint::Clone(const std::map<const ShapeByFrame*, ShapeByFrame*>* pShapeMap) const
{
    auto* pJoint = new CSharedJoint;
    for (const Point& point : m_Points) {
        Point copy = point;
        if (pShapeMap) {
            auto it = pShapeMap->find(point.pShape);
            if (it != pShapeMap->end()) {
                copy.pShape = it->second;
                copy.pVertex = (it->second && point.pVertex)
                    ? it->second->FindVertexByParent(point.pVertex->GetVertexParent())
                    : nullptr;
            }
        }
        pJoint->m_Points.push_back(copy);
    }
    return pJoint;
}
