// Runs the real game executable with no display, clicks the main menu's Fight button and checks the
// captured pictures by what they show: where the scene puts things is read from the same scene
// built headless here, so a change of layout moves the checks with it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "content/scenes/GameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/CameraController.h"
#include "game/battle/LevelController.h"
#include "game/traps/ShopWindow.h"
#include "tests/common/EngineTest.h"

namespace engine {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Box {
    int x0, y0, x1, y1;  // window pixels, top-left origin, exclusive ends
};

// A captured picture as RGBA bytes.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return surface_ && surface_->w == kWidth && surface_->h == kHeight; }
    SDL_Color At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    template <class F>
    int Count(const Box& box, F&& test) const {
        int n = 0;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) n += test(At(x, y), x, y) ? 1 : 0;
        return n;
    }

private:
    SDL_Surface* surface_ = nullptr;
};

bool NearWhite(SDL_Color c) { return c.r > 225 && c.g > 225 && c.b > 225; }

class GameCapture : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(kWidth, kHeight);
        content::BuildGameScene({});
        Frames(2);
    }

    // Window-pixel box of a UI element, shrunk by inset pixels on every side.
    static Box BoxOf(const char* name, int inset = 0) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        Vector3 c[4];
        dynamic_cast<RectTransform*>(go->transform())->GetWorldCorners(c);
        return {static_cast<int>(c[0].x) + inset, kHeight - static_cast<int>(c[1].y) + inset,
                static_cast<int>(c[2].x) - inset, kHeight - static_cast<int>(c[0].y) - inset};
    }

    // Where the main camera shows an object's centre, in window pixels.
    static SDL_Point ScreenPointOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        const Vector3 p = Camera::main()->WorldToScreenPoint(go->transform()->position());
        return {static_cast<int>(p.x), kHeight - static_cast<int>(p.y)};
    }

    // Runs the game; returns its exit code. Its error output goes to log.
    int RunGame(const std::string& arguments, const std::filesystem::path& log) {
        // The player's data goes to the test's scratch folder, never to the real profile.
        const std::string command =
            "ZD_DATA_DIR='" + scratchFolder().string() +
            "' "
            "SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy "
            "SDL_RENDER_DRIVER=software '" ZD_GAME_EXECUTABLE "' " +
            arguments + " >/dev/null 2>'" + log.string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(GameCapture, MenuFightOpensTheBattleScreenOverTheYard) {
    const Box menuFight = BoxOf("Menu Fight Button", 12);
    // The battle's screen waits hidden in the menu: shown here only to read where its button is.
    auto* level = GameObject::Find("Controllers")->GetComponent<LevelController>();
    level->UICanvas->SetActive(true);
    level->fightButton->gameObject()->SetActive(true);
    Frames(1);
    const Box fight = BoxOf("Fight Button", 12);
    // The battle shop opens with the run; the player closes it before looking at the battle screen.
    ShopWindow* shop = level->shopController ? level->shopController->popUpWindow.Get() : nullptr;
    ASSERT_NE(shop, nullptr);
    shop->Appear();
    Frames(60);
    const Box shopClose = BoxOf("Shop Close Button", 12);
    shop->ResetAll();
    Frames(1);
    const SDL_Point click{(menuFight.x0 + menuFight.x1) / 2, (menuFight.y0 + menuFight.y1) / 2};
    const SDL_Point close{(shopClose.x0 + shopClose.x1) / 2, (shopClose.y0 + shopClose.y1) / 2};
    const auto before = scratchFolder() / "before.png";
    const auto after = scratchFolder() / "after.png";
    // A returning player, who has played the first run's guide: the simulator's bot plays it on the
    // same profile first, so the clicks below meet no spotlight.
    const std::string guide = "'" ZD_SIM_EXECUTABLE "' --quiet --bot --days 1 --profile '" +
                              scratchFolder().string() + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(guide.c_str()), 0);
    const std::string arguments = "--size 540x960 --frames 160 --screenshot 8:'" + before.string() +
                                  "' --click 10:" + std::to_string(click.x) + "," + std::to_string(click.y) +
                                  " --click 130:" + std::to_string(close.x) + "," + std::to_string(close.y) +
                                  " --screenshot 160:'" + after.string() + "'";
    ASSERT_EQ(RunGame(arguments, scratchFolder() / "game.log"), 0) << ReadFile(scratchFolder() / "game.log");
    const std::string log = ReadFile(scratchFolder() / "game.log");
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    const Picture first(before);
    const Picture second(after);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());

    // The menu's FIGHT label is drawn on its button; after the click the menu is gone and the
    // between-days Fight button shows its label in its own place.
    const auto white = [](SDL_Color c, int, int) { return NearWhite(c); };
    EXPECT_GT(first.Count(menuFight, white), 150);
    EXPECT_LT(first.Count(fight, white), 40);
    EXPECT_GT(second.Count(fight, white), 150);
    const auto orange = [](SDL_Color c, int, int) { return c.r > 180 && c.g > 60 && c.g < 150 && c.b < 80; };
    EXPECT_GT(second.Count(fight, orange), 2000);
    EXPECT_LT(second.Count(menuFight, orange), 2000);

    // The camera has come to the between-days view: the wall's stone shows where it projects its face.
    auto* rig = GameObject::Find("Main Camera");
    auto* cameras = rig->GetComponent<CameraController>();
    rig->transform()->SetLocalPosition(cameras->initialPosition);
    rig->transform()->SetLocalRotation(cameras->initialQuaternion);
    Camera::main()->SetFieldOfView(cameras->initialFov);
    const Vector3 face = Camera::main()->WorldToScreenPoint({0.0f, 1.1f, 0.3f});
    const SDL_Point p{static_cast<int>(face.x), kHeight - static_cast<int>(face.y)};
    const auto stone = [](SDL_Color c, int, int) {
        return std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 25 && c.r > 70 && c.r < 200;
    };
    EXPECT_GE(second.Count({p.x - 3, p.y - 3, p.x + 4, p.y + 4}, stone), 40)
        << "no wall at " << p.x << "," << p.y;
}

TEST_F(GameCapture, TheSameRunGivesTheSamePicture) {
    std::string pictures[2];
    for (int run = 0; run < 2; ++run) {
        const auto file = scratchFolder() / ("run" + std::to_string(run) + ".png");
        ASSERT_EQ(
            RunGame("--frames 20 --screenshot 20:'" + file.string() + "'", scratchFolder() / "game.log"), 0);
        pictures[run] = ReadFile(file);
    }
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(GameCapture, BadArgumentsExplainThemselvesAndExitWithTwo) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--frames", "--frames needs a value"},
        {"--frames many", "--frames wants a whole number"},
        {"--size 540", "--size wants WIDTHxHEIGHT"},
        {"--screenshot shot.png", "--screenshot wants FRAME:PATH"},
        {"--click 3:abc", "--click wants FRAME:X,Y"},
        {"--drag 3:1,2", "--drag wants FRAME:X1,Y1:X2,Y2[:FRAMES]"},
        {"--fullscreen", "unknown argument '--fullscreen'"},
    };
    for (const auto& c : cases) {
        const auto log = scratchFolder() / "error.log";
        EXPECT_EQ(RunGame(c.arguments, log), 2) << c.arguments;
        const std::string text = ReadFile(log);
        EXPECT_NE(text.find(c.message), std::string::npos) << c.arguments << ": " << text;
        EXPECT_NE(text.find("usage:"), std::string::npos) << c.arguments;
    }
}

}  // namespace
}  // namespace engine
