#pragma once

#include "framework/persistence/StartSaveValues.h"

namespace Fenn {

// Defines every save item with its type and default, in a fixed order (the order of a first start's
// record). Outside a reset a key already loaded keeps its value; during Delete each key is set back.
class SaveCreator {
public:
    // startValues is the store's start-values asset; it carries no data in this game.
    static void Create(const StartSaveValues* startValues);
};

}  // namespace Fenn
