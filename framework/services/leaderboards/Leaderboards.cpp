/*
 * Forwards the static leaderboard calls to the backend held by the one current manager. Each
 * request asks Backend for the service first and gives up on null; the two fetches wrap the
 * caller's callback so that a log line follows it. OnInitialized sets the instance, so no request
 * reaches a backend before that.
 */
#include "framework/services/leaderboards/Leaderboards.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Core.h"

namespace Fenn {
namespace {

[[maybe_unused]] const bool registered = engine::ProcessState::Register([] { Leaderboards::instance = nullptr; });

// Looks the manager up on each call, because a late callback may log when it is gone; the line is
// then dropped.
void LogLine(const std::string& message) {
    if (Leaderboards* manager = Leaderboards::instance.Get()) {
        if (manager->_debugLogs) engine::Debug::Log(Internal::Core::Prefix(Leaderboards::displayName) + message);
    }
}

}  // namespace

void Leaderboards::OnInitialized() {
    instance = this;
    Log(Internal::Core::Message::Initialized(displayName));
}

LeaderboardService* Leaderboards::Backend(const char* request) {
    Leaderboards* manager = instance.Get();
    // The cast gives null for a missing service as well as for one of another type, so the single
    // test below covers both, and a missing manager too.
    auto* backend = manager ? dynamic_cast<LeaderboardService*>(manager->supportedService()) : nullptr;
    if (!backend)
        engine::Debug::LogWarning(Internal::Core::Prefix(displayName) + "Not initialized; " + request + " dropped.");
    return backend;
}

// Does not go through Backend, so asking too early answers false without a warning.
bool Leaderboards::availableForThisPlayer() {
    const Leaderboards* manager = instance.Get();
    const auto* backend = manager ? dynamic_cast<const LeaderboardService*>(manager->supportedService()) : nullptr;
    return backend && backend->availableForThisPlayer();
}

void Leaderboards::SetScore(int score, const std::string& leaderboardKey) {
    LeaderboardService* backend = Backend("a score");
    if (!backend) return;
    backend->SetScore(leaderboardKey, score);
    LogLine("Set " + std::to_string(score) + " to leaderboard " + leaderboardKey);
}

void Leaderboards::GetEntries(LeaderboardService::OnEntriesReceived onReceived, const std::string& leaderboardKey) {
    LeaderboardService* backend = Backend("an entries request");
    if (!backend) return;
    LogLine("Get entries");
    // The callback is moved into the wrapper, which may run after this function has returned. An
    // empty callback is skipped, but the log line is still written.
    backend->GetEntries(leaderboardKey, [onReceived = std::move(onReceived)](const std::vector<LeaderboardEntry>& entries) {
        if (onReceived) onReceived(entries);
        LogLine("On entries received");
    });
}

void Leaderboards::GetPlayerEntry(LeaderboardService::OnPlayerEntryReceived onReceived,
                                  const std::string& leaderboardKey) {
    LeaderboardService* backend = Backend("a player entry request");
    if (!backend) return;
    LogLine("Get player entry");
    backend->GetPlayerEntry(leaderboardKey, [onReceived = std::move(onReceived)](const LeaderboardEntry& entry) {
        if (onReceived) onReceived(entry);
        LogLine("On player entry received");
    });
}

}  // namespace Fenn
