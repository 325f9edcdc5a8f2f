/*
 * Drives the engine one frame at a time: the clocks advance first, then input, hooks, fixed steps,
 * updates and drawing run in a set order, with destruction and scene loads near the end. Scaled
 * time collects in an accumulator that the fixed steps use up. The rest passes application events
 * to the behaviours, answers questions about the build and opens web addresses through a
 * replaceable opener.
 */
#include "engine/core/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Debug.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/Routines.h"
#include "engine/core/detail/SceneLoads.h"
#include "engine/prefs/DataFolder.h"

#ifndef ZD_VERSION
#define ZD_VERSION "0.0.0"
#endif

namespace engine {
namespace {

using detail::Lifecycle;
using detail::Routines;

// Scaled seconds not yet used up by fixed steps; the remainder carries over between frames.
double fixedAccumulator = 0.0;
Application::UrlOpener urlOpener;
Application::DrawHook drawHook;

const bool registered = ProcessState::Register([] {
    fixedAccumulator = 0.0;
    urlOpener = nullptr;
    drawHook = nullptr;
});

// Forks twice so the opener is never left as a zombie child of the game.
bool SpawnDetached(const char* program, const std::string& argument) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            const char* argv[] = {program, argument.c_str(), nullptr};
            execvp(program, const_cast<char* const*>(argv));
            // Reached only when execvp fails. _exit rather than exit, so the copied process does
            // not run the game's exit handlers or flush its buffers a second time.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Returns quickly, because the middle process exits as soon as it has forked the opener.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        // Only the address is lowered, so the prefixes must be given in lower case. The cast is
        // needed because tolower is undefined for negative char values.
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // Blanks and control characters have no place in an address handed to another program.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 127; });
}

}  // namespace

void Application::AdvanceClocks(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    // Only game time is capped; unscaled time takes the full duration. With a maximum of 0.1 and a
    // time scale of 0.5, a frame of 0.4 seconds adds 0.4 to unscaled time and 0.05 to game time.
    const double capped = std::min(realSeconds, static_cast<double>(Time::maximumDeltaTime));
    const double scaled = capped * std::max(0.0f, Time::timeScale);
    Time::frameCount_++;
    Time::unscaledDeltaTime_ = static_cast<float>(realSeconds);
    Time::unscaledTime_ += realSeconds;
    Time::deltaTime_ = static_cast<float>(scaled);
    Time::time_ += scaled;
    // Fed with scaled time, so a time scale of 0 adds nothing and the fixed steps stop as well.
    fixedAccumulator += scaled;
}

void Application::RunFixedSteps() {
    const double step = Time::fixedDeltaTime;
    // A step of 0 would divide by zero below and never drain the accumulator.
    if (step <= 0.0) return;
    const int maxSteps = std::max(1, static_cast<int>(Time::maximumDeltaTime / Time::fixedDeltaTime));
    int steps = 0;
    // The tolerance runs a step that rounding left a hair short; the tiny negative remainder is
    // made up by the next frame. With a step of 0.02 and 0.05 collected, two steps run and 0.01
    // stays, if the cap allows two.
    while (fixedAccumulator + 1e-9 >= step && steps < maxSteps) {
        fixedAccumulator -= step;
        Time::fixedTime_ += step;
        Time::inFixedStep_ = true;
        Lifecycle::RunFixedUpdate();
        FrameHooks::Run(FramePhase::PhysicsStep);
        Time::inFixedStep_ = false;
        ++steps;
    }
    // Capped catch-up: time beyond the cap is dropped rather than owed to later frames.
    if (fixedAccumulator >= step) fixedAccumulator = 0.0;
}

void Application::Frame(double realSeconds) {
    inFrame_ = true;
    AdvanceClocks(realSeconds);
    Input::BeginFrame();
    FrameHooks::Run(FramePhase::Network);
    FrameHooks::Run(FramePhase::PointerEvents);
    Lifecycle::RunStarts();
    RunFixedSteps();
    Lifecycle::RunUpdate();
    Routines::ResumeFrameWaits();
    FrameHooks::Run(FramePhase::Tweens);
    Lifecycle::RunLateUpdate();
    FrameHooks::Run(FramePhase::Layout);
    // Calling an empty std::function throws, so runs without a drawing hook skip this step.
    if (drawHook) drawHook();
    Lifecycle::ProcessDestroyQueue();
    detail::RunPendingSceneLoad();
    Routines::ResumeEndOfFrame();
    inFrame_ = false;
}

RuntimePlatform Application::platform() {
#if defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

const std::string& Application::version() {
    static const std::string value = ZD_VERSION;
    return value;
}

const std::string& Application::productName() {
    static const std::string value = "Zombie Defense";
    return value;
}

std::filesystem::path Application::persistentDataPath() { return UserDataFolder(); }

bool Application::OpenURL(std::string_view url) {
    // Checked before the opener is chosen, so a replaced opener sees only addresses that passed.
    if (!IsWebAddress(url)) {
        Debug::LogError("OpenURL refused '" + std::string(url) + "': only http and https addresses are opened.");
        return false;
    }
    // A string_view need not end in a null character, which the argument vector requires.
    const std::string address(url);
    if (urlOpener) return urlOpener(address);
    return SpawnDetached("xdg-open", address);
}

void Application::SetUrlOpener(UrlOpener opener) { urlOpener = std::move(opener); }

void Application::RaisePause(bool paused) { Lifecycle::BroadcastPause(paused); }

void Application::RaiseFocus(bool focused) { Lifecycle::BroadcastFocus(focused); }

void Application::RaiseQuit() {
    // Set before the broadcast, so quitRequested() already answers true inside the quit hooks;
    // teardown comes last so the behaviours still exist to hear them.
    quitRequested_ = true;
    Lifecycle::BroadcastQuit();
    Lifecycle::DestroyAll();
}

void Application::SetDrawHook(DrawHook hook) { drawHook = std::move(hook); }

}  // namespace engine
