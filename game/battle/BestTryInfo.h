#pragma once

#include "framework/core/Info.h"

// The best day reached, from the save item "level".
class BestTryInfo : public Fenn::Info {
protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;
};
