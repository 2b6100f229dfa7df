#include "effects/EasingEquations.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;       // overshoot of the back curves
constexpr double kElasticPeriod = 0.3;

double OutBounce(double t)
{
    if (t < 1 / 2.75)
        return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double InBounce(double t) { return 1 - OutBounce(1 - t); }

double ElasticWave(double t, double period)
{
    const double s = period / 4;
    return std::sin((t - s) * 2 * kPi / period);
}

float F(double value) { return static_cast<float>(value); }

} // namespace

CLinearTween::CLinearTween() : CStandardEasingEqn(0, 4) {}
float CLinearTween::Ease(float t) const { return t; }

CEaseInQuad::CEaseInQuad() : CStandardEasingEqn(1, 20) {}
float CEaseInQuad::Ease(float t) const { return t * t; }
CEaseOutQuad::CEaseOutQuad() : CStandardEasingEqn(2, 20) {}
float CEaseOutQuad::Ease(float t) const { return -t * (t - 2); }
CEaseInOutQuad::CEaseInOutQuad() : CStandardEasingEqn(3, 20) {}
float CEaseInOutQuad::Ease(float t) const
{
    double u = t * 2.0;
    if (u < 1)
        return F(0.5 * u * u);
    u -= 1;
    return F(-0.5 * (u * (u - 2) - 1));
}

CEaseInCubic::CEaseInCubic() : CStandardEasingEqn(4, 20) {}
float CEaseInCubic::Ease(float t) const { return t * t * t; }
CEaseOutCubic::CEaseOutCubic() : CStandardEasingEqn(5, 20) {}
float CEaseOutCubic::Ease(float t) const { const double u = t - 1.0; return F(u * u * u + 1); }
CEaseInOutCubic::CEaseInOutCubic() : CStandardEasingEqn(6, 40) {}
float CEaseInOutCubic::Ease(float t) const
{
    double u = t * 2.0;
    if (u < 1)
        return F(0.5 * u * u * u);
    u -= 2;
    return F(0.5 * (u * u * u + 2));
}

CEaseInQuart::CEaseInQuart() : CStandardEasingEqn(7, 40) {}
float CEaseInQuart::Ease(float t) const { return t * t * t * t; }
CEaseOutQuart::CEaseOutQuart() : CStandardEasingEqn(8, 40) {}
float CEaseOutQuart::Ease(float t) const { const double u = t - 1.0; return F(-(u * u * u * u - 1)); }
CEaseInOutQuart::CEaseInOutQuart() : CStandardEasingEqn(9, 40) {}
float CEaseInOutQuart::Ease(float t) const
{
    double u = t * 2.0;
    if (u < 1)
        return F(0.5 * u * u * u * u);
    u -= 2;
    return F(-0.5 * (u * u * u * u - 2));
}

CEaseInQuint::CEaseInQuint() : CStandardEasingEqn(10, 40) {}
float CEaseInQuint::Ease(float t) const { return t * t * t * t * t; }
CEaseOutQuint::CEaseOutQuint() : CStandardEasingEqn(11, 40) {}
float CEaseOutQuint::Ease(float t) const { const double u = t - 1.0; return F(u * u * u * u * u + 1); }
CEaseInOutQuint::CEaseInOutQuint() : CStandardEasingEqn(12, 40) {}
float CEaseInOutQuint::Ease(float t) const
{
    double u = t * 2.0;
    if (u < 1)
        return F(0.5 * u * u * u * u * u);
    u -= 2;
    return F(0.5 * (u * u * u * u * u + 2));
}

CEaseInSine::CEaseInSine() : CStandardEasingEqn(13, 20) {}
float CEaseInSine::Ease(float t) const { return F(1 - std::cos(t * kPi / 2)); }
CEaseOutSine::CEaseOutSine() : CStandardEasingEqn(14, 20) {}
float CEaseOutSine::Ease(float t) const { return F(std::sin(t * kPi / 2)); }
CEaseInOutSine::CEaseInOutSine() : CStandardEasingEqn(15, 20) {}
float CEaseInOutSine::Ease(float t) const { return F(-0.5 * (std::cos(kPi * t) - 1)); }

CEaseInExpo::CEaseInExpo() : CStandardEasingEqn(16, 40) {}
float CEaseInExpo::Ease(float t) const { return t <= 0 ? 0.0f : F(std::pow(2.0, 10 * (t - 1.0))); }
CEaseOutExpo::CEaseOutExpo() : CStandardEasingEqn(17, 40) {}
float CEaseOutExpo::Ease(float t) const { return t >= 1 ? 1.0f : F(1 - std::pow(2.0, -10.0 * t)); }
CEaseInOutExpo::CEaseInOutExpo() : CStandardEasingEqn(18, 40) {}
float CEaseInOutExpo::Ease(float t) const
{
    if (t <= 0)
        return 0.0f;
    if (t >= 1)
        return 1.0f;
    const double u = t * 2.0;
    if (u < 1)
        return F(0.5 * std::pow(2.0, 10 * (u - 1)));
    return F(0.5 * (2 - std::pow(2.0, -10 * (u - 1))));
}

CEaseInCirc::CEaseInCirc() : CStandardEasingEqn(19, 90) {}
float CEaseInCirc::Ease(float t) const { return F(1 - std::sqrt(std::max(0.0, 1.0 - double(t) * t))); }
CEaseOutCirc::CEaseOutCirc() : CStandardEasingEqn(20, 90) {}
float CEaseOutCirc::Ease(float t) const
{
    const double u = t - 1.0;
    return F(std::sqrt(std::max(0.0, 1 - u * u)));
}
CEaseInOutCirc::CEaseInOutCirc() : CStandardEasingEqn(21, 90) {}
float CEaseInOutCirc::Ease(float t) const
{
    double u = t * 2.0;
    if (u < 1)
        return F(-0.5 * (std::sqrt(std::max(0.0, 1 - u * u)) - 1));
    u -= 2;
    return F(0.5 * (std::sqrt(std::max(0.0, 1 - u * u)) + 1));
}

CEaseInElastic::CEaseInElastic() : CStandardEasingEqn(22, 90) {}
float CEaseInElastic::Ease(float t) const
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    const double u = t - 1.0;
    return F(-std::pow(2.0, 10 * u) * ElasticWave(u, kElasticPeriod));
}
CEaseOutElastic::CEaseOutElastic() : CStandardEasingEqn(23, 90) {}
float CEaseOutElastic::Ease(float t) const
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    return F(std::pow(2.0, -10.0 * t) * ElasticWave(t, kElasticPeriod) + 1);
}
CEaseInOutElastic::CEaseInOutElastic() : CStandardEasingEqn(24, 90) {}
float CEaseInOutElastic::Ease(float t) const
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.0f : 1.0f;
    const double period = kElasticPeriod * 1.5;
    const double u = t * 2.0 - 1;
    if (u < 0)
        return F(-0.5 * std::pow(2.0, 10 * u) * ElasticWave(u, period));
    return F(0.5 * std::pow(2.0, -10 * u) * ElasticWave(u, period) + 1);
}

CEaseInBack::CEaseInBack() : CStandardEasingEqn(25, 60) {}
float CEaseInBack::Ease(float t) const { return F(t * t * ((kBack + 1) * t - kBack)); }
CEaseOutBack::CEaseOutBack() : CStandardEasingEqn(26, 60) {}
float CEaseOutBack::Ease(float t) const
{
    const double u = t - 1.0;
    return F(u * u * ((kBack + 1) * u + kBack) + 1);
}
CEaseInOutBack::CEaseInOutBack() : CStandardEasingEqn(27, 60) {}
float CEaseInOutBack::Ease(float t) const
{
    const double s = kBack * 1.525;
    double u = t * 2.0;
    if (u < 1)
        return F(0.5 * (u * u * ((s + 1) * u - s)));
    u -= 2;
    return F(0.5 * (u * u * ((s + 1) * u + s) + 2));
}

CEaseInBounce::CEaseInBounce() : CStandardEasingEqn(28, 90) {}
float CEaseInBounce::Ease(float t) const { return F(InBounce(t)); }
CEaseOutBounce::CEaseOutBounce() : CStandardEasingEqn(29, 90) {}
float CEaseOutBounce::Ease(float t) const { return F(OutBounce(t)); }
CEaseInOutBounce::CEaseInOutBounce() : CStandardEasingEqn(30, 90) {}
float CEaseInOutBounce::Ease(float t) const
{
    if (t < 0.5f)
        return F(InBounce(t * 2.0) * 0.5);
    return F(OutBounce(t * 2.0 - 1) * 0.5 + 0.5);
}

void AddStandardEasingEquations(std::vector<std::unique_ptr<CEasingEqn>>& list)
{
    list.push_back(std::make_unique<CLinearTween>());
    list.push_back(std::make_unique<CEaseInQuad>());
    list.push_back(std::make_unique<CEaseOutQuad>());
    list.push_back(std::make_unique<CEaseInOutQuad>());
    list.push_back(std::make_unique<CEaseInCubic>());
    list.push_back(std::make_unique<CEaseOutCubic>());
    list.push_back(std::make_unique<CEaseInOutCubic>());
    list.push_back(std::make_unique<CEaseInQuart>());
    list.push_back(std::make_unique<CEaseOutQuart>());
    list.push_back(std::make_unique<CEaseInOutQuart>());
    list.push_back(std::make_unique<CEaseInQuint>());
    list.push_back(std::make_unique<CEaseOutQuint>());
    list.push_back(std::make_unique<CEaseInOutQuint>());
    list.push_back(std::make_unique<CEaseInSine>());
    list.push_back(std::make_unique<CEaseOutSine>());
    list.push_back(std::make_unique<CEaseInOutSine>());
    list.push_back(std::make_unique<CEaseInExpo>());
    list.push_back(std::make_unique<CEaseOutExpo>());
    list.push_back(std::make_unique<CEaseInOutExpo>());
    list.push_back(std::make_unique<CEaseInCirc>());
    list.push_back(std::make_unique<CEaseOutCirc>());
    list.push_back(std::make_unique<CEaseInOutCirc>());
    list.push_back(std::make_unique<CEaseInElastic>());
    list.push_back(std::make_unique<CEaseOutElastic>());
    list.push_back(std::make_unique<CEaseInOutElastic>());
    list.push_back(std::make_unique<CEaseInBack>());
    list.push_back(std::make_unique<CEaseOutBack>());
    list.push_back(std::make_unique<CEaseInOutBack>());
    list.push_back(std::make_unique<CEaseInBounce>());
    list.push_back(std::make_unique<CEaseOutBounce>());
    list.push_back(std::make_unique<CEaseInOutBounce>());
}
