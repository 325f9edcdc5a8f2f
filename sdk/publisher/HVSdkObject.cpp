/*
 * Creates the SDK's whole object tree in code and connects it. Components go on one root object,
 * and their visible parts go on a single canvas beneath it. Each Add helper builds one panel,
 * hooks its buttons to the component that handles them and stores the created objects in that
 * component's fields. BuildPublisherSdk calls the helpers in an order that also decides which
 * panel covers which, then hands the finished parts to HVManager.
 */
#include "sdk/publisher/HVSdkObject.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "sdk/publisher/HVAdPanel.h"
#include "sdk/publisher/HVConsentPanel.h"
#include "sdk/publisher/HVDebugWindow.h"
#include "sdk/publisher/HVManager.h"
#include "sdk/publisher/HVRatePopup.h"
#include "sdk/publisher/HVSettingsPanel.h"
#include "sdk/publisher/detail/HVUi.h"

namespace HV {
namespace {

using namespace engine;

// Anchors are fractions of the parent: {0.5, 1} is the middle of the top edge and {0.5, 0} the
// middle of the bottom edge. The pair that follows an anchor is an offset from that point, with y
// growing upwards, so titles use a negative y and bottom buttons a positive one.
constexpr Vector2 kCentre{0.5f, 0.5f};
const Color kBox{0.13f, 0.14f, 0.18f};

// The SDK's panels share this one canvas, so sibling order ranks them among themselves, while
// sortingOrder ranks the whole set against the game's canvases. The GraphicRaycaster is what lets
// the buttons receive taps.
Transform* MakeCanvas(Transform* parent) {
    GameObject* go = GameObject::Create("HVCanvas", parent);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = kSdkSortingOrder;
    go->AddComponent<CanvasScaler>();
    go->AddComponent<GraphicRaycaster>();
    return go->transform();
}

Text* Title(Transform* box, const std::string& text, float y) {
    return ui::Label(ui::Rect(box, "Title", {0.5f, 1.0f}, {0, y}, {860, 140}), "Text", text, 64);
}

// A full-screen ad: title, countdown and a close button, opaque over the whole game.
void AddAdPanel(HVAdPanel* view, Transform* canvas, const std::string& name, const Color& color,
                HVAdsManager* ads) {
    RectTransform* screen = ui::Fill(canvas, name);
    ui::Backdrop(screen, color);
    // The view component sits on the SDK's root; only this screen object is switched on and off.
    view->panel = screen->gameObject();
    view->title = ui::Label(ui::Rect(screen, "Title", {0.5f, 0.62f}, {0, 0}, {1000, 200}), "Text", "", 96);
    view->countdown =
        ui::Label(ui::Rect(screen, "Countdown", {0.5f, 0.5f}, {0, 0}, {1000, 120}), "Text", "", 60);
    Button* close = ui::LabelledButton(screen, "CloseButton", {0.5f, 0.3f}, {0, 0}, {640, 150}, "Close");
    // Both ad panels call the same method without saying which one was pressed, so the manager has
    // to rely on its own record of the open ad.
    close->onClick.AddListener(ads, &HVAdsManager::OnCloseClicked);
    view->closeButton = close;
    view->closeLabel = ui::ButtonLabel(close);
    // Built active, then hidden, so the opaque backdrop does not cover the game before an ad
    // opens.
    screen->gameObject()->SetActive(false);
}

void AddConsent(HVConsentPanel* consent, Transform* canvas) {
    RectTransform* box = ui::ModalBox(canvas, "Consent", {920, 900}, kBox);
    // The box's parent is the object to show and hide, since it holds the whole modal and not just
    // the box. The other modal panels below do the same.
    consent->panel = box->parent()->gameObject();
    Title(box, "Your privacy", -110);
    Text* body = ui::Label(ui::Rect(box, "Body", kCentre, {0, 60}, {820, 400}), "Text",
                           "May ads be chosen for you from how you play?\nYou can change this later.", 44);
    body->alignment = TextAnchor::MiddleCenter;
    Button* accept = ui::LabelledButton(box, "AcceptButton", {0.5f, 0.0f}, {-210, 140}, {380, 140}, "Accept");
    Button* decline =
        ui::LabelledButton(box, "DeclineButton", {0.5f, 0.0f}, {210, 140}, {380, 140}, "Decline");
    // Choose needs an argument, so each button gets a lambda that fixes the answer.
    accept->onClick.AddListener(consent, [consent] { consent->Choose(HVConsentPanel::Consent::Accepted); });
    decline->onClick.AddListener(consent, [consent] { consent->Choose(HVConsentPanel::Consent::Declined); });
    consent->acceptButton = accept;
    consent->declineButton = decline;
}

void AddRatePopup(HVRatePopup* popup, Transform* canvas) {
    RectTransform* box = ui::ModalBox(canvas, "RatePopup", {920, 760}, kBox);
    popup->panel = box->parent()->gameObject();
    Title(box, "Enjoying the game?", -110);
    for (int i = 0; i < 5; ++i) {
        // The offsets centre the row on the third star: i from 0 to 4 gives x of -320, -160, 0,
        // 160 and 320. At 140 wide, the stars have gaps of 20 between them.
        Button* star = ui::LabelledButton(box, "Star" + std::to_string(i + 1), kCentre,
                                          {(i - 2) * 160.0f, 40}, {140, 140}, "\u2606");
        ui::ButtonLabel(star)->fontSize = 96;
        // Captures i by value and adds 1, because Choose takes a count and not an index: the star
        // at index 3 chooses 4.
        star->onClick.AddListener(popup, [popup, i] { popup->Choose(i + 1); });
        popup->stars[i] = star;
    }
    Button* send = ui::LabelledButton(box, "SendButton", {0.5f, 0.0f}, {-210, 130}, {380, 140}, "Rate");
    Button* close = ui::LabelledButton(box, "CloseButton", {0.5f, 0.0f}, {210, 130}, {380, 140}, "Not now");
    send->onClick.AddListener(popup, &HVRatePopup::Send);
    close->onClick.AddListener(popup, &HVRatePopup::Close);
    popup->sendButton = send;
    popup->closeButton = close;
}

HVDebugWindow* AddDebugWindow(Transform* canvas, HVAdsManager* ads, HVABTestingManager* abTesting) {
    RectTransform* box = ui::ModalBox(canvas, "HVDebugWindow", {960, 1300}, kBox);
    // Unlike the consent and rating components, which sit on the root, this one sits on the object
    // that is shown and hidden. Its OnEnable therefore refreshes the text at each opening, and
    // Close can simply deactivate its own object. HVSettingsPanel is placed the same way.
    auto* window = box->parent()->gameObject()->AddComponent<HVDebugWindow>();
    Title(box, "SDK debug", -100);
    Text* body = ui::Label(ui::Rect(box, "Body", kCentre, {0, 40}, {860, 920}), "Text", "", 40);
    body->alignment = TextAnchor::UpperLeft;
    Button* close = ui::LabelledButton(box, "CloseButton", {0.5f, 0.0f}, {0, 120}, {420, 140}, "Close");
    close->onClick.AddListener(window, &HVDebugWindow::Close);
    // Set after AddComponent, so the window's methods check these references before using them.
    window->ads = ads;
    window->abTesting = abTesting;
    window->body = body;
    window->closeButton = close;
    return window;
}

HVSettingsPanel* AddSettings(Transform* canvas, HVAdsManager* ads, GameObject* debugWindow) {
    RectTransform* box = ui::ModalBox(canvas, "HVSettings", {960, 1100}, kBox);
    auto* panel = box->parent()->gameObject()->AddComponent<HVSettingsPanel>();
    Title(box, "SDK settings", -100);
    Text* body = ui::Label(ui::Rect(box, "Body", kCentre, {0, 200}, {860, 360}), "Text", "", 40);
    Button* adsButton = ui::LabelledButton(box, "AdsButton", kCentre, {0, -80}, {600, 140}, "Ads");
    Button* debug = ui::LabelledButton(box, "DebugButton", kCentre, {0, -250}, {600, 140}, "Debug window");
    Button* close = ui::LabelledButton(box, "CloseButton", {0.5f, 0.0f}, {0, 110}, {420, 140}, "Close");
    adsButton->onClick.AddListener(panel, &HVSettingsPanel::CycleAds);
    debug->onClick.AddListener(panel, &HVSettingsPanel::OpenDebugWindow);
    close->onClick.AddListener(panel, &HVSettingsPanel::Close);
    panel->ads = ads;
    panel->debugWindow = debugWindow;
    panel->body = body;
    panel->adsButton = adsButton;
    panel->debugButton = debug;
    panel->closeButton = close;
    return panel;
}

}  // namespace

HVManager* BuildPublisherSdk(Transform* parent) {
    GameObject* root = GameObject::Create("HVSdk", parent);
    // The SDK outlives the scenes, as it does on the phone; a parent's owner decides otherwise.
    if (!parent) Object::DontDestroyOnLoad(root);
    Transform* canvas = MakeCanvas(root->transform());
    // An event system that already exists is left in use. One created here is a child of the root,
    // so it lives as long as the SDK object.
    if (!EventSystem::current())
        GameObject::Create("EventSystem", root->transform())->AddComponent<EventSystem>();

    auto* ads = root->AddComponent<HVAdsManager>();
    auto* abTesting = root->AddComponent<HVABTestingManager>();
    auto* settings = root->AddComponent<HVSettingManager>();

    // Sibling order is draw order: the settings and debug windows lowest, ads over everything.
    HVDebugWindow* debug = AddDebugWindow(canvas, ads, abTesting);
    HVSettingsPanel* content = AddSettings(canvas, ads, debug->gameObject());
    // The debug window is built first because the settings panel needs its object, then moved
    // behind it in sibling order so that it draws on top when opened from the settings. Panels
    // added after this line still land above both.
    debug->transform()->SetAsLastSibling();
    settings->content = content->gameObject();
    settings->debugWindow = debug->gameObject();
    auto* consent = root->AddComponent<HVConsentPanel>();
    AddConsent(consent, canvas);
    auto* popup = root->AddComponent<HVRatePopup>();
    AddRatePopup(popup, canvas);
    auto* interstitial = root->AddComponent<HVAdPanel>();
    AddAdPanel(interstitial, canvas, "Interstitial", Color(0.08f, 0.1f, 0.22f), ads);
    auto* rewarded = root->AddComponent<HVAdPanel>();
    AddAdPanel(rewarded, canvas, "RewardedAd", Color(0.06f, 0.2f, 0.12f), ads);
    ads->interstitialPanel = interstitial;
    ads->rewardedPanel = rewarded;
    ads->consentPanel = consent;

    // Added after the other parts. On an active object its Awake publishes HVManager::instance at
    // once, before the three references below are set; they are complete when this function
    // returns.
    auto* manager = root->AddComponent<HVManager>();
    manager->adsManager = ads;
    manager->abTestingManager = abTesting;
    manager->settingManager = settings;
    return manager;
}

}  // namespace HV
