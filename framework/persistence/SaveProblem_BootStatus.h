#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Fenn::Internal {

// The boot screen's one line for the player when progress cannot be saved (the store could not be
// opened, or can only be read): the log says why and what to do. It shows once the save store has
// started and its backend cannot commit, or after a failed commit, and hides after a commit succeeds.
class SaveProblem_BootStatus : public engine::Behaviour {
public:
    static constexpr std::string_view notice = "progress cannot be saved: see the log";

    // Set by the scene builder: the label that shows the notice, on an object of its own.
    engine::Ref<engine::Text> _text;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnCommited(bool success);
    void Show(bool shown);

    bool checked_ = false;
};

}  // namespace Fenn::Internal
