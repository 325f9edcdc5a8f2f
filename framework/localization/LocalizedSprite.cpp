/*
 * Hands the picture for _key to the listeners on each language change, and skips the lookup, with
 * its missing-key log, while there are no listeners.
 */
#include "framework/localization/LocalizedSprite.h"

#include "framework/localization/Localization.h"

namespace Fenn {

void LocalizedSprite::Subscribe() {
    Localization::onChangeLanguage->Add(this, &LocalizedSprite::UpdateValue);
}

void LocalizedSprite::Unsubscribe() {
    Localization::onChangeLanguage->Remove(this, &LocalizedSprite::UpdateValue);
}

void LocalizedSprite::UpdateValue() {
    if (_onUpdate.GetListenerCount() > 0) _onUpdate.Invoke(Localization::GetSprite(_key));
}

}  // namespace Fenn
