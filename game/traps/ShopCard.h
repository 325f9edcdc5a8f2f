#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class BuyCardGameplay;
class ShopWindow;
struct TrapData;

namespace GameAssets::Scripts::Shop {

// One card's face: a trap type at a grade with its power, or the bonus card that pays battle money.
// The hand draws its cards with the same face, without a buy button.
class ShopCard : public engine::Behaviour {
public:
    // Set by the scene builder.
    engine::Ref<engine::Image> trapImage;
    engine::Ref<engine::Image> compositionImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> damageText;
    engine::Ref<engine::Image> elementImage;
    engine::Ref<engine::Image> background;
    // One star per grade reached (grade 0 shows one); none on the star-less types and the bonus card.
    std::vector<engine::Ref<engine::Image>> gradeStars;
    std::vector<std::shared_ptr<engine::Sprite>> cardSprites;
    std::vector<std::shared_ptr<engine::Sprite>> cardNoStarSprites;
    std::shared_ptr<engine::Sprite> goldSprite;
    std::shared_ptr<engine::Sprite> goldCard;
    engine::Ref<BuyCardGameplay> buyCardGameplay;

    bool Bought() const { return _bought; }
    void SetBought(bool value) { _bought = value; }
    int Cost() const { return _cost; }
    int TrapIndex() const { return _index; }
    bool IsGold() const { return _gold; }

    void Initialize(const TrapData& trapData, int gotGrade, int cost, bool shop);
    void InitializeGold(int reward, ShopWindow* window);
    void OfferForAd();

    // "Power: " and the damage per second of the grade, as a player reads it.
    static std::string PowerText(const TrapData& trapData, int grade);
    // At most one decimal, none for a whole number.
    static std::string PowerNumber(float power);

private:
    void ShowStars(int count);

    bool _bought = false;
    bool _gold = false;
    int _cost = 0;
    int _index = 0;
};

}  // namespace GameAssets::Scripts::Shop
