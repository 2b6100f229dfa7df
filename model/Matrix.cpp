/*
 * Composes affine maps in place, treating a point as a row vector, so each appended step also acts
 * on the offset already there.
 */
#include "model/Matrix.h"

#include <cmath>

void CMatrix::Rotate(float angle)
{
    if (angle == 0.0f)
        return;
    const float c = std::cos(angle), s = std::sin(angle);
    auto turn = [&](float& p, float& q) {
        // Both old values are kept because q needs p from before the turn.
        const float p0 = p, q0 = q;
        p = p0 * c - q0 * s;
        q = p0 * s + q0 * c;
    };
    turn(m11, m12);
    turn(m21, m22);
    turn(dx, dy);
}

void CMatrix::Translate(float x, float y)
{
    dx += x;
    dy += y;
}

void CMatrix::Scale(float sx, float sy)
{
    if (sx != 1.0f) {
        m11 *= sx;
        m21 *= sx;
        // The offset scales too: a shift of 5 followed by a factor of 2 shifts by 10.
        dx *= sx;
    }
    if (sy != 1.0f) {
        m12 *= sy;
        m22 *= sy;
        dy *= sy;
    }
}

void CMatrix::Multiply(const CMatrix& n)
{
    const CMatrix m = *this;
    m11 = m.m11 * n.m11 + m.m12 * n.m21;
    m12 = m.m11 * n.m12 + m.m12 * n.m22;
    m21 = m.m21 * n.m11 + m.m22 * n.m21;
    m22 = m.m21 * n.m12 + m.m22 * n.m22;
    dx = m.dx * n.m11 + m.dy * n.m21 + n.dx;
    dy = m.dx * n.m12 + m.dy * n.m22 + n.dy;
}

void CMatrix::Copy(const CMatrix& other)
{
    m11 = other.m11;
    m12 = other.m12;
    m21 = other.m21;
    m22 = other.m22;
    dx = other.dx;
    dy = other.dy;
}

void CMatrix::Invert()
{
    const double det = static_cast<double>(m11) * m22 - static_cast<double>(m21) * m12;
    // Only a determinant of exactly zero counts as having no inverse.
    if (det == 0.0)
        return;
    const float a = static_cast<float>(m22 / det);
    const float b = static_cast<float>(-m12 / det);
    const float c = static_cast<float>(-m21 / det);
    const float d = static_cast<float>(m11 / det);
    const float x = dx, y = dy;
    m11 = a;
    m12 = b;
    m21 = c;
    m22 = d;
    // The old offset goes through the inverted 2 x 2 part and is negated: scale 2 with dx 6 gives
    // dx -3.
    dx = -(a * x + c * y);
    dy = -(b * x + d * y);
}
