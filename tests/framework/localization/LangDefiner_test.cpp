/*
 * Checks how the language is chosen at boot and by each backend. LangDefiner tries its services in
 * order, and the first supported one gives the language, which an event passes on to Localization
 * and to the boot status text. TokenMediator waits for Localization and LangDefiner. Other tests
 * take the system and web backends alone: locale variables, the command line option, and the
 * messages from the page. Locale variables and the language override belong to the whole process,
 * so values left behind would change later tests.
 */
#include "framework/localization/LangDefiner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/localization/ConstantLanguage_LangDefinerService.h"
#include "framework/localization/DefinedLanguage_BootStatus.h"
#include "framework/localization/Localization.h"
#include "framework/localization/SystemLanguage_LangDefinerService.h"
#include "framework/localization/TokenMediator.h"
#include "framework/localization/YG_Sdk.h"
#include "framework/localization/YandexGames_LangDefinerService.h"
#include "tests/framework/FrameworkTest.h"

namespace Fenn {
namespace {

// Sets the locale variables for one test and puts the old values back.
class LocaleVariables {
public:
    // std::nullopt removes a variable, while an empty string leaves it set but empty. All three
    // are written each time, so the machine's own locale cannot decide a test.
    LocaleVariables(std::optional<std::string> all, std::optional<std::string> messages,
                    std::optional<std::string> lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }
    // A variable that was not set before is removed again, not left as an empty string.
    ~LocaleVariables() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    // A copy would restore the variables a second time in its own destructor, perhaps over values
    // set in the meantime.
    LocaleVariables(const LocaleVariables&) = delete;
    LocaleVariables& operator=(const LocaleVariables&) = delete;

private:
    void Set(const std::string& name, const std::optional<std::string>& value) {
        const char* old = std::getenv(name.c_str());
        // The text is copied before setenv or unsetenv runs, because the pointer from getenv may
        // not survive them. Each name may be set once per object: a second call would save the
        // test value over the original.
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

class LangDefinerTest : public testing::FrameworkTest {
protected:
    // The boot scene's language objects, in the order the boot needs: Localization before LangDefiner.
    void BuildLanguageObjects(Language selected) {
        localization = GlobalObjectNamed("Localization")->AddComponent<Localization>();
        localization->_stringData = std::make_shared<Strings_LocalizedData>("strings");
        localization->_spriteData = std::make_shared<Sprites_LocalizedData>("sprites");
        localization->_tokenData = std::make_shared<TokenData>("tokens");
        localization->_supportedLanguages = {Language::RU, Language::EN, Language::TR};

        engine::GameObject* go = GlobalObjectNamed("LangDefiner");
        definer = go->AddComponent<LangDefiner>();
        definer->_debugLogs = true;
        auto* web = engine::GameObject::Create("YandexGames", go->transform())
                        ->AddComponent<YandexGames_LangDefinerService>();
        auto* system = engine::GameObject::Create("System", go->transform())
                           ->AddComponent<SystemLanguage_LangDefinerService>();
        auto* constant = engine::GameObject::Create("Constant", go->transform())
                             ->AddComponent<ConstantLanguage_LangDefinerService>();
        constant->_selectedLanguage = selected;
        // The order is the order of preference: the constant language comes last and counts when
        // neither the page nor the system backend is supported.
        definer->_services = {web, system, constant};
        definer->_onLanguageDefined.AddListener(
            [](Language language) { Localization::SetLanguage(language); });

        status = GlobalObjectNamed("Language Status")->AddComponent<Internal::DefinedLanguage_BootStatus>();
        // The status is a second listener of the same event. It turns the language into a text and
        // sends that through its own event, which ends in statusText.
        definer->_onLanguageDefined.AddListener(status, &Internal::DefinedLanguage_BootStatus::SetLanguage);
        status->_onLanguageDefined.AddListener([this](std::string text) { statusText = std::move(text); });

        mediator = GlobalObjectNamed("TokenMediator")->AddComponent<TokenMediator>();
        mediator->_waitInitialization = {localization, definer};
    }

    Localization* localization = nullptr;
    LangDefiner* definer = nullptr;
    Internal::DefinedLanguage_BootStatus* status = nullptr;
    TokenMediator* mediator = nullptr;
    std::string statusText;
};

TEST_F(LangDefinerTest, TheBootDefinesTheLanguageFromTheFirstSupportedBackend) {
    // LC_ALL and LC_MESSAGES are removed because either would win over LANG. The constant backend
    // is given RU, so a result of TR shows that the system backend answered.
    const LocaleVariables locale(std::nullopt, std::nullopt, "tr_TR.UTF-8");
    BuildLanguageObjects(Language::RU);
    engine::LogCapture log;
    ASSERT_TRUE(Boot({localization, definer, mediator}));

    EXPECT_EQ(Localization::currentLanguage(), Language::TR);
    EXPECT_EQ(statusText, "Language: TR");
    EXPECT_EQ(LangDefiner::instance.Get(), definer);
    EXPECT_NE(dynamic_cast<SystemLanguage_LangDefinerService*>(LangDefiner::service()), nullptr);
    EXPECT_TRUE(mediator->initialized());
    // The whole list is compared, so the order matters and one extra log line would fail the test:
    // the language is defined before the service counts as initialized.
    EXPECT_EQ(log.Texts(engine::LogType::Log),
              (std::vector<std::string>{"Fenn System Language: Language defined: TR",
                                        "Fenn System Language: Initialized."}));
}

TEST_F(LangDefinerTest, TheCommandLineChoiceWinsOverTheSystemLanguage) {
    // The locale and the constant backend both say Russian, so EN can come from the command line
    // alone.
    const LocaleVariables locale("ru_RU.UTF-8", std::nullopt, std::nullopt);
    std::vector<std::string> arguments = {"--windowed", "--lang", "en", "--seed=3"};
    std::string error;
    ASSERT_TRUE(SystemLanguage_LangDefinerService::TakeLanguageOption(arguments, error)) << error;
    // The option and its value are both taken out, and the other arguments keep their order for
    // whoever reads them next.
    EXPECT_EQ(arguments, (std::vector<std::string>{"--windowed", "--seed=3"}));
    BuildLanguageObjects(Language::RU);
    ASSERT_TRUE(Boot({localization, definer}));
    EXPECT_EQ(Localization::currentLanguage(), Language::EN);
}

TEST(SystemLanguage_LangDefinerService, ReadsTheFirstSetLocaleVariable) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        Language expected;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG; an empty variable counts as not set.
    // The language is the part before "_", "." or "@", in upper or lower case, so "tr_TR@euro"
    // gives TR. It must match as a whole: "true" starts with "tr" but gives EN, as do
    // "de_DE.UTF-8" and "C".
    const Case cases[] = {
        {std::nullopt, std::nullopt, "ru_RU.UTF-8", Language::RU},
        {std::nullopt, std::nullopt, "tr", Language::TR},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", Language::EN},
        {std::nullopt, std::nullopt, "C", Language::EN},
        {std::nullopt, std::nullopt, std::nullopt, Language::EN},
        {"tr_TR@euro", "ru_RU", "en_US", Language::TR},
        {"", "ru_RU.UTF-8", "tr_TR", Language::RU},
        {std::nullopt, "", "ru", Language::RU},
        {"RU_ru", std::nullopt, std::nullopt, Language::RU},
        {"true", std::nullopt, std::nullopt, Language::EN},
    };
    for (const Case& c : cases) {
        // Lives for one pass, so each case starts from the original environment again.
        const LocaleVariables locale(c.all, c.messages, c.lang);
        EXPECT_EQ(SystemLanguage_LangDefinerService::FromEnvironment(), c.expected)
            << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-");
    }
}

TEST(SystemLanguage_LangDefinerService, RefusesABadLanguageOption) {
    const std::vector<std::vector<std::string>> bad = {
        {"--lang"}, {"--lang", "de"}, {"--lang="}, {"--lang=english"}};
    // Copies each list, since TakeLanguageOption needs arguments it may change and bad is const.
    for (std::vector<std::string> arguments : bad) {
        // With the override cleared first, the last check of the pass shows that a refused option
        // did not set one.
        SystemLanguage_LangDefinerService::SetOverride(std::nullopt);
        std::string error;
        EXPECT_FALSE(SystemLanguage_LangDefinerService::TakeLanguageOption(arguments, error))
            << arguments.back();
        EXPECT_NE(error.find("ru, en or tr"), std::string::npos) << error;
        EXPECT_EQ(SystemLanguage_LangDefinerService::languageOverride(), std::nullopt);
    }
    // The form with "=" is a single argument, so the list ends up empty. Capital letters are
    // accepted here.
    std::vector<std::string> arguments = {"--lang=TR"};
    std::string error;
    EXPECT_TRUE(SystemLanguage_LangDefinerService::TakeLanguageOption(arguments, error));
    EXPECT_EQ(SystemLanguage_LangDefinerService::languageOverride(), Language::TR);
    EXPECT_TRUE(arguments.empty());
    // The override is static and would win over the locale in later tests.
    SystemLanguage_LangDefinerService::SetOverride(std::nullopt);
}

class YandexGamesLanguage : public engine::testing::EngineTest {};

TEST_F(YandexGamesLanguage, WaitsForThePageThenMapsItsLanguage) {
    // The page's text is compared exactly: "RU" gives EN, unlike the locale variables, where case
    // does not matter. Unknown codes such as "de" give EN too.
    const std::pair<const char*, Language> cases[] = {{"ru", Language::RU},
                                                      {"tr", Language::TR},
                                                      {"en", Language::EN},
                                                      {"de", Language::EN},
                                                      {"RU", Language::EN}};
    for (const auto& [text, expected] : cases) {
        // YG_Sdk answers through static calls. Without the reset, the second pass would find the
        // page ready from the first one and could not show the waiting.
        engine::Engine::ResetProcessState();
        engine::GameObject* go = engine::GameObject::Create("YG");
        auto* sdk = go->AddComponent<YandexGames::YG_Sdk>();
        auto* backend = go->AddComponent<YandexGames_LangDefinerService>();
        // Differs from the expected RU and EN, so those answers must come from the page's text.
        backend->_browserLanguage = Language::TR;
        EXPECT_FALSE(backend->supported());
        backend->Initialize();
        // The language alone does not end the wait, even after three frames; the backend needs the
        // report that follows that the SDK is ready.
        sdk->HTML_OnLanguageReceived(text);
        Frames(3);
        EXPECT_FALSE(backend->initialized());
        sdk->HTML_OnSdkInitChecked(1);
        Frames(2);
        EXPECT_TRUE(backend->initialized());
        EXPECT_EQ(backend->GetLanguage(), expected) << text;
    }
}

TEST_F(YandexGamesLanguage, ThePageBridgeRefusesTextsThatAreNoLanguageCode) {
    auto* sdk = engine::GameObject::Create("YG")->AddComponent<YandexGames::YG_Sdk>();
    EXPECT_FALSE(YandexGames::YG_Sdk::available());
    EXPECT_EQ(YandexGames::YG_Sdk::GetLanguage(), std::nullopt);
    sdk->HTML_OnLanguageReceived("tr");
    engine::LogCapture log;
    sdk->HTML_OnLanguageReceived(std::string(1000, 'x'));
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and hold just "r".
    sdk->HTML_OnLanguageReceived(std::string("r\0u", 3));
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 2u);
    // The two refused texts each logged an error and left the earlier "tr" in place.
    EXPECT_EQ(YandexGames::YG_Sdk::GetLanguage(), "tr");
    // A number other than 1 marks the SDK as ready too.
    sdk->HTML_OnSdkInitChecked(7);
    EXPECT_TRUE(YandexGames::YG_Sdk::available());
}

}  // namespace
}  // namespace Fenn
