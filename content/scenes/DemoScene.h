#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"

namespace content {

// The sounds the demo scene plays, when the platform made them (null plays nothing).
struct DemoSounds {
    std::shared_ptr<engine::AudioClip> click;
    std::shared_ptr<engine::AudioClip> music;
};

// The scene the game opens until the real scenes arrive: a lit yard with a few cubes, and a canvas
// with a click-counting button, a Russian and Turkish label, a scrolling list of 30 rows and a bar
// filled by a tween. Object names the checks look for: "Cube Red", "Cube Blue", "Cube Yellow",
// "Click Button", "Click Label", "Greeting", "Fill Bar", "Row List".
void BuildDemoScene(const DemoSounds& sounds);

}  // namespace content
