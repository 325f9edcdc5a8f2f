#pragma once

namespace engine::detail {

// The frame's end: a scene load asked for during the frame happens here.
void RunPendingSceneLoad();

}  // namespace engine::detail
