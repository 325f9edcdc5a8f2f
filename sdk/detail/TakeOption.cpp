/*
 * Finds one option in an argument list, in its two-word or "=" form, and passes its value to a
 * callback before removing it.
 */
#include "sdk/detail/TakeOption.h"

namespace sdk::detail {

bool TakeOption(std::vector<std::string>& arguments, std::string_view option, std::string_view missing,
                std::string& error,
                const std::function<bool(std::string_view value, std::string& error)>& apply) {
    const std::string joined = std::string(option) + "=";
    for (size_t i = 0; i < arguments.size(); ++i) {
        const auto at = arguments.begin() + static_cast<std::ptrdiff_t>(i);
        if (arguments[i] == option) {
            if (i + 1 >= arguments.size()) {
                error = missing;
                arguments.erase(at);
                return false;
            }
            // apply runs before the erase because its view points into arguments; a rejected value
            // is removed too.
            const bool ok = apply(arguments[i + 1], error);
            arguments.erase(at, at + 2);
            return ok;
        }
        if (arguments[i].starts_with(joined)) {
            // "--ads=none" yields "none"; "--ads=" yields an empty value, which apply must judge,
            // not the missing text.
            const bool ok = apply(std::string_view(arguments[i]).substr(joined.size()), error);
            arguments.erase(at);
            return ok;
        }
    }
    return true;
}

}  // namespace sdk::detail
