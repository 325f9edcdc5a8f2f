// The balance lab's careers: each a fresh player in a child process, one after another, so that every
// career starts from a new save with its own seed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/zd-sim/Bot.h"

namespace sim {

int ForkCareers(uint32_t& seed, std::filesystem::path& profile) {
    Bot::Settings& settings = Bot::settings();
    if (!settings.enabled || settings.careers <= 1) return -1;
    const uint32_t first = seed;
    const std::filesystem::path report = settings.report;
    const std::filesystem::path profiles = profile;
    int failed = 0;
    for (int career = 1; career <= settings.careers; ++career) {
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child < 0) {
            std::fprintf(stderr, "zd-sim: cannot start career %d\n", career);
            return 1;
        }
        if (child == 0) {
            seed = first + static_cast<uint32_t>(career - 1);
            settings.careers = 1;
            // A fresh player: its own folder under the given one, or a temporary one.
            if (!profiles.empty()) profile = profiles / ("career" + std::to_string(career));
            if (!report.empty()) {
                settings.report =
                    report.parent_path() / (report.stem().string() + "-career" + std::to_string(career) +
                                            report.extension().string());
            }
            std::printf("zd-sim: career %d, seed %u\n", career, seed);
            return -1;
        }
        int status = 0;
        if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    std::printf("zd-sim: %d careers, %d failed\n", settings.careers, failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace sim
