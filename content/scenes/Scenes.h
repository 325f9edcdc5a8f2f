#pragma once

#include "content/scenes/SoundClips.h"

namespace content {

// Build index 0: the framework and its boot; build index 1: the game.
constexpr int kBootScene = 0;
constexpr int kGameScene = 1;

// Registers the game's scenes with the engine's scene manager.
void RegisterScenes(const SoundClips& clips = {});

// The game's start, the same in every program: the device's culture for numbers and dates, the scenes
// registered, the boot scene loading at the end of the next frame.
void LaunchGame(const SoundClips& clips);

}  // namespace content
