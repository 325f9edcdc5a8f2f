/*
 * Builds a canvas of its own with the settings window, the end window and the flying coins, and
 * puts a button that opens the settings on the menu and on the battle screen. The work has two
 * stages. BuildWindows creates the objects and links them to one another; WireWindows later takes
 * the initializer it returned and fills in the level, health and spawner references. The second
 * stage finds those by object name, so it has to wait until "Controllers" and "EnemySpawner"
 * exist. Components that read their fields on waking are added to inactive objects, which are
 * activated once the fields are set.
 */
#include "content/scenes/game/Windows.h"

#include <type_traits>

#include "content/scenes/UiParts.h"
#include "content/scenes/game/UiStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "framework/services/ads/DataPrivacyButton.h"
#include "game/battle/CoinFxManager.h"
#include "game/battle/DoubleMoney.h"
#include "game/battle/EndWindow.h"
#include "game/battle/HealthController.h"
#include "game/battle/LevelController.h"
#include "game/battle/RunReport.h"
#include "game/battle/RunReportPage.h"
#include "game/battle/WavePause.h"
#include "game/menu/ClickSound.h"
#include "game/menu/ResetButton.h"
#include "game/menu/SettingsWindow.h"
#include "game/menu/SoundController.h"
#include "game/menu/VersionButton.h"
#include "game/menu/WindowButtons.h"
#include "game/menu/WindowsInitializer.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/zombies/EnemySpawner.h"
#include "sdk/publisher/HVRatePopup.h"

namespace content::game {

using namespace engine;
using GameAssets::Scripts::UI::ClickSound;
using GameAssets::Scripts::UI::PopUpWindow;
using GameAssets::Scripts::UI::WindowsInitializer;
using ui::Panel;
using ui::Rect;
using ui::Translated;

namespace {

// With a missing picture a switch is still built, just with a null sprite for that state.
std::shared_ptr<Sprite> SpriteOrNone(const char* name) { return Sprite::Exists(name) ? Sprite::Find(name) : nullptr; }

// With the anchors on opposite corners, the size delta is what the rectangle adds to its parent's
// size, so zero makes it fit exactly and follow the parent.
RectTransform* FullScreen(Transform* parent, const std::string& name) {
    RectTransform* rect = Rect(parent, name, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// A window's root with its blackout (which takes every tap behind the window) and its body.
template <class W>
W* WindowFrame(Transform* windows, const std::string& name, Vector2 bodySize) {
    // W needs the blackout, window, playSoundOnAppear and soundKey fields. Callers get the body
    // back through the window field of the returned component.
    RectTransform* root = FullScreen(windows, name);
    Image* blackout = Panel(FullScreen(root, "Blackout"), nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f));
    RectTransform* body = Rect(root, "Window", {0.5f, 0.5f}, {}, bodySize);
    // The body takes taps as well, so a tap between its buttons ends at the window and does not
    // reach the blackout.
    Panel(body, "panel", style::kWindow)->raycastTarget = true;
    auto* window = root->gameObject()->AddComponent<W>();
    window->blackout = Ref<Image>(blackout);
    window->window = Ref<RectTransform>(body);
    window->playSoundOnAppear = true;
    window->soundKey = "window";
    return window;
}

// Makes just the word at the left; the caller places a switch or a value at the same y on the
// right.
Text* Row(RectTransform* body, const std::string& name, const char* key, float y) {
    Text* word = Translated(Rect(body, name + " Word Area", {0.0f, 1.0f}, {250.0f, y}, {420.0f, 110.0f}),
                            name + " Word", key, 60, Color::white());
    word->alignment = TextAnchor::MiddleLeft;
    style::Fit(word, 60);
    return word;
}

template <class S>
S* Switch(RectTransform* body, const std::string& name, const char* key, float y, bool effects = false) {
    // The returned word is not needed here, since the switch shows its state with the knob.
    Row(body, name, key, y);
    RectTransform* track = Rect(body, name + " Switch", {1.0f, 1.0f}, {-200.0f, y}, {260.0f, 130.0f});
    Panel(track, "panel", style::kPanelDark);
    // The knob starts 60 right of the centre. It is 110 wide on a track of 260, so that leaves 130
    // - 60 - 55 = 15 units to the edge.
    RectTransform* knob = Rect(track, "Knob", {0.5f, 0.5f}, {60.0f, 0.0f}, {110.0f, 110.0f});
    Image* knobImage = Panel(knob, "knob_on", Color::white());
    knobImage->type = Image::Type::Simple;
    // The knob lets taps through, so the whole track, knob included, acts as one button.
    knobImage->raycastTarget = false;
    track->gameObject()->AddComponent<Button>();
    track->gameObject()->AddComponent<ClickSound>();
    // The switch reads its saved state as it wakes: the knob and the sprites must be set by then.
    track->gameObject()->SetActive(false);
    auto* control = track->gameObject()->AddComponent<S>();
    control->icon = Ref<RectTransform>(knob);
    control->enableIcon = SpriteOrNone("knob_on");
    control->disableIcon = SpriteOrNone("knob_off");
    // The flag exists for SoundController alone. Because the test is made at compile time, other
    // switch types need no sound field, and for them the effects argument has no influence.
    if constexpr (std::is_same_v<S, SoundController>) control->sound = effects;
    track->gameObject()->SetActive(true);
    return control;
}

SettingsWindow* BuildSettings(Transform* windows, const MainMenuScreen& menu) {
    auto* settings = WindowFrame<SettingsWindow>(windows, "Settings Window", {940.0f, 1240.0f});
    RectTransform* body = settings->window.Get();
    style::Heading(Rect(body, "Title Area", {0.5f, 1.0f}, {0.0f, -100.0f}, {700.0f, 130.0f}), "settings_title", 80);

    // Both sound rows use the same component; the last argument tells them apart, false for the
    // music and true for the effects.
    Switch<SoundController>(body, "Music", "settings_music", -260.0f, false);
    Switch<SoundController>(body, "Sound", "settings_sound", -420.0f, true);
    Switch<VibrationController>(body, "Vibration", "settings_vibration", -580.0f);

    Button* privacy = style::BigButton(body, "Privacy Button", {0.5f, 1.0f}, {0.0f, -760.0f}, {700.0f, 140.0f},
                                       "settings_privacy", 52, style::kGrey);
    privacy->gameObject()->AddComponent<Fenn::DataPrivacyButton>();

    Button* home = style::BigButton(body, "Home Button", {0.5f, 1.0f}, {0.0f, -930.0f}, {700.0f, 140.0f},
                                    "settings_home", 56);
    // ResetButton knows just its window at this point; WireWindows adds the level, the spawner and
    // the rating popup.
    home->gameObject()->AddComponent<ResetButton>()->windowToClose = Ref<PopUpWindow>(settings);

    RectTransform* version = Rect(body, "Version", {0.5f, 0.0f}, {0.0f, 80.0f}, {800.0f, 120.0f});
    // The invisible panel gives the version's button a surface of 800 by 120 to be tapped on.
    Panel(version, nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f));
    Text* versionText = ui::Label(version, "Version Label", "", 36, Color(1.0f, 1.0f, 1.0f, 0.7f));
    version->gameObject()->AddComponent<Button>();
    // Kept inactive while the component is added, so that its text is set before it wakes.
    version->gameObject()->SetActive(false);
    auto* versionButton = version->gameObject()->AddComponent<GameAssets::Scripts::Utils::VersionButton>();
    versionButton->text = Ref<Text>(versionText);
    version->gameObject()->SetActive(true);

    // The cross is centred 40 units inside the corner and is 130 wide, so it sticks out 25 units
    // past the top and right edges of the window.
    RectTransform* close = Rect(body, "Close Button", {1.0f, 1.0f}, {-40.0f, -40.0f}, {130.0f, 130.0f});
    Panel(close, "button", style::kGrey);
    ui::Label(close, "Cross", "✕", 64, Color::white())->fontStyle = FontStyle::Bold;
    close->gameObject()->AddComponent<Button>();
    close->gameObject()->AddComponent<ClickSound>();
    close->gameObject()->AddComponent<ClosePopUp>()->popUpWindowToClose = Ref<PopUpWindow>(settings);

    settings->startScreenCanvas = Ref<GameObject>(menu.canvas);
    settings->home_button = Ref<GameObject>(home->gameObject());
    return settings;
}

// The end window's report page: a panel over the summary with its own title, rows and Back button.
RunReportPage* BuildReportPage(RectTransform* body) {
    // Stretched over the whole body in the same way as FullScreen does it.
    RectTransform* root = Rect(body, "Report Page", {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    root->SetAnchorMin({0.0f, 0.0f});
    root->SetAnchorMax({1.0f, 1.0f});
    root->SetSizeDelta({0.0f, 0.0f});
    Panel(root, "panel", style::kWindow)->raycastTarget = true;  // the summary's buttons wait under it
    auto* page = root->gameObject()->AddComponent<RunReportPage>();
    page->page = Ref<GameObject>(root->gameObject());
    style::Heading(Rect(root, "Report Title Area", {0.5f, 1.0f}, {0.0f, -110.0f}, {840.0f, 150.0f}),
                   "end_report_title", 72);
    Row(root, "Traps", "end_report_traps", -250.0f)->SetColor(style::kGold);
    // Row centres run from -370 to -830 in steps of 115. Each row is 105 high, which leaves gaps
    // of 10 and ends the list at about -883, above the accuracy line at -990.
    for (int i = 0; i < 5; ++i) {
        const float y = -370.0f - static_cast<float>(i) * 115.0f;
        RectTransform* row = Rect(root, "Trap Row " + std::to_string(i), {0.5f, 1.0f}, {0.0f, y}, {840.0f, 105.0f});
        Panel(row, "panel", style::kPanelDark)->raycastTarget = false;
        Image* icon = Panel(Rect(row, "Icon", {0.0f, 0.5f}, {70.0f, 0.0f}, {95.0f, 95.0f}), nullptr, Color::white());
        icon->type = Image::Type::Simple;
        icon->raycastTarget = false;
        Text* damage = ui::Label(Rect(row, "Damage Area", {1.0f, 0.5f}, {-170.0f, 0.0f}, {300.0f, 100.0f}), "Damage",
                                 "0", 60, Color::white());
        damage->fontStyle = FontStyle::Bold;
        damage->alignment = TextAnchor::MiddleRight;
        // The three lists grow together, so one index picks the row, the icon and the damage of
        // the same trap.
        page->rows.emplace_back(row->gameObject());
        page->icons.emplace_back(icon);
        page->damages.emplace_back(damage);
    }
    // Stands exactly where the first trap row is, so it is an alternative to the rows and should
    // not be visible together with them.
    Text* none = Translated(Rect(root, "No Traps Area", {0.5f, 1.0f}, {0.0f, -370.0f}, {840.0f, 105.0f}), "No Traps",
                            "end_report_no_traps", 52, Color(1.0f, 1.0f, 1.0f, 0.7f));
    style::Fit(none, 52);
    page->noTraps = Ref<GameObject>(none->gameObject());
    // Adds the word at the left through Row and returns just the value label, which the page
    // keeps.
    auto figure = [&](const char* name, const char* key, float y) {
        Row(root, name, key, y);
        Text* value = ui::Label(Rect(root, std::string(name) + " Value Area", {1.0f, 1.0f}, {-230.0f, y},
                                     {360.0f, 110.0f}),
                                std::string(name) + " Value", "0", 60, style::kGold);
        value->fontStyle = FontStyle::Bold;
        value->alignment = TextAnchor::MiddleRight;
        return value;
    };
    page->accuracyText = Ref<Text>(figure("Accuracy", "end_report_accuracy", -990.0f));
    page->bestDayText = Ref<Text>(figure("Best Day", "end_report_best_day", -1110.0f));
    Button* back = style::BigButton(root, "Report Back Button", {0.5f, 0.0f}, {0.0f, 110.0f}, {600.0f, 130.0f},
                                    "end_report_back", 56, style::kGrey);
    back->gameObject()->AddComponent<RunReportButton>()->reportPage = Ref<RunReportPage>(page);
    // With open off, this button closes the page; the summary's Report button has the same
    // component and leaves the flag at its default.
    back->gameObject()->GetComponent<RunReportButton>()->open = false;
    // Hidden once everything in it is built, so the end window begins with its summary.
    root->gameObject()->SetActive(false);
    return page;
}

EndWindow* BuildEnd(Transform* windows, const BattleScreen& battle) {
    auto* end = WindowFrame<EndWindow>(windows, "End Window", {940.0f, 1400.0f});
    RectTransform* body = end->window.Get();
    style::Heading(Rect(body, "Title Area", {0.5f, 1.0f}, {0.0f, -110.0f}, {840.0f, 150.0f}), "end_title", 80);
    // Like the report page's lines, but with larger figures in a narrower area.
    auto figure = [&](const char* name, const char* key, float y) {
        Row(body, name, key, y);
        Text* value = ui::Label(Rect(body, std::string(name) + " Value Area", {1.0f, 1.0f}, {-200.0f, y},
                                     {300.0f, 110.0f}),
                                std::string(name) + " Value", "0", 72, style::kGold);
        value->fontStyle = FontStyle::Bold;
        value->alignment = TextAnchor::MiddleRight;
        return value;
    };
    end->daysText = Ref<Text>(figure("Day", "end_day", -290.0f));
    end->killsText = Ref<Text>(figure("Kills", "end_kills", -430.0f));
    end->moneyText = Ref<Text>(figure("Money", "end_money", -570.0f));

    Button* x2 = style::BigButton(body, "Double Button", {0.5f, 1.0f}, {0.0f, -780.0f}, {700.0f, 160.0f},
                                  "end_double", 60, style::kGreen);
    x2->gameObject()->AddComponent<DoubleMoney>()->endWindow = Ref<EndWindow>(end);
    Button* next = style::BigButton(body, "Continue Button", {0.5f, 1.0f}, {0.0f, -980.0f}, {700.0f, 160.0f},
                                    "end_continue", 60);
    // Continue runs the same component as the Home button in the settings, with the end window as
    // the one to close.
    next->gameObject()->AddComponent<ResetButton>()->windowToClose = Ref<PopUpWindow>(end);
    Button* report = style::BigButton(body, "Report Button", {0.5f, 1.0f}, {0.0f, -1170.0f}, {560.0f, 130.0f},
                                      "end_report", 56, style::kGrey);
    // Built after the summary's texts and buttons, because it has to lie over them when it opens.
    RunReportPage* page = BuildReportPage(body);
    report->gameObject()->AddComponent<RunReportButton>()->reportPage = Ref<RunReportPage>(page);
    end->reportPage = Ref<RunReportPage>(page);

    end->buttons = {Ref<Button>(x2), Ref<Button>(next), Ref<Button>(report)};
    end->doubleMoney = Ref<GameObject>(x2->gameObject());
    // WireWindows searches this canvas for the hand, so without it the report page gets no
    // catalogue.
    end->canvas = Ref<GameObject>(battle.canvas);
    return end;
}

// The battle tutorial finds the button by this object name, so a new name has to be changed there
// too.
void SettingsButton(Transform* parent, Vector2 anchor, Vector2 position, SettingsWindow* settings) {
    RectTransform* rect = Rect(parent, "Settings Button", anchor, position, {130.0f, 130.0f});
    Image* image = Panel(rect, "settings", Color::white());
    image->type = Image::Type::Simple;
    rect->gameObject()->AddComponent<Button>();
    rect->gameObject()->AddComponent<ClickSound>();
    rect->gameObject()->AddComponent<OpenWindowButton>()->windowToOpen = Ref<PopUpWindow>(settings);
}

// Coins fly above the windows to the banked money of the menu's top bar.
void BuildCoinFlight(Transform* canvas, const MainMenuScreen& menu) {
    GameObject* go = GameObject::Create("Coin Fx", canvas);
    // Inactive until the counter and the coin template are in place, so the component does not
    // wake without them.
    go->SetActive(false);
    auto* coins = go->AddComponent<CoinFxManager>();
    coins->canvas = Ref<Canvas>(canvas->gameObject()->GetComponent<Canvas>());
    // Looks at the direct children of the top bar. Without a top bar the loop ends at once, and
    // the target then stays unset, as it does when no child is named "Coin"; if several are, the
    // last one wins.
    for (int i = 0; menu.topBar && i < menu.topBar->childCount(); ++i) {
        Transform* child = menu.topBar->GetChild(i);
        if (child->gameObject()->name == "Coin") {
            coins->targetCounter = Ref<RectTransform>(child->gameObject()->GetComponent<RectTransform>());
        }
    }
    Transform* parent = canvas;
    // Each call makes a new coin on this canvas, so the canvas has to outlive the template.
    coins->coinTemplate = Prefab("Flying Coin", [parent] {
        Image* coin = Panel(Rect(parent, "Flying Coin", {0.5f, 0.5f}, {}, {90.0f, 90.0f}), "coin", Color::white());
        coin->type = Image::Type::Simple;
        // Coins in flight must not catch taps meant for what is below them.
        coin->raycastTarget = false;
        return coin->gameObject();
    });
    go->SetActive(true);
}

}  // namespace

// Needs a battle canvas, which is used without a test, while a menu without a top bar merely goes
// without its settings button.
WindowsInitializer* BuildWindows(const MainMenuScreen& menu, const BattleScreen& battle) {
    Transform* canvas = ui::ScreenCanvas("Windows Canvas", 30);
    RectTransform* windows = FullScreen(canvas, "Windows");
    // The initializer sits on the parent of the windows, so a window hung there later, such as the
    // gun's grade window, is its direct child as well.
    auto* initializer = windows->gameObject()->AddComponent<WindowsInitializer>();
    SettingsWindow* settings = BuildSettings(windows, menu);
    BuildEnd(windows, battle);
    // Comes after the windows and goes on the canvas itself, so the coins are not among the
    // children the initializer looks after.
    BuildCoinFlight(canvas, menu);
    // Gets its settings window here and its level controller in WireWindows.
    windows->gameObject()->AddComponent<WavePause>()->settings = Ref<SettingsWindow>(settings);
    windows->gameObject()->AddComponent<RunReport>();

    if (menu.topBar) SettingsButton(menu.topBar, {1.0f, 0.5f}, {-85.0f, 0.0f}, settings);
    SettingsButton(battle.canvas->transform(), {1.0f, 1.0f}, {-90.0f, -260.0f}, settings);
    return initializer;
}

// Both named objects must exist with their controllers, as the results are used without a test.
void WireWindows(WindowsInitializer* windows) {
    auto* level = GameObject::Find("Controllers")->GetComponent<LevelController>();
    auto* health = GameObject::Find("Controllers")->GetComponent<HealthController>();
    auto* spawner = GameObject::Find("EnemySpawner")->GetComponent<EnemySpawner>();
    // The argument true includes inactive objects, which is needed because the windows may already
    // be hidden. This reaches the Home button and the Continue button.
    for (ResetButton* reset : windows->gameObject()->GetComponentsInChildren<ResetButton>(true)) {
        reset->levelController = Ref<LevelController>(level);
        reset->spawner = Ref<EnemySpawner>(spawner);
        // The popup is read once, at this moment, so it must have been set up before this call.
        reset->popup = HV::HVRatePopup::instance;
    }
    if (auto* pause = windows->gameObject()->GetComponent<WavePause>()) pause->levelController = Ref<LevelController>(level);
    // The health controller holds a single end window, so with several the last would win;
    // BuildEnd makes one.
    for (EndWindow* end : windows->gameObject()->GetComponentsInChildren<EndWindow>(true)) {
        end->levelController = Ref<LevelController>(level);
        // The hand's catalogue gives the report page its trap pictures.
        const auto hands = end->canvas ? end->canvas->GetComponentsInChildren<HorizontalCardHolder>(true)
                                       : std::vector<HorizontalCardHolder*>{};
        // The first hand found supplies the catalogue. Without a canvas, a hand or a report page
        // the step is skipped, and the end window still works with its level and health links.
        if (end->reportPage && !hands.empty()) end->reportPage->catalogue = hands.front()->trapDatabase;
        health->endWindow = Ref<EndWindow>(end);
    }
}

}  // namespace content::game
