// The gun's upgrades through its page with the pointer, over the test ad panels and a save store in
// memory: the values and prices per grade and level, paid and free levels, the grade advance with its
// window, the notification dot, and a bank that is never spent twice or below zero.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/persistence/Key_Save.h"
#include "framework/persistence/Saves.h"
#include "game/menu/LowerPanelChoiceHandler.h"
#include "game/menu/PopUpWindow.h"
#include "game/menu/ResetButton.h"
#include "game/shooting/GunDotListener.h"
#include "game/shooting/GunUpgradePage.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/GunValueUI.h"
#include "game/shooting/UpgradeGunValueButton.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/framework/services/ServicesTest.h"

namespace {

using engine::Rect;
using engine::testing::MakeButton;
using engine::testing::MakeImage;
using engine::testing::MakeRect;
using GameAssets::Scripts::UI::GunDotListener;
using GameAssets::Scripts::UI::GunUpgradePage;
using GameAssets::Scripts::UI::PopUpWindow;

// The order is that of the braced lists in the tests, so {1, 4, 0, 0} is grade 1 with damage at
// level 4. Grades run from 1 to 3 and levels from 0 to 5; other numbers are clamped on load.
struct Saved {
    int grade, damage, ammo, reload;
};

// Each test calls Start() once, then clicks the page or calls the model and compares the bank, the
// labels and the stored record. The record is checked apart from the live values, so a change that
// was shown but not committed fails.
class GunUpgradeTest : public Fenn::testing::ServicesTest {
protected:
    // The services are only registered here. Booting waits for Start(), because the record has to
    // be in the memory store before the saves are loaded.
    void SetUp() override {
        ServicesTest::SetUp();
        AddAds();
        memory = AddSaves();
    }

    // Boots with the saved grade and levels and the bank, then builds the model and its page.
    void Start(Saved saved, int money) {
        // Items have the form "key: value | ". Stored() relies on the same separator when it
        // searches the record written back.
        memory->stored = "levelGun: " + std::to_string(saved.grade) +
                         " | levelDamage: " + std::to_string(saved.damage) +
                         " | levelAmmo: " + std::to_string(saved.ammo) +
                         " | levelReload: " + std::to_string(saved.reload) +
                         " | money: " + std::to_string(money) + " | \n\n\n";
        ASSERT_TRUE(Boot({saves, ads}));
        Frames(2);
        BuildPage();
        Frames(1);
    }

    // Wiring goes from the inside out: the window is initialized before the gun receives it, the
    // gun before the page refers to it, and Activate() comes last, when the buttons, pips and dot
    // are all in place.
    void BuildPage() {
        engine::Canvas* screen = engine::testing::MakeCanvas("Menu");
        // Order -1 puts the menu behind any canvas sorted at 0 or higher, so a panel opened there
        // can cover the buttons and take their clicks.
        screen->overrideSorting = true;
        screen->sortingOrder = -1;
        gun = engine::GameObject::Create("Gun")->AddComponent<GunUpgradeSystem>();

        engine::RectTransform* windowRoot =
            MakeRect(screen->transform(), "Grade Window", Rect(0, 0, 540, 960));
        window = windowRoot->gameObject()->AddComponent<PopUpWindow>();
        window->blackout =
            engine::Ref<engine::Image>(MakeImage(windowRoot, "Blackout", Rect(0, 0, 540, 960)));
        window->window =
            engine::Ref<engine::RectTransform>(MakeRect(windowRoot, "Body", Rect(40, 200, 460, 400)));
        window->Initialize();
        gun->popUpWindow = engine::Ref<PopUpWindow>(window);
        gun->Initialize();

        engine::RectTransform* pageRoot = MakeRect(screen->transform(), "Gun Page", Rect(0, 0, 540, 960));
        page = pageRoot->gameObject()->AddComponent<GunUpgradePage>();
        page->_gunUpgradeSystem = engine::Ref<GunUpgradeSystem>(gun);
        auto label = [&](const char* name, float y) {
            return engine::Ref<engine::Text>(
                MakeRect(pageRoot, name, Rect(20, y, 200, 50))->gameObject()->AddComponent<engine::Text>());
        };
        page->damageValue = label("Damage", 0);
        page->ammoValue = label("Ammo", 60);
        page->reloadTimeValue = label("Reload", 120);
        // Ids are 0 for damage, 1 for ammo and 2 for reload. Rows start at 300, 450 and 600 and
        // buttons are 120 high, so they do not overlap and a click at a button's centre meets no
        // other row.
        for (int id = 0; id < 3; ++id) {
            const float y = 300.0f + 150.0f * static_cast<float>(id);
            engine::Button* b = MakeButton(pageRoot, "Buy " + std::to_string(id), Rect(300, y, 200, 120));
            // Nothing here assigns the handler's text. The label is made as a child of the button,
            // and Price(), PriceShown() and Red() read it through the handler.
            MakeRect(b->transform(), "Price", Rect(300, y, 200, 60))
                ->gameObject()
                ->AddComponent<engine::Text>();
            auto* handler = b->gameObject()->AddComponent<UpgradeGunValueButton>();
            handler->_gunUpgradeSystem = engine::Ref<GunUpgradeSystem>(gun);
            handler->parameter = id;
            handler->checkMark = engine::Ref<engine::GameObject>(
                MakeRect(b->transform(), "Check", Rect(300, y, 40, 40))->gameObject());
            buttons[id] = b;
            handlers[id] = handler;
            page->buttons.push_back(engine::Ref<UpgradeGunValueButton>(handler));
            auto* pips = MakeRect(pageRoot, "Pips " + std::to_string(id), Rect(20, y, 250, 40))
                             ->gameObject()
                             ->AddComponent<GunValueUI>();
            pips->_gunUpgradeSystem = engine::Ref<GunUpgradeSystem>(gun);
            pips->parameter = id;
            pips->enabledSprite = engine::Sprite::Create("pip_on", {40.0f, 40.0f});
            // One pip stands for each of the five levels of a grade.
            for (int i = 0; i < 5; ++i) {
                pips->images.push_back(
                    engine::Ref<engine::Image>(MakeImage(pageRoot, "Pip", Rect(20 + 50 * i, y, 40, 40))));
            }
            values[id] = pips;
            page->values.push_back(engine::Ref<GunValueUI>(pips));
        }
        dot = MakeRect(pageRoot, "Dot", Rect(500, 0, 20, 20))->gameObject();
        auto* listener = pageRoot->gameObject()->AddComponent<GunDotListener>();
        listener->gunDot = engine::Ref<engine::GameObject>(dot);
        listener->gun = engine::Ref<GunUpgradeSystem>(gun);
        page->Activate();
    }

    static int Banked() { return Fenn::Saves::Int[Fenn::Key_Save::money].Value(); }
    // Changes the value without a commit or a frame, so a test that checks the dot right
    // afterwards proves that it reacts to the change itself.
    static void SetBank(int value) { Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(value); }
    std::string Price(int id) const { return handlers[id]->text->text(); }
    bool PriceShown(int id) const { return handlers[id]->text->gameObject()->activeSelf(); }
    bool Red(int id) const { return handlers[id]->text->color() == engine::Color(1.0f, 0.0f, 0.0f, 1.0f); }
    bool Checked(int id) const { return handlers[id]->checkMark->activeSelf(); }
    // Compares sprite identity and adds one per match, so it gives how many pips are lit, not
    // which ones.
    int LitPips(int id) const {
        int lit = 0;
        for (const auto& image : values[id]->images) lit += image->sprite() == values[id]->enabledSprite;
        return lit;
    }
    bool RewardPanelOpen() const { return testAds->_rewardPanel->activeSelf(); }
    // The added " |" closes the number: "money: 75" is not found in a record that holds "money:
    // 750".
    bool Stored(const std::string& item) const {
        return memory->stored.find(item + " |") != std::string::npos;
    }

    // These are plain observers that stay null until Start() has run. The store and the scene
    // objects are not released through them.
    Fenn::testing::MemorySaveService* memory = nullptr;
    GunUpgradeSystem* gun = nullptr;
    PopUpWindow* window = nullptr;
    GunUpgradePage* page = nullptr;
    engine::Button* buttons[3] = {};
    UpgradeGunValueButton* handlers[3] = {};
    GunValueUI* values[3] = {};
    engine::GameObject* dot = nullptr;
};

// The three texts are compared as displayed, so they also fix the number format, such as "5.2".
// Costs are listed by parameter id.
struct GradeCase {
    Saved saved;
    Saved read;  // the grade and levels after the clamp
    const char *damage, *ammo, *reload;
    int costs[3];
};

class GunGrades : public GunUpgradeTest, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(GunGrades, ThePageShowsTheValuesAndPricesOfTheSavedGradeAndLevels) {
    const GradeCase& c = GetParam();
    Start(c.saved, 0);
    EXPECT_EQ(gun->GetCurrentGrade(), c.read.grade);
    EXPECT_EQ(page->damageValue->text(), c.damage);
    EXPECT_EQ(page->ammoValue->text(), c.ammo);
    EXPECT_EQ(page->reloadTimeValue->text(), c.reload);
    const int levels[3] = {c.read.damage, c.read.ammo, c.read.reload};
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(gun->GetLevelByID(id), levels[id]) << id;
        // The final grade lights every pip beside its check marks.
        EXPECT_EQ(LitPips(id), c.read.grade == 3 ? 5 : levels[id]) << id;
        EXPECT_EQ(gun->GetUpgradeCost(id), c.costs[id]) << id;
        if (c.read.grade == 3) {
            EXPECT_TRUE(Checked(id));
            EXPECT_FALSE(PriceShown(id));
            EXPECT_FALSE(buttons[id]->IsInteractable());
        } else {
            EXPECT_EQ(Price(id), std::to_string(c.costs[id]));
        }
    }
    // A clamped record is written back in range.
    EXPECT_TRUE(Stored("levelGun: " + std::to_string(c.read.grade)));
    // With a bank of 0 no real price can be met. In grade 3 the costs are 0 too, so a bare "bank
    // covers cost" test would wrongly report something to buy.
    EXPECT_FALSE(gun->HasAffordableUpgrade());
}

// In grade 1, damage level 3 gives 40 + 3 x 3 = 49 for a next price of 200 + 3 x 100 = 500, and
// reload level 4 gives 6 - 4 x 0.2 = 5.2. Ammo level 9 is cut to 5, giving 5 + 5 = 10 rounds, and
// its price still reads 250 + 5 x 150 = 1000.
INSTANTIATE_TEST_SUITE_P(
    Saves, GunGrades,
    ::testing::Values(GradeCase{{1, 0, 0, 0}, {1, 0, 0, 0}, "40", "5", "6", {200, 250, 200}},
                      GradeCase{{1, 3, 2, 4}, {1, 3, 2, 4}, "49", "7", "5.2", {500, 550, 600}},
                      GradeCase{{2, 0, 0, 0}, {2, 0, 0, 0}, "60", "10", "7", {400, 450, 400}},
                      GradeCase{{3, 0, 0, 0}, {3, 0, 0, 0}, "120", "15", "7", {0, 0, 0}},
                      // A damaged or edited record: grades 0 and 4, levels below 0 and past 5.
                      GradeCase{{0, -3, 9, 2}, {1, 0, 5, 2}, "40", "10", "5.6", {200, 1000, 400}},
                      GradeCase{{4, 7, 0, 0}, {3, 5, 0, 0}, "120", "15", "7", {0, 0, 0}}));

TEST_F(GunUpgradeTest, GradeThreeHasNothingLeftToBuyForAnyId) {
    Start({3, 0, 0, 0}, 100000);
    // True here means that nothing is left to buy, even for id 7, which no parameter has. A grade
    // 1 gun at level 0 answers false although the bank covers the price, so this is not a test for
    // "may buy".
    for (int id : {0, 1, 2, 7}) EXPECT_TRUE(gun->CanUpgrade(id)) << id;
    Click(buttons[0]);
    EXPECT_EQ(Banked(), 100000);
    EXPECT_FALSE(gun->HasAffordableUpgrade());
    EXPECT_FALSE(dot->activeSelf());
}

TEST_F(GunUpgradeTest, APaidLevelTakesItsPriceAndCommitsTheLevelWithTheBank) {
    Start({1, 0, 0, 0}, 1000);
    EXPECT_FALSE(gun->CanUpgrade(0));
    EXPECT_FALSE(gun->CanUpgrade(7));
    // Ammo costs 250 at level 0, which leaves 750. The next level costs 250 + 150 = 400, which the
    // bank still covers, so a price is shown and not a free offer.
    Click(buttons[1]);
    EXPECT_EQ(Banked(), 750);
    EXPECT_EQ(gun->CurrentAmmo(), 6);
    EXPECT_EQ(page->ammoValue->text(), "6");
    EXPECT_EQ(Price(1), "400");
    EXPECT_EQ(LitPips(1), 1);
    // Both in one record: a kill after this keeps both, a kill before it loses neither.
    EXPECT_TRUE(Stored("money: 750"));
    EXPECT_TRUE(Stored("levelAmmo: 1"));
}

// Deleting the saves (a developer button) starts the gun over: the next purchase is level 1 of grade 1
// and the record never gets the old levels back.
TEST_F(GunUpgradeTest, DeletedSavesStartTheGunOverAndTheNextPurchaseIsTheFirstLevel) {
    Start({2, 3, 4, 1}, 0);
    // The gun gets no call of its own between the deletion and the next check, so it has to drop
    // its grade and levels in response to the deletion.
    Fenn::Saves::Delete();
    EXPECT_EQ(gun->CurrentAmmo(), 5);
    Fenn::Saves::Int[Fenn::Key_Save::money].SetValue(1000);
    Frames(1);
    Click(buttons[1]);
    EXPECT_EQ(gun->CurrentAmmo(), 6);
    EXPECT_TRUE(Stored("levelAmmo: 1"));
    EXPECT_TRUE(Stored("levelGun: 1"));
    EXPECT_TRUE(Stored("levelDamage: 0"));
}

TEST_F(GunUpgradeTest, WithoutTheMoneyThePriceIsRedAndAClickSpendsNothing) {
    // 199 is one below the cheapest price. The same test then sets exactly 200, which counts as
    // enough.
    Start({1, 0, 0, 0}, 199);
    EXPECT_TRUE(Red(0));
    EXPECT_FALSE(dot->activeSelf());
    Click(buttons[0]);
    EXPECT_EQ(Banked(), 199);
    EXPECT_EQ(gun->GetLevelByID(0), 0);
    // The dot follows the bank as soon as it covers a price.
    SetBank(200);
    EXPECT_TRUE(dot->activeSelf());
}

TEST_F(GunUpgradeTest, TheFreeOfferGivesOneLevelForOneWatchedAdAndComesBackOnlyAfterAPageSwitch) {
    Start({1, 0, 0, 0}, 350);
    // 350 - 200 leaves 150, short of the next price of 300, and the button turns into the free
    // offer.
    Click(buttons[0]);
    EXPECT_EQ(Banked(), 150);
    EXPECT_EQ(Price(0), "Free");
    EXPECT_EQ(gun->AdParameterId(), 0);

    Click(buttons[0]);
    ASSERT_TRUE(RewardPanelOpen());
    Click(buttons[0]);  // a second click under the ad asks for nothing more
    // The level rises only now, from 1 to 2, and the bank stays at 150. The next price is 200 + 2
    // x 100 = 400.
    Click(testAds->_acceptRewardButton.Get());
    EXPECT_EQ(gun->GetLevelByID(0), 2);
    EXPECT_EQ(Banked(), 150);
    EXPECT_EQ(Price(0), "400");
    EXPECT_TRUE(Stored("levelDamage: 2"));

    SetBank(450);
    Click(buttons[0]);  // 400 leaves 50: no second offer while the first is used
    EXPECT_EQ(Banked(), 50);
    EXPECT_EQ(Price(0), "500");
    EXPECT_FALSE(gun->AdOffered());

    // A page switch makes a new offer possible. Buying at 500 from 550 then leaves 50, short of
    // the last level's 600.
    LowerPanelChoiceHandler::SwitchedPage->Invoke();
    SetBank(550);
    Click(buttons[0]);
    EXPECT_EQ(Price(0), "Free");
    // The run reset withdraws it as well.
    ResetButton::OnReset->Invoke();
    EXPECT_EQ(Price(0), "600");
    EXPECT_FALSE(gun->AdOffered());
}

TEST_F(GunUpgradeTest, AFailedAdKeepsTheOfferAndALateRewardAfterAPageSwitchGrantsNothing) {
    Start({1, 0, 0, 0}, 300);
    Click(buttons[2]);
    ASSERT_EQ(Price(2), "Free");
    Click(buttons[2]);
    // The ad ends without a reward: the level stays at 1 and the offer can be taken again.
    Click(testAds->_notRewardedButton.Get());
    EXPECT_EQ(gun->GetLevelByID(2), 1);
    EXPECT_EQ(Price(2), "Free");

    Click(buttons[2]);
    ASSERT_TRUE(RewardPanelOpen());
    LowerPanelChoiceHandler::SwitchedPage->Invoke();  // the offer is withdrawn under the ad
    // The reward arrives for an offer that no longer exists, so it must be matched against the
    // current offer before a level is given.
    Click(testAds->_acceptRewardButton.Get());
    EXPECT_EQ(gun->GetLevelByID(2), 1);
    EXPECT_EQ(Price(2), "300");
}

TEST_F(GunUpgradeTest, TheFifthLevelNeverBecomesAFreeOffer) {
    // The last damage level costs 600 and empties the bank, a state that would otherwise bring an
    // offer. Ammo and reload are at 0, so the grade does not advance and the finished row can be
    // inspected.
    Start({1, 4, 0, 0}, 600);
    Click(buttons[0]);
    EXPECT_EQ(Banked(), 0);
    EXPECT_FALSE(gun->AdOffered());
    EXPECT_TRUE(Checked(0));
    EXPECT_FALSE(buttons[0]->IsInteractable());
    EXPECT_EQ(LitPips(0), 5);
}

TEST_F(GunUpgradeTest, TheLastLevelOfAGradeAdvancesTheGunWithItsWindowAndClicksUnderItBuyNothing) {
    // Reload is one level short of completing the grade. Its price of 600 leaves 1400, and all
    // three levels restart at 0 in grade 2.
    Start({1, 5, 5, 4}, 2000);
    Click(buttons[2]);
    EXPECT_EQ(Banked(), 1400);
    EXPECT_EQ(gun->GetCurrentGrade(), 2);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(page->damageValue->text(), "60");
    EXPECT_EQ(page->ammoValue->text(), "10");
    EXPECT_EQ(page->reloadTimeValue->text(), "7");
    for (int id = 0; id < 3; ++id) {
        EXPECT_EQ(LitPips(id), 0);
        EXPECT_FALSE(Checked(id));
    }
    EXPECT_EQ(Price(0), "400");
    EXPECT_EQ(Price(1), "450");
    EXPECT_EQ(Price(2), "400");
    EXPECT_TRUE(Stored("levelGun: 2"));
    EXPECT_TRUE(Stored("levelReload: 0"));

    gun->UpgradeParameter(0);  // the model alone still sells; the page's buttons wait for the window
    EXPECT_EQ(Banked(), 1000);
    // The bank of 1000 would cover the ammo price of 450, so it is the open window that stops this
    // purchase, not the money.
    Click(buttons[1]);
    EXPECT_EQ(Banked(), 1000);
    EXPECT_EQ(gun->GetLevelByID(1), 0);
}

TEST_F(GunUpgradeTest, AdvancingNeedsEveryLevelComplete) {
    // Ammo at 4 is the single gap. A refusal has to leave both the grade and the window untouched.
    Start({2, 5, 4, 5}, 0);
    EXPECT_FALSE(gun->AdvanceGrade());
    EXPECT_EQ(gun->GetCurrentGrade(), 2);
    EXPECT_FALSE(window->IsOpen());
}

}  // namespace
