// The tutorials as the shipped programs meet a new player: the simulator's bot follows the spotlight
// through the first run and the menu's lessons on a fresh profile, and the window shows the
// spotlight's hole over the menu's Fight.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "content/scenes/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "tests/common/EngineTest.h"
#include "tests/common/ShellRun.h"

namespace {

using Json = nlohmann::json;

class TutorialPrograms : public engine::testing::EngineTest {
protected:
    std::filesystem::path Profile() const { return scratchFolder() / "profile"; }

    // The simulator's bot on the test's profile; its output (the game's log) in output.
    int Play(const std::string& arguments, std::string& output) const {
        const std::string command = "'" ZD_SIM_EXECUTABLE "' --bot --profile '" + Profile().string() + "' " +
                                    arguments + " 2>&1";
        const engine::testing::ShellRun shell = engine::testing::RunShell(command);
        output += shell.out;
        return shell.exitCode;
    }

    Json Report(const std::string& arguments, std::string& output) const {
        const auto file = scratchFolder() / "report.json";
        EXPECT_EQ(Play(arguments + " --report '" + file.string() + "'", output), 0) << output;
        std::ifstream in(file);
        return Json::parse(in, nullptr, false);
    }

    // The save record the profile's preference store holds, as the next launch reads it.
    std::string StoredRecord() const {
        engine::PlayerPrefs::UseFile(Profile() / "prefs.sqlite3");
        const std::string record = engine::PlayerPrefs::GetString("data");
        engine::PlayerPrefs::Close();
        return record;
    }

    static int Saved(const std::string& record, const std::string& key) {
        const size_t at = record.find(key + ": ");
        return at == std::string::npos ? -1 : std::stoi(record.substr(at + key.size() + 2));
    }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(TutorialPrograms, ANewPlayersBotFollowsTheFirstRunsGuideAndBanksTheRun) {
    std::string output;
    // Days enough that the base falls and the run's money is banked.
    const Json report = Report("--seed 5 --days 60", output);
    ASSERT_TRUE(report.is_object()) << output;
    EXPECT_EQ(Count(output, "Tutorial Completed!"), 1) << output;
    EXPECT_EQ(output.find("cannot point at its next step"), std::string::npos) << output;
    const std::string record = StoredRecord();
    EXPECT_NE(record.find("tutorial: False | "), std::string::npos) << record;
    const Json& run = report["runs"][0];
    EXPECT_EQ(run["bankedBefore"], 0);
    EXPECT_GT(run["bankedAfter"].get<int>(), 0);
    EXPECT_EQ(Saved(record, "money"), run["bankedAfter"].get<int>()) << record;
}

TEST_F(TutorialPrograms, TheGunLessonFollowsTheFirstLossOnceAndNeverAfterARestart) {
    std::string first;
    const Json two = Report("--seed 6 --runs 2 --days 60", first);
    ASSERT_TRUE(two.is_object()) << first;
    EXPECT_EQ(Count(first, "Gun tutorial: the weapons tab"), 1) << first;
    EXPECT_EQ(Count(first, "Gun tutorial: the upgrade"), 1) << first;
    const std::string record = StoredRecord();
    EXPECT_NE(record.find("tutorialGun: False | "), std::string::npos) << record;
    // The taught upgrade was bought: the gun's first level, paid or given.
    EXPECT_GE(Saved(record, "levelDamage"), 1) << record;

    std::string again;
    const Json later = Report("--seed 7 --runs 2 --days 60", again);
    ASSERT_TRUE(later.is_object()) << again;
    EXPECT_EQ(Count(again, "Gun tutorial:"), 0) << again;
    EXPECT_EQ(Count(again, "Tutorial Completed!"), 0) << again;
}

// The window, offscreen, on a new player's first frames: the dark overlay with its clear hole on the
// menu's Fight. A returning player's picture of the same frame is the light it is compared with.
TEST_F(TutorialPrograms, TheWindowShowsTheSpotlightsHoleOverTheMenusFight) {
    driver.SetScreenSize(540, 960);
    content::BuildGameScene({});
    Frames(2);
    engine::Vector3 corners[4];
    dynamic_cast<engine::RectTransform*>(engine::GameObject::Find("Menu Fight Button")->transform())
        ->GetWorldCorners(corners);
    const int fightX = static_cast<int>((corners[0].x + corners[2].x) * 0.5f);
    const int fightY = 960 - static_cast<int>((corners[0].y + corners[2].y) * 0.5f);

    auto capture = [this](const std::filesystem::path& data, const std::filesystem::path& file) {
        const std::string command = "ZD_DATA_DIR='" + data.string() +
                                    "' SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 "
                                    "SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software '" ZD_GAME_EXECUTABLE
                                    "' --size 540x960 --frames 90 --screenshot 90:'" +
                                    file.string() + "' >/dev/null 2>'" + (scratchFolder() / "game.log").string() +
                                    "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto fresh = scratchFolder() / "fresh.png";
    ASSERT_EQ(capture(scratchFolder() / "new-player", fresh), 0);
    // The returning player: the first run's guide played by the bot on the profile.
    std::string output;
    ASSERT_EQ(Play("--seed 5 --days 1", output), 0) << output;
    const auto known = scratchFolder() / "returning.png";
    ASSERT_EQ(capture(Profile(), known), 0);

    SDL_Surface* pictures[2] = {};
    const std::filesystem::path files[2] = {fresh, known};
    for (int i = 0; i < 2; ++i) {
        SDL_Surface* loaded = IMG_Load(files[i].c_str());
        ASSERT_NE(loaded, nullptr) << files[i];
        pictures[i] = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    auto light = [&](int picture, int x0, int y0, int x1, int y1) {
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = static_cast<const Uint8*>(pictures[picture]->pixels) +
                                y * pictures[picture]->pitch + x * 4;
                sum += p[0] + p[1] + p[2];
            }
        return static_cast<double>(sum) / ((x1 - x0) * (y1 - y0));
    };
    // Inside the hole, around the button's centre: as light as without the overlay.
    const double inside = light(0, fightX - 20, fightY - 20, fightX + 20, fightY + 20);
    EXPECT_GT(inside, 0.85 * light(1, fightX - 20, fightY - 20, fightX + 20, fightY + 20));
    // Far outside it, the title and the top of the yard: darkened.
    EXPECT_LT(light(0, 60, 120, 480, 360), 0.5 * light(1, 60, 120, 480, 360));
    for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
}

}  // namespace
