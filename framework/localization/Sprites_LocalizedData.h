#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/localization/LocalizedData.h"
#include "framework/localization/Sprite_Translation.h"

namespace Fenn {

// The translated pictures. They are entered by hand (stored with the asset by sprite name), so the
// table load reads nothing for them.
class Sprites_LocalizedData : public LocalizedData<Sprite_Translation> {
public:
    using LocalizedData::LocalizedData;

    void LoadData(const TableMap& allTables) override;

    // A language without a picture is written as null.
    Json ToJson() const override;
    // Sprites are found by name in the sprite registry. A name that is not registered (a headless run,
    // such as the table tool's, has no pictures) gives no picture but is kept, and written back as it
    // was: the hand-entered names must survive a load and write of the asset.
    bool FromJson(const Json& json, std::string& error) override;

private:
    // Per translation, in _translations' order: the ru, en and tr names that found no sprite.
    std::vector<std::array<std::string, 3>> unresolvedNames_;
};

}  // namespace Fenn
