#pragma once

namespace engine {

// The shape of a tween's progress over one loop. Tweens default to OutQuad, sequences to Linear.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
};

// The ease curves, t in [0, 1] mapped so that 0 gives 0 and 1 gives 1. The Back curves overshoot by
// the given amount (1.70158 gives the usual 10 %); the Elastic curves swing with a period of 0.3 and
// ignore it.
class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;

    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);
};

}  // namespace engine
