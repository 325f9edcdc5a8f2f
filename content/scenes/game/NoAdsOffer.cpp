/*
 * Builds the no-ads window and adds ad markers to the end window. The window opens and closes
 * through its object's active state: enabling the object leads to Appear, disabling it to
 * ResetAll, and a flag keeps both the first wake-up and an already open window from triggering
 * another opening. The price text, the buy button and the window's root each carry their own
 * reference to the same product. BuildNoAdsOffer ties this together and needs the end window to
 * exist already under the windows' parent object.
 */
#include "content/scenes/game/NoAdsOffer.h"

#include <string>

#include "content/scenes/UiParts.h"
#include "content/scenes/game/UiStyle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/persistence/Key_Product.h"
#include "framework/services/ads/AdWarning_Info.h"
#include "framework/services/ads/HackedAdIcon_Info.h"
#include "framework/services/ads/ShowNoAdsOffer_Event.h"
#include "framework/services/purchases/ClosePurchaseWindow_Event.h"
#include "framework/services/purchases/ProductId.h"
#include "framework/services/purchases/PurchaseButton.h"
#include "framework/services/purchases/PurchasePrice.h"
#include "game/menu/ClickSound.h"
#include "game/menu/WindowButtons.h"
#include "game/menu/WindowsInitializer.h"

namespace content::game {

using namespace engine;
using GameAssets::Scripts::UI::ClickSound;
using GameAssets::Scripts::UI::PopUpWindow;
using ui::Panel;
using ui::Rect;

// The flag is raised after the base call, so enabling the object during that call does not open
// the offer.
void NoAdsOfferWindow::Initialize() {
    PopUpWindow::Initialize();
    started_ = true;
}

void NoAdsOfferWindow::OnEnable() {
    // The IsOpen check keeps a window that is already open from appearing a second time when its
    // object is enabled.
    if (started_ && !IsOpen()) Appear();
}

void NoAdsOfferWindow::OnDisable() {
    // A window closed in the usual way is no longer open when its object is hidden, so it is not
    // reset twice.
    if (IsOpen()) ResetAll();
}

namespace {

// Anchors at opposite corners with a zero size delta make the rectangle exactly as large as its
// parent, and it follows the parent's size.
RectTransform* FullScreen(Transform* parent, const std::string& name) {
    RectTransform* rect = Rect(parent, name, {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// The product field of a purchase widget, naming "no_ads" from the widget's own object.
Fenn::ProductContainer NoAdsProduct(GameObject* widget) {
    // Each call adds another ProductOrigin, so call it once per widget. The returned container
    // refers to that component, which must live as long as the widget uses the product.
    auto* origin = widget->AddComponent<Fenn::ProductOrigin>();
    origin->_originProduct = Fenn::Key_Product::no_ads;
    Fenn::ProductContainer product;
    product._productId = Ref<Fenn::ProductId>(origin);
    return product;
}

NoAdsOfferWindow* BuildWindow(Transform* windows) {
    RectTransform* root = FullScreen(windows, "No Ads Offer");
    // Starts fully transparent; the window receives it as its blackout image below.
    Image* blackout = Panel(FullScreen(root, "Blackout"), nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f));
    RectTransform* body = Rect(root, "Window", {0.5f, 0.5f}, {}, {940.0f, 1000.0f});
    // The body takes taps itself, so a tap between the buttons does not pass through to what is
    // behind the window.
    Panel(body, "panel", style::kWindow)->raycastTarget = true;
    // The component goes on the root, not the body, because the root is the object that gets shown
    // and hidden, blackout included.
    auto* offer = root->gameObject()->AddComponent<NoAdsOfferWindow>();
    offer->blackout = Ref<Image>(blackout);
    offer->window = Ref<RectTransform>(body);
    offer->playSoundOnAppear = true;
    offer->soundKey = "window";

    style::Heading(Rect(body, "Title Area", {0.5f, 1.0f}, {0.0f, -110.0f}, {760.0f, 150.0f}), "noads_title", 80);
    Text* pitch = ui::Translated(Rect(body, "Text Area", {0.5f, 1.0f}, {0.0f, -330.0f}, {800.0f, 240.0f}),
                                 "Text", "noads_text", 52, Color::white());
    style::Fit(pitch, 52);
    Text* price = ui::Label(Rect(body, "Price Area", {0.5f, 1.0f}, {0.0f, -530.0f}, {700.0f, 110.0f}), "Price",
                            "", 72, style::kGold);
    price->fontStyle = FontStyle::Bold;
    // The right side of the assignment runs first in C++17, so the ProductOrigin is on the object
    // before the PurchasePrice is added.
    price->gameObject()->AddComponent<Fenn::PurchasePrice>()->_product = NoAdsProduct(price->gameObject());

    Button* buy = style::BigButton(body, "Buy Button", {0.5f, 1.0f}, {0.0f, -750.0f}, {700.0f, 160.0f},
                                   "noads_buy", 60, style::kGreen);
    buy->gameObject()->AddComponent<Fenn::PurchaseButton>()->_product = NoAdsProduct(buy->gameObject());

    RectTransform* close = Rect(body, "Close Button", {1.0f, 1.0f}, {-40.0f, -40.0f}, {130.0f, 130.0f});
    Panel(close, "button", style::kGrey);
    ui::Label(close, "Cross", "✕", 64, Color::white())->fontStyle = FontStyle::Bold;
    close->gameObject()->AddComponent<Button>();
    close->gameObject()->AddComponent<ClickSound>();
    // The cross closes the window through the pop-up's own component, not by hiding the object
    // directly.
    close->gameObject()->AddComponent<ClosePopUp>()->popUpWindowToClose = Ref<PopUpWindow>(offer);

    // Placed on the root with its own product reference, so it shares the active state of the
    // object it belongs to.
    root->gameObject()->AddComponent<Fenn::ClosePurchaseWindow_Event>()->_product = NoAdsProduct(root->gameObject());
    // Both buttons are listed so that the pop-up base can reach them; a new button in this window
    // should be added here as well.
    offer->buttons = {Ref<Button>(buy), Ref<Button>(close->gameObject()->GetComponent<Button>())};
    return offer;
}

// The end window's buttons that lead to ads: the doubling plays a rewarded ad (its badge), the new
// run may play an interstitial (the warning above it).
void MarkEndWindowAds(Transform* windows) {
    // The lookup goes by object names, so renaming "End Window", "Window" or "Double Button"
    // breaks it. A missing body also leaves the button null, so the one check below covers both,
    // and neither marker is built.
    Transform* body = windows->Find("End Window/Window");
    Transform* doubling = body ? body->Find("Double Button") : nullptr;
    if (!doubling) {
        Debug::LogError("The no-ads offer found no end window to mark its ads on.");
        return;
    }
    // Anchored to the button's upper right corner, the badge spans from 115 units left of it to 35
    // units right, so it sticks out over the edge.
    RectTransform* badge = Rect(doubling, "Ad Badge", {1.0f, 1.0f}, {-40.0f, -10.0f}, {150.0f, 76.0f});
    Panel(badge, "button", style::kGold);
    Text* badgeText = ui::Translated(badge, "Ad Badge Label", "ad_badge", 40, style::kPanelDark);
    badgeText->fontStyle = FontStyle::Bold;
    style::Fit(badgeText, 40);
    badge->gameObject()->AddComponent<Fenn::HackedAdIcon_Info>();

    RectTransform* warning = Rect(body, "Ad Warning", {0.5f, 1.0f}, {0.0f, -1095.0f}, {760.0f, 50.0f});
    style::Fit(ui::Translated(warning, "Ad Warning Label", "ad_warning", 36, Color(1.0f, 1.0f, 1.0f, 0.75f)), 36);
    // The component sits on the body, not on the warning, so it stays active if the warning's
    // object is switched off.
    body->gameObject()->AddComponent<Fenn::AdWarning_Info>()->_warning = Ref<GameObject>(warning->gameObject());
}

}  // namespace

// Does nothing when the frame has no windows.
void BuildNoAdsOffer(const MenuFrame& frame) {
    if (!frame.windows) return;
    Transform* windows = frame.windows->transform();
    NoAdsOfferWindow* offer = BuildWindow(windows);
    // The counter listens for the whole scene, so it lives beside the windows, not in the hidden offer.
    GameObject* counter = GameObject::Create("No Ads Offer Counter", windows->parent());
    // The counter holds the offer's object rather than its window component: activating the object
    // is enough, as OnEnable does the opening.
    counter->AddComponent<Fenn::ShowNoAdsOffer_Event>()->_offer = Ref<GameObject>(offer->gameObject());
    MarkEndWindowAds(windows);
}

}  // namespace content::game
