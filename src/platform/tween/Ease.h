#pragma once
// Ease: how a tween's progress (0 at its start, 1 at its end) maps to the share of the change applied.
// The curves are the classic easing equations; In starts slow, Out ends slow, InOut does both.
// Back overshoots by `overshoot` (1.70158 gives the usual 10 %), Elastic and Bounce ring about the end.

namespace Platform {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
inline constexpr float BACK_OVERSHOOT = 1.70158f;

// The eased share at progress `t` in 0..1. Every ease gives 0 at 0 and 1 at 1; Back and Elastic leave 0..1 between.
float EaseValue(Ease ease, float t, float overshoot = BACK_OVERSHOOT);

} // namespace Platform
