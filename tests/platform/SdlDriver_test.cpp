// The desktop driver over a real offscreen window: what SDL reports (window state, keys) reaches the
// game as the engine's application events and input, and F12 writes a picture.
#include "platform/sdl/SdlDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Writes down, in order, what the game heard, in the test's list: quitting destroys every object.
class Heard : public Behaviour {
public:
    std::vector<std::string>* events = nullptr;
    void OnApplicationPause(bool paused) override { events->push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { events->push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { events->push_back("quit"); }
    void Update() override {
        if (Input::backPressed()) events->push_back("back");
    }
};

void ListenTo(std::vector<std::string>& events) {
    GameObject::Create("Listener")->AddComponent<Heard>()->events = &events;
}

// Sets an environment variable for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

class SdlDriverTest : public testing::EngineTest {
protected:
    // A 120 x 200 window run for that many frames.
    static LaunchOptions SmallWindow(int frames) {
        LaunchOptions options;
        options.width = 120;
        options.height = 200;
        options.frames = frames;
        return options;
    }

    SdlDriver::Files files() const {
        const char* root = std::getenv("ZD_TEST_ROOT");
        return {kFont, std::filesystem::path(root ? root : ".") / "content/recipes/sprites.json"};
    }

    // No display, and the same renderer on every machine.
    ScopedEnv video{"SDL_VIDEODRIVER", "offscreen"};
    ScopedEnv framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
    ScopedEnv renderer{"SDL_RENDER_DRIVER", "software"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
};

TEST_F(SdlDriverTest, WindowStateAndKeysReachTheGameInOrderAndF12WritesAPicture) {
    // F12's pictures go to the pictures folder of the (test's own) home.
    ScopedEnv home("HOME", scratchFolder().string());
    const std::filesystem::path pictures = scratchFolder() / "Pictures";
    std::filesystem::create_directories(pictures);

    SdlDriver driver(SmallWindow(3), files());
    ASSERT_TRUE(driver.Start());
    std::vector<std::string> heard;
    ListenTo(heard);

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: told once
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_F12);
    EXPECT_EQ(driver.Run(), 0);

    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume", "blur", "focus", "back", "quit"}));
    std::vector<std::filesystem::path> written;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) written.push_back(entry.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].extension(), ".png");
    EXPECT_EQ(written[0].filename().string().rfind("zombie-defense-", 0), 0u) << written[0];
    EXPECT_GT(std::filesystem::file_size(written[0]), 0u);
}

TEST_F(SdlDriverTest, ClosingTheWindowEndsTheRunWithQuit) {
    SdlDriver driver(SmallWindow(100), files());
    ASSERT_TRUE(driver.Start());
    std::vector<std::string> heard;
    ListenTo(heard);

    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(heard, std::vector<std::string>{"quit"});
}

TEST_F(SdlDriverTest, TheScreenFollowsTheWindowSize) {
    SdlDriver driver(SmallWindow(2), files());
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(Screen::width(), 120);
    EXPECT_EQ(Screen::height(), 200);

    SDL_SetWindowSize(driver.window(), 300, 180);
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 180);
}

// A hidden window has no one to close it and no display to hold its loop back.
TEST_F(SdlDriverTest, AScreenshotOnlyRunEndsAfterItsPictureAndWaitsBetweenFrames) {
    LaunchOptions options = SmallWindow(-1);
    const std::filesystem::path picture = scratchFolder() / "three.png";
    options.screenshots.push_back({3, picture});
    SdlDriver driver(options, files());
    ASSERT_TRUE(driver.Start());
    const int targetFrameRate = Application::targetFrameRate;
    Application::targetFrameRate = 1;  // a second a frame: every frame here takes far less
    std::vector<double> pauses;
    driver.sleep = [&pauses](double seconds) { pauses.push_back(seconds); };
    const int firstFrame = Time::frameCount();

    EXPECT_EQ(driver.Run(), 0);
    Application::targetFrameRate = targetFrameRate;
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(Time::frameCount() - firstFrame, 3);
    // The last frame ends the run at once; the two before it wait out the rest of their second.
    ASSERT_EQ(pauses.size(), 2u);
    for (const double pause : pauses) {
        EXPECT_GT(pause, 0.5);
        EXPECT_LE(pause, 1.0);
    }
}

}  // namespace
}  // namespace engine
