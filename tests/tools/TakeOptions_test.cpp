/*
 * Runs a list of taker functions over a command line and checks what remains, what each taker
 * stored and how a refusal is reported. The fixture hands the language and test version takers to
 * app::TakeOptions, which edits the vector in place and fills the error member.
 */
#include "app/common/TakeOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Environment.h"
#include "framework/localization/SystemLanguage_LangDefinerService.h"
#include "tests/common/EngineTest.h"

namespace {

using Fenn::Language;
using Fenn::SystemLanguage_LangDefinerService;

class TakeOptions : public engine::testing::EngineTest {
protected:
    bool Take(std::vector<std::string>& arguments) {
        const app::TakeOption takers[] = {SystemLanguage_LangDefinerService::TakeLanguageOption,
                                          Fenn::Environment::TakeTestVersionOption};
        return app::TakeOptions(takers, arguments, error);
    }
    std::string error;
};

TEST_F(TakeOptions, ARepeatedOptionIsTakenWholeAndItsLastValueWins) {
    // Both spellings of the language option are mixed with a repeated flag: "tr" comes first,
    // "--lang=ru" later, so RU must win and just "--frames", "3" stay.
    std::vector<std::string> arguments{"--lang",         "tr",        "--frames",      "3",
                                       "--test-version", "--lang=ru", "--test-version"};
    ASSERT_TRUE(Take(arguments)) << error;
    EXPECT_EQ(arguments, (std::vector<std::string>{"--frames", "3"}));
    EXPECT_EQ(SystemLanguage_LangDefinerService::languageOverride(), Language::RU);
    EXPECT_TRUE(Fenn::Environment::testVersionAsked(false));
}

TEST_F(TakeOptions, ABadValueIsRefusedWhereverItStands) {
    std::vector<std::string> arguments{"--lang", "tr", "--lang", "xx"};
    EXPECT_FALSE(Take(arguments));
    EXPECT_NE(error.find("xx"), std::string::npos) << error;
}

}  // namespace
