#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/tables/DataAsset.h"

namespace Fenn {

// The token keys that texts may hold as "{key}", and their current values. Replacement follows the
// order of tokens, so the list keeps the order of _tokenKeys (new keys go last).
class TokenData : public DataAsset {
public:
    using DataAsset::DataAsset;

    std::vector<std::string> _tokenKeys;
    std::vector<std::pair<std::string, std::string>> tokens;

    // Every key of _tokenKeys, in order, with the empty value.
    void Initialize();
    // Sets the value, adding the key at the end when it is new.
    void Set(std::string_view key, std::string value);

    Json ToJson() const override;
    bool FromJson(const Json& json, std::string& error) override;
};

}  // namespace Fenn
