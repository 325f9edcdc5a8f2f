/*
 * Connects a click to a page: Choose hands the handler the icon's rect and the page's object, then
 * switches the page on and activates it.
 */
#include "game/menu/PageIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/LowerPanelChoiceHandler.h"
#include "game/menu/Page.h"

void PageIcon::Start() {
    ButtonHandler::Start();
    // The walk starts at the parent, stops at the nearest handler and is skipped when one was set
    // beforehand.
    for (engine::Transform* t = transform()->parent(); t && !choiceHandler; t = t->parent()) {
        if (auto* handler = t->gameObject()->GetComponent<LowerPanelChoiceHandler>()) {
            choiceHandler = engine::Ref<LowerPanelChoiceHandler>(handler);
        }
    }
    if (Locked && button()) button()->SetInteractable(false);
}

void PageIcon::OnClick() {
    if (Locked) return;
    Choose();
}

void PageIcon::Choose() {
    if (!linkedPage) return;
    if (choiceHandler) {
        choiceHandler->Choose(gameObject()->GetComponent<engine::RectTransform>(), linkedPage->gameObject());
    }
    linkedPage->gameObject()->SetActive(true);
    linkedPage->Activate();
}
