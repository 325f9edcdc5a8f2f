#pragma once

#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "framework/core/Controller.h"

class LevelController;
class ShopWindow;
class TierProbabilitiesDatabase;
class TrapDataDatabase;
struct TrapData;

// Chooses the battle shop's three trap types: by the money at hand, the day's tier odds and the
// tutorial, never two mines in one offer.
class ShopController : public Fenn::Controller {
public:
    static constexpr int slotCount = 3;
    // Below these amounts of money the first slot offers the mine and the second a cheap type.
    static constexpr int mineMoney = 50;
    static constexpr int lowCostMoney = 100;
    // The type the battle tutorial gives twice for free.
    static constexpr int tutorialTrap = 6;

    using Offer = std::array<const TrapData*, slotCount>;

    // Set by the scene builder.
    std::shared_ptr<TrapDataDatabase> trapDataDatabase;
    std::shared_ptr<const TierProbabilitiesDatabase> database;
    engine::Ref<LevelController> levelController;
    engine::Ref<ShopWindow> popUpWindow;

    Offer trapDataEntries{};

    // Opens the shop after every finished day.
    void Initialize() override;
    void OnDestroy() override;
    void OnSavesDeleted();
    // A new offer in a newly opened shop; the level controller also calls it when a run starts.
    void Appear();
    // A new offer in the open shop.
    void RefreshShop();
    bool IsRefreshing() const;
    void SetData();
    int CalculateTier() const;
    bool IsMineAlreadySelected(int currentIndex) const;
};
