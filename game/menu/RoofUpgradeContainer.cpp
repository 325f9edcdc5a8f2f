/*
 * Fills a row from its upgrade's data and keeps its level cells in step with the model. Initialize
 * sets the texts and icon, draws the cells once and then subscribes ValueUpdated, so later level
 * changes redraw them. OnDestroy ends the subscription if the model still exists.
 */
#include "game/menu/RoofUpgradeContainer.h"

#include "engine/ui/Sprite.h"
#include "framework/localization/LocalizedString.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/menu/UpgradeRoofButton.h"

namespace {

// A label with a translation component shows the translation of the text as a key; a plain label
// shows the text itself.
void ShowText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (!label) return;
    if (auto* localized = label->gameObject()->GetComponent<Fenn::LocalizedString>()) {
        localized->SetKey(text, false);
    } else {
        label->SetText(text);
    }
}

}  // namespace

void RoofUpgradeContainer::Initialize(const RoofUpgradeData* data, RoofUpgradeController* controller) {
    // With no data or model the row stays as the template made it and subscribes to nothing.
    if (!data || !controller) return;
    // A repeated Initialize leaves the old model first, or the row would be subscribed twice.
    if (RoofUpgradeController* old = controller_.Get())
        old->valueUpdated.Remove(this, &RoofUpgradeContainer::ValueUpdated);
    controller_ = engine::Ref<RoofUpgradeController>(controller);
    ShowText(nameText, data->upgradeName);
    ShowText(descText, data->description);
    if (image && engine::Sprite::Exists(data->icon)) image->SetSprite(engine::Sprite::Find(data->icon));
    // Set before ValueUpdated, which looks the level up by this id.
    id = data->id;
    ValueUpdated();
    controller->valueUpdated.Add(this, &RoofUpgradeContainer::ValueUpdated);
    if (upgradeButton) upgradeButton->Initialize(controller, id);
}

void RoofUpgradeContainer::OnDestroy() {
    if (RoofUpgradeController* controller = controller_.Get()) {
        controller->valueUpdated.Remove(this, &RoofUpgradeContainer::ValueUpdated);
    }
}

void RoofUpgradeContainer::ValueUpdated() {
    const RoofUpgradeController* controller = controller_.Get();
    const int level = controller ? controller->GetCurrentLevel(id) : 0;
    for (size_t i = 0; i < levelImages.size(); ++i) {
        if (!levelImages[i]) continue;
        // Level 3 lights cells 0, 1 and 2; a missing cell is skipped but keeps its place in the
        // count.
        const bool lit = static_cast<int>(i) < level;
        if (enabledCell && disabledCell) {
            levelImages[i]->SetSprite(lit ? enabledCell : disabledCell);
        }
        // Without cell pictures (a headless run) the cell's colour tells the same.
        levelImages[i]->SetColor(lit ? engine::Color(1.0f, 0.82f, 0.22f, 1.0f)
                                     : engine::Color(0.3f, 0.25f, 0.2f, 1.0f));
    }
}
