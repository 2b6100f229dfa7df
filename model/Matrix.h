// CMatrix: a general 2 x 3 affine matrix. A point maps as
// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy. The operations append
// to what the matrix already does.
#pragma once

class CMatrix
{
public:
    CMatrix() = default;   // the identity
    virtual ~CMatrix() = default;

    // Appends a turn by the angle (radians); 0 changes nothing.
    void Rotate(float angle);
    void Translate(float x, float y);
    // Appends a scaling; an axis factor of 1 leaves that axis alone.
    void Scale(float sx, float sy);
    // This matrix followed by the other.
    void Multiply(const CMatrix& other);
    void Copy(const CMatrix& other);
    // The inverse; a matrix without one is left as it is.
    void Invert();

    float m11 = 1.0f;   // x' per unit of x
    float m12 = 0.0f;   // y' per unit of x
    float m21 = 0.0f;   // x' per unit of y
    float m22 = 1.0f;   // y' per unit of y
    float dx = 0.0f;
    float dy = 0.0f;
};
