#pragma once

namespace content {

// The physics sample: a box figure of six jointed parts on a lawn, knocked over by a shove half a
// second in, tumbling until it rests. Opened instead of the game when ZD_SAMPLE=ragdoll is set;
// returns whether it was.
bool LaunchSampleFromEnvironment();

void BuildRagdollSample();

}  // namespace content
