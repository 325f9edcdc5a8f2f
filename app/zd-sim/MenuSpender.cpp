#include "app/zd-sim/MenuSpender.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/menu/UpgradeRoofButton.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/UpgradeGunValueButton.h"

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
struct Choice {
    bool gun = false;
    int id = -1;
    int price = std::numeric_limits<int>::max();
};

Choice Cheapest() {
    Choice best;
    const int bank = Banked();
    if (const GunUpgradeSystem* gun = GunUpgradeSystem::Instance->Get()) {
        for (int id = 0; id < 3; ++id) {
            const int price = gun->AdOffered() && gun->AdParameterId() == id ? 0 : gun->GetUpgradeCost(id);
            if (!gun->CanUpgrade(id) && price <= bank && price < best.price) best = {true, id, price};
        }
    }
    if (const RoofUpgradeController* roof = RoofUpgradeController::Instance->Get()) {
        for (int id = 0; id < roof->UpgradesCount(); ++id) {
            const int price = roof->AdOffered() && roof->AdUpgradeId() == id ? 0 : roof->GetUpgradeCost(id);
            if (roof->CanUpgradeById(id) && price <= bank && price < best.price) best = {false, id, price};
        }
    }
    return best;
}

// The shown buy button of the choice, or null while its page is not on screen.
engine::Component* ShownButton(const Choice& choice) {
    engine::GameObject* page = engine::GameObject::Find(choice.gun ? "Gun Page" : "Roof Page");
    if (!page) return nullptr;
    if (choice.gun) {
        for (auto* button : page->GetComponentsInChildren<UpgradeGunValueButton>()) {
            if (button->parameter == choice.id) return button;
        }
    } else {
        for (auto* button : page->GetComponentsInChildren<UpgradeRoofButton>()) {
            if (button->parameter == choice.id) return button;
        }
    }
    return nullptr;
}

}  // namespace

bool MenuSpender::Step(const Tap& tap, std::vector<Purchase>& bought) {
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
        const int before = Banked();
        const auto* gun = GunUpgradeSystem::Instance->Get();
        const auto* roof = RoofUpgradeController::Instance->Get();
        const int levelBefore = choice.gun
                                    ? (gun ? gun->GetLevelByID(choice.id) + 10 * gun->GetCurrentGrade() : 0)
                                    : (roof ? roof->GetCurrentLevel(choice.id) : 0);
        if (!TapRect(tap, button)) {
            stage_ = Stage::Back;  // a button that does not take the tap: leave rather than loop
            return true;
        }
        const int levelAfter = choice.gun
                                   ? (gun ? gun->GetLevelByID(choice.id) + 10 * gun->GetCurrentGrade() : 0)
                                   : (roof ? roof->GetCurrentLevel(choice.id) : 0);
        // A paid level shows at once; a free one arrives with the ad the player now watches.
        if (levelAfter != levelBefore || choice.price == 0) {
            bought.push_back(
                {std::string(choice.gun ? "gun " : "roof ") + std::to_string(choice.id), before - Banked()});
        }
        return true;
    }
    if (!TapNamed(tap, choice.gun ? "Gun Icon" : "Roof Icon")) stage_ = Stage::Back;
    return true;
}

}  // namespace sim
