/*
 * Builds a trap card out of UI objects and hands references to them to a ShopCard, which holds the
 * card's pictures and texts. CardFace multiplies its offsets, sizes and font sizes by one scale,
 * so a single layout serves cards of different sizes. HandCardFaceTemplate wraps that same card in
 * a prefab for the hand: a root with a shadow, then nested shake and tilt parents with the card
 * innermost. A CardVisual on the root keeps references to these layers and to two pop-up lines
 * above the card.
 */
#include "content/scenes/game/CardFaces.h"

#include <string>

#include "content/scenes/UiParts.h"
#include "content/scenes/game/UiStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/traps/CardVisual.h"
#include "game/traps/CurveParameters.h"
#include "game/traps/ShaderCode.h"
#include "game/traps/ShopCard.h"

namespace content::game {

using namespace engine;
using GameAssets::Scripts::Shop::ShopCard;
using ui::Picture;
using ui::Label;
using ui::Panel;
using ui::Rect;

namespace {

const Color kCardText(0.25f, 0.16f, 0.1f, 1.0f);
// How far the hand's middle card rises over its ends, per gap between cards, in canvas units.
constexpr float kHandBow = 6.0f;

// A name with no sprite gives null instead of reaching Find, so the callers below store an empty
// slot for it.
std::shared_ptr<Sprite> SpriteOrNone(const std::string& name) {
    return Sprite::Exists(name) ? Sprite::Find(name) : nullptr;
}

}  // namespace

// The rectangle must already have its final size, since only the contents are scaled here. The
// texts and the composition and element pictures are created empty, to be filled for a particular
// trap later.
ShopCard* CardFace(RectTransform* card, float s) {
    Image* background = Panel(card, "card_frame_0", Color::white());
    // The frame lets taps through, so whatever lies behind the card's background can still receive
    // them.
    background->raycastTarget = false;
    auto* face = card->gameObject()->AddComponent<ShopCard>();
    face->background = Ref<Image>(background);
    // The position in the list is the frame's number, so a missing sprite is pushed as null rather
    // than skipped. Skipping "card_frame_1" would move "card_frame_2" from index 2 to index 1.
    for (const char* frame : {"card_frame_0", "card_frame_1", "card_frame_2"})
        face->cardSprites.push_back(SpriteOrNone(frame));
    // Order matters here too: the mine's frame is at index 0 and the bomb's at index 1.
    face->cardNoStarSprites = {SpriteOrNone("card_frame_mine"), SpriteOrNone("card_frame_bomb")};
    face->goldSprite = SpriteOrNone("coin");
    // The gold card uses the same sprite as the last entry of cardSprites.
    face->goldCard = SpriteOrNone("card_frame_2");

    // The name sits inside the frame's top edge, shrinking for long names rather than clipping.
    Text* name = Label(Rect(card, "Name", {0.5f, 1.0f}, Vector2(0, -36) * s, Vector2(226, 48) * s),
                       "Name Text", "", static_cast<int>(34 * s), kCardText);
    name->fontStyle = FontStyle::Bold;
    // The fit limit is cut to a whole number just like the label's font size, so the two agree: at
    // s = 0.7, 34 * 0.7 = 23.8 and both become 23.
    style::Fit(name, static_cast<int>(34 * s));
    face->nameText = Ref<Text>(name);

    face->trapImage = Ref<Image>(
        Picture(Rect(card, "Picture", {0.5f, 0.5f}, Vector2(0, 38) * s, Vector2(150, 150) * s), "circle"));
    // The middle star first, so a single star stands centred.
    for (const float x : {0.0f, -30.0f, 30.0f}) {
        // Stars are 30 units wide and 30 apart, so three of them touch without overlapping. In
        // gradeStars, index 0 is the middle star, 1 the left and 2 the right.
        RectTransform* star = Rect(card, "Star", {0.5f, 0.5f}, Vector2(x, -56.0f) * s, Vector2(30, 30) * s);
        face->gradeStars.push_back(Ref<Image>(Picture(star, "star")));
    }
    // The footprint at its own size (the picture is drawn cell by cell), left; the element, right.
    RectTransform* shape =
        Rect(card, "Composition", {0.5f, 0.5f}, Vector2(-78, -100) * s, Vector2(34, 34) * s);
    // A local scale also applies to any size the rectangle is given later, which the scaled size
    // passed above cannot do.
    shape->SetLocalScale(Vector3::one() * s);
    face->compositionImage = Ref<Image>(Picture(shape, nullptr));
    face->elementImage = Ref<Image>(
        Picture(Rect(card, "Element", {0.5f, 0.5f}, Vector2(78, -100) * s, Vector2(52, 52) * s), nullptr));

    Text* power = Label(Rect(card, "Power", {0.5f, 0.0f}, Vector2(0, 34) * s, Vector2(226, 44) * s),
                        "Power Text", "", static_cast<int>(30 * s), kCardText);
    power->fontStyle = FontStyle::Bold;
    style::Fit(power, static_cast<int>(30 * s));
    face->damageText = Ref<Text>(power);
    return face;
}

// The size is captured by value, so the builder stays valid after this function has returned.
Prefab HandCardFaceTemplate(Vector2 size) {
    return Prefab("Hand Card Face", [size] {
        GameObject* root = GameObject::Create("Card Face");
        root->AddComponent<RectTransform>()->SetSizeDelta(size);
        auto* visual = root->AddComponent<CardVisual>();
        visual->curve = CurveParameters::Arch(kHandBow);

        // The shadow hangs from the root, outside the shake and tilt parents, so it stays put and
        // level when those move. Its centre is 10 units below the card's.
        RectTransform* shadow = Rect(root->transform(), "Shadow", {0.5f, 0.5f}, {0.0f, -10.0f}, size);
        Panel(shadow, "card_frame_0", Color(0.0f, 0.0f, 0.0f, 0.35f))->raycastTarget = false;
        visual->visualShadow = Ref<Transform>(shadow);
        // Shake and tilt are separate parents so that both motions can run at once without
        // overwriting each other's transform; the card inherits their sum.
        RectTransform* shake = Rect(root->transform(), "Shake Parent", {0.5f, 0.5f}, {}, size);
        visual->shakeParent = Ref<Transform>(shake);
        RectTransform* tilt = Rect(shake, "Tilt Parent", {0.5f, 0.5f}, {}, size);
        visual->tiltParent = Ref<Transform>(tilt);
        RectTransform* card = Rect(tilt, "Card", {0.5f, 0.5f}, {}, size);
        // The scale comes from the width alone: a size of {125, 175} gives 125 / 250 = 0.5. The
        // size should keep the 250 to 350 proportion, or the contents will not match the frame's
        // height.
        ShopCard* face = CardFace(card, size.x / kCardFaceSize.x);
        visual->shopCard = Ref<ShopCard>(face);
        // The visual, the ShopCard and the ShaderCode below all refer to this one background
        // image, so a change made through one shows for the others.
        visual->cardImage = face->background;
        auto* finish = card->gameObject()->AddComponent<ShaderCode>();
        finish->image = face->background;

        // The refund, above the card while it hovers over the trash bin.
        RectTransform* tip =
            Rect(root->transform(), "Refund Tooltip", {0.5f, 1.0f}, {0.0f, 40.0f}, {150.0f, 64.0f});
        Panel(tip, "panel", style::kBar)->raycastTarget = false;
        Text* refund = Label(tip, "Refund", "", 44, style::kGold);
        refund->fontStyle = FontStyle::Bold;
        visual->refundTooltipText = Ref<Text>(refund);
        // The tooltip's object is kept beside its text, so the panel and the text can be switched
        // together. It hangs from the root and therefore does not lean with the card.
        visual->refundTooltip = Ref<GameObject>(tip->gameObject());

        // What a merge would give, above the card while it is held over an equal trap.
        RectTransform* merge =
            Rect(root->transform(), "Merge Preview", {0.5f, 1.0f}, {0.0f, 40.0f}, {size.x + 40.0f, 60.0f});
        // This panel is centred on the same point as the refund tooltip, so the two would overlap
        // if both were shown. It is 40 units wider than the card: 290 for a card 250 wide.
        Panel(merge, "panel", Color(0.1f, 0.35f, 0.5f, 0.92f))->raycastTarget = false;
        Text* line = Label(merge, "Merge Line", "", 30, Color::white());
        line->fontStyle = FontStyle::Bold;
        style::Fit(line, 30);
        visual->mergePreviewText = Ref<Text>(line);
        visual->mergePreview = Ref<GameObject>(merge->gameObject());
        return root;
    });
}

}  // namespace content::game
