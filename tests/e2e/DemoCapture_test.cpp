// Runs the real game executable with no display, clicks the demo scene's button and checks the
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

#include "content/scenes/DemoScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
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

class DemoCapture : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(kWidth, kHeight);
        content::BuildDemoScene();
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

TEST_F(DemoCapture, AScriptedClickChangesTheButtonAndTheSceneIsDrawn) {
    const Box button = BoxOf("Click Button", 12);
    const SDL_Point click{(button.x0 + button.x1) / 2, (button.y0 + button.y1) / 2};
    const auto before = scratchFolder() / "before.png";
    const auto after = scratchFolder() / "after.png";
    const std::string arguments = "--size 540x960 --frames 20 --screenshot 8:'" + before.string() +
                                  "' --click 10:" + std::to_string(click.x) + "," + std::to_string(click.y) +
                                  " --screenshot 20:'" + after.string() + "'";
    ASSERT_EQ(RunGame(arguments, scratchFolder() / "game.log"), 0) << ReadFile(scratchFolder() / "game.log");
    const std::string log = ReadFile(scratchFolder() / "game.log");
    EXPECT_EQ(log.find("error: "), std::string::npos) << log;
    const Picture first(before);
    const Picture second(after);
    ASSERT_TRUE(first.ok());
    ASSERT_TRUE(second.ok());

    // The label's glyphs: white pixels on the button, and a different set of them after the click.
    const auto white = [](SDL_Color c, int, int) { return NearWhite(c); };
    EXPECT_GT(first.Count(button, white), 150);
    const int changed = first.Count(button, [&](SDL_Color c, int x, int y) {
        const SDL_Color d = second.At(x, y);
        return std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b) > 120;
    });
    EXPECT_GT(changed, 40) << "the button's label did not change after the click";

    // The Russian and Turkish greeting is drawn as text on its panel.
    EXPECT_GT(first.Count(BoxOf("Greeting Panel", 8), white), 400);

    // Each cube's colour shows where the camera projects its centre.
    struct Cube {
        const char* name;
        bool (*colour)(SDL_Color);
    };
    const Cube cubes[] = {
        {"Cube Red", [](SDL_Color c) { return c.r > c.g + 50 && c.r > c.b + 50; }},
        {"Cube Blue", [](SDL_Color c) { return c.b > c.r + 50 && c.b > c.g + 30; }},
        {"Cube Yellow", [](SDL_Color c) { return c.r > 100 && c.g > 80 && c.b + 50 < c.g; }},
    };
    for (const Cube& cube : cubes) {
        const SDL_Point p = ScreenPointOf(cube.name);
        ASSERT_TRUE(p.x >= 4 && p.y >= 4 && p.x < kWidth - 4 && p.y < kHeight - 4) << cube.name;
        const int matching = first.Count({p.x - 3, p.y - 3, p.x + 4, p.y + 4},
                                         [&](SDL_Color c, int, int) { return cube.colour(c); });
        EXPECT_GE(matching, 40) << cube.name << " is not drawn at " << p.x << "," << p.y;
    }
}

TEST_F(DemoCapture, TheSameRunGivesTheSamePicture) {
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

TEST_F(DemoCapture, BadArgumentsExplainThemselvesAndExitWithTwo) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"--frames", "--frames needs a value"},
        {"--frames many", "--frames wants a whole number"},
        {"--size 540", "--size wants WIDTHxHEIGHT"},
        {"--screenshot shot.png", "--screenshot wants FRAME:PATH"},
        {"--click 3:abc", "--click wants FRAME:X,Y"},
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
