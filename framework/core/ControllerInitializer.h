#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Controller.h"

namespace Fenn {

// The game scene's entry: when created it starts the menu music and initializes every controller of
// its list, in order (some read others during their own Initialize, so the order matters).
class ControllerInitializer : public engine::Behaviour {
public:
    static constexpr std::string_view menuMusic = "mainMenu";

    // Set by the scene builder.
    std::vector<engine::Ref<Controller>> controllers;

    // Starts a music by key. The audio front (Sound::PlayMusic) plugs itself in here; with nothing
    // plugged in the scene starts without music.
    using MusicStarter = std::function<void(std::string_view key, bool loop)>;
    static inline engine::Static<MusicStarter> playMusic;

    void Awake() override;
};

}  // namespace Fenn
