/*
 * Runs the SDKs' own option parsers one after another over a single argument list, and holds the
 * usage text for those options.
 */
#include "sdk/SdkOptions.h"

#include "sdk/publisher/HVABTestingManager.h"
#include "sdk/publisher/HVAdsManager.h"
#include "sdk/publisher/HVManager.h"
#include "sdk/social/FB.h"

namespace sdk {

bool TakeSdkOptions(std::vector<std::string>& arguments, std::string& error) {
    // The && chain stops at the first parser that fails, so error keeps that parser's message and
    // the options of the parsers after it stay in arguments.
    return HV::HVAdsManager::TakeAdsOption(arguments, error) &&
           HV::HVABTestingManager::TakeSampleOption(arguments, error) &&
           FB::TakeInitOption(arguments, error) && HV::HVManager::TakeOpenOption(arguments, error);
}

const char* SdkOptionsUsage() {
    return "  --ads ready|none|fail    whether the publisher SDK has an ad to show (default ready)\n"
           "  --ab-sample NAME|none    the publisher SDK's sample this run (default: drawn once, kept)\n"
           "  --social-init ok|fail    whether the social SDK starts (default ok)\n"
           "  --sdk-open PANEL         a publisher SDK panel to open at start: interstitial, rewarded,\n"
           "                           consent, rate, settings or debug\n";
}

}  // namespace sdk
