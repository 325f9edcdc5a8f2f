#pragma once

#include <string>

namespace Fenn {

// A token key with a value, as an editor record. Nothing in this game uses it.
struct Token {
    std::string _key;
    std::string value;

    const std::string& Key() const { return _key; }
};

}  // namespace Fenn
