#include "game/traps/HorizontalCardHolder.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "game/traps/TrapDataDatabase.h"

void HorizontalCardHolder::Awake() { Instance = engine::Ref<HorizontalCardHolder>(this); }

void HorizontalCardHolder::OnDestroy() {
    if (Instance->Get() == this) Instance = engine::Ref<HorizontalCardHolder>();
}

void HorizontalCardHolder::AddCard(int index, int grade) {
    const TrapData* trap = trapDatabase ? trapDatabase->GetTrapData(index) : nullptr;
    if (!trap) {
        engine::Debug::LogError(
            fmt::format("The hand got a card of trap type {}, which the catalogue lacks", index));
        return;
    }
    // The single-grade types are always grade 0.
    cards.push_back({trap, std::min(grade, trap->MaxGrade())});
}

void HorizontalCardHolder::ResetDeck() { cards.clear(); }
