/*
 * Fills one card face from a trap type and grade, or as a money bonus. Initialize clamps the grade
 * once and uses it for the background, picture, power text, stars and buy button alike, so they
 * agree with each other. InitializeGold hides what a bonus has no use for, and Initialize switches
 * those parts back on, so one face can change between the two.
 */
#include "game/traps/ShopCard.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/traps/BuyCardGameplay.h"
#include "game/traps/TrapData.h"

namespace GameAssets::Scripts::Shop {

namespace {

// The two types sold at grade 0 only, drawn on star-less backgrounds.
constexpr int mineType = 1;
constexpr int bigBombType = 15;

// An empty pointer for a name without a sprite lets callers blank the image.
std::shared_ptr<engine::Sprite> Named(const std::string& name) {
    return engine::Sprite::Exists(name) ? engine::Sprite::Find(name) : nullptr;
}

template <class T>
const T* At(const std::vector<T>& list, int position) {
    // Null for a position outside the list, so a type with fewer entries than grades shows a gap
    // instead of reading past the end. The pointer leads into the list itself and lasts only as
    // long as its elements stay put.
    return position >= 0 && position < static_cast<int>(list.size()) ? &list[position] : nullptr;
}

}  // namespace

std::string ShopCard::PowerText(const TrapData& trapData, int grade) {
    const float* damage = At(trapData.damage, grade);
    const float perHit = damage ? *damage : 0.0f;
    // A type without a rhythm shows the damage of its one blow.
    const float power = trapData.attackSpeed > 0.0f ? perHit / trapData.attackSpeed : perHit;
    return "Power: " + PowerNumber(power);
}

std::string ShopCard::PowerNumber(float power) {
    // One decimal at most, none when it is a whole number: 8 every 1.2 s reads 6.7, 25 every 2 s 12.5.
    const float tenths = std::round(power * 10.0f);
    // The test runs on the rounded tenths, not on the raw power: 7.96 becomes 80 tenths and reads
    // "8", never "8.0".
    if (std::fmod(tenths, 10.0f) == 0.0f) return fmt::format("{:.0f}", tenths / 10.0f);
    return fmt::format("{:.1f}", tenths / 10.0f);
}

void ShopCard::Initialize(const TrapData& trapData, int gotGrade, int cost, bool shop) {
    _gold = false;
    const bool noStars = trapData.index == mineType || trapData.index == bigBombType;
    // A grade past the type's last is pulled back: 5 on a type whose MaxGrade() is 2 is drawn, and
    // offered, as 2.
    const int grade = noStars ? 0 : std::clamp(gotGrade, 0, trapData.MaxGrade());
    if (background) {
        const auto* sprite =
            noStars ? At(cardNoStarSprites, trapData.index == mineType ? 0 : 1) : At(cardSprites, grade);
        background->SetSprite(sprite ? *sprite : nullptr);
    }
    // Faces drawn for the hand pass shop as false and leave the buy button alone.
    if (shop && buyCardGameplay) buyCardGameplay->Initialize(trapData.index, cost, grade, false);
    _cost = cost;
    _index = trapData.index;
    if (trapImage) {
        const std::string* picture = At(trapData.TrapSprite, grade);
        trapImage->SetSprite(picture ? Named(*picture) : nullptr);
    }
    if (compositionImage) {
        compositionImage->gameObject()->SetActive(true);
        compositionImage->SetSprite(Named(trapData.compositionSprite));
        // Follows SetSprite because the native size is taken from the sprite just set.
        compositionImage->SetNativeSize();
    }
    if (elementImage) {
        elementImage->SetSprite(Named(trapData.elementSprite));
        // Without its icon the element shows nothing rather than a blank square.
        elementImage->SetColor(engine::Color(1, 1, 1, elementImage->sprite() ? 1.0f : 0.0f));
    }
    if (nameText) nameText->SetText(trapData.name);
    if (damageText) damageText->SetText(PowerText(trapData, grade));
    ShowStars(noStars ? 0 : grade + 1);
}

void ShopCard::ShowStars(int count) {
    // Each star is set either way, so a face reused at a lower grade loses its extra stars.
    for (int i = 0; i < static_cast<int>(gradeStars.size()); ++i) {
        if (gradeStars[i]) gradeStars[i]->gameObject()->SetActive(i < count);
    }
}

void ShopCard::InitializeGold(int reward, ShopWindow* window) {
    _gold = true;
    if (trapImage) trapImage->SetSprite(goldSprite);
    if (compositionImage) compositionImage->gameObject()->SetActive(false);
    if (background) background->SetSprite(goldCard);
    if (nameText) nameText->SetText("BONUS");
    if (damageText) damageText->SetText(fmt::format("+{}", reward));
    ShowStars(0);
    if (elementImage) elementImage->SetColor(engine::Color(1, 1, 1, 0));
    if (buyCardGameplay) buyCardGameplay->InitializeGold(reward, window);
}

void ShopCard::OfferForAd() {
    if (buyCardGameplay) buyCardGameplay->SwitchToAd();
}

}  // namespace GameAssets::Scripts::Shop
