/*
 * Lays out the main menu on a canvas: four pages sharing one area, a panel of icons below them and
 * a money bar above. BuildMenuShell creates the pages first because each icon stores a reference
 * to the page it opens. The game page starts visible and the other three start hidden, and the
 * lower panel is set up to match, with the game icon already marked as chosen. The returned
 * MainMenuScreen carries the canvas, the fight button and the top bar for code that wires the menu
 * later.
 */
#include "content/scenes/game/MenuShell.h"

#include <string>

#include "content/scenes/UiParts.h"
#include "content/scenes/game/UiStyle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "game/battle/BestTryInfo.h"
#include "game/battle/MenuFightButton.h"
#include "game/battle/MoneyUpdater.h"
#include "game/menu/ClickSound.h"
#include "game/menu/LowerPanelChoiceHandler.h"
#include "game/menu/Page.h"
#include "game/menu/PageIcon.h"

namespace content::game {

using namespace engine;
using ui::Panel;
using ui::Rect;
using ui::Translated;

namespace {

// Both the lower panel and the bottom edge of the pages use this height, so changing it keeps them
// touching.
constexpr float kPanelHeight = 280.0f;

// A page filling the space between the top bar and the lower panel.
RectTransform* PageArea(Transform* canvas, const std::string& name) {
    // The anchors are stretched to the canvas corners before the offsets are set, because offsets
    // are measured from the anchors. On a canvas 1920 units high the page is 1920 - 280 - 190 =
    // 1450 high.
    RectTransform* page = Rect(canvas, name, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    page->SetAnchorMin({0.0f, 0.0f});
    page->SetAnchorMax({1.0f, 1.0f});
    page->SetOffsetMin({0.0f, kPanelHeight});
    // The top bar is centred 100 below the upper edge and is 150 high, so it ends at 175; starting
    // the page at 190 leaves a gap of 15.
    page->SetOffsetMax({0.0f, -190.0f});
    return page;
}

// Besides returning the page, this stores the fight button in the screen, which is why the screen
// is passed by reference.
Page* BuildGamePage(Transform* canvas, MainMenuScreen& screen) {
    RectTransform* page = PageArea(canvas, "Game Page");
    style::Heading(Rect(page, "Title Area", {0.5f, 1.0f}, {0.0f, -140.0f}, {1000.0f, 160.0f}), "boot_title", 96, "Title");

    RectTransform* best = Rect(page, "Best Try", {0.5f, 1.0f}, {0.0f, -380.0f}, {620.0f, 230.0f});
    Panel(best, "panel", style::kPanelDark)->raycastTarget = false;
    Text* bestLabel = ui::Label(best, "Best Try Label", "", 60, Color::white());
    bestLabel->fontStyle = FontStyle::Bold;
    // The component sits on the label's own object, and the label starts empty.
    bestLabel->gameObject()->AddComponent<BestTryInfo>();

    Button* fight = style::BigButton(page, "Menu Fight Button", {0.5f, 0.0f}, {0.0f, 200.0f}, {620.0f, 230.0f},
                                     "button_fight", 80);
    screen.fight = fight->gameObject()->AddComponent<MenuFightButton>();
    return page->gameObject()->AddComponent<Page>();
}

// A page whose content arrives with its own feature: its frame and title now.
Page* BuildFeaturePage(Transform* canvas, const std::string& name, const char* titleKey) {
    RectTransform* page = PageArea(canvas, name);
    RectTransform* frame = Rect(page, "Frame", {0.5f, 0.5f}, {}, {980.0f, 1250.0f});
    Panel(frame, "panel", style::kPanelDark)->raycastTarget = false;
    style::Heading(Rect(frame, "Title Area", {0.5f, 1.0f}, {0.0f, -100.0f}, {900.0f, 130.0f}), titleKey, 76);
    // Pages overlap exactly, so these start hidden and leave the game page as the one on view.
    page->gameObject()->SetActive(false);
    return page->gameObject()->AddComponent<Page>();
}

// What differs between the icons of the lower panel; the position is passed separately.
struct IconSlot {
    const char* name;
    const char* sprite;
    const char* labelKey;
    Page* page;
    bool dot;
};

// The picture is an optional output: pass null when the caller has no use for the icon's image.
PageIcon* BuildIcon(Transform* panel, const IconSlot& slot, float x, Image** picture) {
    RectTransform* icon = Rect(panel, slot.name, {0.5f, 0.5f}, {x, 0.0f}, {170.0f, 190.0f});
    // The whole slot takes the tap, well over the minimum touch size.
    Panel(icon, nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f));
    Image* image = Panel(Rect(icon, "Picture", {0.5f, 1.0f}, {0.0f, -62.0f}, {110.0f, 110.0f}), slot.sprite,
                         Color::white());
    image->type = Image::Type::Simple;
    // The picture lets taps fall through to the transparent panel behind it, so the slot responds
    // as one area.
    image->raycastTarget = false;
    if (picture) *picture = image;
    // High enough in the slot that the chosen (grown) icon's label stays clear of the version and
    // language labels along the screen's bottom edge.
    Text* label = Translated(Rect(icon, "Label Area", {0.5f, 0.0f}, {0.0f, 44.0f}, {170.0f, 50.0f}), "Label",
                             slot.labelKey, 30, Color::white());
    style::Fit(label, 30);
    // Where the page's news will show; its feature turns it on.
    Image* dot = Panel(Rect(icon, "Notification", {1.0f, 1.0f}, {-30.0f, -20.0f}, {40.0f, 40.0f}), "dot",
                       Color::white());
    dot->raycastTarget = false;
    // The mark starts hidden on every icon, whatever its slot says.
    dot->gameObject()->SetActive(false);
    (void)slot.dot;
    icon->gameObject()->AddComponent<Button>();
    icon->gameObject()->AddComponent<GameAssets::Scripts::UI::ClickSound>();
    auto* pageIcon = icon->gameObject()->AddComponent<PageIcon>();
    // This link is what ties a tap on the icon to a page, so the page must already exist.
    pageIcon->linkedPage = Ref<Page>(slot.page);
    return pageIcon;
}

// Builds the four icons and puts the choice handler into the state it would have if the game page
// had just been chosen.
void BuildLowerPanel(Transform* canvas, Page* gun, Page* traps, Page* game, Page* roof) {
    RectTransform* panel = Rect(canvas, "Lower Panel", {0.5f, 0.0f}, {0.0f, kPanelHeight / 2.0f},
                                {1080.0f, kPanelHeight});
    Panel(panel, "panel", style::kBar);
    auto* handler = panel->gameObject()->AddComponent<LowerPanelChoiceHandler>();
    RectTransform* highlight = Rect(panel, "Choice", {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 262.0f});
    Panel(highlight, "panel", style::kHighlight)->raycastTarget = false;
    handler->choiceIcon = Ref<RectTransform>(highlight);

    const IconSlot slots[] = {{"Gun Icon", "icon_gun", "menu_gun", gun, true},
                              {"Traps Icon", "icon_traps", "menu_traps", traps, true},
                              {"Game Icon", "zombie_awake", "menu_game", game, false},
                              {"Roof Icon", "icon_roof", "menu_roof", roof, true}};
    // Entries pair with slots by index. Centres are 260 apart and symmetric about the panel's
    // middle; with slots 170 wide, the outer edges lie at 390 + 85 = 475, inside the panel's half
    // width of 540.
    const float xs[] = {-390.0f, -130.0f, 130.0f, 390.0f};
    for (int i = 0; i < 4; ++i) {
        Image* picture = nullptr;
        PageIcon* icon = BuildIcon(panel, slots[i], xs[i], &picture);
        // The remaining steps apply to the game icon alone, the one whose picture is kept for the
        // zombie sprites.
        if (slots[i].page != game) continue;
        handler->currentIcon = Ref<RectTransform>(icon->gameObject()->GetComponent<RectTransform>());
        // No tap has chosen this icon yet, so its grown size is set by hand, with the handler's
        // own constant to match later choices.
        handler->currentIcon->SetLocalScale(Vector3::one() * LowerPanelChoiceHandler::chosenScale);
        handler->zombieImage = Ref<Image>(picture);
    }
    // Must name the page that starts visible, or the handler's record would disagree with the
    // screen.
    handler->currentPage = Ref<GameObject>(game->gameObject());
    // A missing sprite leaves the handler's field as it was instead of being looked up.
    if (Sprite::Exists("zombie_awake")) handler->zombieAwakeSprite = Sprite::Find("zombie_awake");
    if (Sprite::Exists("zombie_sleep")) handler->zombieSleepSprite = Sprite::Find("zombie_sleep");
}

}  // namespace

MainMenuScreen BuildMenuShell(Transform* canvas) {
    MainMenuScreen screen;
    screen.canvas = canvas->gameObject();

    Page* game = BuildGamePage(canvas, screen);
    Page* gun = BuildFeaturePage(canvas, "Gun Page", "menu_gun");
    Page* traps = BuildFeaturePage(canvas, "Traps Page", "menu_traps");
    Page* roof = BuildFeaturePage(canvas, "Roof Page", "menu_roof");
    // The arguments follow the icons from left to right, not the order in which the pages were
    // built.
    BuildLowerPanel(canvas, gun, traps, game, roof);

    RectTransform* top = Rect(canvas, "Top Bar", {0.5f, 1.0f}, {0.0f, -100.0f}, {1040.0f, 150.0f});
    Panel(top, "panel", style::kBar)->raycastTarget = false;
    Image* coin = Panel(Rect(top, "Coin", {0.0f, 0.5f}, {90.0f, 0.0f}, {100.0f, 100.0f}), "coin", Color::white());
    coin->type = Image::Type::Simple;
    coin->raycastTarget = false;
    Text* banked = ui::Label(Rect(top, "Banked Money Area", {0.0f, 0.5f}, {340.0f, 0.0f}, {380.0f, 120.0f}),
                             "Banked Money", "0", 64, Color::white());
    banked->fontStyle = FontStyle::Bold;
    // Left alignment keeps the number starting beside the coin however many digits it has: the
    // coin ends at 140 and the text area starts at 150.
    banked->alignment = TextAnchor::MiddleLeft;
    banked->gameObject()->AddComponent<MoneyUpdater>();
    screen.topBar = top;
    return screen;
}

}  // namespace content::game
