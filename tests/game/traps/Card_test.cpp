// Cards dragged from the hand through the pointer: placed where they point (or at the nearest free
// place), merged into an equal trap, sold on the trash bin, or back in the hand with the grid unchanged.
#include "game/traps/Card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/SaveCreator.h"
#include "framework/persistence/Saves.h"
#include "game/battle/MoneyController.h"
#include "game/traps/CardPlacementMarks.h"
#include "game/traps/CardVisual.h"
#include "game/traps/GridSystem.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/ShaderCode.h"
#include "game/traps/ShopWindow.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/traps/TrapStats.h"
#include "game/traps/VisualCardsHandler.h"
#include "game/zombies/Enemy.h"
#include "game/zombies/EnemySpawner.h"
#include "game/zombies/Health.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/game/traps/TrapFixtures.h"

namespace {

using engine::Vector2Int;
using GameAssets::Scripts::Traps::Trap;

// A layer index. The grid takes a mask, so it is given 1 << 8, while objects take the index
// itself.
constexpr int kGridLayer = 8;

// The world is a camera facing a wall with a 10 x 10 grid, and the hand is a canvas in front of
// it. Tests convert a cell to a screen point, drag a card there with the pointer and then read the
// grid, the hand and the money. Cards have no faces unless GiveCardsFaces() is called.
class CardDrag : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        Fenn::SaveCreator::Create(nullptr);
        Fenn::Saves::Bool[Fenn::Key_Save::tutorial].SetValue(false);
        catalogue = std::make_shared<TrapDataDatabase>();
        std::string error;
        ASSERT_TRUE(catalogue->FromJson(engine::testing::SmallCatalogue(), error)) << error;
        catalogue->Initialize("1a2a3a4a5");
        // A placed trap answers the drag ray on the grid layer, so a card can merge into it.
        for (TrapData& type : catalogue->trapDataArray) {
            // One template per grade from 0 to 2, so a merged trap also has a model to change to.
            for (int grade = 0; grade < 3; ++grade) {
                type.gradeTemplates.push_back(engine::Prefab("trap", [] {
                    engine::GameObject* root = engine::GameObject::Create("Trap");
                    root->layer = kGridLayer;
                    // In front of the grid's surface once the trap has settled into the wall.
                    auto* box = root->AddComponent<engine::BoxCollider>();
                    box->SetSize({0.5f, 0.5f, 0.2f});
                    // The box spans z -0.9 to -0.7 from the trap's origin, on the side of the
                    // camera, so the ray meets it before the surface behind.
                    box->SetCenter({0.0f, 0.0f, -0.8f});
                    engine::GameObject::Create("Model", root->transform());
                    return root;
                }));
            }
        }
        // The world comes first because the hand is given its grid and camera.
        BuildWorld();
        BuildHand();
        Frames(2);
    }

    void BuildWorld() {
        engine::GameObject* rig = engine::GameObject::Create("Camera");
        rig->transform()->SetPosition({0, 1.1f, -10});
        camera = rig->AddComponent<engine::Camera>();
        engine::GameObject* wall = engine::CreatePrimitiveObject(engine::PrimitiveType::Cube, "Wall");
        // The cube is 1 deep and centred at 0.8, so its face is at z 0.3. The surface at 0.25
        // reaches from 0.225 to 0.275 and is met first by a ray from the camera at z -10.
        wall->transform()->SetPosition({0, 1.1f, 0.8f});
        wall->transform()->SetLocalScale({8, 5, 1});
        // The surface the drag ray meets, just in front of the wall.
        engine::GameObject* surface = engine::GameObject::Create("Grid Surface");
        surface->layer = kGridLayer;
        surface->transform()->SetPosition({0, 1.1f, 0.25f});
        surface->AddComponent<engine::BoxCollider>()->SetSize({5, 5, 0.05f});
        engine::GameObject* parent = engine::GameObject::Create("Grid");
        parent->transform()->SetPosition({0, 1.1f, 0});
        grid = engine::GameObject::Create("GridSystem")->AddComponent<GridSystem>();
        grid->wall = engine::Ref<engine::GameObject>(wall);
        grid->gridParent = engine::Ref<engine::GameObject>(parent);
        grid->gridLayer = 1 << kGridLayer;
        // Runs after the wall, the parent and the layer mask are set, as it prepares the grid from
        // them.
        grid->Initialize();
        money = engine::GameObject::Create("Money")->AddComponent<MoneyController>();
        MoneyController::Instance = engine::Ref<MoneyController>(money);
        // The starting money for every sale sum below: the expected totals are 100 plus the
        // refund.
        money->money = 100;
    }

    void BuildHand() {
        engine::Canvas* canvas = engine::testing::MakeCanvas("Hand Canvas");
        bin = engine::testing::MakeImage(canvas->transform(), "Trash Bin", engine::Rect(0, 400, 100, 100));
        // The hand gets no reference to the bin; the tag marks it for the cards. It lies at 400 to
        // 500, above the hand's 0 to 300, so a resting card is not over it.
        bin->gameObject()->tag = "TrashBin";
        engine::RectTransform* rect =
            engine::testing::MakeRect(canvas->transform(), "Hand", engine::Rect(0, 0, 540, 300));
        hand = rect->gameObject()->AddComponent<HorizontalCardHolder>();
        hand->trapDatabase = catalogue;
        hand->gridSystem = engine::Ref<GridSystem>(grid);
        hand->_camera = engine::Ref<engine::Camera>(camera);
    }

    // Drags the card so that the drag point (above the finger) ends over the cell.
    void DragOnto(Card* card, Vector2Int cell) {
        // The drag point is the finger plus the lift, so the finger has to end at the cell's
        // screen point minus the lift. DragLift() already includes the canvas scale, which keeps
        // this right at any scale.
        const engine::Vector3 target = camera->WorldToScreenPoint(grid->GetWorldPosition(cell));
        const engine::Vector3 lift = card->DragLift();
        DragTo(card, {target.x - lift.x, target.y - lift.y});
    }
    void DragTo(Card* card, engine::Vector2 end) {
        // Each drag starts from the card's current position, so a card that has moved in the row
        // is still grabbed.
        const engine::Vector3 grab = card->transform()->position();
        Drag({grab.x, grab.y}, end);
        Frames(2);
    }
    engine::Vector2 BinCentre() const { return engine::testing::Center(bin->rectTransform()); }

    // Hand cards with faces on a layer of their own: a tilting card image and a refund tooltip.
    void GiveCardsFaces() {
        // Call this before AddCard(): the new template serves cards made afterwards, while those
        // already in the hand keep the one they were made from.
        engine::Canvas* canvas = engine::testing::MakeCanvas("Faces Canvas");
        engine::testing::MakeRect(canvas->transform(), "Faces", engine::Rect(0, 0, 540, 960))
            ->gameObject()
            ->AddComponent<VisualCardsHandler>();
        hand->cardTemplate = engine::Prefab("card", [] {
            engine::GameObject* go = engine::GameObject::Create("Card");
            go->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 140});
            go->AddComponent<Card>()->faceTemplate = engine::Prefab("face", [] {
                engine::GameObject* root = engine::GameObject::Create("Face");
                root->AddComponent<engine::RectTransform>()->SetSizeDelta({100, 140});
                auto* visual = root->AddComponent<CardVisual>();
                visual->curve = CurveParameters::Arch(10.0f);
                engine::GameObject* tilt = engine::GameObject::Create("Tilt", root->transform());
                visual->tiltParent = engine::Ref<engine::Transform>(tilt->transform());
                engine::GameObject* image = engine::GameObject::Create("Image", tilt->transform());
                visual->cardImage = engine::Ref<engine::Image>(image->AddComponent<engine::Image>());
                image->AddComponent<ShaderCode>();
                engine::GameObject* merge = engine::GameObject::Create("Merge", root->transform());
                visual->mergePreview = engine::Ref<engine::GameObject>(merge);
                visual->mergePreviewText = engine::Ref<engine::Text>(merge->AddComponent<engine::Text>());
                engine::GameObject* tip = engine::GameObject::Create("Tooltip", root->transform());
                visual->refundTooltipText = engine::Ref<engine::Text>(tip->AddComponent<engine::Text>());
                return root;
            });
            return go;
        });
    }

    int TrapsPlaced() const {
        int count = 0;
        // Entries can be empty after a trap is gone, so live references are counted instead of
        // taking the size of the list.
        for (const auto& trap : hand->traps) count += static_cast<bool>(trap);
        return count;
    }

    std::shared_ptr<TrapDataDatabase> catalogue;
    engine::Camera* camera = nullptr;
    GridSystem* grid = nullptr;
    MoneyController* money = nullptr;
    HorizontalCardHolder* hand = nullptr;
    engine::Image* bin = nullptr;
};

TEST_F(CardDrag, ADroppedCardPlacesItsTrapWhereTheDragPointIsOrAtTheNearestFreePlace) {
    int placed = 0;
    Card::OnTrapPlaced->Add([&] { ++placed; });
    DragOnto(hand->AddCard(2, 0), {3, 4});
    ASSERT_EQ(TrapsPlaced(), 1);
    EXPECT_EQ(hand->traps[0]->_startCell, Vector2Int(3, 4));
    EXPECT_TRUE(grid->IsOccupied({3, 4}));
    EXPECT_TRUE(hand->cards.empty());
    EXPECT_EQ(placed, 1);
    // The highlight from the drag must be gone after the drop, leaving the resting colour of an
    // occupied tile.
    EXPECT_EQ(grid->TileColor({3, 4}), GridSystem::idleOccupied);

    // Another type over the taken cell goes to the nearest free one.
    DragOnto(hand->AddCard(3, 0), {3, 4});
    ASSERT_EQ(TrapsPlaced(), 2);
    EXPECT_EQ(hand->traps[1]->_startCell, Vector2Int(2, 3));
    // Placing a card costs nothing; the bank is the same after two placements.
    EXPECT_EQ(money->money, 100);
}

TEST_F(CardDrag, AnEqualCardMergesIntoThePlacedTrapAndIsUsedUp) {
    DragOnto(hand->AddCard(2, 0), {5, 5});
    ASSERT_EQ(TrapsPlaced(), 1);
    Trap* trap = hand->traps[0].Get();
    EXPECT_FLOAT_EQ(trap->GetDamage(), 10.0f);
    Card* same = hand->AddCard(2, 0);
    const engine::Vector3 target = camera->WorldToScreenPoint(grid->GetWorldPosition({5, 5}));
    const engine::Vector3 grab = same->transform()->position();
    // Held over the trap, the footprint shows the merge.
    PointerDown({grab.x, grab.y});
    Frames(1);
    // The plain offsets equal DragLift() at a canvas scale of 1, which is what this canvas uses.
    PointerMove({target.x - Card::offsetX, target.y - Card::offsetY});
    Frames(1);
    EXPECT_EQ(grid->TileColor({5, 5}), GridSystem::mergeable);
    // The merge is known while the card is still held, before the release commits it.
    EXPECT_TRUE(same->CanMergeNow());
    PointerUp({target.x - Card::offsetX, target.y - Card::offsetY});
    Frames(2);
    EXPECT_EQ(TrapsPlaced(), 1);
    EXPECT_EQ(trap->_grade, 1);
    EXPECT_FLOAT_EQ(trap->GetDamage(), 20.0f);
    EXPECT_TRUE(hand->cards.empty());
    // A card of another grade does not merge: it is placed beside.
    DragOnto(hand->AddCard(2, 0), {5, 5});
    // The trap is grade 1 by now and the new card grade 0, so the types match but the grades do
    // not.
    EXPECT_EQ(TrapsPlaced(), 2);
    EXPECT_EQ(trap->_grade, 1);
}

// At half the reference canvas (a 540 x 960 window) the lift above the finger is half as many pixels,
// and a card pulled to the screen's corner stays whole on the screen.
TEST_F(CardDrag, TheDragLiftScalesWithTheCanvasAndADraggedCardStaysOnScreen) {
    // The scale is changed before the card is made, and DragOnto() then aims with the halved lift.
    // Landing on cell (6, 7) shows that drawing and aiming use the same value.
    hand->GetComponentInParent<engine::Canvas>()->SetScaleFactor(0.5f);
    Frames(1);
    Card* card = hand->AddCard(2, 0);
    EXPECT_EQ(card->DragLift(), engine::Vector3(Card::offsetX * 0.5f, Card::offsetY * 0.5f, 0.0f));
    DragOnto(card, {6, 7});
    ASSERT_EQ(TrapsPlaced(), 1);
    EXPECT_EQ(hand->traps[0]->_startCell, Vector2Int(6, 7));

    card = hand->AddCard(3, 0);
    const engine::Vector3 grab = card->transform()->position();
    PointerDown({grab.x, grab.y});
    Frames(1);
    // Each point is 2 pixels from a corner of the 540 x 960 screen. A card centred there would
    // stick out, so it has to be held back.
    for (const engine::Vector2 corner : {engine::Vector2(2, 2), engine::Vector2(538, 958)}) {
        PointerMove(corner);
        Frames(1);
        engine::Vector3 corners[4];
        dynamic_cast<engine::RectTransform*>(card->transform())->GetWorldCorners(corners);
        // corners[0] is held to the lower bounds and corners[2] to the upper ones; being opposite
        // corners, they cover the whole card.
        EXPECT_GE(corners[0].x, 0.0f);
        EXPECT_GE(corners[0].y, 0.0f);
        EXPECT_LE(corners[2].x, 540.0f);
        EXPECT_LE(corners[2].y, 960.0f);
    }
    PointerUp({538, 958});
    Frames(2);
}

TEST_F(CardDrag, ACardReleasedOverTheTrashBinSellsOnceForHalfItsGradesPrice) {
    Card* card = hand->AddCard(3, 1);  // 60 x 3 = 180
    DragTo(card, BinCentre());
    // Half of 180 is 90, added to the starting 100. A second sale of the same card would give 280.
    EXPECT_EQ(money->money, 190);
    EXPECT_TRUE(hand->cards.empty());
    EXPECT_EQ(TrapsPlaced(), 0);
    // The path to the bin crosses the view, so no cell may remain reserved by the drag.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) EXPECT_FALSE(grid->IsOccupied({x, y}));
}

TEST_F(CardDrag, ACardThatFitsNowhereOrLosesItsDragGoesBackWithTheGridUnchanged) {
    // Every cell is taken by a one-cell footprint, with no trap to merge into, so neither a
    // placement nor a merge is possible.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) grid->MarkAreaOccupied({x, y}, {{0, 0}});
    Card* card = hand->AddCard(2, 0);
    DragOnto(card, {4, 4});
    Step(0.5);
    EXPECT_EQ(TrapsPlaced(), 0);
    ASSERT_EQ(hand->cards.size(), 1u);
    // Zero in its parent's space is the card's resting place in the hand.
    EXPECT_EQ(card->transform()->localPosition(), engine::Vector3::zero());

    // Clears the grid so that the next returns can only be due to the lost drag and not to a lack
    // of room.
    grid->ResetGrid();
    const engine::Vector3 grab = card->transform()->position();
    PointerDown({grab.x, grab.y});
    Frames(1);
    PointerMove({200, 500});
    Frames(1);
    // Called directly, as on a loss of the window's focus. The drag must end here, so the release
    // that follows finds nothing to place.
    card->OnApplicationFocus(false);
    PointerUp({200, 500});
    Frames(2);
    Step(0.5);
    EXPECT_EQ(TrapsPlaced(), 0);
    EXPECT_EQ(hand->cards.size(), 1u);
    EXPECT_EQ(card->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_EQ(grid->TileColor({4, 4}), GridSystem::idleFree);

    // A window that pauses the game mid-drag puts the card back too.
    PointerDown({grab.x, grab.y});
    Frames(1);
    PointerMove({200, 500});
    Frames(1);
    // One paused frame is enough to end the drag. Time runs again before the release, so the card
    // must not resume the old drag and be placed.
    engine::Time::timeScale = 0.0f;
    Frames(1);
    engine::Time::timeScale = 1.0f;
    PointerUp({200, 500});
    Frames(2);
    Step(0.5);
    EXPECT_EQ(TrapsPlaced(), 0);
    EXPECT_FALSE(card->isDragging);
    EXPECT_EQ(card->transform()->localPosition(), engine::Vector3::zero());

    // A pausing window's button over the card: the tap that closes it (and resumes the game on its
    // release) is the window's, and leaves the card in the hand.
    engine::testing::MakeEventSystem();
    engine::Canvas* popup = engine::testing::MakeCanvas("Ad Canvas");
    // Order 100 puts the button in front of the hand's canvas, and its square is centred on the
    // card, so the tap hits both places at once.
    popup->sortingOrder = 100;
    engine::Button* close =
        engine::testing::MakeButton(popup->transform(), "Close", engine::Rect(grab.x - 60, grab.y - 60, 120, 120));
    // The click closes the window and resumes time within the same release. A card that looked
    // only at the paused clock could take that release for its own.
    close->onClick.AddListener([popup] {
        popup->gameObject()->SetActive(false);
        engine::Time::timeScale = 1.0f;
    });
    engine::Time::timeScale = 0.0f;
    Frames(1);
    TapAt({grab.x, grab.y});
    Frames(2);
    Step(0.5);
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "the tap closed the window";
    EXPECT_EQ(TrapsPlaced(), 0);
    EXPECT_FALSE(card->isDragging);
    EXPECT_EQ(hand->cards.size(), 1u);
}

TEST_F(CardDrag, TheRunResetEmptiesTheHandAndTheGrid) {
    DragOnto(hand->AddCard(2, 0), {1, 1});
    hand->AddCard(3, 0);
    // One trap stands on the grid and one card is in the hand, so the reset has to clear both and
    // free the trap's cell.
    hand->ResetDeck();
    Frames(2);
    EXPECT_TRUE(hand->cards.empty());
    EXPECT_EQ(TrapsPlaced(), 0);
    EXPECT_FALSE(grid->IsOccupied({1, 1}));
}

TEST_F(CardDrag, APlacedTrapHitsTheZombiesOnItsCellsAtItsOwnRhythm) {
    DragOnto(hand->AddCard(2, 0), {3, 3});  // 10 damage every 1 s
    ASSERT_EQ(TrapsPlaced(), 1);
    // The zombie stands at the cell's centre, 0.5 in front of the grid plane, with a collider of
    // 0.3, small enough to keep it clear of the trap two columns away. It starts with 100 health.
    auto zombieAt = [this](Vector2Int cell) {
        const engine::Vector3 p = grid->GetWorldPosition(cell);
        engine::GameObject* go = engine::GameObject::Create("Zombie");
        go->transform()->SetPosition({p.x, p.y, -0.5f});
        go->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        auto* enemy = go->AddComponent<Enemy>();
        enemy->Initialize(100.0f, 0.0f, 1.0f, 5, 0, 0);
        return enemy;
    };
    Enemy* onTrap = zombieAt({3, 3});
    Enemy* beside = zombieAt({5, 3});
    // The first attack comes half an interval after placement, then one a second.
    Step(1.0);
    EXPECT_FLOAT_EQ(onTrap->health()->CurrentHP(), 90.0f);
    Step(2.0);
    // Attacks fall at about 0.5, 1.5 and 2.5 s, so three hits of 10 have landed by 3 s.
    EXPECT_FLOAT_EQ(onTrap->health()->CurrentHP(), 70.0f);
    EXPECT_FLOAT_EQ(beside->health()->CurrentHP(), 100.0f);
    // Merged, it hits as its new grade.
    DragOnto(hand->AddCard(2, 0), {3, 3});
    Step(1.0);
    // One attack falls in this second and takes 20, the grade 1 damage: 70 - 20 = 50.
    EXPECT_FLOAT_EQ(onTrap->health()->CurrentHP(), 50.0f);
}

TEST_F(CardDrag, OverTheTrashBinTheFaceShowsTheRefundAndTurnsRed) {
    GiveCardsFaces();
    Card* card = hand->AddCard(2, 1);  // 25 x 3 = 75: 37 back
    Frames(1);
    CardVisual* face = card->Visual();
    ASSERT_NE(face, nullptr);
    engine::Text* tip = face->refundTooltipText.Get();
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    // The face's own material carries one edition of the finish.
    const auto keywords = face->cardImage->material()->shaderKeywords();
    ASSERT_EQ(keywords.size(), 1u);
    EXPECT_TRUE(keywords[0] == "_EDITION_REGULAR" || keywords[0] == "_EDITION_POLYCHROME" ||
                keywords[0] == "_EDITION_NEGATIVE")
        << keywords[0];
    const engine::Vector3 grab = card->transform()->position();
    PointerDown({grab.x, grab.y});
    Frames(1);
    PointerMove(BinCentre());
    Frames(1);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    // Half of 75 is 37.5, and the fraction is dropped. The sale below pays the same 37, so the
    // tooltip and the payment must round alike.
    EXPECT_EQ(tip->text(), "+37");
    EXPECT_EQ(face->cardImage->color(), CardVisual::sellTint);
    // Away from the bin again: no tooltip, no tint, and the release does not sell.
    PointerMove({300, 600});
    Frames(1);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    EXPECT_EQ(face->cardImage->color(), engine::Color::white());
    PointerMove(BinCentre());
    Frames(1);
    PointerUp(BinCentre());
    Frames(2);
    // Passing over the bin earlier paid nothing; only the release over it added 37 to the 100.
    EXPECT_EQ(money->money, 137);
    EXPECT_TRUE(hand->cards.empty());
}

TEST_F(CardDrag, SixCardsBowAlongTheCurveWhileFiveLieFlatAndFacesFollowTheirCards) {
    GiveCardsFaces();
    std::vector<Card*> row;
    for (int i = 0; i < 5; ++i) row.push_back(hand->AddCard(2, 0));
    Step(1.0);
    for (Card* card : row) {
        // Five cards are still too few for the curve, so each face sits level with its card.
        EXPECT_FLOAT_EQ(card->Visual()->CurveYOffset(), 0.0f);
        EXPECT_NEAR(card->Visual()->transform()->position().y, card->transform()->position().y, 0.5f);
    }
    row.push_back(hand->AddCard(2, 0));
    Step(1.0);
    const float end = row.front()->Visual()->CurveYOffset();
    // The third of six cards is at 2 / 5 = 0.4 of the row. The arch is 0.96 there, and 0.96 x 10 x
    // 5 = 48, well above the limit of 30 tested. The two end cards sit where the arch is 0.
    const float middle = row[2]->Visual()->CurveYOffset();
    EXPECT_FLOAT_EQ(end, 0.0f);
    EXPECT_FLOAT_EQ(row.back()->Visual()->CurveYOffset(), 0.0f);
    EXPECT_GT(middle, 30.0f);  // arch 0.96 x 10 x 5 gaps
    EXPECT_NEAR(row[2]->Visual()->transform()->position().y, row[2]->transform()->position().y + middle,
                0.5f);

    // Picked up, the face grows, leans into the motion and trails the card it follows.
    Card* card = row[0];
    const engine::Vector3 grab = card->transform()->position();
    PointerDown({grab.x, grab.y});
    Frames(1);
    PointerMove({grab.x + 200, grab.y + 100});
    Frames(1);
    CardVisual* face = card->Visual();
    EXPECT_TRUE(face->Raised());
    // The card jumps 200 to the right in one frame and the face has not caught up yet, so it is
    // still to the left.
    EXPECT_LT(face->transform()->position().x, card->transform()->position().x);
    EXPECT_NE(face->tiltParent->localEulerAngles().z, 0.0f);
    Step(0.5);
    EXPECT_NEAR(face->transform()->localScale().x, face->scaleOnSelect, 0.01f);
    // A drag lost with the window's focus puts the card back: the face shrinks back.
    card->OnApplicationFocus(false);
    PointerUp({grab.x + 200, grab.y + 100});
    Frames(1);
    Step(0.5);
    // The face must react to a cancelled drag just as to a normal release, or it would stay
    // enlarged in the hand.
    EXPECT_FALSE(face->Raised());
    EXPECT_NEAR(face->transform()->localScale().x, 1.0f, 0.01f);
}

TEST_F(CardDrag, APlacedTrapTappedBetweenDaysComesBackAsADraggedCardButNotDuringAWave) {
    DragOnto(hand->AddCard(3, 0), {2, 6});
    ASSERT_EQ(TrapsPlaced(), 1);
    Trap* trap = hand->traps[0].Get();
    // Raised directly, without a second card, so that the grade carried back into the hand can be
    // told from the default of 0.
    trap->Merge();  // grade 1
    Step(0.5);      // settled into the wall
    const engine::Vector3 onTrap = camera->WorldToScreenPoint(grid->GetWorldPosition({2, 6}));

    // The wave locks it: a tap does nothing.
    EnemySpawner::onStageStart->Invoke();
    // The tap is aimed at the trap itself, so the wave alone keeps it in place.
    TapAt({onTrap.x, onTrap.y});
    Frames(2);
    EXPECT_EQ(TrapsPlaced(), 1);
    EXPECT_TRUE(hand->cards.empty());
    EXPECT_TRUE(grid->IsOccupied({2, 6}));

    // The shop closed, the day not begun. A button over the trap keeps the tap for itself.
    ShopWindow::onShopClose->Invoke();
    engine::testing::MakeEventSystem();
    engine::Canvas* buttons = engine::testing::MakeCanvas("Buttons");
    engine::Button* over = engine::testing::MakeButton(buttons->transform(), "Speed Button",
                                                       engine::Rect(onTrap.x - 30, onTrap.y - 30, 60, 60));
    TapAt({onTrap.x, onTrap.y});
    Frames(2);
    EXPECT_EQ(TrapsPlaced(), 1);
    EXPECT_TRUE(hand->cards.empty());
    // Removed at once and not at the end of the frame, so that the next press cannot meet the
    // button.
    engine::Object::DestroyImmediate(over->gameObject());
    Frames(1);
    // Nothing over it: the tap takes it back into the hand, its cells free.
    PointerDown({onTrap.x, onTrap.y});
    // The pointer is still down: the press alone takes the trap off the wall, and the same press
    // goes on as the card's drag.
    Frames(2);
    EXPECT_EQ(TrapsPlaced(), 0);
    EXPECT_FALSE(grid->IsOccupied({2, 6}));
    ASSERT_EQ(hand->cards.size(), 1u);
    Card* card = hand->cards[0].Get();
    EXPECT_TRUE(card->isDragging);
    EXPECT_EQ(card->SelectedTrap()->index, 3);
    EXPECT_EQ(card->GetGrade(), 1);

    // Carried to another cell and dropped, it stands there at its grade.
    const engine::Vector3 elsewhere = camera->WorldToScreenPoint(grid->GetWorldPosition({7, 2}));
    // The card was never grabbed in the hand, but it follows the finger with the same lift as any
    // other.
    PointerMove({elsewhere.x - Card::offsetX, elsewhere.y - Card::offsetY});
    Frames(1);
    PointerUp({elsewhere.x - Card::offsetX, elsewhere.y - Card::offsetY});
    Frames(2);
    ASSERT_EQ(TrapsPlaced(), 1);
    EXPECT_EQ(hand->traps[0]->_startCell, Vector2Int(7, 2));
    EXPECT_EQ(hand->traps[0]->_grade, 1);
    EXPECT_TRUE(hand->cards.empty());
    EXPECT_FALSE(grid->IsOccupied({2, 6}));
    // A move, not a new trap: the run's counters heard one placement and one merge.
    EXPECT_EQ(Fenn::TrapStats::Placed(3), 1);
    EXPECT_EQ(Fenn::TrapStats::Merged(3), 1);
}

TEST_F(CardDrag, TheFootprintCarriesADotACrossOrAFrameBesideItsColour) {
    auto* marks = engine::GameObject::Create("Marks")->AddComponent<CardPlacementMarks>();
    marks->grid = engine::Ref<GridSystem>(grid);
    marks->hand = engine::Ref<HorizontalCardHolder>(hand);
    DragOnto(hand->AddCard(2, 0), {5, 5});
    // The cell is taken but holds no trap, so nothing can merge there and it has to show as
    // blocked. Cell (5, 5) holds an equal trap, which makes it the merge case.
    grid->MarkAreaOccupied({1, 1}, {{0, 0}});
    Card* card = hand->AddCard(2, 0);
    const engine::Vector3 grab = card->transform()->position();
    auto hover = [&](Vector2Int cell) {
        const engine::Vector3 p = camera->WorldToScreenPoint(grid->GetWorldPosition(cell));
        PointerMove({p.x - Card::offsetX, p.y - Card::offsetY});
        Frames(1);
    };
    PointerDown({grab.x, grab.y});
    Frames(1);
    struct Case {
        Vector2Int cell;
        CardPlacementMarks::Mark mark;
    };
    for (const Case& c :
         {Case{{7, 7}, CardPlacementMarks::Mark::Fits}, Case{{1, 1}, CardPlacementMarks::Mark::Blocked},
          Case{{5, 5}, CardPlacementMarks::Mark::Merges}}) {
        hover(c.cell);
        EXPECT_EQ(marks->MarkAt(c.cell), c.mark) << c.cell.x << "," << c.cell.y;
        // Cell (7, 7) is checked on every pass, so its mark must vanish once the card moves to the
        // next cell.
        EXPECT_EQ(marks->MarkAt({7, 7}) != CardPlacementMarks::Mark::None, c.cell == Vector2Int(7, 7));
    }
    // Over the trash bin nothing is marked.
    PointerMove(BinCentre());
    Frames(1);
    EXPECT_EQ(marks->MarkAt({5, 5}), CardPlacementMarks::Mark::None);
    PointerUp(BinCentre());
    Frames(1);
    EXPECT_EQ(marks->MarkAt({5, 5}), CardPlacementMarks::Mark::None);
}

TEST_F(CardDrag, ADraggedFlameLightsTheCellsItsJetWillReachAtItsGrade) {
    auto* marks = engine::GameObject::Create("Marks")->AddComponent<CardPlacementMarks>();
    marks->grid = engine::Ref<GridSystem>(grid);
    marks->hand = engine::Ref<HorizontalCardHolder>(hand);
    for (TrapData& type : catalogue->trapDataArray) {
        // The kind is changed before the card is made, since the small catalogue is not relied on
        // to contain a flame trap.
        if (type.index == 4) type.kind = "FlamethrowerTrap";
    }
    Card* card = hand->AddCard(4, 1);
    const engine::Vector3 grab = card->transform()->position();
    const engine::Vector3 p = camera->WorldToScreenPoint(grid->GetWorldPosition({5, 5}));
    PointerDown({grab.x, grab.y});
    Frames(1);
    PointerMove({p.x - Card::offsetX, p.y - Card::offsetY});
    Frames(1);
    // Grade 1 burns two cells up and two down, never its own.
    for (const Vector2Int cell : {Vector2Int(5, 3), Vector2Int(5, 4), Vector2Int(5, 6), Vector2Int(5, 7)})
        EXPECT_TRUE(marks->LitAt(cell)) << cell.y;
    // The card's own cell, both neighbours in its row and the cell three up mark the edges of the
    // jet's reach.
    for (const Vector2Int cell : {Vector2Int(5, 5), Vector2Int(6, 5), Vector2Int(4, 5), Vector2Int(5, 8)})
        EXPECT_FALSE(marks->LitAt(cell)) << cell.x << "," << cell.y;
    PointerMove(BinCentre());
    Frames(1);
    // Over the bin the card would be sold, so the reach must go dark along with the footprint.
    EXPECT_FALSE(marks->LitAt({5, 4}));
    PointerUp(BinCentre());
    Frames(1);
}

TEST_F(CardDrag, HeldOverAnEqualTrapTheCardShowsTheGradeAndPowerTheMergeWillGive) {
    GiveCardsFaces();
    DragOnto(hand->AddCard(2, 0), {5, 5});
    Card* card = hand->AddCard(2, 0);
    Frames(1);
    CardVisual* face = card->Visual();
    const engine::Vector3 grab = card->transform()->position();
    const engine::Vector3 onTrap = camera->WorldToScreenPoint(grid->GetWorldPosition({5, 5}));
    const engine::Vector3 free = camera->WorldToScreenPoint(grid->GetWorldPosition({1, 8}));
    PointerDown({grab.x, grab.y});
    Frames(1);
    PointerMove({onTrap.x - Card::offsetX, onTrap.y - Card::offsetY});
    Frames(1);
    EXPECT_TRUE(face->mergePreview->activeSelf());
    // The stars number one more than the grade: grade 1 shows two. The power is that of the
    // result, 20, not of the held card's 10.
    EXPECT_EQ(face->mergePreviewText->text(), "\u2605\u2605 Power: 20");  // grade 1: 20 a second
    PointerMove({free.x - Card::offsetX, free.y - Card::offsetY});
    Frames(1);
    // The preview has to go as soon as the card leaves the trap, and come back when it returns.
    EXPECT_FALSE(face->mergePreview->activeSelf());
    PointerMove({onTrap.x - Card::offsetX, onTrap.y - Card::offsetY});
    Frames(1);
    EXPECT_TRUE(face->mergePreview->activeSelf());
    PointerUp({onTrap.x - Card::offsetX, onTrap.y - Card::offsetY});
    Frames(2);
    EXPECT_EQ(hand->traps[0]->_grade, 1);
    // Two grade-1 traps make a grade-2 one: three stars and its power.
    const TrapData& type = *catalogue->GetTrapData(2);
    // Asks for the text directly, with the resulting grade as the argument, so no second merge has
    // to be played out.
    EXPECT_EQ(CardVisual::MergePreviewText(type, 2), "\u2605\u2605\u2605 Power: 30");
}

TEST(ShaderCode, TheFacesTiltReachesTheMaterialAsARemappedRotation) {
    struct Case {
        engine::Vector3 euler;
        float x, y;
    };
    // Angles are first read as -180 to 180, then limited to 90 either way, then scaled so that 20
    // degrees give 0.5, which is 0.025 a degree. So 120 becomes 90 and gives 2.25, and 250 becomes
    // -110, then -90, and gives -2.25.
    const Case cases[] = {
        {{0, 0, 0}, 0.0f, 0.0f},
        {{20, 340, 0}, 0.5f, -0.5f},     // 340 reads -20
        {{90, 120, 0}, 2.25f, 2.25f},    // at most 90
        {{180, 250, 0}, 2.25f, -2.25f},  // 180 stays 180 then clamps to 90; 250 reads -110, below -90
    };
    for (const Case& c : cases) {
        const engine::Vector4 v = ShaderCode::RotationVector(c.euler);
        EXPECT_FLOAT_EQ(v.x, c.x) << c.euler.x;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.euler.y;
    }
    // Editions come plain about half the time and never touch the game's random stream.
    const engine::Random::State before = engine::Random::GetState();
    int plain = 0;
    for (int i = 0; i < 4000; ++i) plain += ShaderCode::NextEdition() == "REGULAR";
    // For 4000 even draws the spread is about 32, so a margin of 150 lets chance pass but not a
    // wrong share.
    EXPECT_NEAR(plain, 2000, 150);
    const engine::Random::State after = engine::Random::GetState();
    // Comparing the whole state shows that none of the 4000 draws used the shared generator, whose
    // sequence the game's results depend on.
    EXPECT_TRUE(std::equal(std::begin(before.s), std::end(before.s), std::begin(after.s)));
    // 350 is read as -10, which lies inside the limits. Clamping without that step would give 45.
    EXPECT_FLOAT_EQ(ShaderCode::ClampAngle(350.0f, -45.0f, 45.0f), -10.0f);
    EXPECT_FLOAT_EQ(ShaderCode::ClampAngle(100.0f, -45.0f, 45.0f), 45.0f);
}

}  // namespace
