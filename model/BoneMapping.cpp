#include "model/BoneMapping.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CBonesMapping, CObject)
IMPLEMENT_DYNAMIC(CLineBonesMapping, CBonesMapping)
IMPLEMENT_DYNAMIC(CSplineBonesMapping, CBonesMapping)

CBonesMapping* CBonesMapping::CopyTo(CBonesMapping* pTarget) const
{
    if (!pTarget)
        return nullptr;
    pTarget->m_pShapeVertex = m_pShapeVertex;
    pTarget->m_pJointA = m_pJointA;
    pTarget->m_pJointB = m_pJointB;
    pTarget->m_pShape = m_pShape;
    pTarget->m_pBoneA = m_pBoneA;
    pTarget->m_pBoneB = m_pBoneB;
    return pTarget;
}

CBonesMapping* CLineBonesMapping::Clone() const
{
    return CopyTo(new CLineBonesMapping);
}

CBonesMapping* CSplineBonesMapping::Clone() const
{
    return CopyTo(new CSplineBonesMapping);
}

BOOL CBonesMapping::Follow(float shapeX, float shapeY, float px, float py, const JointState& refA,
                           const JointState& refB, const JointState& curA, const JointState& curB, float& newX,
                           float& newY)
{
    const float dAx = curA.x - refA.x, dAy = curA.y - refA.y;
    const float dBx = curB.x - refB.x, dBy = curB.y - refB.y;
    const float eps = 0.0001f;
    if (std::fabs(dAx) < eps && std::fabs(dAy) < eps && std::fabs(dBx) < eps && std::fabs(dBy) < eps)
        return FALSE;
    // Whole units, each absolute position truncated as a whole.
    const long long vx = static_cast<long long>(shapeX + px), vy = static_cast<long long>(shapeY + py);
    const long long ax = static_cast<long long>(refA.boneX + refA.x), ay = static_cast<long long>(refA.boneY + refA.y);
    const long long bx = static_cast<long long>(refB.boneX + refB.x), by = static_cast<long long>(refB.boneY + refB.y);
    const double dA2 = static_cast<double>((vx - ax) * (vx - ax) + (vy - ay) * (vy - ay));
    const double dB2 = static_cast<double>((vx - bx) * (vx - bx) + (vy - by) * (vy - by));
    // A point on both joints at once follows them equally.
    const float weightA = dA2 + dB2 > 0.0 ? static_cast<float>(dB2 / (dA2 + dB2)) : 0.5f;
    const float weightB = 1.0f - weightA;
    newX = px + weightA * dAx + weightB * dBx;
    newY = py + weightA * dAy + weightB * dBy;
    return TRUE;
}
