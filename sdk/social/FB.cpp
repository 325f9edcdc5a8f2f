/*
 * Plays out an SDK start whose result is chosen beforehand, by the command line or by
 * SetInitFails. Init turns that choice into the started state, which ActivateApp checks before it
 * counts anything.
 */
#include "sdk/social/FB.h"

#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "sdk/detail/TakeOption.h"

namespace {

struct SocialState {
    bool initialized = false;
    bool initFails = false;
    int activations = 0;
};
engine::Static<SocialState> state;

constexpr std::string_view kOption = "--social-init";

bool SetFromValue(std::string_view value, std::string& error) {
    // The match is exact, so "OK" or an empty value is refused and the setting stays as it was.
    if (value != "ok" && value != "fail") {
        error = "--social-init: \"" + std::string(value) + "\" is not a start result; use ok or fail.";
        return false;
    }
    FB::SetInitFails(value == "fail");
    return true;
}

}  // namespace

bool FB::IsInitialized() { return state->initialized; }

void FB::Init(std::function<void(bool success)> callback) {
    // An earlier success wins over the setting: once started, asking for failure changes nothing.
    // After a failed start, clearing the setting lets the next call succeed.
    const bool success = state->initialized || !state->initFails;
    state->initialized = success;
    engine::Debug::Log(success ? "Social SDK: started." : "Social SDK: the start failed (as set).");
    // The state is already stored here, so a callback may call ActivateApp at once.
    if (callback) callback(success);
}

void FB::ActivateApp() {
    if (!state->initialized) {
        engine::Debug::LogWarning("Social SDK: app activation refused: the SDK has not started.");
        return;
    }
    ++state->activations;
    engine::Debug::Log("Social SDK: app activated.");
}

void FB::SetInitFails(bool fails) { state->initFails = fails; }
bool FB::initFails() { return state->initFails; }
int FB::activations() { return state->activations; }

bool FB::TakeInitOption(std::vector<std::string>& arguments, std::string& error) {
    return sdk::detail::TakeOption(arguments, kOption, "--social-init needs a value: ok or fail.", error,
                                   SetFromValue);
}
