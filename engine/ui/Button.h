#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A push button: a click (press and release over it, no drag) runs onClick's listeners, in the order
// they were added, each listener registered when the click began (one removed during the click still
// runs in it). Nothing happens while it is not interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks the button from code: the same checks as a player's click.
    void Press();
};

}  // namespace engine
