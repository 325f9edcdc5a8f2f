/*
 * Checks the components that keep a label or a picture in step with Localization. On being
 * enabled, and again on each language change, they look up their key and write the result to the
 * Text or pass the sprite to their listeners. Labels that use tokens also follow token changes.
 * The fixture initializes a Localization with two texts and one token; its language is RU until a
 * test changes it, so new labels first show Russian.
 */
#include "framework/localization/LocalizedString.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizedSprite.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

class LocalizedStringTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto strings = std::make_shared<Strings_LocalizedData>("strings");
        strings->_translations = {
            String_Translation("fight", "В бой", "Fight", "Savaş"),
            String_Translation("clicks", "Нажатия: {n}", "Clicks: {n}", "Tıklamalar: {n}")};
        auto tokens = std::make_shared<TokenData>("tokens");
        tokens->_tokenKeys = {"n"};
        auto* localization = engine::GameObject::Create("Localization")->AddComponent<Localization>();
        localization->_stringData = strings;
        localization->_spriteData = std::make_shared<Sprites_LocalizedData>("sprites");
        localization->_tokenData = tokens;
        localization->_supportedLanguages = {Language::RU, Language::EN, Language::TR};
        localization->Initialize();
        // Localization has to be ready before a label is enabled, because the label looks up its
        // text at once.
        Frames(1);
    }

    // A label showing "old" with the component on the same object.
    LocalizedString* Label(const std::string& key, bool useToken = false) {
        engine::GameObject* go = engine::GameObject::Create("Label " + key);
        label = go->AddComponent<engine::Text>();
        label->SetText("old");
        // The object is inactive while the fields are set; otherwise the component would be
        // enabled with an empty key and no token setting.
        go->SetActive(false);
        auto* localized = go->AddComponent<LocalizedString>();
        localized->_key = key;
        localized->_useToken = useToken;
        go->SetActive(true);
        return localized;
    }

    // The Text made by the latest Label call. A test with two labels must keep the first pointer
    // before it makes the second.
    engine::Text* label = nullptr;
};

TEST_F(LocalizedStringTest, ShowsItsKeyAtOnceAndFollowsEveryLanguageChange) {
    Label("fight");
    EXPECT_EQ(label->text(), "В бой");
    Localization::SetLanguage(Language::TR);
    EXPECT_EQ(label->text(), "Savaş");
    label->SetText("changed by hand");
    // The language stays TR, but the call still notifies, and so the label overwrites the text set
    // by hand.
    Localization::SetLanguage(Language::TR);
    EXPECT_EQ(label->text(), "Savaş");
}

TEST_F(LocalizedStringTest, AnEmptyKeyLeavesTheLabel) {
    Label("");
    Localization::SetLanguage(Language::EN);
    EXPECT_EQ(label->text(), "old");
}

TEST_F(LocalizedStringTest, AKeyWithoutTranslationShowsTheKeyWhileOthersStillUpdate) {
    engine::LogCapture log;
    Label("missing");
    engine::Text* missing = label;
    Label("fight");
    Localization::SetLanguage(Language::EN);
    Localization::SetLanguage(Language::TR);
    EXPECT_EQ(missing->text(), "missing");
    EXPECT_EQ(label->text(), "Savaş");
    // The key was looked up three times, on enabling and for EN and TR, but is logged once.
    EXPECT_EQ(log.Count("Localization: no text translation for the key \"missing\"."), 1);
}

TEST_F(LocalizedStringTest, TokensRefreshOnlyLabelsThatUseThem) {
    Label("clicks", true);
    engine::Text* withTokens = label;
    Label("clicks", false);
    Localization::SetLanguage(Language::EN);
    // Refreshes the first label to "Clicks: 3". The second has the same key but does not use
    // tokens, so its placeholder stays.
    Localization::SetToken("n", "3");
    EXPECT_EQ(withTokens->text(), "Clicks: 3");
    EXPECT_EQ(label->text(), "Clicks: {n}");
}

TEST_F(LocalizedStringTest, StopsFollowingWhileDisabledAndCatchesUpWhenEnabled) {
    LocalizedString* localized = Label("clicks", true);
    // Changes the key and turns token use off on an enabled label, which must show the new text
    // without waiting for an event.
    localized->SetKey("fight", false);
    EXPECT_EQ(label->text(), "В бой");
    localized->gameObject()->SetActive(false);
    Localization::SetLanguage(Language::EN);
    Localization::SetToken("n", "1");
    EXPECT_EQ(label->text(), "В бой");
    localized->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "Fight");
    // Disabling and enabling again leaves exactly one language listener, so nothing is updated
    // twice. There is no token listener, since SetKey turned token use off.
    EXPECT_EQ(Localization::onChangeLanguage->Count(), 1);
    EXPECT_EQ(Localization::onUpdateToken->Count(), 0);
}

TEST_F(LocalizedStringTest, SpritesReachTheBoundListenersOnEveryChange) {
    auto ru = engine::Sprite::Create("title_ru", {64, 16});
    auto en = engine::Sprite::Create("title_en", {64, 16});
    Localization::instance->_spriteData->_translations = {Sprite_Translation("title", ru, en, en)};
    // Lookups go through the map that Initialize builds, so the new rows have no effect until it
    // has run again.
    Localization::instance->_spriteData->Initialize();
    engine::GameObject* go = engine::GameObject::Create("Picture");
    go->SetActive(false);
    auto* picture = go->AddComponent<LocalizedSprite>();
    picture->_key = "title";
    std::vector<std::shared_ptr<engine::Sprite>> shown;
    // Bound while the object is inactive, so that the first update, made on enabling, is recorded
    // too.
    picture->_onUpdate.AddListener(
        [&shown](std::shared_ptr<engine::Sprite> sprite) { shown.push_back(sprite); });
    go->SetActive(true);
    Localization::SetLanguage(Language::EN);
    // One call comes from enabling, with the Russian picture, and one from the change to English.
    EXPECT_EQ(shown, (std::vector<std::shared_ptr<engine::Sprite>>{ru, en}));
}

}  // namespace
}  // namespace Fenn
