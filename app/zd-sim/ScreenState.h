#pragma once

#include <string>

namespace sim {

// What holds the screen now, in words, for the bot's message when nothing has moved on for long:
// the scene, the pop-up windows that are open, an ad or the rating request, and whether a day is
// running with how many zombies are alive and how many the camera shows.
std::string DescribeScreen();

}  // namespace sim
