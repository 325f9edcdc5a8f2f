#pragma once

namespace content {

// The scene the game opens until the real scenes arrive: a lit yard with a few cubes, and a canvas
// with a click-counting button, a Russian and Turkish label, a scrolling list of 30 rows and a bar
// filled by a tween. Object names the checks look for: "Cube Red", "Cube Blue", "Cube Yellow",
// "Click Button", "Click Label", "Title", "Greeting", "Fill Bar", "Row List".
// Its click sound plays through the game scene's Sound.
void BuildDemoScene();

}  // namespace content
