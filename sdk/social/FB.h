#pragma once

#include <functional>

// The social SDK as a desktop stand-in: a start that succeeds (or fails, when the setting says so)
// and an app activation, both written to the log. Main thread; the start answers at once.
class FB {
public:
    static bool IsInitialized();
    // Starts the SDK and calls back with whether it worked. Starting again after success just
    // answers true.
    static void Init(std::function<void(bool success)> callback);
    // Records an app activation; refused with a warning before a successful start.
    static void ActivateApp();

    // The setting that makes the start fail (the command line's --social-init fail). Reset by
    // ProcessState, as is the started state.
    static void SetInitFails(bool fails);
    static bool initFails();
    static int activations();
};
