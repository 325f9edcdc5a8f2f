/*
 * Looks up text and pictures by key in the current language, and changes that language or a text
 * token, raising an event afterwards. Initialize publishes the instance, then a coroutine waits
 * for the tables, has the data objects initialize and reports completion. The static methods work
 * through that instance: without it the two getters take their missing-key path, while SetLanguage
 * and SetToken log an error and change nothing.
 */
#include "framework/localization/Localization.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace Fenn {

namespace {

[[maybe_unused]] const bool registered =
    engine::ProcessState::Register([] { Localization::instance = nullptr; });

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    // The search resumes behind the inserted value, so replacing "{n}" with "{n}!" ends after one
    // pass instead of finding its own result forever.
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

void Localization::Initialize() {
    instance = this;
    StartCoroutine(WaitTables());
}

engine::Routine Localization::WaitTables() {
    // Startup does not initialize inactive entries, so waiting for inactive tables might never
    // end. The check is repeated each frame, so switching them off during the wait ends it too.
    while (_googleTables && !_googleTables->initialized() &&
           _googleTables->gameObject()->activeInHierarchy()) {
        co_await engine::Wait::Frame();
    }
    BuildData();
    // Completion is reported only after BuildData, so whatever waits for this entry finds the data
    // already initialized.
    InitCompleted();
}

void Localization::BuildData() {
    if (_stringData) _stringData->Initialize();
    if (_spriteData) _spriteData->Initialize();
    if (_tokenData) _tokenData->Initialize();
    if (!_stringData || !_spriteData || !_tokenData) {
        engine::Debug::LogError(
            "Localization: its string, sprite or token data is not set; those keys show as "
            "missing.");
    }
}

bool Localization::Supports(Language language) const {
    return std::find(_supportedLanguages.begin(), _supportedLanguages.end(), language) !=
           _supportedLanguages.end();
}

void Localization::ReportMissingOnce(std::string_view kind, std::string_view key) {
    // Texts and pictures share this set: a key reported as a missing text is not reported again as
    // a missing picture.
    if (reportedKeys_->contains(key)) return;
    reportedKeys_->emplace(key);
    engine::Debug::LogError("Localization: no " + std::string(kind) + " translation for the key \"" +
                            std::string(key) + "\".");
}

std::string Localization::ReplaceTokens(std::string text, const TokenData& tokenData) {
    // Tokens are applied one after another, so a placeholder inside one token's value is itself
    // replaced if its token comes later in the iteration.
    for (const auto& [tokenKey, value] : tokenData.tokens) ReplaceAll(text, "{" + tokenKey + "}", value);
    return text;
}

std::string Localization::GetString(std::string_view key, bool useToken) {
    const Localization* localization = instance.Get();
    const Strings_LocalizedData* data = localization ? localization->_stringData.get() : nullptr;
    if (data) {
        const auto found = data->translations.find(key);
        if (found != data->translations.end()) {
            // Works on a copy, so the stored translation keeps its placeholders for later token
            // values.
            std::string text = found->second.Get(currentLanguage());
            if (useToken && localization->_tokenData)
                text = ReplaceTokens(std::move(text), *localization->_tokenData);
            return text;
        }
    }
    ReportMissingOnce("text", key);
    return std::string(key);
}

std::shared_ptr<engine::Sprite> Localization::GetSprite(std::string_view key) {
    const Localization* localization = instance.Get();
    const Sprites_LocalizedData* data = localization ? localization->_spriteData.get() : nullptr;
    if (data) {
        const auto found = data->translations.find(key);
        if (found != data->translations.end()) return found->second.Get(currentLanguage());
    }
    ReportMissingOnce("picture", key);
    return nullptr;
}

void Localization::SetLanguage(Language language) {
    const Localization* localization = instance.Get();
    if (!localization) {
        engine::Debug::LogError("Localization: SetLanguage(" + std::string(ToString(language)) +
                                ") before Localization was initialized; initialize it before LangDefiner.");
        return;
    }
    // With RU and EN supported and EN as the default, TR gives EN. The default itself is not
    // checked against the supported list.
    currentLanguage_ = localization->Supports(language) ? language : localization->_defaultLanguage;
    // Raised after the language is stored, so listeners that call GetString or GetSprite get the
    // new one.
    onChangeLanguage->Invoke();
}

void Localization::SetToken(std::string_view key, std::string value) {
    const Localization* localization = instance.Get();
    if (!localization || !localization->_tokenData) {
        engine::Debug::LogError("Localization: SetToken(\"" + std::string(key) +
                                "\") without an initialized Localization and its token data; ignored.");
        return;
    }
    localization->_tokenData->Set(key, std::move(value));
    // Raised even if the token was set to the value it already had.
    onUpdateToken->Invoke();
}

}  // namespace Fenn
