#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace Fenn {

// Data made in the editor and shipped with the game (translations, levels...). Each asset is stored as
// one JSON file named after it; DataAssets reads and writes them.
class DataAsset {
public:
    using Json = nlohmann::ordered_json;

    explicit DataAsset(std::string name) : name_(std::move(name)) {}
    virtual ~DataAsset() = default;

    // The file name without ".json".
    const std::string& name() const { return name_; }

    // Keys in a fixed order, so a file changes only where its data does.
    virtual Json ToJson() const = 0;
    // Replaces the data with the file's. On a malformed document returns false with a message in error,
    // and the asset keeps what it held.
    virtual bool FromJson(const Json& json, std::string& error) = 0;

private:
    std::string name_;
};

}  // namespace Fenn
