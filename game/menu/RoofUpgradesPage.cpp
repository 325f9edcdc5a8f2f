/*
 * Builds the rows under parent and binds each to the model. Without a model or parent, Initialized
 * stays false and the next Activate tries again.
 */
#include "game/menu/RoofUpgradesPage.h"

#include "engine/core/GameObject.h"
#include "game/menu/RoofUpgradeContainer.h"
#include "game/menu/RoofUpgradeController.h"

void RoofUpgradesPage::Initialize() {
    RoofUpgradeController* roof = roofUpgradeController.Get();
    if (!roof || !parent) return;
    Initialized = true;
    for (int id = 0; id < roof->UpgradesCount(); ++id) {
        engine::GameObject* row = engine::Instantiate(rowTemplate, parent.Get());
        if (!row) return;
        if (auto* container = row->GetComponent<RoofUpgradeContainer>()) {
            // The loop index serves as the id.
            container->Initialize(roof->GetRoofUpgradeData(id), roof);
        }
    }
}
