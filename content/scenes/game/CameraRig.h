#pragma once

class CameraController;

namespace content::game {

// The main camera on its rig, with the three views it moves between; it starts at the menu's view.
CameraController* BuildCameraRig();

}  // namespace content::game
