#pragma once

#include "framework/core/Info.h"

// The battle money on a label. The battle's copy counts towards a new value; the shop's jumps to it.
class MoneyUpdaterGameplay : public Fenn::Info {
public:
    static constexpr const char* valueId = "moneyValue";
    static constexpr const char* scaleId = "moneyScale";

    int shownValue = 0;
    bool shop = false;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;

private:
    void Show(int value);
};
