// The menu's traps page: a card per trap type, the unlock bought through its button with the banked
// money, saved for the next start and offered by the battle shop's next draw; the traps tab's dot.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/SaveCreator.h"
#include "framework/persistence/Saves.h"
#include "game/traps/BuyTrapButton.h"
#include "game/traps/BuyTrapContainer.h"
#include "game/traps/BuyTrapController.h"
#include "game/traps/ShopPage.h"
#include "game/traps/TrapDataDatabase.h"
#include "game/traps/TrapsDotListener.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/game/traps/TrapFixtures.h"

namespace {

using Fenn::Key_Save;
using Fenn::Saves;

// SetUp prepares the catalogue and canvas, and BuildPage() adds the page once a test has chosen
// the money and, where needed, other unlocks. Purchases go through a pointer tap, so the button's
// place on the screen matters as well as its logic.
class TrapUnlocks : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetScreenSize(540, 960);
        Fenn::SaveCreator::Create(nullptr);
        catalogue = std::make_shared<TrapDataDatabase>();
        std::string error;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // on a catalogue that did not load.
        ASSERT_TRUE(catalogue->FromJson(engine::testing::SmallCatalogue(), error)) << error;
        // Types 1 to 3 unlocked from the start, 4 bought earlier; 5 and 6 locked at 100 each.
        catalogue->Initialize("4");
        engine::testing::MakeEventSystem();
        canvas = engine::testing::MakeCanvas("Menu");
    }

    // The page with one 80-unit-high card row per type, the tab's dot beside it; shown once.
    void BuildPage(int money) {
        // The bank is set before anything is built, so the first price colours and the dot already
        // reflect it.
        Saves::Int[Key_Save::money].SetValue(money);
        engine::GameObject* listObject =
            engine::testing::MakeFill(canvas->transform(), "Trap List")->gameObject();
        list = listObject->AddComponent<BuyTrapController>();
        list->trapDataDatabase = catalogue;
        // The counter lives in the callable and grows with each card made. Six cards start at 880,
        // 800 and so on down to 480, so no two buy buttons share a place.
        list->cardTemplate = engine::Prefab("card", [row = 0]() mutable {
            // The card is made without a parent. Card() looks for it among the list's children, so
            // the list has to adopt it.
            engine::RectTransform* card =
                engine::testing::MakeRect(nullptr, "Trap Card", engine::Rect(0, 880 - 80 * row++, 540, 80));
            auto* container = card->gameObject()->AddComponent<BuyTrapContainer>();
            engine::Text* name = engine::testing::MakeRect(card, "Name", engine::Rect(0, 0, 200, 80))
                                     ->gameObject()
                                     ->AddComponent<engine::Text>();
            container->nameText = engine::Ref<engine::Text>(name);
            engine::Text* power = engine::testing::MakeRect(card, "Power", engine::Rect(200, 0, 200, 80))
                                      ->gameObject()
                                      ->AddComponent<engine::Text>();
            container->damageText = engine::Ref<engine::Text>(power);
            engine::Button* buy = engine::testing::MakeButton(card, "Buy", engine::Rect(400, 0, 140, 80));
            auto* button = buy->gameObject()->AddComponent<BuyTrapButton>();
            button->costText = engine::Ref<engine::Text>(
                engine::testing::MakeRect(buy->transform(), "Price", engine::Rect(0, 0, 140, 80))
                    ->gameObject()
                    ->AddComponent<engine::Text>());
            container->buyTrapButton = engine::Ref<BuyTrapButton>(button);
            return card->gameObject();
        });
        dot = engine::GameObject::Create("Dot");
        auto* listener =
            engine::GameObject::Create("Tab")->AddComponent<GameAssets::Scripts::UI::TrapsDotListener>();
        listener->trapDot = engine::Ref<engine::GameObject>(dot);
        listener->traps = engine::Ref<BuyTrapController>(list);
        page = listObject->AddComponent<GameAssets::Scripts::UI::ShopPage>();
        page->buyTrapController = engine::Ref<BuyTrapController>(list);
        // Comes after the list, the listener and the dot are wired, since showing the page is what
        // fills it.
        page->Activate();
        Frames(2);
    }

    // Searches by type index and not by child position, so tests do not depend on the order of the
    // cards. Returns null when no card has that index.
    BuyTrapContainer* Card(int index) const {
        for (int i = 0; i < list->transform()->childCount(); ++i) {
            auto* card = list->transform()->GetChild(i)->gameObject()->GetComponent<BuyTrapContainer>();
            if (card && card->TrapIndex() == index) return card;
        }
        return nullptr;
    }
    // The index must have a card. The tap is sent whether or not the purchase can succeed, which
    // lets tests use it for refused purchases too.
    void Buy(int index) {
        TapAt(engine::testing::Center(
            Card(index)->GetButton()->gameObject()->GetComponent<engine::RectTransform>()));
        Frames(2);
    }
    // Compares indexes in the tier list, which is how the tests tell whether a type is open to the
    // shop's draw.
    bool InTierList(int index) const {
        return std::any_of(catalogue->tier1Traps.begin(), catalogue->tier1Traps.end(),
                           [index](const TrapData* t) { return t->index == index; });
    }

    std::shared_ptr<TrapDataDatabase> catalogue;
    engine::Canvas* canvas = nullptr;
    BuyTrapController* list = nullptr;
    GameAssets::Scripts::UI::ShopPage* page = nullptr;
    engine::GameObject* dot = nullptr;
};

TEST_F(TrapUnlocks, ThePageListsEveryTypeAndOnlyLockedOnesCarryAPrice) {
    BuildPage(0);
    ASSERT_NE(list->GetLastTrapContainer(), nullptr);
    EXPECT_EQ(list->GetLastTrapContainer()->TrapIndex(), 6);
    for (int index = 1; index <= 6; ++index) {
        BuyTrapContainer* card = Card(index);
        ASSERT_NE(card, nullptr) << index;
        EXPECT_EQ(card->nameText->text(), "Type " + std::to_string(index));
        EXPECT_EQ(card->damageText->text(), "Power: 10");
        // Types 1 to 4 are unlocked in SetUp, so their buttons are hidden; 5 and 6 still show
        // theirs.
        EXPECT_EQ(card->GetButton()->gameObject()->activeSelf(), index >= 5) << index;
    }
    EXPECT_EQ(Card(6)->GetButton()->costText->text(), "100");
    // Shown again, the page builds nothing twice.
    page->Activate();
    EXPECT_EQ(list->transform()->childCount(), 6);
}

TEST_F(TrapUnlocks, MoneyEqualToThePriceBuysTheUnlockForGoodAndTheShopsNextDrawMayOfferIt) {
    BuildPage(100);
    BuyTrapButton* button = Card(6)->GetButton();
    // Bank and price are both 100, so the comparison has to include equality.
    EXPECT_TRUE(button->CanBuy());
    EXPECT_EQ(button->costText->color(), button->affordableColor);
    EXPECT_TRUE(dot->activeSelf());
    EXPECT_FALSE(InTierList(6));

    Buy(6);
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 0);
    EXPECT_TRUE(catalogue->IsUnlocked(*catalogue->GetTrapData(6)));
    EXPECT_TRUE(InTierList(6));
    EXPECT_FALSE(button->gameObject()->activeSelf());
    // Type 5 still costs 100: the bank no longer covers it.
    EXPECT_FALSE(dot->activeSelf());
    // Type 5 was not tapped. Its price must still change colour, because the purchase of type 6
    // emptied the bank they share.
    EXPECT_EQ(Card(5)->GetButton()->costText->color(), Card(5)->GetButton()->unaffordableColor);

    // The next start reads it back from the save.
    TrapDataDatabase restarted;
    std::string error;
    ASSERT_TRUE(restarted.FromJson(engine::testing::SmallCatalogue(), error)) << error;
    restarted.Initialize(Saves::String[Key_Save::unlocked].Value());
    EXPECT_TRUE(restarted.IsUnlocked(*restarted.GetTrapData(6)));
    EXPECT_TRUE(restarted.IsUnlocked(*restarted.GetTrapData(4)));
    EXPECT_FALSE(restarted.IsUnlocked(*restarted.GetTrapData(5)));
}

TEST_F(TrapUnlocks, OneBelowThePriceTheButtonIsRedAndDoesNothingUntilTheBankGrows) {
    BuildPage(99);
    BuyTrapButton* button = Card(6)->GetButton();
    EXPECT_EQ(button->costText->color(), button->unaffordableColor);
    EXPECT_FALSE(dot->activeSelf());
    // The button stays visible while the price is out of reach, so the tap does land on it; the
    // refusal has to come from the money check.
    Buy(6);
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 99);
    EXPECT_FALSE(catalogue->IsUnlocked(*catalogue->GetTrapData(6)));
    EXPECT_TRUE(button->gameObject()->activeSelf());

    Saves::Int[Key_Save::money].SetValue(100);
    // No frame runs after the bank changes, so the colour and the dot must follow the value's own
    // notification.
    EXPECT_EQ(button->costText->color(), button->affordableColor);
    EXPECT_TRUE(dot->activeSelf());
}

TEST_F(TrapUnlocks, BuyingTheLastLockedTypePutsTheDotOutThoughTheBankStillCoversItsPrice) {
    // The letter "a" separates the indexes. This runs before BuildPage() so that the cards are
    // made with types 4 and 5 already unlocked and 6 as the only one for sale.
    catalogue->Initialize("4a5");
    BuildPage(250);
    EXPECT_TRUE(dot->activeSelf());
    Buy(6);
    // 250 - 100 leaves 150, still above the price of 100. The dot goes out because no locked type
    // remains, not for lack of money.
    EXPECT_EQ(Saves::Int[Key_Save::money].Value(), 150);
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(TrapUnlocks, WithEveryTypeUnlockedTheDotStaysOffWhateverTheMoney) {
    // All six types are open: 1 to 3 from the start and the rest through this string. A check on
    // money alone would light the dot here.
    catalogue->Initialize("4a5a6");
    BuildPage(100000);
    EXPECT_FALSE(list->HasAffordableTrap());
    EXPECT_FALSE(dot->activeSelf());
    for (int index = 1; index <= 6; ++index)
        EXPECT_FALSE(Card(index)->GetButton()->gameObject()->activeSelf());
}

}  // namespace
