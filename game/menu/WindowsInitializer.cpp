#include "game/menu/WindowsInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace GameAssets::Scripts::UI {

void WindowsInitializer::Initialize() {
    engine::Transform* own = transform();
    for (int i = 0; i < own->childCount(); ++i) {
        if (auto* window = own->GetChild(i)->gameObject()->GetComponent<PopUpWindow>()) {
            popUpWindows.emplace_back(window);
        }
    }
    for (const auto& window : popUpWindows) {
        if (!window) continue;
        // Activated first so that its components wake before it hides itself.
        window->gameObject()->SetActive(true);
        window->Initialize();
    }
}

}  // namespace GameAssets::Scripts::UI
