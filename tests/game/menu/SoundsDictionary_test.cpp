/*
 * Checks how the sound table turns a requested key into a clip and when it makes itself available
 * to others. The lookup cuts the key at its first dot and returns the first entry with exactly
 * that name, or null.
 */
#include "game/menu/SoundsDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/game/menu/SoundTestScene.h"

namespace {

using testing_menu::Clip;

class SoundsDictionaries : public engine::testing::EngineTest {};

TEST_F(SoundsDictionaries, FindsTheFirstClipOfTheKeyBeforeItsFirstDot) {
    auto* table = engine::GameObject::Create("Sounds")->AddComponent<SoundsDictionary>();
    const auto click = Clip("click", 0.1f);
    const auto clickAgain = Clip("click-2", 0.1f);
    const auto merge = Clip("merge", 0.1f);
    // "click" is listed twice to show that the earlier entry wins, and one entry has an empty key.
    table->sounds = {{"click", click}, {"merge", merge}, {"click", clickAgain}, {"", Clip("nameless", 0.1f)}};

    struct Case {
        std::string key;
        std::shared_ptr<engine::AudioClip> clip;
    };
    // "merge.tar.gz" is cut to "merge", and ".wav" to an empty key, which finds the fourth entry.
    // Case and full length count: "Click" and "clic" find nothing.
    const std::vector<Case> cases = {
        {"click", click},  {"click.mp3", click}, {"merge.tar.gz", merge},         {"Click", nullptr},
        {"clic", nullptr}, {"missing", nullptr}, {".wav", table->sounds[3].clip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(table->FindSound(c.key), c.clip);
    }
}

TEST_F(SoundsDictionaries, PublishesItselfWhenItStarts) {
    auto* table = engine::GameObject::Create("Sounds")->AddComponent<SoundsDictionary>();
    // Adding the component is not enough; the instance is set only once a frame has run.
    EXPECT_EQ(SoundsDictionary::instance->Get(), nullptr);
    Frames(1);
    EXPECT_EQ(SoundsDictionary::instance->Get(), table);
}

}  // namespace
