/*
 * Moves the menu panel from one page and icon to another. Start places the highlight without
 * animation and remembers the first page as the game page; Choose hides the old page, animates the
 * icons and then announces the switch.
 */
#include "game/menu/LowerPanelChoiceHandler.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/menu/Page.h"

void LowerPanelChoiceHandler::Start() {
    if (currentPage) {
        if (Page* page = currentPage->GetComponent<Page>()) page->Initialize();
    }
    gameWindow = currentPage;
    // The layout is rebuilt now because the icon's position, read just below, depends on it.
    if (auto* own = gameObject()->GetComponent<engine::RectTransform>()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(own);
    }
    if (choiceIcon && currentIcon) {
        choiceIcon->SetAnchoredPosition({currentIcon->anchoredPosition().x, choiceIcon->anchoredPosition().y});
    }
}

void LowerPanelChoiceHandler::Choose(engine::RectTransform* icon, engine::GameObject* page) {
    if (currentPage) currentPage->SetActive(false);
    currentPage = engine::Ref<engine::GameObject>(page);
    if (zombieImage) zombieImage->SetSprite(page == gameWindow.Get() ? zombieAwakeSprite : zombieSleepSprite);
    // The old icon must be shrunk before currentIcon is overwritten with the new one.
    if (currentIcon) engine::DOScale(currentIcon.Get(), 1.0f, switchTime);
    currentIcon = engine::Ref<engine::RectTransform>(icon);
    if (icon) {
        engine::DOScale(icon, chosenScale, switchTime);
        if (choiceIcon) engine::DOAnchorPosX(choiceIcon.Get(), icon->anchoredPosition().x, switchTime);
    }
    SwitchedPage->Invoke();
}
