// The desktop driver over a real offscreen window: what SDL reports (window state, keys) reaches the
// game as the engine's application events and input, and F12 writes a picture.
#include "platform/sdl/SdlDriver.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"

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

// A portrait window is the game's whole screen; a wider one holds a centred 9:16 column of its height.
TEST_F(SdlDriverTest, TheScreenFollowsTheWindowSize) {
    LaunchOptions options = SmallWindow(2);
    options.width = 108;  // narrower than 9:16
    SdlDriver driver(options, files());
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(Screen::width(), 108);
    EXPECT_EQ(Screen::height(), 200);

    SDL_SetWindowSize(driver.window(), 300, 180);
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(Screen::width(), 101);
    EXPECT_EQ(Screen::height(), 180);
}

TEST_F(SdlDriverTest, TheColumnIsTheWholeOutputUpTo9By16AndCentredBeyond) {
    struct Case {
        int width, height;
        SDL_Rect column;
    };
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exactly portrait
        {540, 1200, {0, 0, 540, 1200}},    // taller than portrait: all of it
        {1280, 720, {437, 0, 405, 720}},   // landscape
        {800, 800, {175, 0, 450, 800}},    // square
        {541, 960, {0, 0, 540, 960}},      // a pixel too wide: the column's odd pixel goes left
    };
    for (const Case& c : cases) {
        const SDL_Rect got = SdlDriver::PortraitColumn(c.width, c.height);
        EXPECT_EQ((std::vector<int>{got.x, got.y, got.w, got.h}),
                  (std::vector<int>{c.column.x, c.column.y, c.column.w, c.column.h}))
            << c.width << "x" << c.height;
    }
}

// Plays a list of SDL events, one step a frame, and writes down in the test's list the pointer
// presses and releases the game saw (engine pixels), and the touches.
class Player : public Behaviour {
public:
    std::vector<std::vector<SDL_Event>> steps;
    std::vector<std::string>* seen = nullptr;
    void Update() override {
        const Vector3 at = Input::mousePosition();
        const std::string where = std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y));
        if (Input::GetMouseButtonDown(0)) seen->push_back("down " + where);
        if (Input::GetMouseButtonUp(0)) seen->push_back("up " + where);
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch touch = Input::GetTouch(i);
            if (touch.phase == TouchPhase::Began)
                seen->push_back("touch " + std::to_string(std::lround(touch.position.x)) + "," +
                               std::to_string(std::lround(touch.position.y)));
        }
        if (next_ < steps.size())
            for (SDL_Event event : steps[next_++]) SDL_PushEvent(&event);
    }

private:
    size_t next_ = 0;
};

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A 400 x 200 window: the column is 113 wide from x 143, and the game's y counts up from its bottom.
TEST_F(SdlDriverTest, InAWideWindowOnlyTheColumnTakesThePointerInItsOwnPixels) {
    LaunchOptions options = SmallWindow(12);
    options.width = 400;
    options.height = 200;
    SdlDriver driver(options, files());
    ASSERT_TRUE(driver.Start());
    ASSERT_EQ(Screen::width(), 113);
    ASSERT_EQ(Screen::height(), 200);
    std::vector<std::string> seen;
    auto* player = GameObject::Create("Player")->AddComponent<Player>();
    player->seen = &seen;
    player->steps = {
        {Mouse(SDL_MOUSEBUTTONDOWN, 153, 50)},  // inside: its own pixel (10, 150)
        {Mouse(SDL_MOUSEBUTTONUP, 153, 50)},
        {Mouse(SDL_MOUSEBUTTONDOWN, 20, 50)},  // on the backdrop: nothing, and no release either
        {Mouse(SDL_MOUSEBUTTONUP, 160, 50)},
        {Mouse(SDL_MOUSEBUTTONDOWN, 250, 199)},  // a drag out of the column ends at its edge
        {Mouse(SDL_MOUSEMOTION, 390, 60)},
        {Mouse(SDL_MOUSEBUTTONUP, 390, 60)},
        {Finger(SDL_FINGERDOWN, 7, 0.05f, 0.5f)},  // a finger on the backdrop is never followed
        {Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
        {Finger(SDL_FINGERDOWN, 8, 0.5f, 0.25f)},
    };
    EXPECT_EQ(driver.Run(), 0);

    EXPECT_EQ(seen, (std::vector<std::string>{"down 10,150", "up 10,150", "down 107,1", "up 112,140",
                                                      "down 57,150", "touch 57,150"}));
}

TEST_F(SdlDriverTest, AWideWindowDrawsTheGameInTheColumnWithAQuietBackdropBeside) {
    LaunchOptions options = SmallWindow(-1);
    options.width = 400;
    options.height = 200;
    const std::filesystem::path picture = scratchFolder() / "wide.png";
    options.screenshots.push_back({2, picture});
    SdlDriver driver(options, files());
    ASSERT_TRUE(driver.Start());
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>()->backgroundColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(driver.Run(), 0);

    SDL_Surface* loaded = IMG_Load(picture.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 400);  // the whole window, not only the column
    auto red = [shot](int x, int y) { return static_cast<const Uint8*>(shot->pixels)[y * shot->pitch + x * 4]; };
    for (const int x : {0, 142, 256, 399}) EXPECT_LT(red(x, 100), 60) << "backdrop at x " << x;
    for (const int x : {143, 200, 255}) EXPECT_EQ(red(x, 100), 255) << "camera background at x " << x;
    SDL_FreeSurface(shot);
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

namespace engine {
namespace {

// What a replay needs: every input with the frames run before it, and the frames' real time.
TEST_F(SdlDriverTest, TheRecorderHearsEveryInputWithTheFramesRunBeforeIt) {
    LaunchOptions options = SmallWindow(4);
    options.clicks.push_back({2, Vector2(30.0f, 50.0f)});
    SdlDriver driver(options, files());
    ASSERT_TRUE(driver.Start());
    std::vector<InputRecord> heard;
    driver.recorder = [&heard](const InputRecord& input) { heard.push_back(input); };
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushKey(SDLK_ESCAPE);
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(driver.framesRun(), 4);

    using Kind = InputRecord::Kind;
    std::vector<std::pair<Kind, long long>> got;
    for (const InputRecord& input : heard) got.emplace_back(input.kind, input.frame);
    // Scripted runs step a fixed time: told once. The click of frame 2 is given after one frame and
    // released one frame later.
    EXPECT_EQ(got, (std::vector<std::pair<Kind, long long>>{{Kind::Focus, 0},
                                                            {Kind::Key, 0},
                                                            {Kind::FrameSeconds, 0},
                                                            {Kind::PointerMove, 1},
                                                            {Kind::PointerDown, 1},
                                                            {Kind::PointerUp, 2}}));
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_FALSE(heard[0].on);
    EXPECT_EQ(heard[1].key, KeyCode::Escape);
    EXPECT_DOUBLE_EQ(heard[2].seconds, 1.0 / 60.0);
    // Window pixels from the top-left become the engine's, from the bottom-left of the 9:16 column
    // (113 pixels wide, 3 in from the window's left).
    EXPECT_EQ(heard[4].point, Vector2(27.0f, 150.0f));
}

TEST_F(SdlDriverTest, TheScreenSaverIsHeldOffOnlyWhileTheGameAsks) {
    SdlDriver driver(SmallWindow(4), files());
    ASSERT_TRUE(driver.Start());
    std::vector<bool> enabled;  // as each frame ends, before the game is asked again
    int frame = 0;
    driver.keepAwake = [&] {
        enabled.push_back(SDL_IsScreenSaverEnabled() == SDL_TRUE);
        return ++frame == 2;
    };
    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(enabled, (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(driver.holdingScreenSaver());
}

// Writes down, frame by frame, whether the pointer is held, and its presses and releases.
class PressWatch : public Behaviour {
public:
    std::string* seen = nullptr;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) *seen += "v";
        if (Input::GetMouseButtonUp(0)) *seen += "^";
        *seen += Input::GetMouseButton(0) ? "#" : ".";
    }
};

// A scripted hold and the drag that carries it on move a slider's handle through the real window, step
// by step, in one press.
TEST_F(SdlDriverTest, AScriptedDragMovesASliderInOnePress) {
    LaunchOptions options = SmallWindow(-1);
    options.width = 108;  // the whole window is the column: window x is the game's x
    // The slider spans window x 10..90 at y 80..100 (the game's y 100..120 from the bottom).
    options.drags.push_back({.frame = 2, .from = {20, 90}, .to = {50, 90}, .steps = 3, .hold = true});
    options.drags.push_back({.frame = 6, .from = {50, 90}, .to = {80, 90}, .steps = 3});
    std::string error;
    ASSERT_TRUE(options.CheckScript(error)) << error;
    SdlDriver driver(options, files());
    ASSERT_TRUE(driver.Start());
    testing::MakeEventSystem();
    Canvas* canvas = testing::MakeCanvas();
    Image* background = testing::MakeImage(canvas->transform(), "Slider", {10, 100, 80, 20});
    auto* slider = background->gameObject()->AddComponent<Slider>();
    slider->fillRect = testing::MakeFill(testing::MakeFill(background->transform(), "Fill Area"), "Fill");
    slider->SetMaxValue(8);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&values](float v) { values.push_back(v); });
    std::string presses;
    GameObject::Create("Watch")->AddComponent<PressWatch>()->seen = &presses;

    EXPECT_EQ(driver.Run(), 0);
    EXPECT_EQ(driver.framesRun(), 10);  // the drag lets go a frame after it arrives at frame 9
    // Frame 5 holds still where the hold arrived; frame 6 goes on from there without a new press.
    EXPECT_EQ(presses, ".v#" "#######" "^.");
    ASSERT_EQ(values.size(), 7u);  // the press and every step but the still frame
    EXPECT_FLOAT_EQ(values.front(), 1.0f);
    EXPECT_FLOAT_EQ(values[3], 4.0f) << "where the hold stopped";
    EXPECT_FLOAT_EQ(values.back(), 7.0f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

}  // namespace
}  // namespace engine
