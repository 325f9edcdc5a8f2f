/*
 * Settles whether this is a test version, from the scene's setting or the command line, and
 * applies the frame rate.
 */
#include "framework/core/Environment.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"

namespace Fenn {
namespace {

[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { Environment::test = false; });

}  // namespace

void Environment::Initialize() {
    // Both values are set before InitCompleted, because its listeners may read them.
    test = testVersionAsked(_testVersion);
    engine::Application::targetFrameRate = targetFrameRate;
    InitCompleted();
}

bool Environment::TakeTestVersionOption(std::vector<std::string>& arguments, std::string& /*error*/) {
    const auto found = std::find(arguments.begin(), arguments.end(), "--test-version");
    if (found == arguments.end()) return true;
    // Only the first occurrence is removed; a repeated one stays in the arguments.
    arguments.erase(found);
    testVersionOption = true;
    return true;
}

}  // namespace Fenn
