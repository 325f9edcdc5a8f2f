#pragma once

#include <string>

#include "framework/core/Info.h"

namespace content::game {

// The run's battle money, following the money controller.
class BattleMoneyLabel : public Fenn::Info {
protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;
};

// The banked money of the save, following its item.
class BankedMoneyLabel : public Fenn::Info {
protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;
};

}  // namespace content::game
