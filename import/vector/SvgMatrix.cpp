/*
 * Builds and combines 2 x 3 affine matrices and reads SVG transform lists into them. Points are
 * row vectors, so x' = x * m11 + y * m21 + dx and y' = x * m12 + y * m22 + dy. The parser turns
 * each function of the list into a matrix and puts it in front of the caller's matrix, which it
 * extends and does not reset. Two further functions reduce a matrix to a single scale, for lengths
 * and for stroke widths.
 */
#include "import/vector/SvgMatrix.h"

#include "import/vector/SvgTokenizer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using namespace std::string_view_literals;

namespace {

constexpr double kTransformPi = 3.14159265358979323846;

// Compares without regard to case, and both names must end together: "ROTATE" matches "rotate",
// but "skew" does not match "skewX".
bool SameFunctionName(std::string_view a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

} // namespace

CMatrix QxSvgAffine(double a, double b, double c, double d, double e, double f)
{
    CMatrix m;
    m.m11 = static_cast<float>(a);
    m.m12 = static_cast<float>(b);
    m.m21 = static_cast<float>(c);
    m.m22 = static_cast<float>(d);
    m.dx = static_cast<float>(e);
    m.dy = static_cast<float>(f);
    return m;
}

// The matrix that applies first and then second; the order matters. Products are summed in double
// and rounded to float once, at the end.
CMatrix QxMatrixThen(const CMatrix& first, const CMatrix& second)
{
    const double a = static_cast<double>(first.m11) * second.m11 + static_cast<double>(first.m12) * second.m21;
    const double b = static_cast<double>(first.m11) * second.m12 + static_cast<double>(first.m12) * second.m22;
    const double c = static_cast<double>(first.m21) * second.m11 + static_cast<double>(first.m22) * second.m21;
    const double d = static_cast<double>(first.m21) * second.m12 + static_cast<double>(first.m22) * second.m22;
    const double e = static_cast<double>(first.dx) * second.m11 + static_cast<double>(first.dy) * second.m21 + second.dx;
    const double f = static_cast<double>(first.dx) * second.m12 + static_cast<double>(first.dy) * second.m22 + second.dy;
    return QxSvgAffine(a, b, c, d, e, f);
}

// The square root of the determinant's magnitude: scaling by 2 and 8 gives 4. Mirroring doesn't
// change it, and a matrix that flattens the plane gives 0.
double QxMatrixLengthScale(const CMatrix& m)
{
    return std::sqrt(std::fabs(static_cast<double>(m.m11) * m.m22 - static_cast<double>(m.m12) * m.m21));
}

// The root mean square of the two axes' lengths: a width of 2 under a scale of 3 and 4 gives 2 *
// sqrt(12.5), about 7.07. A result that is not a number becomes 0.
double QxScaledStrokeWidth(const CMatrix& m, double width)
{
    const double sx = std::hypot(static_cast<double>(m.m11), static_cast<double>(m.m12));
    const double sy = std::hypot(static_cast<double>(m.m21), static_cast<double>(m.m22));
    const double scaled = width * std::sqrt((sx * sx + sy * sy) / 2.0);
    return std::isnan(scaled) ? 0.0 : scaled;
}

// On failure, m keeps the functions read before the bad one, so a caller that needs all or nothing
// must pass a copy. An empty list succeeds and leaves m as it was.
bool QxParseSvgTransform(std::string_view text, CMatrix& m, std::string& error)
{
    CSvgTokenizer t(text);
    auto fail = [&](const char* message) {
        error = std::string(message) + "\r\n\r\n" + t.Context();
        return false;
    };
    for (;;) {
        CSvgTokenizer::Token name = t.Next();
        if (name.kind == CSvgTokenizer::End)
            return true;
        struct Kind
        {
            const char* name;
            int nMax;
        };
        static const Kind kKinds[] = {{"matrix", 6}, {"translate", 2}, {"scale", 2},
                                      {"rotate", 3}, {"skewX", 1},     {"skewY", 1}};
        const Kind* pKind = nullptr;
        if (name.kind == CSvgTokenizer::Name)
            for (const Kind& k : kKinds)
                if (SameFunctionName(name.text, k.name))
                    pKind = &k;
        // Anything else between the functions (separators, an unknown
        // function with its parentheses and arguments) is passed over.
        if (!pKind)
            continue;
        const CSvgTokenizer::Token open = t.Next();
        if (open.kind != CSvgTokenizer::Char || open.ch != '(')
            return fail("expecting a left parenthesis");
        // Arguments left out take their function's defaults.
        const std::string_view kind = pKind->name;
        // Only scale starts at 1, so that "scale()" changes nothing.
        double v[6] = {kind == "scale"sv ? 1.0 : 0.0, 0, 0, 0, 0, 0};
        int n = 0;
        for (;;) {
            t.SkipSeparator();
            const CSvgTokenizer::Token& next = t.Peek();
            if (next.kind == CSvgTokenizer::Char && next.ch == ')') {
                t.Next();
                break;
            }
            // The end of the text also lands here, so an unclosed parenthesis fails rather than
            // looping.
            if (next.kind != CSvgTokenizer::Number)
                return fail("expecting value");
            // The message names one function for them all.
            if (n == pKind->nMax)
                return fail("too many arguments to translate");
            v[n++] = CSvgTokenizer::SnapZero(next.number);
            t.Next();
        }
        CMatrix f;
        if (kind == "matrix"sv) {
            f = QxSvgAffine(v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (kind == "translate"sv) {
            f = QxSvgAffine(1, 0, 0, 1, v[0], v[1]);
        } else if (kind == "scale"sv) {
            // A single argument scales both axes: "scale(3)" gives 3 and 3.
            f = QxSvgAffine(v[0], 0, 0, n > 1 ? v[1] : v[0], 0, 0);
        } else if (kind == "rotate"sv) {
            const double r = v[0] * kTransformPi / 180.0, c = std::cos(r), s = std::sin(r);
            const double cx = v[1], cy = v[2];
            // The offsets keep (cx, cy) in place: "rotate(90 10 0)" gives dx = 10 and dy = -10,
            // which takes (10, 0) to itself.
            f = QxSvgAffine(c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c);
        } else if (kind == "skewX"sv) {
            f = QxSvgAffine(1, 0, std::tan(v[0] * kTransformPi / 180.0), 1, 0, 0);
        } else {
            f = QxSvgAffine(1, std::tan(v[0] * kTransformPi / 180.0), 0, 1, 0, 0);
        }
        // The later function goes first, as SVG nests them: "translate(10) scale(2)" takes x = 1
        // to 2 and then to 12.
        m = QxMatrixThen(f, m);
    }
}
