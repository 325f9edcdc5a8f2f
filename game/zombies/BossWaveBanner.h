#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// The boss's arrival on screen: two ribbons slide in, the screen flashes twice, then the banner hides.
class BossWaveBanner : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<BossWaveBanner>> Instance;

    // Set by the scene builder. The banner's own object is shown while it runs.
    engine::Ref<engine::RectTransform> ribbonLeft;
    engine::Ref<engine::RectTransform> ribbonRight;
    engine::Ref<engine::Image> flash;
    engine::Ref<engine::GameObject> content;
    float durationScale = 1.5f;

    void Awake() override;
    void Show();
    bool IsShowing() const;

private:
    engine::Sequence seq;
};
