#pragma once

#include <memory>

#include "engine/ui/Sprite.h"
#include "framework/localization/Translation.h"

namespace Fenn {

// A translated picture (a picture holding text, a flag...); null where a language has none.
class Sprite_Translation : public Translation<std::shared_ptr<engine::Sprite>> {
public:
    using Translation::Translation;
};

}  // namespace Fenn
