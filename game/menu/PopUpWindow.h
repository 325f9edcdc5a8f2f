#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace GameAssets::Scripts::UI {

// The base of every pop-up window: a darkening blackout and a body that pops in on unscaled time.
// A window without an effect pauses the game while it is open. It holds one counted pause request of
// the time-scale queue, so nested windows resume the game only when the last one closes, and closing
// never overrides another requester's scale.
class PopUpWindow : public engine::Behaviour {
public:
    static constexpr float blackoutAlpha = 0.85f;
    static constexpr float fadeTime = 0.6f;
    static constexpr float growTime = 0.35f;
    static constexpr float settleTime = 0.25f;

    // Set by the scene builder.
    engine::Ref<engine::Image> blackout;
    engine::Ref<engine::RectTransform> window;
    bool playSoundOnAppear = false;
    std::string soundKey;
    std::vector<engine::Ref<engine::Button>> buttons;
    engine::Ref<engine::GameObject> effect;

    // Called at the end of every ResetAll.
    std::function<void()> OnClose;

    virtual void Initialize();
    virtual void Appear();
    virtual void AfterAppear();
    virtual void BeforeAppear();
    virtual void ResetAll();

    bool IsOpen() const { return open_; }
    // This window holds a pause request now.
    bool IsPausing() const { return pausing_; }

    void OnDestroy() override;

protected:
    void SetButtonsInteractable(bool value);

private:
    void HoldPause(bool hold);

    bool open_ = false;
    bool pausing_ = false;
};

}  // namespace GameAssets::Scripts::UI
