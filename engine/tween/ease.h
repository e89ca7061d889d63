#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve is
// exactly 0 at t = 0 and exactly 1 at t = 1; Back and Elastic overshoot in between.

#include <cstddef>
#include <string_view>

namespace Engine {

// Each family of eases on a line, the names laid out as the values.
// clang-format off
enum class Ease : int {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // One flash: reaches the end a quarter of the way in, falls back, then settles on it.
    // The In/Out/InOut forms run that flash on quad-eased time.
    Flash, InFlash, OutFlash, InOutFlash,
};

// Content files name eases by these strings: `v.Enum("ease", ease, EaseNames)`.
inline constexpr const char* EaseNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Flash", "InFlash", "OutFlash", "InOutFlash",
};
inline constexpr std::size_t EaseCount = std::size(EaseNames);
// clang-format on
static_assert(EaseCount == std::size_t(Ease::InOutFlash) + 1, "every ease needs a name");

// The ease a tween gets unless it is told otherwise.
inline constexpr Ease DefaultEase = Ease::OutQuad;
// The overshoot of the Back curves.
inline constexpr float BackOvershoot = 1.70158f;

// The eased progress; t is clamped into [0, 1].
float EaseValue(Ease ease, float t);
// "OutQuad" for Ease::OutQuad; "?" outside the enumeration.
std::string_view EaseName(Ease ease);

} // namespace Engine
