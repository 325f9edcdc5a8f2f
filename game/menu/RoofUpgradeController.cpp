#include "game/menu/RoofUpgradeController.h"

#include <string>

#include "engine/core/Debug.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"

namespace {

std::string LevelKey(int id) { return std::string(Fenn::Key_Save::roof) + std::to_string(id); }

}  // namespace

void RoofUpgradeController::Initialize() {
    Instance = engine::Ref<RoofUpgradeController>(this);
    for (const RoofUpgradeData& upgrade : upgradesData) {
        const Fenn::Saves::ItemInt* saved = Fenn::Saves::Int.Find(LevelKey(upgrade.id));
        upgradeLevels[upgrade.id] = saved ? saved->Value() : 0;
    }
}

const RoofUpgradeData* RoofUpgradeController::GetRoofUpgradeData(int id) const {
    for (const RoofUpgradeData& upgrade : upgradesData) {
        if (upgrade.id == id) return &upgrade;
    }
    return nullptr;
}

int RoofUpgradeController::GetCurrentLevel(int id) const {
    const auto found = upgradeLevels.find(id);
    return found == upgradeLevels.end() ? 0 : found->second;
}

int RoofUpgradeController::GetBonusValue(int id) const {
    const RoofUpgradeData* upgrade = GetRoofUpgradeData(id);
    if (!upgrade) {
        engine::Debug::LogError("Не найден апгрейд с ID: " + std::to_string(id));
        return 0;
    }
    const int level = GetCurrentLevel(id);
    switch (upgrade->bonusType) {
        case BonusType::Linear:
            return level;
        case BonusType::MultiplyBy5:
            return level * 5;
    }
    return 0;
}

int RoofUpgradeController::Bonus(int id) {
    const RoofUpgradeController* roof = Instance->Get();
    return roof ? roof->GetBonusValue(id) : 0;
}
