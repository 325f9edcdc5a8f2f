// The table tool over damaged translation sheets: what a user exports from a spreadsheet, or what the
// service answers instead of the export. Nothing damaged may reach the translation asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/zd-tables/TableTool.h"
#include "framework/localization/Strings_LocalizedData.h"
#include "framework/tables/DataAsset.h"
#include "tests/common/EngineTest.h"
#include "tests/framework/tables/SheetServer.h"

namespace Fenn::Tools {
namespace {

// Two heading rows come before the data, so the first line a test appends to this text is row 3 in
// the tool's messages.
constexpr const char* kHeadings = "key,ru,en,tr\nKey,Русский,English,Türkçe\n";
// The asset as it stands before each run. Tests of a refused sheet compare the file with this text
// to prove it was left untouched.
constexpr const char* kPrevious = R"({"translations": [{"key": "old", "ru": "o", "en": "o", "tr": "o"}]})";

class TranslationSheet : public engine::testing::EngineTest {
protected:
    // Lays out a fresh sheet folder, data folder, one-table config and earlier asset for each
    // test.
    void SetUp() override {
        EngineTest::SetUp();
        sheets = scratchFolder() / "sheets";
        dataDir = scratchFolder() / "data";
        std::filesystem::create_directories(sheets);
        std::filesystem::create_directories(dataDir);
        config = scratchFolder() / "tables.json";
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the tool reads it.
        std::ofstream(config)
            << R"({"tables": [{"key": "localization_main", "webId": "loc-doc", "gid": "0"}]})";
        std::ofstream(Asset()) << kPrevious;
    }

    std::filesystem::path Asset() const { return dataDir / "localization_strings.json"; }

    // Clears both streams first, so checks see the output of the latest run alone. The folder
    // arguments are appended to the by-value vector, and the lambda builds a new
    // Strings_LocalizedData whenever it is called, so no loaded rows are shared through it.
    int Run(std::vector<std::string> arguments) {
        out.str("");
        err.str("");
        arguments.insert(arguments.end(), {"--config", config.string(), "--data-dir", dataDir.string()});
        return RunTableTool(arguments, out, err, [] {
            return Loadables{std::make_shared<Strings_LocalizedData>("localization_strings")};
        });
    }

    // The file is named after the table's key in the config. Binary mode keeps the line ends
    // exactly as the test wrote them, which the CR LF case depends on.
    int RunSheet(const std::string& csv) {
        std::ofstream(sheets / "localization_main.csv", std::ios::binary) << csv;
        return Run({"--from-dir", sheets.string()});
    }

    // Reads in binary so that the comparison with kPrevious covers the exact bytes.
    std::string AssetText() const {
        std::ifstream in(Asset(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Parses the file on disk again at each call, so it shows what was really written, not what
    // the tool holds in memory.
    DataAsset::Json Translations() const { return DataAsset::Json::parse(AssetText())["translations"]; }

    bool ErrSays(const std::string& text) const { return err.str().find(text) != std::string::npos; }

    std::filesystem::path sheets;
    std::filesystem::path dataDir;
    std::filesystem::path config;
    std::ostringstream out;
    std::ostringstream err;
};

struct BadSheet {
    // Becomes the last part of the test's name, so it must be unique in the list and use just
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string csv;
    std::string says;  // in the tool's error stream, naming the sheet and where
};

class RefusedSheet : public TranslationSheet, public ::testing::WithParamInterface<BadSheet> {};

// Exit code, asset and both streams are checked together: a refusal must return 1, keep the old
// asset, name the place in the error stream and not claim in the output that a file was written.
TEST_P(RefusedSheet, FailsWritesNothingAndSaysWhereAndWhy) {
    EXPECT_EQ(RunSheet(GetParam().csv), 1) << out.str();
    EXPECT_EQ(AssetText(), kPrevious);
    EXPECT_TRUE(ErrSays(GetParam().says)) << err.str();
    EXPECT_TRUE(ErrSays("nothing was written")) << err.str();
    EXPECT_EQ(out.str().find("wrote "), std::string::npos) << out.str();
}

// Positions count from the top of the sheet, headings included. In DuplicateKey the headings fill
// rows 1 and 2, "fight" is row 3, "shop" row 4 and the second "fight" row 5, so the message names
// both 5 and 3. In UnbalancedQuote "greet" is row 4 and its open quote starts the second cell,
// column B.
INSTANTIATE_TEST_SUITE_P(
    TableTool, RefusedSheet,
    ::testing::Values(
        BadSheet{"SignInPage",
                 "<!DOCTYPE html><html><head><title>Sign in</title></head><body>Sign in</body></html>",
                 "localization_main: the answer is a web page, not CSV"},
        BadSheet{"EmptyFile", "", "localization_main: the sheet is empty (0 bytes)"},
        BadSheet{"HeaderOnlyOneRow", "key,ru,en,tr\n", "localization_main: it has no data rows"},
        BadSheet{"HeadingsOnly", kHeadings, "localization_main: it has no data rows; they start at row 3"},
        BadSheet{
            "UnbalancedQuote",
            std::string(kHeadings) + "fight,В бой,Fight,Savaş\ngreet,\"Привет, защитник!,Hello,Merhaba\n"
                                     "shop,Магазин,Shop,Dükkan\n",
            "localization_main: row 4, column B: the quote opened here (line 4 of the text) is never closed"},
        BadSheet{"DuplicateKey",
                 std::string(kHeadings) + "fight,В бой,Fight,Savaş\nshop,Магазин,Shop,Dükkan\nfight,x,y,z\n",
                 "localization_main, row 5, column A: the key \"fight\" is already on row 3"},
        BadSheet{"ControlCharacter", std::string(kHeadings) + "fight,В бой,Fi\tght,Savaş\n",
                 "localization_main, row 3, column C: the text holds a control character (code 9)"},
        BadSheet{"MissingCells", std::string(kHeadings) + "fight,В бой,Fight\n",
                 "localization_main, row 3: it has 3 cells; columns A to D are read"},
        BadSheet{"TooFewColumns", "key,ru\nKey,Русский\nfight,В бой\n",
                 "localization_main: the header row has 2 columns; columns A to D are read"}),
    [](const ::testing::TestParamInfo<BadSheet>& info) { return std::string(info.param.name); });

// What spreadsheets and editors commonly write: CR LF line ends, a final line end, a blank row.
TEST_F(TranslationSheet, CrLfLineEndsAndAFinalLineEndLoadCleanTextsWithOneNote) {
    // All four rows end in CR LF, yet the expected note counts 2, the number of data rows. The
    // quoted cells hold commas that must stay inside the text.
    const std::string csv =
        "key,ru,en,tr\r\nKey,Русский,English,Türkçe\r\nfight,В бой,Fight,Savaş\r\n"
        "greet,\"Привет, защитник!\",\"Hello, defender!\",\"Merhaba, savunucu!\"\r\n";
    ASSERT_EQ(RunSheet(csv), 0) << err.str();
    EXPECT_EQ(Translations(), DataAsset::Json::parse(R"([
        {"key": "fight", "ru": "В бой", "en": "Fight", "tr": "Savaş"},
        {"key": "greet", "ru": "Привет, защитник!", "en": "Hello, defender!", "tr": "Merhaba, savunucu!"}])"));
    EXPECT_TRUE(ErrSays("note: localization_main: 2 rows ended in a carriage return")) << err.str();
    EXPECT_EQ(err.str().find("error"), std::string::npos) << err.str();
}

TEST_F(TranslationSheet, AFinalLineFeedIsSilentAndEmptyKeysAreSkippedWithANote) {
    // The data begins at row 3 with "fight"; row 4 is blank, row 5 has just commas and "shop" is
    // row 6. The last line feed must not count as another row without a key.
    ASSERT_EQ(RunSheet(std::string(kHeadings) + "fight,В бой,Fight,Savaş\n\n,,,\nshop,Магазин,Shop,Dükkan\n"),
              0)
        << err.str();
    // Stops the test on a wrong count, because the next line reads index 1.
    ASSERT_EQ(Translations().size(), 2u);
    EXPECT_EQ(Translations()[1]["tr"], "Dükkan");
    // Compares the whole stream, so any further note, such as one about the final line feed, fails
    // the test.
    EXPECT_EQ(err.str(), "note: localization_main: rows 4, 5 have no key and were skipped\n");
}

TEST_F(TranslationSheet, ASignInPageFromTheServiceWritesNothing) {
    // The same refusal through the download path: the page is registered under the config's webId,
    // and the address from Start() is passed as the base URL.
    testing::SheetServer server;
    server.Serve("loc-doc", {"<html><head><title>Sign in</title></head><body><form></form></body></html>"});
    const std::string base = server.Start();
    EXPECT_EQ(Run({"--base-url", base}), 1);
    EXPECT_EQ(AssetText(), kPrevious);
    // Here the reason for the table is expected in the output stream, while the error stream
    // carries the summary.
    EXPECT_NE(out.str().find("localization_main: failed: the answer is a web page, not CSV"),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(ErrSays("the load failed (tables: localization_main); nothing was written.")) << err.str();
}

}  // namespace
}  // namespace Fenn::Tools
