// A rectangle of four floats. Shape paints start from a cleared one and
// enlarge it to what they drew.
#pragma once

class CRectFloat
{
public:
    CRectFloat() = default;
    CRectFloat(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}

    void SetRectEmpty() { left = top = right = bottom = 0.0f; }
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }

    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};
