/*
 * Builds three tutorials over a scene that already stands: it looks parts up by object name,
 * checks that the required ones were found, and copies references to them into newly added
 * components. Each builder stands alone, so one that logs an error and returns does not stop the
 * next. All three share the one spotlight overlay of the tutorial canvas, while only the battle
 * tutorial is also appended to the caller's controllers. The lookups run once, so the menu pages,
 * the shop, the hand and the gun must exist by then.
 */
#include "content/scenes/game/Tutorials.h"

#include <string>

#include "content/scenes/UiParts.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/battle/MenuFightButton.h"
#include "game/shooting/GunUpgradePage.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/TapInputController.h"
#include "game/shooting/UpgradeGunValueButton.h"
#include "game/traps/BuyCardGameplay.h"
#include "game/traps/BuyTrapController.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopWindow.h"
#include "game/tutorial/MenuTutorial.h"
#include "game/tutorial/SpotlightOverlay.h"
#include "game/tutorial/TrapMenuTutorial.h"
#include "game/tutorial/TutorialManager.h"

namespace content::game {
namespace {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::RectTransform;
using engine::Transform;
using ui::Descendant;

// Gives null both when no object has the name and when the object lacks a T, so callers need a
// single null check. A null canvas is passed on as a null root.
template <class T>
T* Find(Transform* root, const std::string& name) {
    GameObject* go = Descendant(root, name);
    return go ? go->GetComponent<T>() : nullptr;
}

// An explanation beside a battle counter, hidden until the lesson on the counters.
engine::Text* CounterHint(Transform* canvas, const char* name, engine::Vector2 anchor, engine::Vector2 at,
                          const char* text) {
    // The label's own object is what gets switched off, so showing the hint means activating the
    // object of the returned text.
    RectTransform* rect = ui::Rect(canvas, name, anchor, at, {520.0f, 110.0f});
    engine::Text* label = ui::Label(rect, std::string(name) + " Text", text, 44, Color::white());
    label->gameObject()->SetActive(false);
    return label;
}

void BuildBattleTutorial(const TutorialCanvas& tutorial, const MainMenuScreen& menu, const BattleScreen& battle,
                         std::vector<Ref<Fenn::Controller>>& controllers) {
    GameObject* controllersObject = GameObject::Find("Controllers");
    GameObject* shopObject = GameObject::Find("Shop Window");
    auto* tap = controllersObject
                    ? controllersObject->GetComponent<GameAssets::Scripts::Controllers::TapInputController>()
                    : nullptr;
    auto* shop = shopObject ? shopObject->GetComponent<ShopWindow>() : nullptr;
    auto* hand = Find<HorizontalCardHolder>(battle.canvas ? battle.canvas->transform() : nullptr, "Hand");
    // The check stands before the first object is created, so a failure leaves no half-wired
    // manager behind and nothing is added to the controllers.
    if (!menu.fight || !battle.fightButton || !tap || !shop || !hand) {
        engine::Debug::LogError("The battle tutorial needs the menu's and the battle's Fight, the gun, the shop "
                                "and the hand; not built.");
        return;
    }

    auto* manager = GameObject::Create("Tutorial Manager")->AddComponent<TutorialManager>();
    manager->spotlightOverlay = Ref<SpotlightOverlay>(tutorial.spotlightOverlay);
    manager->hintText = Ref<engine::Text>(tutorial.hintText);
    manager->fightButton = Ref<Button>(menu.fight->GetComponent<Button>());
    // Pushes one entry per shop card, a null one where a card or its buy part is absent, so index
    // n here still means card n of the shop.
    for (const auto& card : shop->shopCards) {
        BuyCardGameplay* buy = card ? card->buyCardGameplay.Get() : nullptr;
        manager->shopButtons.push_back(Ref<Button>(buy ? buy->GetComponent<Button>() : nullptr));
    }
    // The manager's own constant sets the count, so the list always has the length it declares.
    // The points are bare 10 by 10 rectangles that all start at the centre of the canvas.
    for (int i = 0; i < TutorialManager::referencePoints; ++i) {
        RectTransform* point = ui::Rect(tutorial.canvas, "Card Point " + std::to_string(i), {0.5f, 0.5f}, {},
                                        {10.0f, 10.0f});
        manager->cardPositions.push_back(Ref<RectTransform>(point));
    }
    manager->cardHolder = Ref<HorizontalCardHolder>(hand);
    manager->gameplayFightButton = Ref<Button>(battle.fightButton);
    // The battle canvas gets its "Settings Button" from BuildWindows, so that has to run first for
    // this lookup to find it.
    manager->buttonsToDisable = {Ref<Button>(battle.fightButton),
                                 Ref<Button>(Find<Button>(battle.canvas->transform(), "Settings Button"))};
    // Takes the hand's camera, so the tutorial and the cards share one view.
    manager->_camera = hand->_camera;
    manager->tapInputController = Ref<GameAssets::Scripts::Controllers::TapInputController>(tap);
    manager->healthRect = Ref<RectTransform>(battle.healthRect);
    manager->ammoRect = Ref<RectTransform>(Find<RectTransform>(battle.canvas->transform(), "Ammo"));
    // The health hint hangs 260 units below the top centre; the ammo hint below is placed 300 left
    // of and 760 above the bottom right corner.
    manager->healthHint = Ref<engine::Text>(CounterHint(tutorial.canvas, "Health Hint", {0.5f, 1.0f},
                                                        {20.0f, -260.0f}, "The health of your base"));
    manager->ammoHint = Ref<engine::Text>(CounterHint(tutorial.canvas, "Ammo Hint", {1.0f, 0.0f},
                                                      {-300.0f, 760.0f}, "Shots left before reloading"));
    controllers.push_back(Ref<Fenn::Controller>(manager));
}

// The gun's lesson teaches the damage upgrade: the first row of the weapons page.
void BuildMenuTutorial(const TutorialCanvas& tutorial, const MainMenuScreen& menu) {
    // The page component and its buttons come from BuildUpgradeMenus, which must have run. The row
    // is picked by its parameter and not by its index, so reordering the page's rows does not
    // break the lesson.
    Transform* canvas = menu.canvas ? menu.canvas->transform() : nullptr;
    auto* tab = Find<Button>(canvas, "Gun Icon");
    auto* page = Find<GameAssets::Scripts::UI::GunUpgradePage>(canvas, "Gun Page");
    UpgradeGunValueButton* upgrade = nullptr;
    if (page)
        for (const auto& button : page->buttons)
            if (button && button->parameter == GunUpgradeSystem::damageId) upgrade = button.Get();
    // A missing page also leaves upgrade null, so this one test covers the page, the row and the
    // tab.
    if (!tab || !upgrade) {
        engine::Debug::LogError("The gun's lesson needs the weapons tab and the damage upgrade; not built.");
        return;
    }
    GameObject* holder = GameObject::Create("Menu Tutorial", tutorial.canvas);
    auto* lesson = holder->AddComponent<GameAssets::Scripts::Controllers::MenuTutorial>();
    lesson->weaponsTabButton = Ref<Button>(tab);
    lesson->upgradeButton = Ref<UpgradeGunValueButton>(upgrade);
    lesson->spotlightOverlay = Ref<SpotlightOverlay>(tutorial.spotlightOverlay);
}

// The trap unlocks' lesson works on the traps page's list.
void BuildTrapMenuTutorial(const TutorialCanvas& tutorial, const MainMenuScreen& menu) {
    Transform* canvas = menu.canvas ? menu.canvas->transform() : nullptr;
    auto* tab = Find<Button>(canvas, "Traps Icon");
    // The viewport and the scroll are two components of the same object, fetched separately so
    // that the check below notices when either is absent.
    auto* viewport = Find<RectTransform>(canvas, "Trap List Viewport");
    auto* scroll = Find<engine::ScrollRect>(canvas, "Trap List Viewport");
    auto* list = Find<BuyTrapController>(canvas, "Trap List");
    if (!tab || !viewport || !scroll || !list) {
        engine::Debug::LogError("The trap unlocks' lesson needs the traps tab and the traps page's list; not built.");
        return;
    }
    GameObject* holder = GameObject::Create("Trap Menu Tutorial", tutorial.canvas);
    auto* lesson = holder->AddComponent<GameAssets::Scripts::Controllers::TrapMenuTutorial>();
    lesson->trapsTabButton = Ref<Button>(tab);
    lesson->spotlightOverlay = Ref<SpotlightOverlay>(tutorial.spotlightOverlay);
    lesson->trapsViewport = Ref<RectTransform>(viewport);
    lesson->trapsScrollRect = Ref<engine::ScrollRect>(scroll);
    lesson->buyTrapController = Ref<BuyTrapController>(list);
}

}  // namespace

// Needs the results of BuildWindows and BuildUpgradeMenus, whose buttons and pages are looked up
// by name here.
void BuildTutorials(const TutorialCanvas& tutorial, const MainMenuScreen& menu, const BattleScreen& battle,
                    std::vector<Ref<Fenn::Controller>>& controllers) {
    BuildBattleTutorial(tutorial, menu, battle, controllers);
    BuildMenuTutorial(tutorial, menu);
    BuildTrapMenuTutorial(tutorial, menu);
}

}  // namespace content::game
