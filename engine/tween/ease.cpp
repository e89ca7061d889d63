/*
 * Evaluates the easing formulas in double precision and returns float progress. EaseValue is the
 * way in: it answers the two ends itself and passes the values between them to Evaluate, whose
 * switch picks the curve. Some curves are built from others: the bounce forms mirror or halve
 * OutBounce, and the flash forms feed reshaped time into Flash.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace Engine {
namespace {

constexpr double PiD = 3.14159265358979323846;

// Four parabolas of equal steepness, each moved to its own low point. Because n equals d * d,
// neighbouring arcs meet at 1: the first ends at 7.5625 / (2.75 * 2.75) = 1 and the second starts
// at 0.25 + 0.75 = 1.
double OutBounce(double t)
{
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// At t = 0.25 the sine is 1, giving 0.25 + 0.75 = 1; at t = 0.75 it is -1, giving 0.75 - 0.25 =
// 0.5.
double Flash(double t) { return t + (1 - t) * std::sin(2 * PiD * t); }
double InOutQuad(double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }

// Expects t strictly between 0 and 1. Some formulas miss the ends slightly: InExpo would give
// about 0.001 at t = 0.
double Evaluate(Ease ease, double t)
{
    constexpr double c1 = BackOvershoot, c2 = c1 * 1.525, c3 = c1 + 1;
    constexpr double c4 = 2 * PiD / 3, c5 = 2 * PiD / 4.5;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * PiD / 2);
    case Ease::OutSine: return std::sin(t * PiD / 2);
    case Ease::InOutSine: return -(std::cos(PiD * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return InOutQuad(t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3);
    case Ease::InOutCubic: return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
    case Ease::InQuart: return std::pow(t, 4);
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4);
    case Ease::InOutQuart: return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2;
    case Ease::InQuint: return std::pow(t, 5);
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5);
    case Ease::InOutQuint: return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2;
    case Ease::InExpo: return std::pow(2, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo: return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InElastic: return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * c4);
    case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
    case Ease::InOutElastic:
        return t < 0.5 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * c5)) / 2
                       : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    case Ease::InOutBack:
        return t < 0.5 ? (std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2)) / 2
                       : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash: return Flash(t);
    case Ease::InFlash: return Flash(t * t);
    case Ease::OutFlash: return Flash(1 - (1 - t) * (1 - t));
    case Ease::InOutFlash: return Flash(InOutQuad(t));
    }
    // Only a value outside the enumeration gets here, and it acts as Linear.
    return t;
}

} // namespace

// The negated comparison also sends a NaN t to 0.
float EaseValue(Ease ease, float t)
{
    // The ends are pinned so that every tween lands exactly on its start and end values.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return float(Evaluate(ease, double(t)));
}

std::string_view EaseName(Ease ease)
{
    // A negative value becomes a huge unsigned index, so one comparison rejects both sides.
    auto i = std::size_t(ease);
    return i < EaseCount ? EaseNames[i] : "?";
}

} // namespace Engine
