/*
 * Checks the start of the social SDK and its app activation, then the parser that takes the
 * options of the social, ads and sample parts out of one command line. Init answers through its
 * callback before it returns, so the result can be read on the next line. An activation counts
 * only after a start that succeeded; otherwise it is refused with a log line.
 */
#include "sdk/social/FB.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "sdk/SdkOptions.h"
#include "sdk/publisher/HVABTestingManager.h"
#include "sdk/publisher/HVAdsManager.h"
#include "tests/common/EngineTest.h"

namespace {

using FBTest = engine::testing::EngineTest;

TEST_F(FBTest, AStartedSdkActivatesTheApp) {
    std::vector<bool> answers;
    EXPECT_FALSE(FB::IsInitialized());
    FB::Init([&](bool success) { answers.push_back(success); });
    // A second Init after a successful one is still answered, again with true, so a late caller is
    // not left waiting.
    FB::Init([&](bool success) { answers.push_back(success); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_TRUE(FB::IsInitialized());
    FB::ActivateApp();
    EXPECT_EQ(FB::activations(), 1);
}

TEST_F(FBTest, TheFailSettingMakesTheStartFailAndActivationIsRefused) {
    FB::SetInitFails(true);
    engine::LogCapture log;
    bool answer = true;
    FB::Init([&](bool success) { answer = success; });
    EXPECT_FALSE(answer);
    EXPECT_FALSE(FB::IsInitialized());
    FB::ActivateApp();
    EXPECT_EQ(FB::activations(), 0);
    EXPECT_TRUE(log.Contains("Social SDK: app activation refused: the SDK has not started."));
}

using SdkOptions = engine::testing::EngineTest;

TEST_F(SdkOptions, AllThreeAreTakenAndTheRestKeepTheirOrder) {
    // The options come in both forms, as two words and with an equals sign, and sit between
    // unrelated ones. Taking one must not swallow a neighbour: "--frames 5" and "--lang ru"
    // remain.
    std::vector<std::string> arguments{"--frames",    "5",          "--social-init", "fail", "--ads=none",
                                       "--ab-sample", "NewZombies", "--lang",        "ru"};
    std::string error;
    ASSERT_TRUE(sdk::TakeSdkOptions(arguments, error)) << error;
    EXPECT_EQ(arguments, (std::vector<std::string>{"--frames", "5", "--lang", "ru"}));
    EXPECT_TRUE(FB::initFails());
    EXPECT_EQ(HV::HVAdsManager::availabilityOverride(), HV::HVAdsManager::Availability::None);
    EXPECT_EQ(HV::HVABTestingManager::sampleOverride(), "NewZombies");
}

TEST_F(SdkOptions, ABadValueIsNamedInTheMessage) {
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--social-init", "maybe"}, std::vector<std::string>{"--social-init"},
          std::vector<std::string>{"--ads", "often"}}) {
        std::vector<std::string> arguments = bad;
        std::string error;
        EXPECT_FALSE(sdk::TakeSdkOptions(arguments, error));
        // The first word is the option itself, so the message must name the option even when its
        // value is missing.
        EXPECT_NE(error.find(bad[0]), std::string::npos) << error;
    }
}

}  // namespace
