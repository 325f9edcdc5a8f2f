#include "app/zd-sim/MenuSpender.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/menu/UpgradeRoofButton.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/UpgradeGunValueButton.h"
#include "game/traps/BuyTrapButton.h"
#include "game/traps/BuyTrapContainer.h"
#include "game/traps/ShopController.h"
#include "game/traps/TrapDataDatabase.h"

namespace sim {

namespace {

int Banked() {
    const auto* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    return money ? money->Value() : 0;
}

bool TapRect(const MenuSpender::Tap& tap, const engine::Component* component) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(component->transform());
    const auto* button = component->gameObject()->GetComponent<engine::Button>();
    if (!rect || !button || !button->IsInteractable() || !component->gameObject()->activeInHierarchy())
        return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    tap((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    return true;
}

bool TapNamed(const MenuSpender::Tap& tap, const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go && TapRect(tap, go->transform());
}

// What the player would buy next: the cheapest level the bank covers, a free offer first.
enum class Kind { Gun, Roof, Trap };

struct Choice {
    Kind kind = Kind::Gun;
    int id = -1;
    int price = std::numeric_limits<int>::max();
};

const char* PageName(Kind kind) {
    return kind == Kind::Gun ? "Gun Page" : kind == Kind::Roof ? "Roof Page" : "Traps Page";
}
const char* IconName(Kind kind) {
    return kind == Kind::Gun ? "Gun Icon" : kind == Kind::Roof ? "Roof Icon" : "Traps Icon";
}
const char* Label(Kind kind) { return kind == Kind::Gun ? "gun " : kind == Kind::Roof ? "roof " : "trap "; }

const TrapDataDatabase* Catalogue() {
    engine::GameObject* traps = engine::GameObject::Find("Traps");
    const auto* shop = traps ? traps->GetComponent<ShopController>() : nullptr;
    return shop ? shop->trapDataDatabase.get() : nullptr;
}

bool Unlocked(int type) {
    const TrapDataDatabase* catalogue = Catalogue();
    const TrapData* trap = catalogue ? catalogue->GetTrapData(type) : nullptr;
    return trap && catalogue->IsUnlocked(*trap);
}

engine::Rect ScreenRect(const engine::Component* component) {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(component->transform());
    if (!rect) return {};
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

Choice Cheapest() {
    Choice best;
    const int bank = Banked();
    // A new trap kind the bank covers comes first: the cheap gun and roof levels would otherwise take
    // every visit's money, and the career would never play past the starting kinds.
    if (const TrapDataDatabase* catalogue = Catalogue()) {
        for (const TrapData& trap : catalogue->TrapDataArray()) {
            if (!catalogue->IsUnlocked(trap) && trap.shopCost <= bank && trap.shopCost < best.price)
                best = {Kind::Trap, trap.index, trap.shopCost};
        }
        if (best.id >= 0) return best;
    }
    if (const GunUpgradeSystem* gun = GunUpgradeSystem::Instance->Get()) {
        for (int id = 0; id < 3; ++id) {
            const int price = gun->AdOffered() && gun->AdParameterId() == id ? 0 : gun->GetUpgradeCost(id);
            if (!gun->CanUpgrade(id) && price <= bank && price < best.price) best = {Kind::Gun, id, price};
        }
    }
    if (const RoofUpgradeController* roof = RoofUpgradeController::Instance->Get()) {
        for (int id = 0; id < roof->UpgradesCount(); ++id) {
            const int price = roof->AdOffered() && roof->AdUpgradeId() == id ? 0 : roof->GetUpgradeCost(id);
            if (roof->CanUpgradeById(id) && price <= bank && price < best.price)
                best = {Kind::Roof, id, price};
        }
    }
    return best;
}

// The shown buy button of the choice, or null while its page is not on screen.
engine::Component* ShownButton(const Choice& choice) {
    engine::GameObject* page = engine::GameObject::Find(PageName(choice.kind));
    if (!page) return nullptr;
    if (choice.kind == Kind::Gun) {
        for (auto* button : page->GetComponentsInChildren<UpgradeGunValueButton>()) {
            if (button->parameter == choice.id) return button;
        }
    } else if (choice.kind == Kind::Roof) {
        for (auto* button : page->GetComponentsInChildren<UpgradeRoofButton>()) {
            if (button->parameter == choice.id) return button;
        }
    } else {
        for (auto* card : page->GetComponentsInChildren<BuyTrapContainer>()) {
            if (card->TrapIndex() == choice.id) return card->GetButton();
        }
    }
    return nullptr;
}

// Scrolls the trap list by a drag inside it until the button stands inside; false when it does.
bool ScrollIntoView(const engine::Component* button, const MenuSpender::Drag& drag) {
    engine::GameObject* viewport = engine::GameObject::Find("Trap List Viewport");
    if (!viewport || !drag) return false;
    const engine::Rect view = ScreenRect(viewport->transform());
    const engine::Rect target = ScreenRect(button->transform());
    const float x = view.center().x;
    const float step = view.height * 0.4f;
    // Content below the view comes up with an upward drag; content above comes down.
    if (target.yMin() < view.yMin()) {
        drag(x, view.center().y - step * 0.5f, x, view.center().y + step * 0.5f);
        return true;
    }
    if (target.yMax() > view.yMax()) {
        drag(x, view.center().y + step * 0.5f, x, view.center().y - step * 0.5f);
        return true;
    }
    return false;
}

int Level(const Choice& choice) {
    const auto* gun = GunUpgradeSystem::Instance->Get();
    const auto* roof = RoofUpgradeController::Instance->Get();
    if (choice.kind == Kind::Gun) return gun ? gun->GetLevelByID(choice.id) + 10 * gun->GetCurrentGrade() : 0;
    if (choice.kind == Kind::Roof) return roof ? roof->GetCurrentLevel(choice.id) : 0;
    return Unlocked(choice.id) ? 1 : 0;
}

}  // namespace

bool MenuSpender::Step(const Tap& tap, const Drag& drag, std::vector<Purchase>& bought) {
    if (stage_ == Stage::Done) return false;
    if (stage_ == Stage::Back) {
        stage_ = Stage::Done;
        return TapNamed(tap, "Game Icon");
    }
    const Choice choice = Cheapest();
    if (choice.id < 0) {
        stage_ = Stage::Back;
        return true;
    }
    if (engine::Component* button = ShownButton(choice)) {
        if (choice.kind == Kind::Trap && ScrollIntoView(button, drag)) return true;
        const int before = Banked();
        const int levelBefore = Level(choice);
        if (!TapRect(tap, button)) {
            stage_ = Stage::Back;  // a button that does not take the tap: leave rather than loop
            return true;
        }
        // A paid level shows at once; a free one arrives with the ad the player now watches.
        if (Level(choice) != levelBefore || choice.price == 0)
            bought.push_back({Label(choice.kind) + std::to_string(choice.id), before - Banked()});
        else if (choice.kind == Kind::Trap)
            stage_ = Stage::Back;  // the unlock did not take: leave rather than tap it forever
        return true;
    }
    if (!TapNamed(tap, IconName(choice.kind))) stage_ = Stage::Back;
    return true;
}

}  // namespace sim
