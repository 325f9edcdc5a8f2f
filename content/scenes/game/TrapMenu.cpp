/*
 * Fills the menu's traps page with a scrolling grid of cards and ties the page to its tab icon.
 * BuildTrapMenu first gathers the page's frame and the battle shop's catalogue from the existing
 * scene, and builds nothing unless it has both. BuildList then sizes the scrolled area from the
 * number of trap types and gives the list a card template made by BuildTrapCard. The catalogue is
 * shared with the battle's ShopController by pointer, so menu and battle work on the same trap
 * data.
 */
#include "content/scenes/game/TrapMenu.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/scenes/UiParts.h"
#include "content/scenes/game/CardFaces.h"
#include "content/scenes/game/UiStyle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "game/menu/ClickSound.h"
#include "game/menu/PageIcon.h"
#include "game/traps/BuyTrapButton.h"
#include "game/traps/BuyTrapContainer.h"
#include "game/traps/BuyTrapController.h"
#include "game/traps/ShopController.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopPage.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/traps/TrapsDotListener.h"

namespace content::game {

using namespace engine;
using GameAssets::Scripts::UI::ClickSound;
using ui::Descendant;
using ui::Picture;
using ui::Label;
using ui::Panel;
using ui::Rect;

namespace {

const Color kCardText(0.25f, 0.16f, 0.1f, 1.0f);
constexpr Vector2 kCell{290.0f, 410.0f};
constexpr float kSpacing = 16.0f;
constexpr int kColumns = 3;

// One trap type's card: the face as the shop draws it, with a dimmed picture and the buy button below
// while the type is locked.
GameObject* BuildTrapCard() {
    GameObject* root = GameObject::Create("Trap Card");
    auto* rect = root->AddComponent<RectTransform>();
    rect->SetSizeDelta(kCell);
    RectTransform* faceArea =
        Rect(rect, "Face", {0.5f, 1.0f}, {0.0f, -kCardFaceSize.y * 0.5f}, kCardFaceSize);
    auto* face = CardFace(faceArea, 1.0f);
    // The container takes over the references that CardFace filled in on its own component, so the
    // card's picture and texts are driven from here on by BuyTrapContainer.
    auto* container = root->AddComponent<BuyTrapContainer>();
    container->background = face->background;
    container->trapImage = face->trapImage;
    container->compositionImage = face->compositionImage;
    container->nameText = face->nameText;
    container->damageText = face->damageText;
    container->elementImage = face->elementImage;
    container->cardNoStarSprites = face->cardNoStarSprites;
    // The page shows the types, not grades: no stars.
    for (const Ref<Image>& star : face->gradeStars) star->gameObject()->SetActive(false);
    // Only the component goes; the images and texts it pointed to stay in the card. It must come
    // after the copying and the star loop above, which still read from it.
    Object::Destroy(face);

    RectTransform* lock = Rect(faceArea, "Lock", {0.5f, 0.5f}, {0.0f, 38.0f}, {150.0f, 150.0f});
    Picture(lock, "circle", Color(0.1f, 0.07f, 0.05f, 0.55f));
    Text* lockText = Label(lock, "Lock Mark", "?", 90, Color(1.0f, 1.0f, 1.0f, 0.9f));
    lockText->fontStyle = FontStyle::Bold;
    container->lockMark = Ref<GameObject>(lock->gameObject());

    // Anchored to the card's bottom edge and 68 high with its centre 34 up, so the button stands
    // exactly on that edge, below the face that hangs from the top.
    RectTransform* buy = Rect(rect, "Buy Trap Button", {0.5f, 0.0f}, {0.0f, 34.0f}, {250.0f, 68.0f});
    Panel(buy, "button", style::kGreen);
    buy->gameObject()->AddComponent<Button>();
    buy->gameObject()->AddComponent<ClickSound>();
    Picture(Rect(buy, "Coin", {0.0f, 0.5f}, {38.0f, 0.0f}, {48.0f, 48.0f}), "coin");
    Text* cost = Label(Rect(buy, "Price Area", {0.5f, 0.5f}, {24.0f, 0.0f}, {170.0f, 60.0f}), "Price", "0",
                       40, Color::white());
    cost->fontStyle = FontStyle::Bold;
    style::Fit(cost, 40);
    auto* button = buy->gameObject()->AddComponent<BuyTrapButton>();
    button->costText = Ref<Text>(cost);
    container->buyTrapButton = Ref<BuyTrapButton>(button);
    return root;
}

BuyTrapController* BuildList(RectTransform* frame, std::shared_ptr<TrapDataDatabase> catalogue) {
    RectTransform* viewport =
        Rect(frame, "Trap List Viewport", {0.5f, 0.0f}, {0.0f, 545.0f}, {940.0f, 1060.0f});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // The whole viewport takes the scrolling drag, between the cards too.
    Panel(viewport, nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f));
    GameObject* contentObject = GameObject::Create("Trap List", viewport);
    auto* content = contentObject->AddComponent<RectTransform>();
    // Anchored along the viewport's top edge with the pivot at the top, the content keeps the
    // viewport's width and grows downwards, so the first row is the one seen before any scrolling.
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    // The cast to float keeps the fraction for rounding up, so a part-filled last row still
    // counts: 10 types in 3 columns give 3.33, hence 4 rows. The size has to be read before the
    // catalogue is moved into the list below.
    const int rows =
        static_cast<int>(std::ceil(static_cast<float>(catalogue->TrapDataArray().size()) / kColumns));
    // Each row brings its own gap and one more closes the list: 4 rows make 4 * (410 + 16) + 16 =
    // 1720. The height is set once here and does not follow a later change in the number of types.
    content->SetSizeDelta({0.0f, rows * (kCell.y + kSpacing) + kSpacing});
    auto* grid = contentObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = kCell;
    grid->spacing = {kSpacing, kSpacing};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    grid->padding.top = kSpacing;
    // Half of what three cards and two gaps leave of the viewport's 940 goes to each side, which
    // centres the columns: (940 - 870 - 32) / 2 = 19. The 940 must stay equal to the viewport's
    // width.
    grid->padding.left = grid->padding.right =
        (940.0f - kColumns * kCell.x - (kColumns - 1) * kSpacing) / 2.0f;
    auto* list = contentObject->AddComponent<BuyTrapController>();
    list->trapDataDatabase = std::move(catalogue);
    list->cardTemplate = Prefab("Trap Card", [] { return BuildTrapCard(); });
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->content = Ref<RectTransform>(content);
    scroll->viewport = Ref<RectTransform>(viewport);
    scroll->horizontal = false;
    return list;
}

}  // namespace

void BuildTrapMenu(const MainMenuScreen& menu) {
    Transform* canvas = menu.canvas ? menu.canvas->transform() : nullptr;
    GameObject* pageObject = Descendant(canvas, "Traps Page");
    // BuildTraps creates the object under this name and puts the ShopController on it, so the name
    // has to stay the same in both places.
    GameObject* traps = GameObject::Find("Traps");
    auto* shop = traps ? traps->GetComponent<ShopController>() : nullptr;
    GameObject* frameObject = pageObject ? Descendant(pageObject->transform(), "Frame") : nullptr;
    // A missing page also ends here, since the frame is looked up only inside a page that was
    // found.
    if (!frameObject || !shop || !shop->trapDataDatabase) {
        Debug::LogError("The traps page needs its frame and the battle shop's catalogue; not built.");
        return;
    }
    auto* frame = frameObject->GetComponent<RectTransform>();
    BuyTrapController* list = BuildList(frame, shop->trapDataDatabase);
    auto* page = pageObject->AddComponent<GameAssets::Scripts::UI::ShopPage>();
    page->buyTrapController = Ref<BuyTrapController>(list);

    GameObject* icon = Descendant(canvas, "Traps Icon");
    // By now the page and its list are complete; without the icon only the tab's link and its dot
    // are left out.
    if (!icon) return;
    if (auto* pageIcon = icon->GetComponent<PageIcon>()) pageIcon->linkedPage = Ref<Page>(page);
    if (GameObject* dot = Descendant(icon->transform(), "Notification")) {
        // The listener sits on the icon and not on the dot, so hiding the dot does not deactivate
        // the listener that has to show it again.
        auto* listener = icon->AddComponent<GameAssets::Scripts::UI::TrapsDotListener>();
        listener->trapDot = Ref<GameObject>(dot);
        listener->traps = Ref<BuyTrapController>(list);
    }
}

}  // namespace content::game
