/*
 * Turns the grade and three level counts into damage, clip size and reload time, and sells the
 * next level for saved money or an ad reward. Both ways of buying raise one level, advance the
 * grade once all three are full, and end in RecalculateStats, which saves, commits and raises
 * valueUpdated for the listeners. The ad offer is separate state, held in memory only and
 * announced through AdOfferChanged.
 */
#include "game/shooting/GunUpgradeSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/menu/LowerPanelChoiceHandler.h"
#include "game/menu/ResetButton.h"

namespace {

// A stored value outside its range (a damaged or edited record) is brought back into it, with one
// warning, so it can never index past the tables or make a price negative.
int SavedInt(std::string_view key, int fallback, int low, int high) {
    // A missing record gives the fallback without a warning; a saved level of 9 in the range 0..5
    // gives 5 with one.
    const Fenn::Saves::ItemInt* item = Fenn::Saves::Int.Find(key);
    const int value = item ? item->Value() : fallback;
    const int clamped = std::clamp(value, low, high);
    if (clamped != value) {
        engine::Debug::LogWarning("GunUpgradeSystem: saved " + std::string(key) + " " +
                                  std::to_string(value) + " is out of " + std::to_string(low) + ".." +
                                  std::to_string(high) + "; using " + std::to_string(clamped) + ".");
    }
    return clamped;
}

void Save(std::string_view key, int value) {
    if (Fenn::Saves::ItemInt* item = Fenn::Saves::Int.Find(key)) item->SetValue(value);
}

}  // namespace

int GunUpgradeSystem::Money() {
    const Fenn::Saves::ItemInt* item = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    return item ? item->Value() : 0;
}

// The levels must be loaded before RecalculateStats, which writes the fields back to the saves:
// run first, it would replace the stored progress with the defaults.
void GunUpgradeSystem::Initialize() {
    Instance = engine::Ref<GunUpgradeSystem>(this);
    LoadLevels();
    RecalculateStats();
    Subscribe();
}

void GunUpgradeSystem::LoadLevels() {
    ammoUpgrades = SavedInt(Fenn::Key_Save::levelAmmo, 0, 0, maxLevel);
    damageUpgrades = SavedInt(Fenn::Key_Save::levelDamage, 0, 0, maxLevel);
    reloadUpgrades = SavedInt(Fenn::Key_Save::levelReload, 0, 0, maxLevel);
    currentGrade = SavedInt(Fenn::Key_Save::levelGun, 1, 1, finalGrade);
}

// Deleted saves start the gun over: the levels held here would otherwise be written back by the next
// upgrade's commit.
void GunUpgradeSystem::OnSavesDeleted() {
    ResetAdState();
    LoadLevels();
    RecalculateStats();
}

void GunUpgradeSystem::Subscribe() {
    // Keeps a repeated Initialize from adding the handlers twice.
    if (subscribed_) return;
    subscribed_ = true;
    if (Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money)) {
        money->onChanged.Add(this, &GunUpgradeSystem::OnMoneyChanged);
    }
    LowerPanelChoiceHandler::SwitchedPage->Add(this, &GunUpgradeSystem::ResetAdState);
    Fenn::Saves::onDeleted->Add(this, &GunUpgradeSystem::OnSavesDeleted);
    // The run reset withdraws the offer as a page switch does.
    ResetButton::OnReset->Add(this, &GunUpgradeSystem::ResetAdState);
}

void GunUpgradeSystem::OnDestroy() {
    if (!subscribed_) return;
    if (Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money)) {
        money->onChanged.Remove(this, &GunUpgradeSystem::OnMoneyChanged);
    }
    LowerPanelChoiceHandler::SwitchedPage->Remove(this, &GunUpgradeSystem::ResetAdState);
    Fenn::Saves::onDeleted->Remove(this, &GunUpgradeSystem::OnSavesDeleted);
    ResetButton::OnReset->Remove(this, &GunUpgradeSystem::ResetAdState);
}

void GunUpgradeSystem::RecalculateStats() {
    // Grades run from 1 to finalGrade, the table from 0.
    const WeaponParams& base = weaponGrades[static_cast<size_t>(currentGrade - 1)];
    currentAmmo_ = base.baseAmmo;
    currentDamage_ = base.baseDamage;
    currentReload_ = base.baseReload;
    // The last grade has no entry in upgradeConfigs, so it keeps its base values. Below it the
    // levels add up: at grade 1, two damage levels give 3 * 2 + 40 = 46, one clip level gives 5 +
    // 1 = 6, and three reload levels give 6 - 0.2 * 3 = 5.4.
    if (currentGrade < finalGrade) {
        const UpgradeConfig& c = upgradeConfigs[static_cast<size_t>(currentGrade - 1)];
        currentAmmo_ = base.baseAmmo + ammoUpgrades * c.ammoIncrement;
        currentDamage_ = c.damageIncrement * static_cast<float>(damageUpgrades) + base.baseDamage;
        currentReload_ = base.baseReload - c.reloadDecrement * static_cast<float>(reloadUpgrades);
    }
    Save(Fenn::Key_Save::levelDamage, damageUpgrades);
    Save(Fenn::Key_Save::levelAmmo, ammoUpgrades);
    Save(Fenn::Key_Save::levelReload, reloadUpgrades);
    Save(Fenn::Key_Save::levelGun, currentGrade);
    // One commit for the levels and whatever the purchase took from the bank: a kill loses both or
    // neither.
    if (Fenn::Saves::Initialized()) Fenn::Saves::Commit();
    // Raised last, so listeners read the finished values.
    valueUpdated.Invoke();
}

// Points at the field itself so that a purchase can raise it in place; null marks an unknown id.
int* GunUpgradeSystem::LevelOf(int id) {
    switch (id) {
        case damageId:
            return &damageUpgrades;
        case ammoId:
            return &ammoUpgrades;
        case reloadId:
            return &reloadUpgrades;
        default:
            return nullptr;
    }
}

int GunUpgradeSystem::GetLevelByID(int id) const {
    switch (id) {
        case damageId:
            return damageUpgrades;
        case ammoId:
            return ammoUpgrades;
        case reloadId:
            return reloadUpgrades;
        default:
            return 0;
    }
}

// The price grows with the levels already bought. At grade 1 and level 2, damage or reload costs
// 200 + 100 * 2 = 400, and clip size (200 + 50) + (100 + 50 * 1) * 2 = 550. Zero means there is no
// price: the final grade or an unknown id.
int GunUpgradeSystem::GetUpgradeCost(int parameterId) const {
    if (currentGrade >= finalGrade) return 0;
    const UpgradeConfig& c = upgradeConfigs[static_cast<size_t>(currentGrade - 1)];
    const float level = static_cast<float>(GetLevelByID(parameterId));
    switch (parameterId) {
        case damageId:
        case reloadId:
            return static_cast<int>(c.startCost + c.costIncrement * level);
        case ammoId:
            return static_cast<int>((c.startCost + 50.0f) +
                                    (c.costIncrement + 50.0f * static_cast<float>(currentGrade)) * level);
        default:
            return 0;
    }
}

// True means complete, not buyable. At the final grade that holds whatever the id; below it an
// unknown id gives false.
bool GunUpgradeSystem::CanUpgrade(int id) const {
    if (currentGrade >= finalGrade) return true;
    if (id < damageId || id > reloadId) return false;
    return GetLevelByID(id) >= maxLevel;
}

bool GunUpgradeSystem::AllLevelsComplete() const {
    return damageUpgrades >= maxLevel && ammoUpgrades >= maxLevel && reloadUpgrades >= maxLevel;
}

bool GunUpgradeSystem::HasAffordableUpgrade() const {
    if (currentGrade >= finalGrade) return false;
    const int money = Money();
    // The loop relies on the three ids being consecutive. The level has to be tested as well as
    // the price, because GetUpgradeCost still returns one for a full parameter: 700 for damage at
    // grade 1, level 5.
    for (int id = damageId; id <= reloadId; ++id) {
        const int cost = GetUpgradeCost(id);
        if (GetLevelByID(id) <= maxLevel - 1 && cost > 0 && money >= cost) return true;
    }
    return false;
}

bool GunUpgradeSystem::UpgradeParameter(int parameterId) {
    int* level = LevelOf(parameterId);
    if (currentGrade >= finalGrade || !level || *level >= maxLevel) return false;
    Fenn::Saves::ItemInt* money = Fenn::Saves::Int.Find(Fenn::Key_Save::money);
    // Read before the level rises, since the price depends on it: the first damage level at grade
    // 1 costs 200, the second 300.
    const int cost = GetUpgradeCost(parameterId);
    if (!money || money->Value() < cost) return false;

    ++*level;
    money->SetValue(money->Value() - cost);
    // The price here is already that of the next level. With 450 in the bank, buying the first
    // damage level at grade 1 leaves 250, short of the next 300, so that level is offered. No
    // second offer is made while one is open or after one was used, until ResetAdState.
    if (!adUsed && !adOffered && *level < maxLevel && money->Value() < GetUpgradeCost(parameterId)) {
        adOffered = true;
        adParameterId = parameterId;
        AdOfferChanged.Invoke(parameterId);
    }
    if (AllLevelsComplete()) AdvanceGrade();
    RecalculateStats();
    return true;
}

bool GunUpgradeSystem::UpgradeParameterFree(int parameterId) {
    int* level = LevelOf(parameterId);
    if (currentGrade >= finalGrade || !level || *level >= maxLevel) return false;
    // A reward is worth the level on offer and nothing else: a second reward, or one that arrives
    // after the offer was withdrawn, grants nothing.
    if (!adOffered || adParameterId != parameterId) return false;
    ++*level;
    adOffered = false;
    adUsed = true;
    adParameterId = -1;
    // Sent after the fields have changed, so a button that redraws on it sees the offer closed.
    // The value -1 matches none of the three ids.
    AdOfferChanged.Invoke(-1);
    if (AllLevelsComplete()) AdvanceGrade();
    RecalculateStats();
    return true;
}

// Levels count within a grade, so they return to zero as the grade rises. Full damage at grade 1
// is 3 * 5 + 40 = 55, and grade 2 starts from 60.
bool GunUpgradeSystem::AdvanceGrade() {
    if (currentGrade >= finalGrade || !AllLevelsComplete()) return false;
    damageUpgrades = ammoUpgrades = reloadUpgrades = 0;
    ++currentGrade;
    if (popUpWindow) popUpWindow->Appear();
    RecalculateStats();
    return true;
}

// Clears adUsed as well, so the next purchase that leaves too little money can bring a new offer.
void GunUpgradeSystem::ResetAdState() {
    adOffered = false;
    adUsed = false;
    adParameterId = -1;
    AdOfferChanged.Invoke(-1);
}

void GunUpgradeSystem::OnMoneyChanged() { AffordableChanged.Invoke(HasAffordableUpgrade()); }
