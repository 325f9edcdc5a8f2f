/*
 * Fills the menu's gun and roof page frames with upgrade rows and connects them to the two models
 * found on the "Controllers" object. The entry point first checks all it depends on, then builds
 * the gun page, the grade window that shares a picture with it, the roof page and the fittings on
 * the house. The gun's three rows are built at once, while the roof page receives a template that
 * makes a row per call. Both kinds of row use the same buy button and add their own handler to it.
 * The handlers, pages and listeners keep references to what they show, so the build order matters.
 */
#include "content/scenes/game/UpgradeMenus.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/prefabs/ModelParts.h"
#include "content/scenes/UiParts.h"
#include "content/scenes/game/UiStyle.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "game/menu/ClickSound.h"
#include "game/menu/PageIcon.h"
#include "game/menu/PopUpWindow.h"
#include "game/menu/RoofDotListener.h"
#include "game/menu/RoofUpgradeContainer.h"
#include "game/menu/RoofUpgradeController.h"
#include "game/menu/RoofUpgradesPage.h"
#include "game/menu/UpgradeRoofButton.h"
#include "game/menu/UpgradeRoofObject.h"
#include "game/menu/WindowButtons.h"
#include "game/shooting/GunDotListener.h"
#include "game/shooting/GunUpgradePage.h"
#include "game/shooting/GunUpgradeSystem.h"
#include "game/shooting/GunValueUI.h"
#include "game/shooting/UpgradeGunValueButton.h"

namespace content::game {

using namespace engine;
using GameAssets::Scripts::UI::ClickSound;
using GameAssets::Scripts::UI::GunUpgradePage;
using GameAssets::Scripts::UI::PopUpWindow;
using ui::Descendant;
using ui::Picture;
using ui::Panel;
using ui::Rect;
using ui::Translated;

namespace {

// The gun's picture at grades 1, 2 and 3.
constexpr const char* kGunGradeSprites[] = {"gun_grade_1", "gun_grade_2", "gun_grade_3"};

// Checks for the name first, so a picture that does not exist yields null and Find is not called
// for it.
std::shared_ptr<Sprite> SpriteOrNone(const char* name) {
    return Sprite::Exists(name) ? Sprite::Find(name) : nullptr;
}

// The shared parts of both buy buttons: a rounded button, the coin (or ad) icon, the price label and
// the check mark with its shadow shown once nothing is left to buy.
struct BuyParts {
    // Sits on the root object of the button; each kind of row adds its purchase handler to that
    // same object.
    Button* button = nullptr;
    // Starts as the coin; the handlers also receive an ad sprite to put here.
    Image* icon = nullptr;
    // Covers the whole button, as the shadow does, and is created after it.
    GameObject* checkMark = nullptr;
    GameObject* shadow = nullptr;
};

BuyParts BuyButton(Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    BuyParts parts;
    RectTransform* rect = Rect(parent, "Buy Button", anchor, position, size);
    Panel(rect, "button", style::kGreen);
    parts.button = rect->gameObject()->AddComponent<Button>();
    rect->gameObject()->AddComponent<ClickSound>();
    // The icon takes 60% of the height and keeps 16 units from the left edge: in a button 130 high
    // it is 78 wide, centred at 55 and ending at 94.
    const float iconSize = size.y * 0.6f;
    parts.icon = Picture(
        Rect(rect, "Icon", {0.0f, 0.5f}, {iconSize * 0.5f + 16.0f, 0.0f}, {iconSize, iconSize}), "coin");
    // The price gets the width the icon leaves, less 30 units. For a 260 by 130 button that is 260
    // - 78 - 30 = 152, centred 86 in from the right edge, so it spans 98 to 250 and stays clear of
    // the icon.
    Text* price =
        ui::Label(Rect(rect, "Price Area", {1.0f, 0.5f}, {-(size.x - iconSize - 30.0f) * 0.5f - 10.0f, 0.0f},
                       {size.x - iconSize - 30.0f, size.y - 16.0f}),
                  "Price", "0", static_cast<int>(size.y * 0.45f), Color::white());
    price->fontStyle = FontStyle::Bold;
    style::Fit(price, static_cast<int>(size.y * 0.45f));
    RectTransform* shadow = Rect(rect, "Shadow", {0.5f, 0.5f}, {}, size);
    // The shadow takes no taps itself, so covering the button does not put a second tap target
    // over it.
    Panel(shadow, "button", Color(0.0f, 0.0f, 0.0f, 0.45f))->raycastTarget = false;
    parts.shadow = shadow->gameObject();
    Text* check = ui::Label(Rect(rect, "Check Mark", {0.5f, 0.5f}, {}, size), "Check", "✔",
                            static_cast<int>(size.y * 0.7f), style::kGold);
    check->fontStyle = FontStyle::Bold;
    parts.checkMark = check->gameObject();
    // Both start hidden; the row's handler gets references to them and switches them from then on.
    parts.shadow->SetActive(false);
    parts.checkMark->SetActive(false);
    return parts;
}

// One parameter of the gun: its name, current value, level pips and buy button.
void GunRow(RectTransform* frame, GunUpgradePage* page, GunUpgradeSystem* gun, int parameter, const char* key,
            float y) {
    // The row is anchored to the top of the frame, so y is negative and measures down to the row's
    // centre.
    RectTransform* row = Rect(frame, std::string(key) + " Row", {0.5f, 1.0f}, {0.0f, y}, {920.0f, 190.0f});
    Panel(row, "panel", style::kWindow)->raycastTarget = false;
    Text* name = Translated(Rect(row, "Name Area", {0.0f, 1.0f}, {190.0f, -50.0f}, {340.0f, 70.0f}), "Name",
                            key, 46, Color::white());
    name->alignment = TextAnchor::MiddleLeft;
    style::Fit(name, 46);
    Text* value = ui::Label(Rect(row, "Value Area", {0.0f, 1.0f}, {480.0f, -50.0f}, {160.0f, 70.0f}), "Value",
                            "0", 52, style::kGold);
    value->fontStyle = FontStyle::Bold;
    // Each label goes to the page field of its own parameter. A new parameter needs a line here
    // too, otherwise its label would stay at "0" with no page field pointing to it.
    if (parameter == GunUpgradeSystem::damageId) page->damageValue = Ref<Text>(value);
    if (parameter == GunUpgradeSystem::ammoId) page->ammoValue = Ref<Text>(value);
    if (parameter == GunUpgradeSystem::reloadId) page->reloadTimeValue = Ref<Text>(value);

    auto* pips = row->gameObject()->AddComponent<GunValueUI>();
    pips->enabledSprite = SpriteOrNone("star");
    pips->disabledSprite = SpriteOrNone("ring");
    pips->parameter = parameter;
    pips->_gunUpgradeSystem = Ref<GunUpgradeSystem>(gun);
    // One pip per level, lowest first, with centres at 70, 150, 230 and so on. The count follows
    // maxLevel, but the row's width does not, so a higher maximum can run the pips into the buy
    // button.
    for (int i = 0; i < GunUpgradeSystem::maxLevel; ++i) {
        RectTransform* pip =
            Rect(row, "Pip", {0.0f, 0.0f}, {70.0f + 80.0f * static_cast<float>(i), 55.0f}, {64.0f, 64.0f});
        pips->images.push_back(Ref<Image>(Picture(pip, "ring", style::kGold)));
    }
    // The page's values and buttons each gain one entry per call, so the same index in both lists
    // belongs to the same row.
    page->values.push_back(Ref<GunValueUI>(pips));

    BuyParts buy = BuyButton(row, {1.0f, 0.5f}, {-150.0f, 0.0f}, {260.0f, 130.0f});
    auto* handler = buy.button->gameObject()->AddComponent<UpgradeGunValueButton>();
    handler->_gunUpgradeSystem = Ref<GunUpgradeSystem>(gun);
    // The handler and the pips must carry the same parameter, or a purchase would raise one value
    // while the row displays another.
    handler->parameter = parameter;
    handler->checkMark = Ref<GameObject>(buy.checkMark);
    handler->shadow = Ref<GameObject>(buy.shadow);
    handler->coinIcon = Ref<Image>(buy.icon);
    handler->coinSprite = SpriteOrNone("coin");
    handler->adSprite = SpriteOrNone("arrow");
    page->buttons.push_back(Ref<UpgradeGunValueButton>(handler));
}

// The page object must already contain a "Frame" with a RectTransform, since all rows and the
// picture are placed from its top centre.
GunUpgradePage* BuildGunPage(GameObject* pageObject, GunUpgradeSystem* gun) {
    auto* page = pageObject->AddComponent<GunUpgradePage>();
    page->_gunUpgradeSystem = Ref<GunUpgradeSystem>(gun);
    auto* frame = Descendant(pageObject->transform(), "Frame")->GetComponent<RectTransform>();
    // One picture per grade, one family growing richer: brown, then steel, then gold.
    for (const char* sprite : kGunGradeSprites) page->gunSprites.push_back(SpriteOrNone(sprite));
    RectTransform* picture = Rect(frame, "Gun Picture", {0.5f, 1.0f}, {0.0f, -330.0f}, {300.0f, 300.0f});
    // Starts with the first entry of the grade list, the same one the grade window starts with.
    page->gunImage = Ref<Image>(Picture(picture, kGunGradeSprites[0]));
    // The page sizes the picture to its sprite; the scale makes it the page's centre piece.
    picture->SetLocalScale(Vector3::one() * 2.6f);
    // The rows are 190 high and 210 apart, which leaves 20 units between them; the last one ends
    // 1125 below the top of the frame.
    GunRow(frame, page, gun, GunUpgradeSystem::damageId, "gun_damage", -610.0f);
    GunRow(frame, page, gun, GunUpgradeSystem::ammoId, "gun_ammo", -820.0f);
    GunRow(frame, page, gun, GunUpgradeSystem::reloadId, "gun_reload", -1030.0f);
    return page;
}

// The window that announces the next grade, a direct child of the windows so their initializer
// starts it hidden.
PopUpWindow* BuildGradeWindow(Transform* windows, GunUpgradePage* page) {
    // A zero size with the anchors on opposite corners stretches the root over its parent; the
    // blackout does the same inside the root.
    RectTransform* root = Rect(windows, "Gun Grade Window", {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    root->SetAnchorMin({0.0f, 0.0f});
    root->SetAnchorMax({1.0f, 1.0f});
    RectTransform* blackoutArea = Rect(root, "Blackout", {0.5f, 0.5f}, {}, {0.0f, 0.0f});
    blackoutArea->SetAnchorMin({0.0f, 0.0f});
    blackoutArea->SetAnchorMax({1.0f, 1.0f});
    // Starts fully transparent; the window component receives it as its blackout.
    Image* blackout = Panel(blackoutArea, nullptr, Color(0.0f, 0.0f, 0.0f, 0.0f));
    RectTransform* body = Rect(root, "Window", {0.5f, 0.5f}, {}, {900.0f, 1000.0f});
    Panel(body, "panel", style::kWindow);
    auto* window = root->gameObject()->AddComponent<PopUpWindow>();
    window->blackout = Ref<Image>(blackout);
    window->window = Ref<RectTransform>(body);
    window->playSoundOnAppear = true;
    window->soundKey = "window";
    style::Heading(Rect(body, "Title Area", {0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 130.0f}),
                   "gun_grade_title", 76);
    RectTransform* picture = Rect(body, "Gun Picture", {0.5f, 0.5f}, {0.0f, 60.0f}, {360.0f, 360.0f});
    // The picture inside the window belongs to the page's fields, which is why the page has to be
    // built first and passed in.
    page->windowGunImage = Ref<Image>(Picture(picture, kGunGradeSprites[0]));
    picture->SetLocalScale(Vector3::one() * 3.0f);
    Text* text = Translated(Rect(body, "Text Area", {0.5f, 0.0f}, {0.0f, 330.0f}, {800.0f, 110.0f}), "Text",
                            "gun_grade_text", 46, Color::white());
    style::Fit(text, 46);
    Button* ok =
        style::BigButton(body, "Ok Button", {0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 150.0f}, "button_ok", 64);
    // The button closes the very window it stands in, and the window lists it among its buttons.
    ok->gameObject()->AddComponent<ClosePopUp>()->popUpWindowToClose = Ref<PopUpWindow>(window);
    window->buttons = {Ref<Button>(ok)};
    return window;
}

// One roof upgrade's row: icon, name, description, ten level cells and the buy button.
GameObject* BuildRoofRow(Transform* parent, int index) {
    // The pitch between rows is 106 and a row is 8 less, 98 high. Row 0 is centred 212 below the
    // top of the frame, row 3 at 212 + 318 = 530.
    const float height = 106.0f;
    RectTransform* row = Rect(parent, "Roof Row", {0.5f, 1.0f},
                              {0.0f, -212.0f - height * static_cast<float>(index)}, {940.0f, height - 8.0f});
    Panel(row, "panel", style::kWindow)->raycastTarget = false;
    auto* container = row->gameObject()->AddComponent<RoofUpgradeContainer>();
    container->image =
        Ref<Image>(Picture(Rect(row, "Icon", {0.0f, 0.5f}, {56.0f, 0.0f}, {84.0f, 84.0f}), "icon_roof"));
    Text* name = Translated(Rect(row, "Name Area", {0.0f, 1.0f}, {330.0f, -22.0f}, {420.0f, 40.0f}), "Name",
                            "", 34, Color::white());
    name->fontStyle = FontStyle::Bold;
    name->alignment = TextAnchor::MiddleLeft;
    style::Fit(name, 34);
    container->nameText = Ref<Text>(name);
    Text* desc = Translated(Rect(row, "Description Area", {0.0f, 1.0f}, {330.0f, -50.0f}, {420.0f, 24.0f}),
                            "Description", "", 22, Color(1.0f, 1.0f, 1.0f, 0.8f));
    desc->alignment = TextAnchor::MiddleLeft;
    style::Fit(desc, 22);
    container->descText = Ref<Text>(desc);
    // Both states share the "bar" picture, so the sprites alone do not tell a reached level from
    // an open one; the cells start out grey.
    container->enabledCell = SpriteOrNone("bar");
    container->disabledCell = SpriteOrNone("bar");
    // Cells are 34 wide at a pitch of 40, leaving gaps of 6. With ten levels the last is centred
    // at 496, well before the buy button, whose left edge is at 710.
    for (int i = 0; i < RoofUpgradeController::maxLevel; ++i) {
        RectTransform* cell =
            Rect(row, "Cell", {0.0f, 0.0f}, {136.0f + 40.0f * static_cast<float>(i), 16.0f}, {34.0f, 14.0f});
        container->levelImages.push_back(Ref<Image>(Picture(cell, "bar", style::kGrey)));
    }
    BuyParts buy = BuyButton(row, {1.0f, 0.5f}, {-120.0f, 0.0f}, {220.0f, 92.0f});
    auto* handler = buy.button->gameObject()->AddComponent<UpgradeRoofButton>();
    handler->checkMark = Ref<GameObject>(buy.checkMark);
    handler->shadow = Ref<GameObject>(buy.shadow);
    handler->coinIcon = Ref<Image>(buy.icon);
    handler->coinSprite = SpriteOrNone("coin");
    handler->adSprite = SpriteOrNone("arrow");
    // The handler gets no model and no upgrade id here: the index passed to this function decides
    // the row's place and nothing else. The container keeps the handler, the labels and the cells
    // together for whoever fills the row.
    container->upgradeButton = Ref<UpgradeRoofButton>(handler);
    return row->gameObject();
}

// No rows exist when this returns; they appear as the template is instantiated.
RoofUpgradesPage* BuildRoofPage(GameObject* pageObject, RoofUpgradeController* roof) {
    auto* page = pageObject->AddComponent<RoofUpgradesPage>();
    page->roofUpgradeController = Ref<RoofUpgradeController>(roof);
    Transform* frame = Descendant(pageObject->transform(), "Frame")->transform();
    page->parent = Ref<Transform>(frame);
    int built = 0;
    // The counter is captured by value and kept in the template's function object, so it outlives
    // this call: the first row lands at -212, the second at -318. It never counts down, so a
    // removed row's place is not reused. The frame is held as a raw pointer and must live as long
    // as the template.
    page->rowTemplate = Prefab("Roof Row", [frame, built]() mutable { return BuildRoofRow(frame, built++); });
    return page;
}

// A page icon of the lower panel now shows page; its dot follows the page's model.
GameObject* RelinkIcon(Transform* canvas, const char* iconName, Page* page) {
    // Gives the icon's dot, or null when the icon or the dot is missing, and then the caller adds
    // no listener. An icon without a PageIcon keeps its dot but gets no link.
    GameObject* icon = Descendant(canvas, iconName);
    if (!icon) return nullptr;
    if (auto* pageIcon = icon->GetComponent<PageIcon>()) pageIcon->linkedPage = Ref<Page>(page);
    return Descendant(icon->transform(), "Notification");
}

// Small fittings that appear with the first level of their upgrade: plates on the wall's top and a
// row of things along the roof's front edge, before its ridge, where the menu camera sees them.
void BuildFittings(RoofUpgradeController* roof) {
    struct Fitting {
        const char* name;
        float x;
        Vector3 size;
        Color color;
    };
    // An entry's position is the id of its upgrade, so reordering the table would tie the things
    // to different upgrades. Entry 0 goes on the wall and its x is not used; the other nine stand
    // 0.75 apart, from -3 to 3.
    const Fitting fittings[] = {
        {"Wall Plates", 0.0f, {7.6f, 0.3f, 0.25f}, Color(0.55f, 0.57f, 0.6f, 1.0f)},
        {"Aid Box", -3.0f, {0.6f, 0.5f, 0.5f}, Color(0.95f, 0.95f, 0.95f, 1.0f)},
        {"Money Chest", -2.25f, {0.6f, 0.4f, 0.45f}, Color(0.95f, 0.75f, 0.2f, 1.0f)},
        {"Ice Tank", -1.5f, {0.45f, 0.7f, 0.45f}, Color(0.5f, 0.8f, 0.95f, 1.0f)},
        {"Fuel Drum", -0.75f, {0.45f, 0.6f, 0.45f}, Color(0.9f, 0.35f, 0.15f, 1.0f)},
        {"Piggy Bank", 0.0f, {0.4f, 0.35f, 0.5f}, Color(0.95f, 0.6f, 0.7f, 1.0f)},
        {"Venom Jar", 0.75f, {0.35f, 0.5f, 0.35f}, Color(0.4f, 0.75f, 0.3f, 1.0f)},
        {"Lightning Rod", 1.5f, {0.08f, 1.4f, 0.08f}, Color(0.7f, 0.55f, 0.9f, 1.0f)},
        {"Whetstone", 2.25f, {0.6f, 0.2f, 0.3f}, Color(0.45f, 0.45f, 0.5f, 1.0f)},
        {"Saw Rack", 3.0f, {0.1f, 0.6f, 0.6f}, Color(0.75f, 0.78f, 0.8f, 1.0f)},
    };
    // The wall's top and the roof's flat top before the ridge (the roof box's top face is at 5.9).
    const Vector3 wallTop(0.0f, 3.6f, 0.55f);
    const float roofTop = 5.9f;
    const float roofFront = 2.0f;
    // The bound has to match the number of entries in the table.
    for (int id = 0; id < 10; ++id) {
        const Fitting& f = fittings[id];
        // The roof's things stand taller than life, so they read from the far menu camera.
        const Vector3 size = id == 0 ? f.size : Vector3(f.size.x, std::min(f.size.y * 1.5f, 1.4f), f.size.z);
        // Half the height is added because the position is the centre of the box. The aid box
        // grows from 0.5 to 0.75 and sits at 5.9 + 0.375 = 6.275; the lightning rod would reach
        // 2.1, is held at 1.4 and sits at 6.6; the wall plates keep 0.3 and sit at 3.75.
        const Vector3 at = id == 0 ? wallTop + Vector3(0.0f, size.y * 0.5f, 0.0f)
                                   : Vector3(f.x, roofTop + size.y * 0.5f, roofFront);
        MeshRenderer* part = parts::Box(nullptr, f.name, at, size, f.color);
        // The component holds the model and the id, so each thing can follow its own upgrade's
        // level.
        auto* object = part->gameObject()->AddComponent<UpgradeRoofObject>();
        object->roofUpgradeController = Ref<RoofUpgradeController>(roof);
        object->id = id;
    }
}

}  // namespace

// BuildWindows must come first, because it creates the "Windows" object that the grade window
// hangs under. The tutorials come later, since they search the finished gun page.
void BuildUpgradeMenus(const MainMenuScreen& menu) {
    GameObject* controllers = GameObject::Find("Controllers");
    auto* gun = controllers ? controllers->GetComponent<GunUpgradeSystem>() : nullptr;
    auto* roof = controllers ? controllers->GetComponent<RoofUpgradeController>() : nullptr;
    Transform* canvas = menu.canvas ? menu.canvas->transform() : nullptr;
    GameObject* gunPageObject = Descendant(canvas, "Gun Page");
    GameObject* roofPageObject = Descendant(canvas, "Roof Page");
    GameObject* windows = GameObject::Find("Windows");
    // Everything is tested before the first part is built, so a failure leaves both pages as they
    // were.
    if (!gun || !roof || !gunPageObject || !roofPageObject || !windows) {
        Debug::LogError(
            "The gun and roof menus need the controllers, both pages and the windows; not built.");
        return;
    }

    GunUpgradePage* gunPage = BuildGunPage(gunPageObject, gun);
    // The model holds the window, and the window's picture is held by the page, so these two lines
    // cannot swap places.
    gun->popUpWindow = Ref<PopUpWindow>(BuildGradeWindow(windows->transform(), gunPage));
    // The listener goes on the dot's parent: switching the dot off then leaves the listener's own
    // object active, and it can show the dot again.
    if (GameObject* dot = RelinkIcon(canvas, "Gun Icon", gunPage)) {
        auto* listener =
            dot->transform()->parent()->gameObject()->AddComponent<GameAssets::Scripts::UI::GunDotListener>();
        listener->gunDot = Ref<GameObject>(dot);
        listener->gun = Ref<GunUpgradeSystem>(gun);
    }

    RoofUpgradesPage* roofPage = BuildRoofPage(roofPageObject, roof);
    // Without an icon or a dot the roof page still works; just the notification is left out.
    if (GameObject* dot = RelinkIcon(canvas, "Roof Icon", roofPage)) {
        auto* listener = dot->transform()
                             ->parent()
                             ->gameObject()
                             ->AddComponent<GameAssets::Scripts::UI::RoofDotListener>();
        listener->roofDot = Ref<GameObject>(dot);
        listener->roof = Ref<RoofUpgradeController>(roof);
    }
    BuildFittings(roof);
}

}  // namespace content::game
