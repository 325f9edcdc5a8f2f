/*
 * Checks that data assets are written as stable JSON, read back unchanged, and kept intact when
 * something fails. The tests write localized strings into the scratch folder, then compare file
 * bytes, loaded values and error messages. WriteAll takes a group of assets and must replace all
 * their files or none, while Load changes the asset only when the whole document is valid.
 */
#include "framework/tables/DataAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Debug.h"
#include "framework/localization/Strings_LocalizedData.h"
#include "tests/common/EngineTest.h"

namespace Fenn {
namespace {

class DataAssetsTest : public engine::testing::EngineTest {
protected:
    // Binary mode keeps line endings as they are on disk, so comparisons are byte for byte. A file
    // that cannot be opened gives an empty text.
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The name decides the file, so strings is stored as strings.json; only the English text
    // varies between tests.
    static Strings_LocalizedData Strings(const std::string& name, const std::string& english) {
        Strings_LocalizedData data(name);
        data._translations = {String_Translation("hello", "Привет", english, "Merhaba")};
        return data;
    }
};

TEST_F(DataAssetsTest, WritesStableUtf8JsonThatReadsBack) {
    const Strings_LocalizedData written = Strings("strings", "Hello, \"friend\"");
    std::string error;
    ASSERT_TRUE(DataAssets::WriteAll({&written}, scratchFolder(), error)) << error;
    // The exact bytes are compared, so key order, indentation, the final line feed and unescaped
    // Cyrillic letters are all part of the format.
    EXPECT_EQ(Read(scratchFolder() / "strings.json"),
              "{\n    \"translations\": [\n        {\n            \"key\": \"hello\",\n"
              "            \"ru\": \"Привет\",\n            \"en\": \"Hello, \\\"friend\\\"\",\n"
              "            \"tr\": \"Merhaba\"\n        }\n    ]\n}\n");

    // Starts without the translations, so what is checked below must have come from the file.
    Strings_LocalizedData read("strings");
    ASSERT_TRUE(DataAssets::Load(read, scratchFolder()));
    ASSERT_EQ(read._translations.size(), 1u);
    EXPECT_EQ(read._translations[0].ru, "Привет");
    EXPECT_EQ(read._translations[0].en, "Hello, \"friend\"");
}

TEST_F(DataAssetsTest, WritesAllFilesOrNone) {
    const Strings_LocalizedData first = Strings("first", "one");
    const Strings_LocalizedData second = Strings("second", "two");
    std::string error;
    ASSERT_TRUE(DataAssets::WriteAll({&first, &second}, scratchFolder(), error));
    const std::string before = Read(scratchFolder() / "first.json");

    // The second asset holds text that is not UTF-8: it cannot be written, so neither is the first.
    const Strings_LocalizedData changed = Strings("first", "changed");
    // The byte 0xff cannot occur in UTF-8. The bad asset is second, so the first has already had
    // its turn when the failure is found.
    const Strings_LocalizedData broken = Strings("second", std::string("bad \xff byte"));
    EXPECT_FALSE(DataAssets::WriteAll({&changed, &broken}, scratchFolder(), error));
    EXPECT_NE(error.find("second"), std::string::npos) << error;
    EXPECT_EQ(Read(scratchFolder() / "first.json"), before);
    size_t files = 0;
    // Counted before the mirror folder is made below, since that would be a third entry.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratchFolder())) ++files;
    EXPECT_EQ(files, 2u) << "no temporary file may be left behind";

    // A missing folder is made; one that cannot be (it would sit under a file) fails with the reason.
    EXPECT_TRUE(DataAssets::WriteAll({&changed}, scratchFolder() / "mirror", error)) << error;
    EXPECT_NE(Read(scratchFolder() / "mirror" / "first.json").find("changed"), std::string::npos);
    EXPECT_FALSE(DataAssets::WriteAll({&changed}, scratchFolder() / "first.json" / "sub", error));
    EXPECT_NE(error.find("cannot create the folder"), std::string::npos) << error;
    EXPECT_EQ(Read(scratchFolder() / "first.json"), before);
}

TEST_F(DataAssetsTest, AMissingOrMalformedFileKeepsTheAssetAndSaysWhy) {
    Strings_LocalizedData data = Strings("strings", "kept");
    engine::LogCapture log;
    EXPECT_FALSE(DataAssets::Load(data, scratchFolder()));

    // The three fail at different depths: text that does not parse, a root that is not an object,
    // and an entry with a number for ru and no en or tr.
    const char* documents[] = {"{ not json", "[]", "{\"translations\": [{\"key\": \"a\", \"ru\": 1}]}"};
    for (const char* document : documents) {
        // The temporary stream closes at the end of this statement, so the document is fully on
        // disk before Load reads it.
        std::ofstream(scratchFolder() / "strings.json") << document;
        EXPECT_FALSE(DataAssets::Load(data, scratchFolder())) << document;
    }
    ASSERT_EQ(data._translations.size(), 1u);
    EXPECT_EQ(data._translations[0].en, "kept");
    // One error for the missing file and one for each of the three documents.
    EXPECT_EQ(log.Texts(engine::LogType::Error).size(), 4u);
    EXPECT_TRUE(log.Contains("Data asset strings: " + (scratchFolder() / "strings.json").string() +
                             " was not loaded: translation 0 needs the texts key, ru, en and tr."));
}

}  // namespace
}  // namespace Fenn
