/*
 * Writes the text of _key into the label, both when SetKey is called and whenever a subscribed
 * Localization event fires.
 */
#include "framework/localization/LocalizedString.h"

#include "framework/localization/Localization.h"

namespace Fenn {

void LocalizedString::SetKey(std::string key, bool useToken) {
    _key = std::move(key);
    _useToken = useToken;
    UpdateValue();
}

void LocalizedString::Subscribe() {
    Localization::onChangeLanguage->Add(this, &LocalizedString::UpdateValue);
    if (_useToken) Localization::onUpdateToken->Add(this, &LocalizedString::UpdateValue);
}

void LocalizedString::Unsubscribe() {
    // Both, whatever _useToken says now: SetKey may have changed it since the subscription.
    Localization::onChangeLanguage->Remove(this, &LocalizedString::UpdateValue);
    Localization::onUpdateToken->Remove(this, &LocalizedString::UpdateValue);
}

void LocalizedString::UpdateValue() {
    if (_key.empty()) return;
    // text() may give null; the translation is then not looked up at all, so a missing key is not
    // logged either.
    if (engine::Text* label = text()) label->SetText(Localization::GetString(_key, _useToken));
}

}  // namespace Fenn
