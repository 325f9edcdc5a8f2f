#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::detail {

// Takes the first "<option> VALUE" or "<option>=VALUE" out of arguments (the others stay, in order)
// and hands VALUE to apply, which says whether it was good (filling error when not). A missing value
// is an error with the text missing. True when the option is absent.
bool TakeOption(std::vector<std::string>& arguments, std::string_view option, std::string_view missing,
                std::string& error,
                const std::function<bool(std::string_view value, std::string& error)>& apply);

}  // namespace sdk::detail
