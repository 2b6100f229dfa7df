#include "effects/EasingEquations.h"

#include <cmath>

// Every reassignment of the running fraction (2t, t - 1, t - 2, 1 - t) is
// rounded to single precision, as the fraction itself arrives; the rest is
// computed in double precision. The exponential ease out and the elastic
// curves raise 2 to a single-precision exponent in single precision.

namespace {

constexpr double P = 3.1415926535;
constexpr double Q = 6.283185307;
constexpr double kBack = 1.70158;
constexpr double kPeriod = 0.3;

float R(double v) { return static_cast<float>(v); }
double Pow2Single(double e) { return std::pow(2.0f, static_cast<float>(e)); }
double RootSingle(double v) { return std::sqrt(static_cast<float>(v)); }

// Bounce out: four parabolas touching 1 at 1/2.75, 2/2.75, 2.5/2.75 and 1.
double BounceOut(float t)
{
    if (t < 0.36363636363636365)
        return 7.5625 * t * t;
    if (t < 0.7272727272727273) {
        const float u = R(t - 0.54545456f);
        return 7.5625 * u * u + 0.75;
    }
    if (t < 0.9090909090909091) {
        const float u = R(t - 0.8181818f);
        return 7.5625 * u * u + 0.9375;
    }
    const float u = R(t - 0.95454544f);
    return 7.5625 * u * u + 0.984375;
}

double ElasticSine(double u, double a) { return std::sin(u * Q / kPeriod - std::asin(1.0 / a)); }

} // namespace

#define QX_EASING(Name, id, samples, inRange)                                                                        \
    Name::Name() : CStandardEasingEqn(id, samples) {}                                                                \
    BOOL Name::StaysInRange() const { return inRange; }                                                              \
    double Name::Evaluate(float t) const

QX_EASING(CLinearTween, 0, 4, TRUE) { return t; }

QX_EASING(CEaseInQuad, 1, 20, TRUE) { return static_cast<double>(t) * t; }
QX_EASING(CEaseOutQuad, 2, 20, TRUE) { return -static_cast<double>(t) * (t - 2.0); }
QX_EASING(CEaseInOutQuad, 3, 20, TRUE)
{
    const float u = R(2.0 * t);
    if (u < 1)
        return 0.5 * u * u;
    const float v = R(u - 2.0);
    return -0.5 * (static_cast<double>(v) * v - 2);
}

QX_EASING(CEaseInCubic, 4, 20, TRUE) { return static_cast<double>(t) * t * t; }
QX_EASING(CEaseOutCubic, 5, 20, TRUE)
{
    const float u = R(t - 1.0);
    return static_cast<double>(u) * u * u + 1;
}
QX_EASING(CEaseInOutCubic, 6, 40, TRUE)
{
    const float u = R(2.0 * t);
    if (u < 1)
        return 0.5 * u * u * u;
    const float v = R(u - 2.0);
    return 0.5 * (static_cast<double>(v) * v * v + 2);
}

QX_EASING(CEaseInQuart, 7, 40, TRUE) { return static_cast<double>(t) * t * t * t; }
QX_EASING(CEaseOutQuart, 8, 40, TRUE)
{
    const float u = R(t - 1.0);
    return -(static_cast<double>(u) * u * u * u - 1);
}
QX_EASING(CEaseInOutQuart, 9, 40, TRUE)
{
    const float u = R(2.0 * t);
    if (u < 1)
        return 0.5 * u * u * u * u;
    const float v = R(u - 2.0);
    return -0.5 * (static_cast<double>(v) * v * v * v - 2);
}

QX_EASING(CEaseInQuint, 10, 40, TRUE) { return static_cast<double>(t) * t * t * t * t; }
QX_EASING(CEaseOutQuint, 11, 40, TRUE)
{
    const float u = R(t - 1.0);
    return static_cast<double>(u) * u * u * u * u + 1;
}
QX_EASING(CEaseInOutQuint, 12, 40, TRUE)
{
    const float u = R(2.0 * t);
    if (u < 1)
        return 0.5 * u * u * u * u * u;
    const float v = R(u - 2.0);
    return 0.5 * (static_cast<double>(v) * v * v * v * v + 2);
}

QX_EASING(CEaseInSine, 13, 20, TRUE) { return 1 - std::cos(0.5 * P * t); }
QX_EASING(CEaseOutSine, 14, 20, TRUE) { return std::sin(0.5 * P * t); }
QX_EASING(CEaseInOutSine, 15, 20, TRUE) { return -0.5 * (std::cos(P * t) - 1); }

QX_EASING(CEaseInExpo, 16, 40, TRUE)
{
    // Without the test the curve would start at 2^-10.
    if (t == 0)
        return 0;
    return std::pow(2.0, 10 * (t - 1.0));
}
QX_EASING(CEaseOutExpo, 17, 40, TRUE)
{
    if (t == 1)
        return 1;
    return 1 - Pow2Single(R(-10.0 * t));
}
QX_EASING(CEaseInOutExpo, 18, 40, TRUE)
{
    const float u = R(2.0 * t);
    if (u == 0)
        return 0;
    if (u == 2)
        return 1;
    if (u < 1)
        return 0.5 * std::pow(2.0, 10 * (u - 1.0));
    return 0.5 * (2 - std::pow(2.0, -10 * (u - 1.0)));
}

QX_EASING(CEaseInCirc, 19, 90, TRUE) { return -(std::sqrt(1 - static_cast<double>(t) * t) - 1); }
QX_EASING(CEaseOutCirc, 20, 90, TRUE)
{
    const float u = R(t - 1.0);
    return RootSingle(1 - static_cast<double>(u) * u);
}
QX_EASING(CEaseInOutCirc, 21, 90, TRUE)
{
    const float u = R(2.0 * t);
    if (u < 1)
        return -0.5 * (RootSingle(1 - static_cast<double>(u) * u) - 1);
    const float v = R(u - 2.0);
    return 0.5 * (RootSingle(1 - static_cast<double>(v) * v) + 1);
}

QX_EASING(CEaseInElastic, 22, 90, FALSE)
{
    if (t == 0)
        return 0;
    if (t == 1)
        return 1;
    const double a = 1.1;
    const float u = R(t - 1.0);
    return -a * Pow2Single(10.0 * u) * ElasticSine(u, a);
}
QX_EASING(CEaseOutElastic, 23, 90, FALSE)
{
    if (t == 0)
        return 0;
    if (t == 1)
        return 1;
    const double a = 1.1;
    return a * Pow2Single(-10.0 * t) * ElasticSine(t, a) + 1;
}
QX_EASING(CEaseInOutElastic, 24, 90, FALSE)
{
    const float u = R(2.0 * t);
    if (u == 0)
        return 0;
    if (u == 2)
        return 1;
    const double a = 1.15;
    const float v = R(u - 1.0);
    if (v < 0)
        return -0.5 * a * Pow2Single(10.0 * v) * ElasticSine(v, a);
    return 0.5 * a * Pow2Single(-10.0 * v) * ElasticSine(v, a) + 1;
}

QX_EASING(CEaseInBack, 25, 60, FALSE) { return static_cast<double>(t) * t * ((kBack + 1) * t - kBack); }
QX_EASING(CEaseOutBack, 26, 60, FALSE)
{
    const float u = R(t - 1.0);
    return static_cast<double>(u) * u * ((kBack + 1) * u + kBack) + 1;
}
QX_EASING(CEaseInOutBack, 27, 60, FALSE)
{
    const double s = 1.525 * kBack;
    const float u = R(2.0 * t);
    if (u < 1)
        return 0.5 * u * u * ((s + 1) * u - s);
    const float v = R(u - 2.0);
    return 0.5 * (static_cast<double>(v) * v * ((s + 1) * v + s) + 2);
}

QX_EASING(CEaseInBounce, 28, 90, TRUE) { return 1 - BounceOut(R(1.0 - t)); }
QX_EASING(CEaseOutBounce, 29, 90, TRUE) { return BounceOut(t); }
QX_EASING(CEaseInOutBounce, 30, 90, TRUE)
{
    if (t < 0.5)
        return 0.5 * (1 - BounceOut(R(1.0 - R(2.0 * t))));
    return 0.5 * BounceOut(R(R(2.0 * t) - 1.0)) + 0.5;
}

#undef QX_EASING

namespace {

constexpr int kStandardCount = 31;

// The standard equations by their numbers. Nothing changes them once made;
// they live as long as the program.
CEasingEqn* const* StandardEquations()
{
    static CEasingEqn* const equations[kStandardCount] = {
        new CLinearTween,      new CEaseInQuad,      new CEaseOutQuad,      new CEaseInOutQuad,
        new CEaseInCubic,      new CEaseOutCubic,    new CEaseInOutCubic,   new CEaseInQuart,
        new CEaseOutQuart,     new CEaseInOutQuart,  new CEaseInQuint,      new CEaseOutQuint,
        new CEaseInOutQuint,   new CEaseInSine,      new CEaseOutSine,      new CEaseInOutSine,
        new CEaseInExpo,       new CEaseOutExpo,     new CEaseInOutExpo,    new CEaseInCirc,
        new CEaseOutCirc,      new CEaseInOutCirc,   new CEaseInElastic,    new CEaseOutElastic,
        new CEaseInOutElastic, new CEaseInBack,      new CEaseOutBack,      new CEaseInOutBack,
        new CEaseInBounce,     new CEaseOutBounce,   new CEaseInOutBounce,
    };
    return equations;
}

} // namespace

void CEasingEqnRelease::operator()(CEasingEqn* pEquation) const
{
    if (!pEquation)
        return;
    const int id = pEquation->GetId();
    if (id >= 0 && id < kStandardCount && StandardEquations()[id] == pEquation)
        return;
    delete pEquation;
}

void AddStandardEasingEquations(CEasingEqnList& list)
{
    CEasingEqn* const* equations = StandardEquations();
    list.reserve(list.size() + kStandardCount);
    for (int i = 0; i < kStandardCount; ++i)
        list.emplace_back(equations[i]);
}
