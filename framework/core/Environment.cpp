#include "framework/core/Environment.h"

#include "engine/core/Application.h"
#include "engine/core/ProcessState.h"

namespace Fenn {
namespace {

[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { Environment::test = false; });

}  // namespace

void Environment::Initialize() {
    test = _testVersion;
    engine::Application::targetFrameRate = targetFrameRate;
    InitCompleted();
}

}  // namespace Fenn
