/*
 * Checks the static Localization service and the data it draws on. Translations come from a table
 * or are set directly; initialization builds maps by key, and GetString and GetSprite look up the
 * current language there. SetLanguage and SetToken raise events, so that listeners can look up
 * their texts again. The fixture's Start creates and initializes the component, but at least one
 * frame must pass before a test relies on it. Loading must be all or nothing: a bad table leaves
 * the stored texts as they were.
 */
#include "framework/localization/Localization.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "framework/localization/String_Translation.h"
#include "framework/tables/SheetCheck.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

class LocalizationTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        strings = std::make_shared<Strings_LocalizedData>("strings");
        sprites = std::make_shared<Sprites_LocalizedData>("sprites");
        tokenData = std::make_shared<TokenData>("tokens");
        // These four rows are also the stored texts that a failed load must leave alone. "chain"
        // is a bare placeholder, used to see whether one token's value is searched for another
        // token.
        strings->_translations = {
            String_Translation("hello", "Привет", "Hello", "Merhaba"),
            String_Translation("score", "{name}: {points}", "{name}: {points} pts", "{name}"),
            String_Translation("chain", "{a}", "{a}", "{a}"),
            String_Translation("twice", "{name} & {name}", "{name} & {name}", "{name} & {name}")};
        // Tokens are replaced in this order, and keys set later come after these.
        tokenData->_tokenKeys = {"name", "points"};
    }

    // Without tables there is no loader to wait for. The default fallback is EN while RU is the
    // language before any SetLanguage, so a test can tell the two apart.
    Localization* Start(std::vector<Language> supported = {Language::RU, Language::EN, Language::TR},
                        Language fallback = Language::EN, GoogleTables* tables = nullptr) {
        auto* localization = engine::GameObject::Create("Localization")->AddComponent<Localization>();
        localization->_googleTables = tables;
        localization->_stringData = strings;
        localization->_spriteData = sprites;
        localization->_tokenData = tokenData;
        localization->_supportedLanguages = std::move(supported);
        localization->_defaultLanguage = fallback;
        // Comes last, because initialization works from the fields set above.
        localization->Initialize();
        return localization;
    }

    std::shared_ptr<Strings_LocalizedData> strings;
    std::shared_ptr<Sprites_LocalizedData> sprites;
    std::shared_ptr<TokenData> tokenData;
};

TEST_F(LocalizationTest, TranslationsLoadFromRowTwoOn) {
    Table table("localization_main", "doc", "0");
    // Rows 0 and 1 are headings, so the texts start at index 2.
    table.SetCells({{"key", "ru", "en", "tr"},
                    {"Key", "Русский", "English", "Türkçe"},
                    {"fight", "В бой", "Fight", "Savaş"},
                    {"", "", "", ""},
                    {"shop", "Магазин", "Shop", "Dükkan"}});
    engine::LogCapture log;
    strings->LoadData({{"localization_main", &table}});
    // The row without a key is skipped with a note.
    ASSERT_EQ(strings->_translations.size(), 2u);
    EXPECT_EQ(strings->_translations[0].key, "fight");
    EXPECT_EQ(strings->_translations[1].tr, "Dükkan");
    // The message counts rows from 1, so the empty row at index 3 is called row 4.
    EXPECT_TRUE(log.Contains("localization_main: row 4 has no key and was skipped"));

    // Only the headings is no translation table: the load fails and the stored texts stay.
    table.SetCells({{"key", "ru", "en", "tr"}, {"Key", "Русский", "English", "Türkçe"}});
    EXPECT_THROW(strings->LoadData({{"localization_main", &table}}), SheetError);
    EXPECT_EQ(strings->_translations.size(), 2u);
}

TEST_F(LocalizationTest, ATranslationTableWithMissingCellsKeepsTheStoredTexts) {
    Table table("localization_main", "doc", "0");
    // "shop" has no English or Turkish cell. The table is refused as a whole, although "fight" is
    // complete.
    table.SetCells({{"key", "ru", "en", "tr"}, {"Key"}, {"fight", "В бой", "Fight", "Savaş"}, {"shop", "Магазин"}});
    EXPECT_THROW(strings->LoadData({{"localization_main", &table}}), SheetError);
    // Without an entry for "localization_main" the lookup itself fails, which gives another type
    // of exception than a bad sheet.
    EXPECT_THROW(strings->LoadData({}), std::out_of_range);
    EXPECT_EQ(strings->_translations.size(), 4u);
}

TEST_F(LocalizationTest, WaitsForTheTableLoaderThenBuildsTheMaps) {
    auto* tables = engine::GameObject::Create("GoogleTables")->AddComponent<GoogleTables>();
    Localization* localization = Start({Language::RU}, Language::RU, tables);
    // Start has already called Initialize, so these frames show that it is waiting for the loader
    // and not merely idle.
    Frames(3);
    EXPECT_FALSE(localization->initialized());
    tables->Initialize();
    Frames(2);
    EXPECT_TRUE(localization->initialized());
    // One token for each of the two keys in _tokenKeys, before any SetToken call.
    EXPECT_EQ(tokenData->tokens.size(), 2u);
    EXPECT_EQ(Localization::currentLanguage(), Language::RU);
    EXPECT_EQ(Localization::GetString("hello"), "Привет");
}

TEST_F(LocalizationTest, AnInactiveTableLoaderIsNotWaitedFor) {
    auto* tables = engine::GameObject::Create("GoogleTables")->AddComponent<GoogleTables>();
    // An inactive loader does not get initialized here, so waiting for it would keep Localization
    // from ever being ready.
    tables->gameObject()->SetActive(false);
    Localization* localization = Start({Language::RU}, Language::RU, tables);
    Frames(2);
    EXPECT_FALSE(tables->initialized());
    EXPECT_TRUE(localization->initialized());
    EXPECT_EQ(Localization::GetString("hello"), "Привет");
}

TEST_F(LocalizationTest, AnUnsupportedLanguageFallsBackToTheDefault) {
    Start({Language::EN, Language::RU}, Language::EN);
    Frames(1);
    int changes = 0;
    // Added after the start, so that the counter sees just the four calls below.
    Localization::onChangeLanguage->Add([&changes] { ++changes; });
    const std::pair<Language, Language> cases[] = {{Language::TR, Language::EN},
                                                   {Language::RU, Language::RU},
                                                   {Language::RU, Language::RU},
                                                   {Language::EN, Language::EN}};
    for (const auto& [requested, used] : cases) {
        Localization::SetLanguage(requested);
        EXPECT_EQ(Localization::currentLanguage(), used);
    }
    // Every call notifies, also when the language stays.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(Localization::GetString("hello"), "Hello");
}

TEST_F(LocalizationTest, TokensAreReplacedInTheirOrderOnlyWhenAsked) {
    Start();
    Frames(1);
    Localization::SetLanguage(Language::EN);
    int updates = 0;
    Localization::onUpdateToken->Add([&updates] { ++updates; });
    Localization::SetToken("name", "Ann");
    Localization::SetToken("points", "12");
    EXPECT_EQ(updates, 2);
    // Replaced step by step: "{name}: {points} pts" becomes "Ann: {points} pts" and then "Ann: 12
    // pts".
    EXPECT_EQ(Localization::GetString("score", true), "Ann: 12 pts");
    EXPECT_EQ(Localization::GetString("score", false), "{name}: {points} pts");
    EXPECT_EQ(Localization::GetString("twice", true), "Ann & Ann") << "every occurrence";
    // A value holding its own placeholder is inserted once, not again and again.
    Localization::SetToken("name", "{name}!");
    EXPECT_EQ(Localization::GetString("twice", true), "{name}! & {name}!");

    // A value inserted by one token is searched by the later ones, never by the earlier ones.
    Localization::SetToken("a", "{name}");
    Localization::SetToken("name", "{a}");
    // The order is name, points, a. Neither of the first two occurs in "{a}", then a turns it into
    // "{name}", and name has had its turn. Without this rule the two values would replace each
    // other forever.
    EXPECT_EQ(Localization::GetString("chain", true), "{name}");
    // Now a comes before b, so "{a}" becomes "{b}" and then "done". The new list no longer holds
    // name or points.
    tokenData->tokens = {{"a", "{b}"}, {"b", "done"}};
    EXPECT_EQ(Localization::GetString("chain", true), "done");
    // A placeholder of an unknown token stays.
    EXPECT_EQ(Localization::GetString("score", true), "{name}: {points} pts");
}

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyAndIsLoggedOnce) {
    Start();
    Frames(1);
    engine::LogCapture log;
    EXPECT_EQ(Localization::GetString("nope"), "nope");
    // The second lookup of "nope" logs nothing new, so the list below has one line for the text
    // and one for the picture.
    EXPECT_EQ(Localization::GetString("nope", true), "nope");
    EXPECT_EQ(Localization::GetSprite("flag"), nullptr);
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              (std::vector<std::string>{"Localization: no text translation for the key \"nope\".",
                                        "Localization: no picture translation for the key \"flag\"."}));
}

TEST_F(LocalizationTest, SpritesFollowTheLanguage) {
    auto ru = engine::Sprite::Create("flag_ru", {32, 32});
    auto tr = engine::Sprite::Create("flag_tr", {32, 32});
    // The missing English picture gives null later on, not the picture of another language.
    sprites->_translations = {Sprite_Translation("flag", ru, nullptr, tr)};
    Start();
    Frames(1);
    // No language has been set yet, so this is the initial RU and not the fallback EN.
    EXPECT_EQ(Localization::GetSprite("flag"), ru);
    Localization::SetLanguage(Language::TR);
    EXPECT_EQ(Localization::GetSprite("flag"), tr);
    Localization::SetLanguage(Language::EN);
    EXPECT_EQ(Localization::GetSprite("flag"), nullptr);
}

TEST_F(LocalizationTest, SetLanguageBeforeInitializationChangesNothing) {
    engine::LogCapture log;
    // No Localization object exists in this test, so the call logs an error and the language stays
    // at its initial RU.
    Localization::SetLanguage(Language::TR);
    EXPECT_EQ(Localization::currentLanguage(), Language::RU);
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 1u);
}

TEST(LocalizedData, SkipsEmptyKeysAndKeepsTheFirstOfADuplicate) {
    Strings_LocalizedData data("strings");
    data._translations = {String_Translation("", "a", "b", "c"), String_Translation("k", "1", "2", "3"),
                          String_Translation("k", "x", "y", "z")};
    engine::LogCapture log;
    data.Initialize();
    ASSERT_EQ(data.translations.size(), 1u);
    // "2" belongs to the first row with the key "k"; the second would give "y".
    EXPECT_EQ(data.translations.at("k").en, "2");
    EXPECT_TRUE(
        log.Contains("Localization: the key \"k\" is translated twice in strings; the first translation is "
                     "used."));
}

TEST(Translation, GetsTheValueOfEachLanguageAndRefusesOthers) {
    const String_Translation translation("k", "ru", "en", "tr");
    EXPECT_EQ(translation.Get(Language::RU), "ru");
    EXPECT_EQ(translation.Get(Language::EN), "en");
    EXPECT_EQ(translation.Get(Language::TR), "tr");
    try {
        // 3 is none of the three languages. The exception is caught by hand because EXPECT_THROW
        // checks the type but not the text.
        translation.Get(static_cast<Language>(3));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Wrong language");
    }
}

}  // namespace
}  // namespace Fenn
