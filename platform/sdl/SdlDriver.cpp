/*
 * Runs the game on the desktop. Start opens SDL, the window, the renderer, the drawers and the
 * devices and must succeed before Run, whose loop takes events, adds scripted input, steps
 * Application::Frame, saves due screenshots, presents and sleeps. Mouse, touch, key and window
 * events meet in Deliver, which tells the recorder and then the engine, so a recording sees what
 * the game sees. The game knows just a portrait column of the output; column_ and the window and
 * output sizes are refreshed together in UpdateScreenSize, and the coordinate conversion, the
 * column checks and the drawing depend on them.
 */
#include "platform/sdl/SdlDriver.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/device/Haptics.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlHapticDevice.h"
#include "platform/sdl/SpriteAtlas.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/UiDrawer.h"
#include "platform/sdl/WorldDrawer.h"

namespace engine {
namespace {

constexpr double kScriptedFrameSeconds = 1.0 / 60.0;
// The quiet sides of a wide window beside the portrait column.
constexpr SDL_Color kBackdrop{20, 17, 15, 255};

// What is left of a frame's time at the target frame rate after spentSeconds.
double PauseAfterFrame(double spentSeconds) {
    // At 60 frames a second with 0.010 s spent, 0.0167 - 0.010 leaves about 0.0067 s. A frame that
    // ran over gets no wait, and a rate of 0 or less means no pacing.
    if (Application::targetFrameRate <= 0) return 0.0;
    return std::max(0.0, 1.0 / Application::targetFrameRate - spentSeconds);
}

// SDL_Delay takes whole milliseconds, so 0.0067 s is cut to 6 ms.
void Delay(double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); }

}  // namespace

// scriptedPointer_ reads the member options_, not the moved-from parameter, so options_ must stay
// declared before it in the class.
SdlDriver::SdlDriver(LaunchOptions options, Files files)
    : sleep(Delay), options_(std::move(options)), scriptedPointer_(options_), files_(std::move(files)) {}

SdlDriver::~SdlDriver() {
    // The hook captures this, so it is cleared first. Then things go in reverse order of need: the
    // drawers and caches before the renderer they were built on, the renderer before its window,
    // and the libraries last.
    Application::SetDrawHook(nullptr);
    ui_.reset();
    world_.reset();
    atlas_.reset();
    text_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

bool SdlDriver::Start() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("No window: the video driver did not start (") + SDL_GetError() + ").");
        return false;
    }
    // Touches arrive as touches; the first one is turned into the pointer here, not by SDL.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The other direction is off too, or a mouse click would also arrive as a finger and count
    // twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options_.scripted() ? 0 : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(Application::productName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        Debug::LogError(std::string("No window: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Debug::LogError(std::string("No renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) Debug::Log(std::string("Renderer: ") + info.name);
    IMG_Init(IMG_INIT_PNG);
    UpdateScreenSize();
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
        Screen::SetDpi(dpi);

    text_ = std::make_unique<TextCache>(renderer_, files_.font);
    atlas_ = std::make_unique<SpriteAtlas>(renderer_, files_.font);
    atlas_->LoadFile(files_.spriteRecipes);
    world_ = std::make_unique<WorldDrawer>(renderer_);
    ui_ = std::make_unique<UiDrawer>(renderer_, *atlas_, *text_);
    ui_->InstallTextMeasure();

    // Without a sound device the game plays silent; the null device would keep every request.
    if (auto audio = SdlAudioDevice::Open()) AudioDevice::Install(std::move(audio));
    else AudioDevice::Install(std::make_unique<SilentAudioDevice>());
    if (auto haptics = SdlHapticDevice::Open()) Haptics::Install(std::move(haptics));

    // SDL holds the screen saver off while a window is open; the game lets it run except while
    // keepAwake asks otherwise.
    SDL_EnableScreenSaver();
    // Without a rate PauseAfterFrame returns 0 and the loop would run flat out.
    if (Application::targetFrameRate <= 0) Application::targetFrameRate = 60;
    Application::SetDrawHook([this] { Draw(); });
    return true;
}

// A 1920x1080 output gives 1080 * 9 / 16 = 607.5, rounded to 608, so the column starts at (1920 -
// 608) / 2 = 656. A 540x960 output is no wider than its limit of 540 and is used whole. The
// minimum of 1 keeps the limit above zero when the height is 0.
SDL_Rect SdlDriver::PortraitColumn(int outputWidth, int outputHeight) {
    const int widest = std::max(1, static_cast<int>(std::lround(outputHeight * 9.0 / 16.0)));
    if (outputWidth <= widest) return {0, 0, outputWidth, outputHeight};
    return {(outputWidth - widest) / 2, 0, widest, outputHeight};
}

// The game sees only its column: the camera's aspect and the canvas scaler follow its size.
void SdlDriver::UpdateScreenSize() {
    // The window's size is in window units and the output's in pixels; they can differ on
    // high-density displays, and ToEngine needs both for its scale.
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
    column_ = PortraitColumn(outputWidth_, outputHeight_);
    Deliver({.kind = InputRecord::Kind::ScreenSize, .width = column_.w, .height = column_.h});
}

// Window points (top-left origin, window units) to engine pixels (bottom-left origin of the column,
// output pixels).
Vector2 SdlDriver::ToEngine(float windowX, float windowY) const {
    // With a 960x540 window on a 1920x1080 output the scale is 2 and the column starts at 656, so
    // window point (480, 100) becomes x = 960 - 656 = 304 and y = 1080 - 200 = 880. A window size
    // of 0 falls back to scale 1 to avoid dividing by zero.
    const float sx = windowWidth_ > 0 ? static_cast<float>(outputWidth_) / windowWidth_ : 1.0f;
    const float sy = windowHeight_ > 0 ? static_cast<float>(outputHeight_) / windowHeight_ : 1.0f;
    return {windowX * sx - static_cast<float>(column_.x),
            static_cast<float>(column_.y + column_.h) - windowY * sy};
}

bool SdlDriver::InColumn(Vector2 point) const {
    return point.x >= 0.0f && point.x < static_cast<float>(column_.w) && point.y >= 0.0f &&
           point.y < static_cast<float>(column_.h);
}

// A drag that leaves the column goes on along its edge, so its release still arrives.
Vector2 SdlDriver::ClampToColumn(Vector2 point) const {
    // The far edge is the last pixel: in a column 608 wide, x = 700 becomes 607, which InColumn
    // accepts.
    return {std::clamp(point.x, 0.0f, static_cast<float>(column_.w) - 1.0f),
            std::clamp(point.y, 0.0f, static_cast<float>(column_.h) - 1.0f)};
}

// Outside the column is only the backdrop: a press there reaches nothing.
void SdlDriver::PointerDown(Vector2 point, int button) {
    if (!InColumn(point)) return;
    // Remembered per button, so PointerUp can tell a release that belongs to a delivered press.
    // The button is an array index and must be 0, 1 or 2.
    pressedInColumn_[button] = true;
    Deliver({.kind = InputRecord::Kind::PointerDown, .point = point, .button = button});
}

void SdlDriver::PointerUp(Vector2 point, int button) {
    if (!pressedInColumn_[button]) return;
    pressedInColumn_[button] = false;
    Deliver({.kind = InputRecord::Kind::PointerUp, .point = ClampToColumn(point), .button = button});
}

void SdlDriver::PointerMove(Vector2 point) {
    const bool dragging = pressedInColumn_[0] || pressedInColumn_[1] || pressedInColumn_[2];
    if (InColumn(point)) Deliver({.kind = InputRecord::Kind::PointerMove, .point = point});
    else if (dragging) Deliver({.kind = InputRecord::Kind::PointerMove, .point = ClampToColumn(point)});
}

void SdlDriver::Deliver(InputRecord record) {
    // framesRun_ goes up after Application::Frame returns, so input taken in for frame 5 is
    // stamped 4, the number of frames finished before it.
    record.frame = framesRun_;
    if (recorder) recorder(record);
    switch (record.kind) {
        // Just for the recorder: Run passes the time to Application::Frame itself.
        case InputRecord::Kind::FrameSeconds: break;
        case InputRecord::Kind::PointerDown: Input::QueuePointerDown(record.point, record.button); break;
        case InputRecord::Kind::PointerMove: Input::QueuePointerMove(record.point); break;
        case InputRecord::Kind::PointerUp: Input::QueuePointerUp(record.point, record.button); break;
        case InputRecord::Kind::Touch: Input::QueueTouch(record.finger, record.phase, record.point); break;
        case InputRecord::Kind::Key: Input::QueueKeyDown(record.key); break;
        case InputRecord::Kind::ScreenSize: Screen::SetSize(record.width, record.height); break;
        case InputRecord::Kind::Pause: Application::RaisePause(record.on); break;
        case InputRecord::Kind::Focus: Application::RaiseFocus(record.on); break;
    }
}

void SdlDriver::UpdateScreenSaver() {
    const bool hold = keepAwake && keepAwake();
    if (hold == holdingScreenSaver_) return;
    holdingScreenSaver_ = hold;
    if (hold) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
}

void SdlDriver::HandleFinger(const SDL_TouchFingerEvent& finger) {
    // SDL gives finger positions as fractions of the window, so 0.5 across a 960-wide window is
    // 480 before ToEngine.
    const Vector2 point = ToEngine(finger.x * windowWidth_, finger.y * windowHeight_);
    if (finger.type == SDL_FINGERDOWN && !fingers_.contains(finger.fingerId)) {
        if (!InColumn(point)) return;  // on the backdrop: this finger is never followed
        int id = 0;
        // Finds the smallest id not in use: with 0 and 2 taken, 0 fails, 1 is free and the break
        // leaves before ++id can step past it.
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [sdlId, engineId] : fingers_) taken = taken || engineId == id;
            if (!taken) break;
        }
        fingers_[finger.fingerId] = id;
    }
    const auto found = fingers_.find(finger.fingerId);
    // Moves and releases of a finger that came down on the backdrop end here.
    if (found == fingers_.end()) return;
    const TouchPhase phase = finger.type == SDL_FINGERDOWN ? TouchPhase::Began
                             : finger.type == SDL_FINGERUP ? TouchPhase::Ended
                                                           : TouchPhase::Moved;
    Deliver({.kind = InputRecord::Kind::Touch, .point = ClampToColumn(point), .finger = found->second, .phase = phase});
    // The first finger down, while it stays down, is also the primary pointer.
    if (phase == TouchPhase::Began && !hasPrimaryFinger_) {
        // A finger already down is not promoted when the primary lifts; the next one to come down
        // takes the role.
        hasPrimaryFinger_ = true;
        primaryFinger_ = finger.fingerId;
        Deliver({.kind = InputRecord::Kind::PointerDown, .point = point});
    } else if (hasPrimaryFinger_ && primaryFinger_ == finger.fingerId) {
        if (phase == TouchPhase::Ended) {
            Deliver({.kind = InputRecord::Kind::PointerUp, .point = ClampToColumn(point)});
            hasPrimaryFinger_ = false;
        } else {
            Deliver({.kind = InputRecord::Kind::PointerMove, .point = ClampToColumn(point)});
        }
    }
    // Removed last, after the Ended touch has gone out under its id; from here the id can be given
    // to a new finger.
    if (phase == TouchPhase::Ended) fingers_.erase(found);
}

void SdlDriver::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // minimised_ pairs the calls: SDL also reports a window as shown or maximised
                    // without a minimise before it, and then no resume is sent.
                    if (!minimised_) Deliver({.kind = InputRecord::Kind::Pause, .on = true});
                    minimised_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimised_) Deliver({.kind = InputRecord::Kind::Pause, .on = false});
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Deliver({.kind = InputRecord::Kind::Focus, .on = true}); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Deliver({.kind = InputRecord::Kind::Focus, .on = false}); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes from touches are skipped, since HandleFinger already
            // feeds the pointer.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            if (button < 0) break;
            const Vector2 point = ToEngine(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) PointerDown(point, button);
            else PointerUp(point, button);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            PointerMove(ToEngine(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event.tfinger); break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE: Deliver({.kind = InputRecord::Kind::Key, .key = KeyCode::Escape}); break;
                case SDLK_SPACE: Deliver({.kind = InputRecord::Kind::Key, .key = KeyCode::Space}); break;
                case SDLK_RETURN: Deliver({.kind = InputRecord::Kind::Key, .key = KeyCode::Return}); break;
                case SDLK_F12:
                    Deliver({.kind = InputRecord::Kind::Key, .key = KeyCode::F12});
                    // Run takes the picture later, after Application::Frame.
                    screenshotRequested_ = true;
                    break;
                default: break;
            }
            break;
        default: break;
    }
}

void SdlDriver::ApplyScriptedInput(long long frame) {
    for (const ScriptedPointer::Step& step : scriptedPointer_.At(frame)) {
        // Scripted points are in window units like mouse positions and go through the same column
        // checks, as the left button.
        const Vector2 point = ToEngine(step.point.x, step.point.y);
        switch (step.kind) {
            case ScriptedPointer::Step::Kind::Move: PointerMove(point); break;
            case ScriptedPointer::Step::Kind::Down: PointerDown(point, 0); break;
            case ScriptedPointer::Step::Kind::Up: PointerUp(point, 0); break;
        }
    }
}

// The world and the UI draw in the column's own pixels; the backdrop goes over whatever spilled
// beside it (a clear fills the whole window).
void SdlDriver::Draw() {
    SDL_RenderSetViewport(renderer_, &column_);
    world_->Draw(column_.w, column_.h);
    ui_->Draw(column_.h);
    SDL_RenderSetViewport(renderer_, nullptr);  // screenshots read the whole window
    DrawBackdrop();
    text_->EndFrame();
}

void SdlDriver::DrawBackdrop() {
    if (column_.w >= outputWidth_) return;
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, kBackdrop.a);
    // The right strip takes what is left over, so an odd pixel is covered too: an output 1921 wide
    // gives 656 on the left, 608 of column and 657 on the right.
    const SDL_Rect sides[2] = {{0, 0, column_.x, outputHeight_},
                               {column_.x + column_.w, 0, outputWidth_ - column_.x - column_.w, outputHeight_}};
    SDL_RenderFillRects(renderer_, sides, 2);
}

bool SdlDriver::SaveScreenshot(const std::filesystem::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    // Reads the drawn frame from the renderer, so it has to come before SDL_RenderPresent, after
    // which those pixels are no longer guaranteed.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) == 0;
    if (ok) {
        std::error_code ignored;
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
        ok = IMG_SavePNG(surface, file.c_str()) == 0;
    }
    if (!ok) Debug::LogError("The screenshot '" + file.string() + "' was not written: " + SDL_GetError());
    else Debug::Log("Screenshot: " + file.string());
    SDL_FreeSurface(surface);
    return ok;
}

std::filesystem::path SdlDriver::ScreenshotFolder() {
    if (const char* home = std::getenv("HOME")) {
        const std::filesystem::path pictures = std::filesystem::path(home) / "Pictures";
        std::error_code error;
        // With an error code the check does not throw; a missing or unreadable folder just leads
        // to the fallback.
        if (std::filesystem::is_directory(pictures, error)) return pictures;
    }
    return Application::persistentDataPath() / "screenshots";
}

int SdlDriver::Run() {
    using Clock = std::chrono::steady_clock;
    running_ = true;
    int exitCode = 0;
    long long frame = 0;
    const long long lastFrame = options_.lastFrame();
    Clock::time_point last = Clock::now();
    while (running_ && !Application::quitRequested()) {
        const Clock::time_point frameStart = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) HandleEvent(event);
        if (!running_) break;
        // Frames count from 1, so scripted input and captures for frame 1 meet the first step.
        ++frame;
        ApplyScriptedInput(frame);
        // Real time runs from the start of the last frame to the start of this one, the sleep
        // included; the first frame gets nearly 0.
        const double elapsed = options_.scripted() ? kScriptedFrameSeconds
                                                   : std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        // The recorder hears of a frame time when it differs from the last one told, so a scripted
        // run records its 1/60 s once.
        if (recorder && elapsed != recordedSeconds_) {
            recordedSeconds_ = elapsed;
            Deliver({.kind = InputRecord::Kind::FrameSeconds, .seconds = elapsed});
        }
        Application::Frame(elapsed);
        framesRun_ = frame;
        UpdateScreenSaver();
        // Captures come after Application::Frame and before the present. A failed one turns the
        // exit code to 1 but the run goes on; a failed F12 picture leaves the code alone.
        for (const LaunchOptions::Capture& capture : options_.screenshots)
            if (capture.frame == frame && !SaveScreenshot(capture.file)) exitCode = 1;
        if (screenshotRequested_) {
            screenshotRequested_ = false;
            const std::time_t now = std::time(nullptr);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
            SaveScreenshot(ScreenshotFolder() / ("zombie-defense-" + std::string(stamp) + ".png"));
        }
        SDL_RenderPresent(renderer_);
        if (lastFrame > 0 && frame >= lastFrame) break;
        // Paced in every run, hidden windows and scripted runs too: nothing else (no display's vertical
        // sync) holds a loop back from taking every core. Scripted runs still step a fixed 1/60 s.
        const double pause = PauseAfterFrame(std::chrono::duration<double>(Clock::now() - frameStart).count());
        if (pause > 0.0) sleep(pause);
    }
    // Reached however the loop ended: by the window, a quit request or the frame count.
    if (onLastFrame) onLastFrame();
    Application::RaiseQuit();
    return exitCode;
}

}  // namespace engine
