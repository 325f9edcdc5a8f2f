/*
 * Creates the canvases of the menu and the battle and returns the parts that other code needs to
 * reach. The menu is delegated to BuildMenuShell; the battle screen is built here, from a top bar
 * with day, health and money, an ammo ring, the fight button and a hidden boss banner. Small
 * helpers create the repeated pieces. The texts get starting values, and the pointers in
 * BattleScreen let later code replace them, while the money label carries a component of its own.
 */
#include "content/scenes/game/Screens.h"

#include "content/scenes/UiParts.h"
#include "content/scenes/game/MenuShell.h"
#include "content/scenes/game/MoneyLabels.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "game/battle/FightButton.h"
#include "game/battle/MoneyUpdaterGameplay.h"
#include "game/battle/MenuFightButton.h"
#include "game/zombies/BossWaveBanner.h"

namespace content::game {

using namespace engine;
using ui::Label;
using ui::Panel;
using ui::Rect;
using ui::Translated;

namespace {

const Color kBar(0.16f, 0.12f, 0.1f, 0.82f);
const Color kFight(0.93f, 0.45f, 0.12f, 1.0f);
const Color kGold(1.0f, 0.82f, 0.22f, 1.0f);

// The one size is used for both width and height, so the icon's area is square.
Image* Icon(Transform* parent, const std::string& name, const char* sprite, Vector2 anchor, Vector2 position,
            float size, const Color& color) {
    Image* icon = Panel(Rect(parent, name, anchor, position, {size, size}), sprite, color);
    icon->type = Image::Type::Simple;
    icon->raycastTarget = false;
    return icon;
}

// A label placed on its own rectangle (a label alone fills its parent).
Text* LabelAt(Transform* parent, const std::string& name, const std::string& text, Vector2 anchor,
              Vector2 position, Vector2 size, int fontSize) {
    // The rectangle gets the suffix "Area" and the text inside keeps the plain name, so a lookup
    // of "Day" by name leads to the text.
    Text* label =
        Label(Rect(parent, name + " Area", anchor, position, size), name, text, fontSize, Color::white());
    label->fontStyle = FontStyle::Bold;
    return label;
}

// The panel and the Button share one object, so the button's area is exactly the rectangle given
// here.
Button* BigButton(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                  const char* key) {
    RectTransform* rect = Rect(parent, name, anchor, position, size);
    Panel(rect, "button", kFight);
    Text* label = Translated(rect, name + " Label", key, 72, Color::white());
    label->fontStyle = FontStyle::Bold;
    return rect->gameObject()->AddComponent<Button>();
}

// The banner has two levels: a root that stays active with the BossWaveBanner on it, and a content
// object that is hidden until needed. Hiding the root instead would also stop the component that
// has to show the content.
BossWaveBanner* BuildBossBanner(Transform* canvas) {
    RectTransform* root = Rect(canvas, "Boss Banner", {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 1});
    root->SetSizeDelta({0, 0});
    auto* banner = root->gameObject()->AddComponent<BossWaveBanner>();

    RectTransform* content = Rect(root, "Banner Content", {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    content->SetAnchorMin({0, 0});
    content->SetAnchorMax({1, 1});
    content->SetSizeDelta({0, 0});
    // The flash is white with zero alpha, so it is invisible until its alpha is raised, and it
    // covers the whole content.
    Image* flash = Panel(Rect(content, "Flash", {0.5f, 0.5f}, {}, {0, 0}), nullptr, Color(1, 1, 1, 0));
    flash->rectTransform()->SetAnchorMin({0, 0});
    flash->rectTransform()->SetAnchorMax({1, 1});
    flash->rectTransform()->SetSizeDelta({0, 0});
    flash->raycastTarget = false;
    // The band stays centred and the holder inside it carries the vertical offset. Code that moves
    // the returned band can therefore set its position from zero without losing the ribbon's
    // height on the screen.
    auto ribbon = [&](const char* name, float y) {
        RectTransform* band = Rect(content, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 130.0f});
        RectTransform* holder = Rect(band, "Holder", {0.5f, 0.5f}, {0.0f, y}, {1080.0f, 130.0f});
        Panel(holder, "bar", Color(0.6f, 0.08f, 0.08f, 0.92f))->raycastTarget = false;
        Translated(holder, "Boss Label", "boss_wave", 80, kGold)->fontStyle = FontStyle::Bold;
        return band;
    };
    // With a height of 130, centres at 80 and -80 put the ribbons at 15 to 145 and -145 to -15,
    // which leaves a gap of 30 between them.
    banner->ribbonLeft = ribbon("Ribbon Left", 80.0f);
    banner->ribbonRight = ribbon("Ribbon Right", -80.0f);
    banner->flash = flash;
    banner->content = content->gameObject();
    // Hidden last, once the banner has its references to the parts inside.
    content->gameObject()->SetActive(false);
    return banner;
}

}  // namespace

MainMenuScreen BuildMainMenuScreen() { return BuildMenuShell(ui::ScreenCanvas("Main Menu Canvas", 10)); }

BattleScreen BuildBattleScreen() {
    Transform* canvas = ui::ScreenCanvas("Battle Canvas", 5);
    BattleScreen screen;
    screen.canvas = canvas->gameObject();

    // The position and size equal those of the menu's top bar, so the bar stays in place when one
    // screen replaces the other.
    RectTransform* top = Rect(canvas, "Top Bar", {0.5f, 1.0f}, {0.0f, -100.0f}, {1040.0f, 150.0f});
    Panel(top, "panel", kBar)->raycastTarget = false;
    Text* dayWord = Translated(Rect(top, "Day Word Area", {0.0f, 0.5f}, {130.0f, 0.0f}, {200.0f, 120.0f}),
                               "Day Word", "battle_day", 56, Color::white());
    dayWord->fontStyle = FontStyle::Bold;
    screen.day = LabelAt(top, "Day", "1", {0.0f, 0.5f}, {290.0f, 0.0f}, {130.0f, 120.0f}, 64);

    RectTransform* healthRect = Rect(top, "Health", {0.5f, 0.5f}, {20.0f, 0.0f}, {260.0f, 120.0f});
    Icon(healthRect, "Heart", "heart", {0.0f, 0.5f}, {50.0f, 0.0f}, 96.0f, Color(0.92f, 0.2f, 0.22f, 1.0f));
    screen.health =
        LabelAt(healthRect, "Health Value", "10", {0.0f, 0.5f}, {170.0f, 0.0f}, {150.0f, 120.0f}, 64);
    // This is the rectangle of the number itself, not the local healthRect that also holds the
    // heart, so moving or scaling it leaves the heart alone.
    screen.healthRect = screen.health->rectTransform();

    Icon(top, "Coin", "coin", {1.0f, 0.5f}, {-300.0f, 0.0f}, 90.0f, kGold);
    Text* money = LabelAt(top, "Battle Money", "100", {1.0f, 0.5f}, {-150.0f, 0.0f}, {200.0f, 120.0f}, 64);
    // The text area starts 250 units from the bar's right edge and the coin ends at 255, so left
    // alignment keeps the amount next to the coin as digits are added.
    money->alignment = TextAnchor::MiddleLeft;
    money->gameObject()->AddComponent<MoneyUpdaterGameplay>();

    RectTransform* ammo = Rect(canvas, "Ammo", {1.0f, 0.0f}, {-170.0f, 560.0f}, {230.0f, 230.0f});
    Panel(ammo, "circle", Color(0.12f, 0.1f, 0.1f, 0.7f))->raycastTarget = false;
    Image* ring = Panel(Rect(ammo, "Ring", {0.5f, 0.5f}, {}, {230.0f, 230.0f}), "ring", kGold);
    // A filled image can be drawn in part, here as an arc around the centre, so the ring can show
    // a fraction through its fill amount.
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->raycastTarget = false;
    screen.ammoRing = ring;
    // Centred in the same 230 unit square as the ring, so the count stays in the middle of it.
    screen.ammo = LabelAt(ammo, "Ammo Count", "5/5", {0.5f, 0.5f}, {}, {200.0f, 100.0f}, 56);

    // The button reaches up to 270 + 95 = 365 and the ammo circle starts at 560 - 115 = 445, so 80
    // units keep them apart.
    screen.fightButton =
        BigButton(canvas, "Fight Button", {1.0f, 0.0f}, {-250.0f, 270.0f}, {400.0f, 190.0f}, "button_fight");
    // Added to the button's own object; the screen keeps both, the Button for the control itself
    // and the FightButton for its behaviour.
    screen.fight = screen.fightButton->gameObject()->AddComponent<FightButton>();

    screen.banner = BuildBossBanner(canvas);
    return screen;
}

}  // namespace content::game
