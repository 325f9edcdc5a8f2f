#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "framework/core/Controller.h"

// The battle money of the current run (not the banked money of the save). It starts at 100 plus the
// roof's savings bonus.
class MoneyController : public Fenn::Controller {
public:
    static constexpr int baseMoney = 100;

    static inline engine::Static<engine::Ref<MoneyController>> Instance;

    int money = 0;
    engine::Event<> OnMoneyChanged;

    void Initialize() override;
    void AddMoney(int amount);
    void RemoveMoney(int amount);
    void ResetMoney();
    int GetMoney() const { return money; }
    int StartMoney() const;

    static bool isEnoughMoney(int amount);
};
