#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

// The application: one frame at a time, driven by a platform driver, plus facts about the build.
//
// Frame order: input snapshot; pointer events to the UI; Start of new behaviours; fixed steps
// (FixedUpdate, physics, contacts); Update; timed routines; tweens; LateUpdate; layout and drawing;
// deferred destruction and scene loads; end-of-frame routine waits.
class Application {
public:
    // Runs one frame that took realSeconds of real time.
    static void Frame(double realSeconds);
    static bool inFrame() { return inFrame_; }

    static RuntimePlatform platform();
    static bool isEditor() { return false; }
    static const std::string& version();
    static const std::string& productName();
    static std::filesystem::path persistentDataPath();

    // -1: the platform default. The drivers pace frames to it.
    static inline int targetFrameRate = -1;
    // Set by Quit(); the driver ends its loop when it sees it.
    static bool quitRequested() { return quitRequested_; }
    static void Quit() { quitRequested_ = true; }

    // Opens an http or https address in the system browser, through an argument vector (never a
    // shell). Anything else is refused and logged. Returns whether the opener was started.
    static bool OpenURL(std::string_view url);
    // Tests and the simulator replace the opener so nothing is launched.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    // Driver side: application events reach every behaviour on an active object.
    static void RaisePause(bool paused);
    static void RaiseFocus(bool focused);
    // OnApplicationQuit everywhere, then teardown of every object (OnDisable, OnDestroy).
    static void RaiseQuit();

    // A hook the drawing driver installs; called at the drawing step of each frame.
    using DrawHook = std::function<void()>;
    static void SetDrawHook(DrawHook hook);

private:
    friend class Engine;
    static void AdvanceClocks(double realSeconds);
    static void RunFixedSteps();
    static inline bool inFrame_ = false;
    static inline bool quitRequested_ = false;
};

}  // namespace engine
