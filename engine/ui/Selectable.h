#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// The tints of a widget's states; the pressed shade is multiplied into the target graphic's colour.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// The base of widgets the player presses: buttons, switches, sliders.
//
// It reacts only while interactable: its own flag, and every enabled canvas group above allowing it
// (up to one that ignores its parents). A widget that does not react still catches touches through
// its graphics, so nothing below it gets them.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag, the canvas groups above, and active and enabled.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes it is not told about (a canvas group switched off interaction).
    void Update() override;

protected:
    // Tints the target graphic for the state; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);

private:
    void EvaluateAndTransition(bool instant);

    bool interactable_ = true;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    bool shown_ = false;
};

}  // namespace engine
