#pragma once

namespace content {

// The boot scene: the startup sequence, the framework's initializables in the order they must
// initialize, and the objects that live for the whole process.
void BuildBootScene();

}  // namespace content
