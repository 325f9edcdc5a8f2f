#pragma once

#include "framework/core/Info.h"

// The banked money, from the save item "money".
class MoneyUpdater : public Fenn::Info {
protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;
};
