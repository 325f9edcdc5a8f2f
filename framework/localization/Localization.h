#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Routine.h"
#include "engine/ui/Sprite.h"
#include "framework/core/Initializable.h"
#include "framework/localization/Language.h"
#include "framework/localization/Sprites_LocalizedData.h"
#include "framework/localization/Strings_LocalizedData.h"
#include "framework/localization/TokenData.h"
#include "framework/tables/GoogleTables.h"

namespace Fenn {

// The translated texts and pictures, the current language and the text tokens. It must be initialized
// before LangDefiner, whose defined language reaches SetLanguage.
class Localization : public Initializable {
public:
    // Set by the scene builder.
    engine::Ref<GoogleTables> _googleTables;
    std::shared_ptr<Strings_LocalizedData> _stringData;
    std::shared_ptr<Sprites_LocalizedData> _spriteData;
    std::shared_ptr<TokenData> _tokenData;
    Language _defaultLanguage = Language::EN;
    std::vector<Language> _supportedLanguages;

    static inline engine::Ref<Localization> instance;
    // Raised by every SetLanguage, also when the language stays the same.
    static inline engine::Static<engine::Event<>> onChangeLanguage;
    // Raised by every SetToken.
    static inline engine::Static<engine::Event<>> onUpdateToken;

    static Language currentLanguage() { return *currentLanguage_; }

    // Waits while the table loader is still initializing on an active object, then builds the maps.
    void Initialize() override;

    // The text of key in the current language, with "{token}" placeholders replaced when useToken is
    // set (in the order of the tokens, so a value one token inserts is searched by the later ones).
    // A key without a translation is a content error: the key itself is returned, logged once per key.
    static std::string GetString(std::string_view key, bool useToken = false);
    // The picture of key in the current language; null (logged once per key) when it has none.
    static std::shared_ptr<engine::Sprite> GetSprite(std::string_view key);
    // A supported language is used as it is, any other gives _defaultLanguage.
    static void SetLanguage(Language language);
    static void SetToken(std::string_view key, std::string value);

private:
    engine::Routine WaitTables();
    void BuildData();
    bool Supports(Language language) const;
    static void ReportMissingOnce(std::string_view kind, std::string_view key);
    static std::string ReplaceTokens(std::string text, const TokenData& tokenData);

    static inline engine::Static<Language> currentLanguage_{Language::RU};
    static inline engine::Static<std::set<std::string, std::less<>>> reportedKeys_;
};

}  // namespace Fenn
