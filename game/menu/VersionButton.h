#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "framework/core/ButtonHandler.h"

namespace GameAssets::Scripts::Utils {

// The version label of the settings. A quick double tap opens the publisher SDK's debug settings.
class VersionButton : public Fenn::ButtonHandler {
public:
    static constexpr float doubleTapTime = 0.3f;

    engine::Ref<engine::Text> text;
    float _versionLastClick = 0.0f;

    void Awake() override;

protected:
    void OnClick() override;
};

}  // namespace GameAssets::Scripts::Utils
