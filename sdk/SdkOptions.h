#pragma once

#include <string>
#include <vector>

namespace sdk {

// Takes the outside SDKs' options out of a program's arguments (the others stay, in order):
//   --ads ready|none|fail     whether the publisher SDK's ad network has an ad to show
//   --ab-sample NAME|none     the publisher SDK's test sample for this run
//   --social-init ok|fail     whether the social SDK's start succeeds
//   --sdk-open PANEL          a publisher SDK panel to open on the SDK's first frame
// False, with a message in error, at the first bad value.
bool TakeSdkOptions(std::vector<std::string>& arguments, std::string& error);

// The lines a program's usage text shows for these options.
const char* SdkOptionsUsage();

}  // namespace sdk
