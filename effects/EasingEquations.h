// The standard easing equations of the document's easing list, numbered 0
// to 30: linear, then in, out and in/out of the quadratic, cubic, quartic,
// quintic, sinusoidal, exponential, circular, elastic, overshooting cubic
// and bounce curves. Each bends t in 0..1 so that it starts at 0 and ends
// at 1; its display name is string 3658 plus its number.
#pragma once

#include "effects/EasingEqn.h"

class CStandardEasingEqn : public CEasingEqn
{
public:
    CStandardEasingEqn(int id, int nSampleCount)
        : CEasingEqn(id)
    {
        m_nNameId = 3658 + id;
        m_nSampleCount = nSampleCount;
    }
};

#define QX_EASING_CLASS(Name)                                                                                        \
    class Name : public CStandardEasingEqn                                                                           \
    {                                                                                                                \
    public:                                                                                                          \
        Name();                                                                                                      \
        double Evaluate(float t) const override;                                                                    \
        BOOL StaysInRange() const override;                                                                         \
    };

QX_EASING_CLASS(CLinearTween)
QX_EASING_CLASS(CEaseInQuad)
QX_EASING_CLASS(CEaseOutQuad)
QX_EASING_CLASS(CEaseInOutQuad)
QX_EASING_CLASS(CEaseInCubic)
QX_EASING_CLASS(CEaseOutCubic)
QX_EASING_CLASS(CEaseInOutCubic)
QX_EASING_CLASS(CEaseInQuart)
QX_EASING_CLASS(CEaseOutQuart)
QX_EASING_CLASS(CEaseInOutQuart)
QX_EASING_CLASS(CEaseInQuint)
QX_EASING_CLASS(CEaseOutQuint)
QX_EASING_CLASS(CEaseInOutQuint)
QX_EASING_CLASS(CEaseInSine)
QX_EASING_CLASS(CEaseOutSine)
QX_EASING_CLASS(CEaseInOutSine)
QX_EASING_CLASS(CEaseInExpo)
QX_EASING_CLASS(CEaseOutExpo)
QX_EASING_CLASS(CEaseInOutExpo)
QX_EASING_CLASS(CEaseInCirc)
QX_EASING_CLASS(CEaseOutCirc)
QX_EASING_CLASS(CEaseInOutCirc)
QX_EASING_CLASS(CEaseInElastic)
QX_EASING_CLASS(CEaseOutElastic)
QX_EASING_CLASS(CEaseInOutElastic)
QX_EASING_CLASS(CEaseInBack)
QX_EASING_CLASS(CEaseOutBack)
QX_EASING_CLASS(CEaseInOutBack)
QX_EASING_CLASS(CEaseInBounce)
QX_EASING_CLASS(CEaseOutBounce)
QX_EASING_CLASS(CEaseInOutBounce)

#undef QX_EASING_CLASS

// Appends the 31 equations in the order of their numbers: the same objects
// to every list, made by the first call.
void AddStandardEasingEquations(CEasingEqnList& list);
