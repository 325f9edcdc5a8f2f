#pragma once

#include "engine/core/Object.h"
#include "framework/core/ButtonHandler.h"

class LowerPanelChoiceHandler;
class Page;

// An icon of the lower panel that shows its page. A locked icon does nothing.
class PageIcon : public Fenn::ButtonHandler {
public:
    engine::Ref<Page> linkedPage;
    bool Locked = false;
    engine::Ref<LowerPanelChoiceHandler> choiceHandler;

    void Start() override;
    void Choose();

protected:
    void OnClick() override;
};
