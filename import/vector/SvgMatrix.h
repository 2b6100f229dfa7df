// The transform lists of SVG attributes (transform, gradientTransform) read
// onto a CMatrix, and the few matrix helpers the vector importers share.
//
//     CMatrix m = inherited;
//     std::string error;
//     if (!QxParseSvgTransform("translate(10,0) scale(2)", m, error)) ...
//     QxMapPoint(m, x, y);   // (1, 1) becomes (12, 2)
#pragma once

#include "model/Matrix.h"

#include <string>
#include <string_view>

// Reads the list of transform functions (matrix, translate, scale, rotate,
// skewX, skewY) and composes each onto m, so that the functions apply to a
// point from the last to the first and m after them all, as SVG orders
// them. FALSE with a message in error for a malformed list; m then holds
// what was read before the fault.
bool QxParseSvgTransform(std::string_view text, CMatrix& m, std::string& error);

// The matrix of SVG's matrix(a, b, c, d, e, f).
CMatrix QxSvgAffine(double a, double b, double c, double d, double e, double f);

// The matrix that applies first and then second.
CMatrix QxMatrixThen(const CMatrix& first, const CMatrix& second);

// Maps the point through the matrix in place.
inline void QxMapPoint(const CMatrix& m, double& x, double& y)
{
    const double nx = m.m11 * x + m.m21 * y + m.dx;
    const double ny = m.m12 * x + m.m22 * y + m.dy;
    x = nx;
    y = ny;
}

// The matrix's terms widened once for the many points of an outline: the
// same values QxMapPoint gives, where the terms were read and widened again
// at each point (a float written between two points might have been one).
struct SvgMapTerms
{
    explicit SvgMapTerms(const CMatrix& m) : m11(m.m11), m12(m.m12), m21(m.m21), m22(m.m22), dx(m.dx), dy(m.dy) {}
    void Map(double& x, double& y) const
    {
        const double nx = m11 * x + m21 * y + dx;
        const double ny = m12 * x + m22 * y + dy;
        x = nx;
        y = ny;
    }
    double m11, m12, m21, m22, dx, dy;
};

// The factor the matrix scales lengths by on average (for text sizes).
double QxMatrixLengthScale(const CMatrix& m);

// A stroke width in element units as the matrix draws it: the width times
// the root mean square of the two axes' scales (0 for a matrix that is no
// number).
double QxScaledStrokeWidth(const CMatrix& m, double width);

inline bool QxIsIdentity(const CMatrix& m)
{
    return m.m11 == 1.0f && m.m12 == 0.0f && m.m21 == 0.0f && m.m22 == 1.0f && m.dx == 0.0f && m.dy == 0.0f;
}
