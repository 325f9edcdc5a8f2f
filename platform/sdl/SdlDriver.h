#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "platform/headless/InputRecord.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/sdl/ScriptedPointer.h"

namespace engine {

class SpriteAtlas;
class TextCache;
class UiDrawer;
class WorldDrawer;

// The desktop driver: a window, the frame loop, input, drawing, sound, haptics and screenshots.
// Application::Frame runs once per loop with the real time elapsed (a fixed 1/60 s in scripted
// runs), every run paced to Application::targetFrameRate by sleeping, never by spinning.
class SdlDriver {
public:
    struct Files {
        std::filesystem::path font;
        std::filesystem::path spriteRecipes;
    };

    SdlDriver(LaunchOptions options, Files files);
    ~SdlDriver();
    SdlDriver(const SdlDriver&) = delete;
    SdlDriver& operator=(const SdlDriver&) = delete;

    // Opens the window and the devices. False (with the reason logged) when there is no video.
    bool Start();
    // Frames until the window closes, Application::Quit or the frame count runs out. Returns the
    // process exit code (1 when a screenshot could not be written).
    int Run();

    // Writes what the window shows now as a PNG.
    bool SaveScreenshot(const std::filesystem::path& file);
    // Where F12 puts its pictures: the pictures folder if there is one, else the game's data folder.
    static std::filesystem::path ScreenshotFolder();
    // How the loop waits out the rest of a frame's time (SDL_Delay); a test may record the waits.
    std::function<void(double seconds)> sleep;

    // Told of every input the game is given (pointer, touch, keys, the screen's size, pause and focus)
    // and of each frame's real time, before it takes effect: a recording of a run.
    InputRecorder recorder;
    // Asked after every frame: while it answers true the screen saver is held off (during a wave, say).
    std::function<bool()> keepAwake;
    // Called after the last frame, before the quit is raised: the run as it ended.
    std::function<void()> onLastFrame;
    long long framesRun() const { return framesRun_; }
    // The screen saver is held off now.
    bool holdingScreenSaver() const { return holdingScreenSaver_; }

    // The window (after Start), for whoever must act on it as a player would: resize it, say.
    SDL_Window* window() const { return window_; }

    // Where the portrait game sits in an output of that many pixels: the whole output when it is at
    // least as tall as 9:16, else a centred column of the full height and 9:16 width.
    static SDL_Rect PortraitColumn(int outputWidth, int outputHeight);

private:
    void HandleEvent(const SDL_Event& event);
    void HandleFinger(const SDL_TouchFingerEvent& finger);
    void ApplyScriptedInput(long long frame);
    void UpdateScreenSize();
    void Draw();
    void DrawBackdrop();
    Vector2 ToEngine(float windowX, float windowY) const;
    bool InColumn(Vector2 point) const;
    Vector2 ClampToColumn(Vector2 point) const;
    void PointerDown(Vector2 point, int button);
    void PointerUp(Vector2 point, int button);
    void PointerMove(Vector2 point);
    // Records the input, then hands it to the engine.
    void Deliver(InputRecord record);
    void UpdateScreenSaver();

    LaunchOptions options_;
    ScriptedPointer scriptedPointer_;  // the options' clicks and drags
    Files files_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<WorldDrawer> world_;
    std::unique_ptr<UiDrawer> ui_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    SDL_Rect column_{0, 0, 0, 0};  // output pixels
    bool pressedInColumn_[3] = {};  // a press outside the column is dropped, and so is its release
    bool running_ = false;
    long long framesRun_ = 0;
    double recordedSeconds_ = 0.0;  // the frame time the recorder was last told of
    bool holdingScreenSaver_ = false;
    bool minimised_ = false;
    bool screenshotRequested_ = false;
    std::map<SDL_FingerID, int> fingers_;  // SDL finger to the engine's small finger id
    SDL_FingerID primaryFinger_ = -1;
    bool hasPrimaryFinger_ = false;
};

}  // namespace engine
