/*
 * Builds the objects behind ads, purchases, analytics, leaderboards and review, plus the on-screen
 * panels for trying them by hand. BuildServices is the entry: it creates the outside SDK objects,
 * then a root object for each service manager with its backends as children, and returns the
 * managers for the boot to initialize. The test ad and store backends are created first and
 * receive pointers to their panels and buttons afterwards, when BuildTestCanvas runs. The
 * testVersion flag switches logging and the test ad backend, while the test store, leaderboard and
 * review backends are enabled whatever its value.
 */
#include "content/scenes/BootServices.h"

#include <memory>
#include <string>

#include "content/scenes/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/core/GlobalObject.h"
#include "framework/core/TestObjest.h"
#include "framework/persistence/Key_Product.h"
#include "framework/services/ads/Ads.h"
#include "framework/services/ads/AdsTestWindow.h"
#include "framework/services/ads/DataPrivacyButton.h"
#include "framework/services/ads/DeveloperButtons.h"
#include "framework/services/ads/HLV_AdService.h"
#include "framework/services/ads/Hack.h"
#include "framework/services/ads/Test_AdService.h"
#include "framework/services/ads/YandexGames_AdService.h"
#include "framework/services/analytics/Analytics.h"
#include "framework/services/analytics/AppMetrica_AnalyticsService.h"
#include "framework/services/analytics/Editor_AnalyticsService.h"
#include "framework/services/analytics/FacebookSDK.h"
#include "framework/services/analytics/IncreaseTestCount_Button.h"
#include "framework/services/analytics/PublisherAnalyticsService.h"
#include "framework/services/analytics/TestAnalytics_Button.h"
#include "framework/services/analytics/YandexMetrica_AnalyticsService.h"
#include "framework/services/leaderboards/Leaderboards.h"
#include "framework/services/leaderboards/Test_LeaderboardService.h"
#include "framework/services/purchases/PurchaseButton.h"
#include "framework/services/purchases/Purchases.h"
#include "framework/services/purchases/Test_PurchaseService.h"
#include "framework/services/purchases/YandexGames_PurchaseService.h"
#include "framework/services/review/HLVReviewService.h"
#include "framework/services/review/Review.h"
#include "framework/services/review/Test_ReviewService.h"
#include "framework/services/review/YandexGames_ReviewService.h"
#include "sdk/analytics/AppMetrica.h"
#include "sdk/publisher/HVSdkObject.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

// Above the game's canvases, below the publisher SDK's own.
constexpr int kTestPanelsSortingOrder = 500;
// The three button colours further down follow one scheme: green for the main action, grey for a
// neutral or declining one, red for an error or a change such as deleting saves.
const Color kPanelColor(0.12f, 0.1f, 0.16f, 0.94f);
const Color kTitleColor(1.0f, 0.85f, 0.4f, 1.0f);

// Internal to this file, so it does not clash with the function of the same name used for the
// framework objects.
GameObject* GlobalRoot(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Fenn::GlobalObject>();
    return go;
}

// Creates the backend on a child of the manager's object and appends it to the manager's list. The
// order of calls is therefore the order of _services. The pointer comes back so the caller can set
// fields the manager does not know about.
template <class Backend>
Backend* AddBackend(Fenn::Internal::Manager* manager, const std::string& name) {
    auto* backend = GameObject::Create(name, manager->transform())->AddComponent<Backend>();
    manager->_services.push_back(backend);
    return backend;
}

// Adds no click listener: the returned button does nothing until a backend or a handler component
// reacts to it. Position is measured from the parent's centre, so a positive y lies above it.
engine::Button* TextButton(engine::Transform* parent, const std::string& name, const std::string& text,
                           engine::Vector2 position, engine::Vector2 size, const Color& color) {
    RectTransform* rect = ui::Rect(parent, name, {0.5f, 0.5f}, position, size);
    ui::Panel(rect, "button", color);
    ui::Label(rect, "Label", text, 44, Color::white());
    return rect->gameObject()->AddComponent<engine::Button>();
}

// A full-screen dimmed panel with a title and a box for its buttons; hidden until a test backend shows it.
RectTransform* TestPanel(engine::Transform* canvas, const std::string& name, const std::string& title) {
    RectTransform* panel = ui::Rect(canvas, name, {0.5f, 0.5f}, {}, {1080.0f, 1920.0f});
    ui::Panel(panel, nullptr, Color(0.0f, 0.0f, 0.0f, 0.7f));
    RectTransform* box = ui::Rect(panel, "Box", {0.5f, 0.5f}, {}, {860.0f, 760.0f});
    ui::Panel(box, "panel", kPanelColor);
    ui::Label(ui::Rect(box, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 120.0f}), "Title", title, 56, kTitleColor);
    // The outer panel is what gets hidden, so the dimming and the box appear and vanish together.
    panel->gameObject()->SetActive(false);
    // Callers get the box, to place buttons in it, and reach the panel itself through
    // box->parent(). Putting another object between the two would make a backend switch the wrong
    // one.
    return box;
}

const Color kGreen(0.25f, 0.65f, 0.3f, 1.0f);
const Color kGrey(0.4f, 0.4f, 0.45f, 1.0f);
const Color kRed(0.75f, 0.25f, 0.2f, 1.0f);

// Gives the test ad backend one panel for each ad kind, with a button for each outcome: a rewarded
// ad can be watched, closed early or fail, an interstitial can only be closed or fail.
void BuildAdPanels(engine::Transform* canvas, Fenn::Test_AdService* ads) {
    RectTransform* reward = TestPanel(canvas, "Test Rewarded Panel", "Rewarded ad (test)");
    ads->_rewardPanel = reward->parent()->gameObject();
    // The three buttons step down by 170 units (110, -60, -230); at a height of 140 that leaves a
    // gap of 30.
    ads->_acceptRewardButton = TextButton(reward, "Reward", "Watched: reward", {0.0f, 110.0f}, {640.0f, 140.0f}, kGreen);
    ads->_notRewardedButton = TextButton(reward, "Not Rewarded", "Closed early", {0.0f, -60.0f}, {640.0f, 140.0f}, kGrey);
    ads->_errorRewardedButton = TextButton(reward, "Error", "No ad (error)", {0.0f, -230.0f}, {640.0f, 140.0f}, kRed);

    RectTransform* inter = TestPanel(canvas, "Test Interstitial Panel", "Interstitial ad (test)");
    ads->_interPanel = inter->parent()->gameObject();
    ads->_closeInterButton = TextButton(inter, "Close", "Close", {0.0f, 60.0f}, {640.0f, 140.0f}, kGreen);
    ads->_errorInterButton = TextButton(inter, "Error", "No ad (error)", {0.0f, -130.0f}, {640.0f, 140.0f}, kRed);
}

// One panel serves every product, so the id label starts empty and is handed to the store together
// with the two buttons.
void BuildPurchasePanel(engine::Transform* canvas, Fenn::Test_PurchaseService* store) {
    RectTransform* box = TestPanel(canvas, "Test Purchase Panel", "Store (test)");
    store->_purchasePanel = box->parent()->gameObject();
    store->_idText = ui::Label(ui::Rect(box, "Product", {0.5f, 0.5f}, {0.0f, 150.0f}, {800.0f, 100.0f}), "Id", "", 48,
                               Color::white());
    store->_acceptButton = TextButton(box, "Buy", "Buy", {0.0f, -40.0f}, {640.0f, 140.0f}, kGreen);
    store->_rejectButton = TextButton(box, "Cancel", "Cancel", {0.0f, -220.0f}, {640.0f, 140.0f}, kGrey);
}

// Puts the handler component on the same object as its button. It returns the handler rather than
// the button, so the caller can finish configuring it.
template <class Handler>
Handler* HandlerButton(engine::Transform* parent, const std::string& name, const std::string& text, float y,
                       const Color& color) {
    engine::Button* button = TextButton(parent, name, text, {0.0f, y}, {700.0f, 100.0f}, color);
    return button->gameObject()->AddComponent<Handler>();
}

// The services test window: a toggle in the top-left corner opens a column of service buttons.
void BuildServicesWindow(engine::Transform* canvas) {
    RectTransform* window = ui::Rect(canvas, "Services Test Window", {0.5f, 0.5f}, {0.0f, 80.0f}, {800.0f, 1300.0f});
    ui::Panel(window, "panel", kPanelColor);
    ui::Label(ui::Rect(window, "Title", {0.5f, 1.0f}, {0.0f, -70.0f}, {760.0f, 100.0f}), "Title", "Services (test)",
              52, kTitleColor);
    auto* adsWindow = window->gameObject()->AddComponent<Fenn::AdsTestWindow>();
    // Rows go down in steps of 115 from 470 to -565, each 100 high, leaving gaps of 15. The window
    // reaches 650 below its centre, so an eleventh row at -680 would need a taller window.
    adsWindow->_interstitialButton = TextButton(window, "Interstitial", "Interstitial ad", {0.0f, 470.0f}, {700.0f, 100.0f}, kGreen);
    adsWindow->_rewardedButton = TextButton(window, "Rewarded", "Rewarded ad (+3 test)", {0.0f, 355.0f}, {700.0f, 100.0f}, kGreen);
    auto* buy = HandlerButton<Fenn::PurchaseButton>(window, "Buy No Ads", "Buy no ads", 240.0f, kGreen);
    // The button refers to its product through this component, which sits on the button's own
    // object and so shares its lifetime. The original and promotion ids are equal, so either one
    // names no_ads.
    auto* product = buy->gameObject()->AddComponent<Fenn::ProductOrigin>();
    product->_originProduct = std::string(Fenn::Key_Product::no_ads);
    product->_promotionProduct = std::string(Fenn::Key_Product::no_ads);
    buy->_product._productId = product;
    HandlerButton<Fenn::TestAnalytics_Button>(window, "Test Event", "Send test event", 125.0f, kGrey)->_testType =
        Fenn::TestAnalytics_Button::TestType::Event;
    HandlerButton<Fenn::TestAnalytics_Button>(window, "Test Counter", "Send test counter", 10.0f, kGrey)->_testType =
        Fenn::TestAnalytics_Button::TestType::Counter;
    HandlerButton<Fenn::IncreaseTestCount_Button>(window, "Increase Count", "Test counter +1", -105.0f, kGrey);
    HandlerButton<Fenn::DataPrivacyButton>(window, "Privacy", "Privacy and consent", -220.0f, kGrey);
    // The click counts in this and the next two captions are plain text; nothing here passes a
    // number to the handlers, so a change there needs the captions edited too.
    HandlerButton<Fenn::SkipAds_Button>(window, "Skip Ads", "Ads off (8 clicks)", -335.0f, kRed);
    HandlerButton<Fenn::SetRelease_Button>(window, "Set Release", "Release mode (8 clicks)", -450.0f, kRed);
    HandlerButton<Fenn::DeleteSaves_Button>(window, "Delete Saves", "Delete saves (8 clicks)", -565.0f, kRed);
    window->gameObject()->SetActive(false);

    // The toggle is a sibling of the window, not a child, so it stays visible and can reopen the
    // window after hiding it.
    RectTransform* toggleRect = ui::Rect(canvas, "Services Toggle", {0.0f, 1.0f}, {150.0f, -180.0f}, {240.0f, 100.0f});
    ui::Panel(toggleRect, "button", Color(0.3f, 0.3f, 0.6f, 0.9f));
    ui::Label(toggleRect, "Label", "Services", 40, Color::white());
    GameObject* windowObject = window->gameObject();
    // The listener holds a Ref instead of a raw pointer and tests it before use, so a click does
    // nothing when the window is gone. Each click flips the window's own active flag.
    toggleRect->gameObject()->AddComponent<engine::Button>()->onClick.AddListener(
        [windowObject = engine::Ref<GameObject>(windowObject)] {
            if (windowObject) windowObject->SetActive(!windowObject->activeSelf());
        });
}

// Carries the two test backends that need panels, without owning them. The test leaderboard and
// review backends are given no panel.
struct Backends {
    Fenn::Test_AdService* ads;
    Fenn::Test_PurchaseService* store;
};

// The test panels' canvas. The window and the ad panels sit under a root that shows only in test
// versions; the store panel serves every build, since the test store does.
void BuildTestCanvas(const Backends& backends) {
    engine::Transform* canvas = ui::ScreenCanvas("Services Test Panels", kTestPanelsSortingOrder);
    // ScreenCanvas makes its own root object, so the component that GlobalRoot would add is added
    // by hand.
    canvas->gameObject()->AddComponent<Fenn::GlobalObject>();
    // Has the same size as the test panels and is the parent of the services toggle, so the
    // toggle's top-left anchor means the corner of this rectangle.
    RectTransform* root = ui::Rect(canvas, "Test Only", {0.5f, 0.5f}, {}, {1080.0f, 1920.0f});
    root->gameObject()->AddComponent<Fenn::TestObjest>();
    BuildServicesWindow(root);
    BuildAdPanels(root, backends.ads);
    BuildPurchasePanel(canvas, backends.store);
}

// Takes no test flag: the caller sets the manager's logging, and the editor backend stays disabled
// for builds in every version.
Fenn::Analytics* BuildAnalytics() {
    auto* analytics = GlobalRoot("Analytics")->AddComponent<Fenn::Analytics>();
    AddBackend<Fenn::Editor_AnalyticsService>(analytics, "Editor")->_useInBuild = false;
    auto* publisher = AddBackend<Fenn::PublisherAnalyticsService>(analytics, "Publisher");
    // Created without AddBackend on purpose of routing: it is a child of the manager but not in
    // its _services list, and the publisher backend holds it instead. Listing it as well would
    // give the manager a second way to the same backend.
    auto* appMetrica = GameObject::Create("AppMetrica", analytics->transform())->AddComponent<Fenn::AppMetrica_AnalyticsService>();
    // A run's end is worth writing at once: the player may close the game on the end window.
    appMetrica->_sendBufferEventKeys = {"level_failed"};
    appMetrica->bLogEventsOnDevice = false;
    publisher->_analyticsService = appMetrica;
    AddBackend<Fenn::YandexMetrica_AnalyticsService>(analytics, "YandexMetrica")->_counterId = 0;
    return analytics;
}

}  // namespace

std::vector<Fenn::Initializable*> BuildServices(bool testVersion) {
    // Test versions log what every service is asked and answers.
    // The outside SDKs first: the services reach them from their first request.
    GameObject* sdks = GlobalRoot("Outside SDKs");
    HV::BuildPublisherSdk(sdks->transform());
    GameObject::Create("AppMetrica", sdks->transform())->AddComponent<AppMetrica>();
    GameObject::Create("Facebook", sdks->transform())->AddComponent<Fenn::FacebookSDK>();

    auto* ads = GlobalRoot("Ads")->AddComponent<Fenn::Ads>();
    ads->_debugLogs = testVersion;
    ads->_interstitialCooldown = 63.0f;
    auto* testAds = AddBackend<Fenn::Test_AdService>(ads, "Test");
    // With testVersion false the test backend still exists and stays first in the list, but its
    // flag is off. Its panels are built either way.
    testAds->_useInBuild = testVersion;
    AddBackend<Fenn::HLV_AdService>(ads, "HLV");
    AddBackend<Fenn::YandexGames_AdService>(ads, "YandexGames");

    // The web store is unsupported on the desktop, so the test store serves every build.
    auto* purchases = GlobalRoot("Purchases")->AddComponent<Fenn::Purchases>();
    purchases->_debugLogs = testVersion;
    // The manager and the web store backend share this one catalog, so a product added here
    // reaches both.
    auto catalog = std::make_shared<Fenn::ProductCatalog>();
    catalog->products = {{std::string(Fenn::Key_Product::no_ads), false},
                         {std::string(Fenn::Key_Product::test_consumable), true}};
    purchases->_productCatalog = catalog;
    auto* testStore = AddBackend<Fenn::Test_PurchaseService>(purchases, "Test");
    testStore->_useInBuild = true;
    AddBackend<Fenn::YandexGames_PurchaseService>(purchases, "YandexGames")->_productCatalog = catalog;

    Fenn::Analytics* analytics = BuildAnalytics();
    analytics->_debugLogs = testVersion;

    auto* leaderboards = GlobalRoot("Leaderboards")->AddComponent<Fenn::Leaderboards>();
    leaderboards->_debugLogs = testVersion;
    auto* board = AddBackend<Fenn::Test_LeaderboardService>(leaderboards, "Test");
    // This is the only leaderboard backend in the list, so it is enabled in every version.
    board->_useInBuild = true;
    board->_playerEntry = {"You", nullptr, 0, 1};

    auto* review = GlobalRoot("Review")->AddComponent<Fenn::Review>();
    review->_debugLogs = testVersion;
    AddBackend<Fenn::Test_ReviewService>(review, "Test")->_useInBuild = true;
    AddBackend<Fenn::HLVReviewService>(review, "HLV");
    AddBackend<Fenn::YandexGames_ReviewService>(review, "YandexGames");

    auto* hack = GlobalRoot("Hack")->AddComponent<Fenn::Hack>();
    hack->alwaysRelease = false;
    hack->hackPrice = 200;
    // Ties this object to the purchases manager, which therefore has to be created earlier.
    hack->_iap = purchases;

    // Must follow the creation of both test backends, whose panel and button fields it fills.
    // Running before the return also means those fields are set before the boot receives the
    // managers.
    BuildTestCanvas({testAds, testStore});
    // The boot appends this list to its own initializables in the same order, so moving an entry
    // changes the startup sequence. A new manager has to be added here to be part of it.
    return {ads, purchases, analytics, leaderboards, review, hack};
}

}  // namespace content
