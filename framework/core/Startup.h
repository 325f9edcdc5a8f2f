#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "framework/core/Initializable.h"

namespace Fenn {

// The boot: when created in the boot scene it initializes every active entry of its list in order,
// checks once per frame until all of them report initialized, then loads the game scene (build
// index 1), sets loaded and raises onLoaded.
//
// Code that may be created after the boot reads loaded first: when it is true it acts at once, since
// onLoaded is raised only once.
class Startup : public engine::Behaviour {
public:
    static constexpr int gameSceneIndex = 1;

    // Set by the scene builder.
    std::vector<engine::Ref<Initializable>> _initializables;

    const std::vector<engine::Ref<Initializable>>& initializables() const { return _initializables; }

    // True from the request of the game scene on, for the rest of the process.
    static bool loaded() { return *loaded_; }
    static inline engine::Static<engine::Event<>> onLoaded;

    void Awake() override;

private:
    engine::Routine WaitInitializing();
    bool AllReady() const;

    static inline engine::Static<bool> loaded_{false};
};

}  // namespace Fenn
