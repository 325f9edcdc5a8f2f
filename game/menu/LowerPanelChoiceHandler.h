#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

// The lower panel of the main menu: one page shown at a time, a highlight sliding under its icon, and a
// zombie picture that is awake only on the game page.
class LowerPanelChoiceHandler : public engine::Behaviour {
public:
    static constexpr float switchTime = 0.2f;
    static constexpr float chosenScale = 1.4f;

    static inline engine::Static<engine::Event<>> SwitchedPage;

    // Set by the scene builder.
    engine::Ref<engine::RectTransform> choiceIcon;
    engine::Ref<engine::RectTransform> currentIcon;
    engine::Ref<engine::GameObject> currentPage;
    engine::Ref<engine::Image> zombieImage;
    std::shared_ptr<engine::Sprite> zombieSleepSprite;
    std::shared_ptr<engine::Sprite> zombieAwakeSprite;

    // The game page, remembered at start.
    engine::Ref<engine::GameObject> gameWindow;

    void Start() override;
    void Choose(engine::RectTransform* icon, engine::GameObject* page);
};
