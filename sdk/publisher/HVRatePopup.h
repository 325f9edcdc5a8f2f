#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace HV {

// A five-star rating popup. The player picks stars and sends them, or closes it; the choice is
// written to the SDK's log. The component sits on an always-active object; panel is what shows.
class HVRatePopup : public engine::Behaviour {
public:
    // The popup the SDK object built; Show only logs a warning without one.
    static inline engine::Ref<HVRatePopup> instance;

    // Opens the popup with initialValue stars chosen (-1 or 0: none; above 5: five). Nothing is awaited.
    static void Show(int initialValue);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> stars[5];
    engine::Ref<engine::Button> sendButton;
    engine::Ref<engine::Button> closeButton;

    int chosenStars() const { return chosen_; }

    // What the popup's buttons call.
    void Choose(int stars);
    void Send();
    void Close();

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowStars();

    int chosen_ = 0;
};

}  // namespace HV
