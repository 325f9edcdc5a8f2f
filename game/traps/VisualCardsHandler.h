#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

// The layer above the hand that holds every card face, so a face can float over the other cards and
// lean freely while the invisible card it follows sits in its slot.
class VisualCardsHandler : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<VisualCardsHandler>> instance;

    void Awake() override { instance = engine::Ref<VisualCardsHandler>(this); }
    void OnDestroy() override {
        if (instance->Get() == this) instance = engine::Ref<VisualCardsHandler>();
    }
};
