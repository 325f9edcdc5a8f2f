/*
 * Publishes the manager, asks its backend for the language and passes the answer to the bound
 * listeners.
 */
#include "framework/localization/LangDefiner.h"

#include "engine/core/ProcessState.h"
#include "framework/core/Core.h"

namespace Fenn {

namespace {

[[maybe_unused]] const bool registered =
    engine::ProcessState::Register([] { LangDefiner::instance = nullptr; });

}  // namespace

LangDefinerService* LangDefiner::service() {
    const LangDefiner* definer = instance.Get();
    // The cast is unchecked, so _services must hold only LangDefinerService backends.
    return definer ? static_cast<LangDefinerService*>(definer->supportedService()) : nullptr;
}

void LangDefiner::OnInitialized() {
    // service() reads instance, so without this assignment first the next line would call through
    // null.
    instance = this;
    const Language language = service()->GetLanguage();
    _onLanguageDefined.Invoke(language);
    Log("Language defined: " + std::string(ToString(language)));
    Log(Internal::Core::Message::Initialized(managerName()));
}

}  // namespace Fenn
