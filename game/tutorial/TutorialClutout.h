#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class ChangingParents;

// The older, self-contained cut-out: it fades in a ring, a dimming image and a cut-out around one
// button, spawns its own finger and switches off the listed canvases' touches while it runs, so only
// the taught button is left to press.
class TutorialClutout : public engine::Behaviour {
public:
    static constexpr float fadeTime = 0.8f;
    static constexpr float circleAlpha = 0.1f;
    static constexpr float fadeAlpha = 0.9f;
    static constexpr float cutoutAlpha = 0.75f;

    // Set in the editor.
    engine::Ref<engine::Image> circle;  // carries a ChangingParents
    engine::Ref<engine::Image> fade;
    engine::Ref<engine::Image> cutout;
    std::vector<engine::Ref<engine::GraphicRaycaster>> raycasters;
    engine::Ref<engine::GameObject> cheatpanel;
    engine::Prefab fingerTemplate;

    engine::Ref<engine::RectTransform> finger;
    engine::Sequence seq;

    bool Active() const { return active_; }

    // Shows the cut-out at an anchored position under newParent; false (only the button made usable)
    // while the debug panel is open.
    bool StartTutorial(engine::Vector2 position, engine::Transform* newParent, engine::Button* button);
    void ResetAll();

private:
    engine::Routine SpawnFinger(engine::Vector2 position, engine::Ref<engine::Transform> newParent,
                                engine::Ref<engine::Button> button);
    void SetRaycasters(bool enabled);
    void ClearImages();

    bool active_ = false;
};
