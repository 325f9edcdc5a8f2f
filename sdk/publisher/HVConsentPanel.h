#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}  // namespace engine

namespace HV {

// The privacy and consent panel: accept or decline; the choice is kept in the preference store.
class HVConsentPanel : public engine::Behaviour {
public:
    enum class Consent { NotAsked, Accepted, Declined };
    static constexpr const char* kConsentKey = "HV.consent";

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Button> acceptButton;
    engine::Ref<engine::Button> declineButton;

    void Open();
    // The stored choice.
    static Consent GetConsent();
    static const char* ConsentName(Consent consent);

    // What the panel's buttons call: stores the choice and closes the panel.
    void Choose(Consent consent);
};

}  // namespace HV
