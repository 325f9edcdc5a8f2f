#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

class TrapDataDatabase;
struct TrapData;

// The player's hand: the trap cards bought in the shop, in the order they came.
class HorizontalCardHolder : public engine::Behaviour {
public:
    static inline engine::Static<engine::Ref<HorizontalCardHolder>> Instance;

    struct HeldCard {
        const TrapData* trap = nullptr;
        int grade = 0;
    };

    // Set by the scene builder.
    std::shared_ptr<const TrapDataDatabase> trapDatabase;

    std::vector<HeldCard> cards;

    void Awake() override;
    void OnDestroy() override;

    // A bought card joins the hand; an unknown type is refused with a log line.
    void AddCard(int index, int grade);
    // The run reset empties the hand.
    void ResetDeck();
};
