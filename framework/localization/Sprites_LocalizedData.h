#pragma once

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
    // Sprites are found by name in the sprite registry; a name that is not registered gives no picture
    // (the registry warns).
    bool FromJson(const Json& json, std::string& error) override;
};

}  // namespace Fenn
