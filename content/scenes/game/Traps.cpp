/*
 * Assembles the trap side of a battle from separate builders that BuildTraps runs in order of
 * dependency. One catalogue is loaded first and shared by pointer between the hand and the shop,
 * so both work on the same trap data. The grid comes next because the hand refers to it, then the
 * hand because the buyer on each shop card refers to it, and then the shop window with its cards
 * and wave preview. The last steps tie the parts to the level controller and to the caller's
 * controller list.
 */
#include "content/scenes/game/Traps.h"

#include <memory>
#include <string>

#include "content/ContentFolder.h"
#include "content/prefabs/Layers.h"
#include "content/prefabs/TrapPrefabs.h"
#include "content/scenes/UiParts.h"
#include "content/scenes/game/CardFaces.h"
#include "content/scenes/game/UiStyle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/tables/DataAssets.h"
#include "game/battle/CameraController.h"
#include "game/battle/LevelController.h"
#include "game/menu/ClickSound.h"
#include "game/menu/WindowButtons.h"
#include "game/traps/BuyCardGameplay.h"
#include "game/traps/Card.h"
#include "game/traps/CardPlacementMarks.h"
#include "game/traps/GridSystem.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/RefreshShopButton.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopController.h"
#include "game/traps/ShopWavePreview.h"
#include "game/traps/ShopWindow.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/traps/VisualCardsHandler.h"
#include "game/zombies/TierProbabilitiesDatabase.h"

namespace content::game {

using namespace engine;
using GameAssets::Scripts::Shop::ShopCard;
using GameAssets::Scripts::UI::ClickSound;
using GameAssets::Scripts::UI::PopUpWindow;
using ui::Label;
using ui::Panel;
using ui::Rect;

namespace {

// The result is never null: a failed load is logged and the catalogue is still given its templates
// and returned, so callers can use the pointer without a check.
std::shared_ptr<TrapDataDatabase> LoadCatalogue() {
    auto catalogue = std::make_shared<TrapDataDatabase>();
    if (!Fenn::DataAssets::Load(*catalogue, ContentFolder() / "data"))
        Debug::LogError("The battle shop has no trap catalogue: it offers only bonus cards");
    AttachTrapTemplates(catalogue->trapDataArray);
    return catalogue;
}

// The hand's card: an invisible rectangle in its slot, picked up by the drag; its face lives on the
// card faces' layer and follows it.
Prefab HandCardTemplate() {
    return Prefab("Hand Card", [] {
        GameObject* go = GameObject::Create("Card");
        // The card is 1.4 times as high as it is wide, and the same size goes to the face
        // template, so the visible face matches the rectangle that the drag picks up.
        const Vector2 size{HorizontalCardHolder::slotWidth, HorizontalCardHolder::slotWidth * 1.4f};
        go->AddComponent<RectTransform>()->SetSizeDelta(size);
        go->AddComponent<Card>()->faceTemplate = HandCardFaceTemplate(size);
        return go;
    });
}

// Builds the card for one shop slot and enters it in the window. The slot is also the index into
// shopCards, so it must lie within that array, and the window must already exist.
void BuildShopCard(ShopWindow* shop, RectTransform* body, int slot, HorizontalCardHolder* hand) {
    // Slot 1 is the middle one: slots 0, 1 and 2 land at x = -290, 0 and 290. Another number of
    // slots would need a different offset to stay centred.
    RectTransform* card = Rect(body, "Card " + std::to_string(slot), {0.5f, 0.5f},
                               {(slot - 1) * 290.0f, 110.0f}, kCardFaceSize);
    ShopCard* face = CardFace(card, 1.0f);
    RectTransform* buyRect = Rect(card, "Buy", {0.5f, 0.0f}, {0.0f, -70.0f}, {230.0f, 100.0f});
    // Dark, so the price's own colour (green when affordable, red when not) reads on it.
    Panel(buyRect, "button", style::kBar);
    Text* cost = Label(buyRect, "Cost", "", 48, Color::white());
    cost->fontStyle = FontStyle::Bold;
    auto* button = buyRect->gameObject()->AddComponent<Button>();
    buyRect->gameObject()->AddComponent<ClickSound>();
    auto* buyer = buyRect->gameObject()->AddComponent<BuyCardGameplay>();
    // Face and buyer refer to each other: the buyer reads which card it sells from the face, and
    // the face can reach its buyer through the link set below.
    buyer->shopCard = Ref<ShopCard>(face);
    buyer->shopWindow = Ref<ShopWindow>(shop);
    buyer->costText = Ref<Text>(cost);
    buyer->cardHolder = Ref<HorizontalCardHolder>(hand);
    face->buyCardGameplay = Ref<BuyCardGameplay>(buyer);
    shop->shopCards[static_cast<std::size_t>(slot)] = Ref<ShopCard>(face);
    shop->buttons.push_back(Ref<Button>(button));
}

// The next day's zombies under the cards: a tinted zombie and its count per tier, and the boss warning.
ShopWavePreview* BuildWavePreview(RectTransform* body, LevelController* level) {
    RectTransform* row = Rect(body, "Wave Preview", {0.5f, 0.5f}, {0.0f, -262.0f}, {920.0f, 96.0f});
    // The row only shows information, so its panel lets pointer hits pass.
    Panel(row, "panel", style::kBar)->raycastTarget = false;
    auto* preview = row->gameObject()->AddComponent<ShopWavePreview>();
    preview->levelController = Ref<LevelController>(level);
    Text* title = ui::Translated(Rect(row, "Title", {0.0f, 0.5f}, {125.0f, 0.0f}, {230.0f, 80.0f}), "Label",
                                 "shop_next_wave", 34, Color::white());
    title->fontStyle = FontStyle::Bold;
    style::Fit(title, 34);
    // Pale to dark as the tiers get tougher.
    const Color tints[] = {Color(0.75f, 1.0f, 0.6f, 1.0f), Color(1.0f, 0.9f, 0.45f, 1.0f),
                           Color(1.0f, 0.6f, 0.3f, 1.0f), Color(0.85f, 0.4f, 1.0f, 1.0f)};
    // Each tier picks its tint by index, so the colour table must have at least as many entries as
    // there are tiers; raising the tier count past four needs more colours.
    for (int t = 0; t < ShopWavePreview::tiers; ++t) {
        // The groups start right of the title, 118 apart and 112 wide, which leaves gaps of 6:
        // tier 0 is centred at x = 300 and tier 3 at 654. Tier 3 then ends at 710, clear of the
        // boss warning, whose left edge is at 775.
        RectTransform* group = Rect(row, "Tier " + std::to_string(t), {0.0f, 0.5f},
                                    {300.0f + 118.0f * t, 0.0f}, {112.0f, 80.0f});
        Image* icon = Panel(Rect(group, "Zombie", {0.0f, 0.5f}, {28.0f, 0.0f}, {54.0f, 54.0f}),
                            "zombie_awake", tints[t]);
        icon->type = Image::Type::Simple;
        icon->raycastTarget = false;
        Text* count = Label(Rect(group, "Count Area", {1.0f, 0.5f}, {-30.0f, 0.0f}, {60.0f, 70.0f}), "Count",
                            "", 34, Color::white());
        count->fontStyle = FontStyle::Bold;
        style::Fit(count, 34);
        // The whole group is registered besides its text, so the preview can hide a tier's icon
        // and count together.
        preview->tierGroups[static_cast<std::size_t>(t)] = Ref<GameObject>(group->gameObject());
        preview->tierCounts[static_cast<std::size_t>(t)] = Ref<Text>(count);
    }
    RectTransform* boss = Rect(row, "Boss Warning", {1.0f, 0.5f}, {-75.0f, 0.0f}, {140.0f, 76.0f});
    Panel(boss, "panel", Color(0.8f, 0.12f, 0.1f, 1.0f))->raycastTarget = false;
    Text* bossText = ui::Translated(boss, "Label", "shop_boss_warning", 34, Color::white());
    bossText->fontStyle = FontStyle::Bold;
    style::Fit(bossText, 34);
    preview->bossWarning = Ref<GameObject>(boss->gameObject());
    // Starts hidden; the reference handed to the preview just before is what lets it be shown
    // later.
    boss->gameObject()->SetActive(false);
    return preview;
}

// The ShopWindow component is created before the cards and the wave preview, because each card
// registers itself in it. The grid's hand is only passed through to the cards' buyers.
ShopWindow* BuildShop(ShopController* controller, LevelController* level, HorizontalCardHolder* hand) {
    GameObject* windows = GameObject::Find("Windows");
    RectTransform* root =
        Rect(windows ? windows->transform() : nullptr, "Shop Window", {0.5f, 0.5f}, {}, {0, 0});
    // With the anchors at opposite corners and a size of zero, the window's root takes on exactly
    // its parent's rectangle.
    root->SetAnchorMin({0, 0});
    root->SetAnchorMax({1, 1});
    // Made before the body, so it is drawn behind it, and fully transparent until the window
    // changes its colour.
    Image* blackout =
        Panel(Rect(root, "Blackout", {0.5f, 0.5f}, {}, {1080.0f, 1920.0f}), nullptr, Color(0, 0, 0, 0));
    RectTransform* body = Rect(root, "Window", {0.5f, 0.5f}, {0.0f, 60.0f}, {980.0f, 1060.0f});
    // The body takes pointer hits itself, so a tap between the cards stops here and does not reach
    // what lies behind the window.
    Panel(body, "panel", style::kWindow)->raycastTarget = true;
    auto* shop = root->gameObject()->AddComponent<ShopWindow>();
    shop->blackout = Ref<Image>(blackout);
    shop->window = Ref<RectTransform>(body);
    shop->playSoundOnAppear = true;
    shop->soundKey = "window";
    shop->levelController = Ref<LevelController>(level);
    style::Heading(Rect(body, "Title Area", {0.5f, 1.0f}, {0.0f, -70.0f}, {700.0f, 110.0f}), "shop_title",
                   64);
    for (int slot = 0; slot < ShopController::slotCount; ++slot) BuildShopCard(shop, body, slot, hand);
    shop->wavePreview = Ref<ShopWavePreview>(BuildWavePreview(body, level));

    Button* reroll = style::BigButton(body, "Shop Reroll Button", {0.5f, 0.0f}, {-150.0f, 90.0f},
                                      {360.0f, 120.0f}, "shop_reroll", 44, style::kGrey);
    Text* price = Label(Rect(reroll->transform(), "Price", {1.0f, 0.5f}, {-55.0f, 0.0f}, {100.0f, 80.0f}),
                        "Reroll Price", "10", 44, Color::white());
    price->fontStyle = FontStyle::Bold;
    auto* refresh = reroll->gameObject()->AddComponent<RefreshShopButton>();
    refresh->shopController = Ref<ShopController>(controller);
    refresh->costText = Ref<Text>(price);
    Button* close = style::BigButton(body, "Shop Close Button", {0.5f, 0.0f}, {230.0f, 90.0f},
                                     {300.0f, 120.0f}, "shop_close", 44);
    close->gameObject()->AddComponent<ClosePopUp>()->popUpWindowToClose = Ref<PopUpWindow>(shop);
    // These join the cards' buy buttons, which BuildShopCard has already added, so the list holds
    // the buy buttons in slot order, then reroll, then close.
    shop->buttons.push_back(Ref<Button>(reroll));
    shop->buttons.push_back(Ref<Button>(close));
    return shop;
}

// Builds the bin and the hand on the battle canvas. The grid must exist already, since the hand
// keeps a reference to it, and the catalogue pointer is moved into the hand, which becomes one of
// its owners.
HorizontalCardHolder* BuildHand(const BattleScreen& battle, std::shared_ptr<TrapDataDatabase> catalogue,
                                GridSystem* grid, Camera* camera) {
    Transform* canvas = battle.canvas->transform();
    // Between days: the hand along the bottom, the trash bin at the lower left.
    RectTransform* bin = Rect(canvas, "Trash Bin", {0.0f, 0.0f}, {130.0f, 270.0f}, {190.0f, 190.0f});
    Image* binImage = Panel(bin, "trash", Color(0.35f, 0.3f, 0.28f, 0.95f));
    // The image takes pointer hits while the label below does not, so a hit over the text still
    // lands on the tagged bin object.
    binImage->raycastTarget = true;
    // The tag is set apart from the object's name: BuildTraps finds the bin by the name "Trash
    // Bin", so changing either one leaves the other as it is.
    bin->gameObject()->tag = "TrashBin";
    Text* binText = ui::Translated(bin, "Bin Label", "trash_bin", 44, Color::white());
    binText->fontStyle = FontStyle::Bold;
    binText->raycastTarget = false;
    // Left of the ammunition ring.
    RectTransform* area = Rect(canvas, "Hand", {0.5f, 0.0f}, {-110.0f, 560.0f}, {800.0f, 300.0f});
    auto* hand = area->gameObject()->AddComponent<HorizontalCardHolder>();
    hand->trapDatabase = std::move(catalogue);
    hand->gridSystem = Ref<GridSystem>(grid);
    hand->_camera = Ref<Camera>(camera);
    hand->cardTemplate = HandCardTemplate();
    // Above the hand: the faces of its cards, free to lean and float over each other.
    RectTransform* faces = Rect(area, "Card Visuals", {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    // The faces' layer is a child of the hand, so it disappears and returns with the hand when the
    // hand is switched off and on.
    faces->gameObject()->AddComponent<VisualCardsHandler>();
    return hand;
}

}  // namespace

// Expects the scene to hold an active "Controllers" object with a LevelController, and a camera
// controller whose camera is set, because both are used without a check.
void BuildTraps(CameraController* camera, const BattleScreen& battle,
                std::vector<Ref<Fenn::Controller>>& controllers) {
    std::shared_ptr<TrapDataDatabase> catalogue = LoadCatalogue();
    auto odds = std::make_shared<TierProbabilitiesDatabase>();
    Fenn::DataAssets::Load(*odds, ContentFolder() / "data");

    GameObject* traps = GameObject::Create("Traps");
    GameObject* tiles = GameObject::Create("Grid", traps->transform());
    tiles->transform()->SetPosition({0.0f, GridSystem::verticalOffset, 0.0f});
    auto* grid = traps->AddComponent<GridSystem>();
    grid->wall = Ref<GameObject>(GameObject::Find("Wall"));
    grid->gridParent = Ref<GameObject>(tiles);
    // A layer mask has one bit per layer, so the layer's number is turned into its bit: layer 3,
    // for example, would give 8.
    grid->gridLayer = 1 << layers::kGrid;
    // One material object serves both the grid and the placement marks, which get the same pointer
    // further down, so a change to it shows in both.
    grid->gridMaterial = std::make_shared<Material>();

    LevelController* level = GameObject::Find("Controllers")->GetComponent<LevelController>();
    // Passes a copy of the shared pointer, not of the catalogue; the pointer is needed again for
    // the shop below.
    HorizontalCardHolder* hand = BuildHand(battle, catalogue, grid, camera->_camera.Get());
    auto* shop = traps->AddComponent<ShopController>();
    shop->trapDataDatabase = catalogue;
    shop->database = odds;
    shop->levelController = Ref<LevelController>(level);
    ShopWindow* window = BuildShop(shop, level, hand);
    window->handVisual = Ref<GameObject>(hand->gameObject());
    shop->popUpWindow = Ref<ShopWindow>(window);
    // Completes the loop: the shop was given the level controller above, and the level controller
    // now gets the shop.
    level->shopController = Ref<ShopController>(shop);
    auto* marks = traps->AddComponent<CardPlacementMarks>();
    marks->grid = Ref<GridSystem>(grid);
    marks->hand = Ref<HorizontalCardHolder>(hand);
    marks->material = grid->gridMaterial;
    // The hand and the bin belong to the time between days.
    level->objectsToDisable.push_back(Ref<GameObject>(hand->gameObject()));
    // Looked up under the battle's canvas: it waits hidden in the menu, where GameObject::Find sees nothing.
    if (Transform* bin = battle.canvas->transform()->Find("Trash Bin"))
        level->objectsToDisable.push_back(Ref<GameObject>(bin->gameObject()));
    // Both are appended behind whatever the caller has already collected, the grid ahead of the
    // shop.
    controllers.push_back(Ref<Fenn::Controller>(grid));
    controllers.push_back(Ref<Fenn::Controller>(shop));
}

}  // namespace content::game
