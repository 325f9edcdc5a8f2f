#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/core/Manager.h"
#include "framework/localization/LangDefinerService.h"
#include "framework/localization/Language.h"

namespace Fenn {

// Decides the game's language once at boot from the first supported backend and hands it to the
// listeners of _onLanguageDefined (Localization::SetLanguage and the boot screen's language status).
class LangDefiner : public Internal::Manager {
public:
    static constexpr const char* displayName = "Fenn System Language";

    // Bound by the scene builder.
    engine::UIEvent<Language> _onLanguageDefined;

    static inline engine::Ref<LangDefiner> instance;
    // The chosen backend; null before the manager has initialized.
    static LangDefinerService* service();

protected:
    std::string managerName() const override { return displayName; }
    void OnInitialized() override;
};

}  // namespace Fenn
