#pragma once

#include <functional>
#include <string>
#include <vector>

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

    // The setting that makes the start fail. Reset by ProcessState, as is the started state.
    static void SetInitFails(bool fails);
    static bool initFails();
    static int activations();

    // Takes "--social-init ok|fail" (or "--social-init=...") out of the arguments and sets the
    // setting. False, with a message in error, when the value is missing or neither ok nor fail.
    static bool TakeInitOption(std::vector<std::string>& arguments, std::string& error);
};
