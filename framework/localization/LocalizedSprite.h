#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Sprite.h"
#include "framework/core/Info.h"

namespace Fenn {

// A picture that follows the language: on every change it hands the translation of its key to its
// listeners (an image's SetSprite, bound by the scene builder).
class LocalizedSprite : public Info {
public:
    // Set by the scene builder.
    std::string _key;
    engine::UIEvent<std::shared_ptr<engine::Sprite>> _onUpdate;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
    void UpdateValue() override;
};

}  // namespace Fenn
