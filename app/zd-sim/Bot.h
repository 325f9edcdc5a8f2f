#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/zd-sim/MenuSpender.h"
#include "app/zd-sim/TrapPlayer.h"
#include "app/zd-sim/TutorialPlayer.h"
#include "engine/core/Event.h"
#include "platform/headless/HeadlessDriver.h"

class Enemy;

namespace engine {
class Button;
}  // namespace engine

namespace sim {

// The simulator's player: it plays only through the pointer, as a person would. It taps the main
// menu's Fight, the Fight between days, and during a wave the zombies where the camera shows them,
// the one nearest the wall first. At the end of a run it takes the x2 of the end window when an ad is
// offered, watches the ad to its end and continues to the menu; a run that reached its days goes home
// through the settings when more runs follow.
class Bot {
public:
    // What the command line asked of the bot.
    struct Settings {
        bool enabled = false;
        int days = 3;                  // stop after this many completed days, or the fall
        int runs = 1;                  // runs played one after another on the same profile
        int careers = 1;               // fresh players, each in a process of its own, one after another
        std::filesystem::path report;  // where the JSON report goes; empty: none
    };
    static Settings& settings();

    // Takes "--bot", "--days N", "--runs N" and "--report FILE" out of the arguments. False, with a message in
    // error, for a missing or bad value.
    static bool TakeBotOptions(std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();

    explicit Bot(engine::HeadlessDriver& driver);
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Plays until the days are done, the base has fallen or maxFrames frames have run. Returns the
    // frames run.
    int Play(int days, int maxFrames);

    // One object: "seed", "hash" and "runs" (one per run: days, kills, money, shots, hits,
    // damageTaken, and the banked money before and after it).
    nlohmann::ordered_json Report(uint32_t seed, uint64_t hash) const;
    // Writes it; false with a message in error when the file cannot be written.
    bool WriteReport(const std::filesystem::path& file, uint32_t seed, uint64_t hash,
                     std::string& error) const;

    // The end of a bot run: one line per run on the standard output (each printed as the next run
    // starts, the rest here), and the report when one was asked.
    bool Finish(uint32_t seed, uint64_t hash, std::string& error);

    // The most frames a bot career takes: five minutes of game time a day, or more when --frames says
    // so; held below the largest int.
    static int FrameCap(int frames);

    struct Run {
        int days = 0;
        int kills = 0;
        int money = 0;  // every rise of the run's money: loot, cards' rewards, daily money
        int loot = 0;   // the zombies' kill money alone, as the spawner counts it
        int shots = 0;
        int hits = 0;
        int damageTaken = 0;
        int bankedBefore = 0;
        int bankedAfter = 0;
        bool over = false;    // fallen or left: its figures stay as they were
        bool closed = false;  // back in the menu after it
        std::vector<MenuSpender::Purchase> bought;  // in the menu after it, before the next run
        TrapTally traps;                            // what its traps did, as the game counted it
    };
    const std::vector<Run>& runs() const { return runs_; }

private:
    bool Step();  // one decision and its frames; false when the run is over
    void TapScreen(float x, float y);
    bool TapButton(const char* name);
    bool TapButton(const engine::Button* button);
    bool DeclineOffers();
    bool CloseNotices();
    bool Stuck();  // true once nothing has moved on for a long time
    Enemy* Target() const;
    void Observe();
    bool WaitOutAd();
    bool EndTheRun();
    bool LeaveTheRun();
    void Wait();
    void PrintRuns();  // the lines of the runs not printed yet

    engine::HeadlessDriver& driver_;
    std::vector<Run> runs_;
    int days_ = 0;
    int frames_ = 0;
    int lastMoney_ = -1;
    int lastHealth_ = -1;
    bool triedDouble_ = false;
    double adSince_ = -1.0;
    MenuSpender spender_;
    TrapPlayer traps_{driver_};
    TutorialPlayer tutorial_{driver_};
    int menuTaps_ = 0;
    struct Progress {
        size_t runs = 0;
        int days = 0;
        int kills = 0;
        bool menu = false;
        bool operator==(const Progress&) const = default;
    };
    Progress progress_;
    int progressFrame_ = 0;
    bool stuck_ = false;
    std::string stuckOn_;  // what held the screen when the bot stopped
    size_t printed_ = 0;   // runs whose line is out
};

// With --careers N above 1: runs each career in a child process (the seed counting up from seed, a fresh
// profile: a folder per career under profile, or a temporary one when profile is empty; its report
// file named with the career) and returns the exit code for all of them; in a child, and without
// --careers, returns -1 and the caller plays as usual.
int ForkCareers(uint32_t& seed, std::filesystem::path& profile);

}  // namespace sim
