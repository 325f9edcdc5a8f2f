#include "sdk/publisher/HVManager.h"

#include <string>

#include "engine/core/ProcessState.h"
#include "sdk/publisher/HVConfig.h"
#include "sdk/publisher/detail/HVLog.h"

namespace HV {
namespace {

[[maybe_unused]] const bool registered =
    engine::ProcessState::Register([] { HVManager::instance = nullptr; });

}  // namespace

void HVManager::Awake() {
    instance = this;
    detail::Log(std::string("version ") + HVConfig::VERSION + " started.");
}

void HVManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void HVManager::OnGameStarted(int level) {
    detail::Log("Game started, level " + std::to_string(level) + ".");
}

void HVManager::OnGameFinished(bool levelComplete, int score) {
    detail::Log(std::string("Game finished, ") + (levelComplete ? "level complete" : "level failed") +
                ", score " + std::to_string(score) + ".");
}

}  // namespace HV
