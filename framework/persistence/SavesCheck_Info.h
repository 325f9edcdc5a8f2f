#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Info.h"

namespace Fenn {

// A debug widget over two saved values: the "ads" flag as a green or red mark and the "test" counter.
class SavesCheck_Info : public Info {
public:
    // Set by the scene builder.
    engine::Ref<engine::Image> _adsCheck;
    engine::Ref<engine::Text> _testCountValue;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;
};

}  // namespace Fenn
