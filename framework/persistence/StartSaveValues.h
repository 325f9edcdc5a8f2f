#pragma once

namespace Fenn {

// The save store's start values, a data asset made in the editor and handed to SaveCreator. It
// carries no data in this game: every default is written in SaveCreator.
class StartSaveValues {
public:
    virtual ~StartSaveValues() = default;
};

}  // namespace Fenn
