#pragma once

namespace engine {

// Process-wide housekeeping.
class Engine {
public:
    // Destroys every object (with their OnDisable/OnDestroy), stops every routine and returns all
    // process-wide state (clocks, input, screen, static events, instances, registries) to its start.
    // Every test fixture calls it, so no test inherits another's state.
    static void ResetProcessState();
};

}  // namespace engine
