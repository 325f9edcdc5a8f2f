#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/localization/ITranslation.h"
#include "framework/localization/Language.h"

namespace Fenn {

// One value per language under a key.
template <class T>
class Translation : public ITranslation {
public:
    Translation() = default;
    Translation(std::string key, T ru, T en, T tr)
        : key(std::move(key)), ru(std::move(ru)), en(std::move(en)), tr(std::move(tr)) {}

    std::string key;
    T ru{};
    T en{};
    T tr{};

    const std::string& Key() const override { return key; }

    // Throws std::invalid_argument("Wrong language") for a value outside the enumeration.
    const T& Get(Language language) const {
        switch (language) {
            case Language::RU:
                return ru;
            case Language::EN:
                return en;
            case Language::TR:
                return tr;
        }
        throw std::invalid_argument("Wrong language");
    }
};

}  // namespace Fenn
