#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/traps/CurveParameters.h"

class Card;
struct TrapData;
namespace GameAssets::Scripts::Shop {
class ShopCard;
}

// The face of a hand card: drawn like the shop's card, it follows its invisible card with smoothing,
// leans into its motion, rises along the hand's curve, grows and casts a deeper shadow while picked up,
// and shows the refund over the trash bin.
class CardVisual : public engine::Behaviour {
public:
    static constexpr float maxTilt = 60.0f;
    static constexpr float tiltDivisor = 500.0f;
    // The hand lies flat up to this many gaps between cards (five cards).
    static constexpr int flatHandGaps = 4;
    static constexpr int sortAbove = 100;
    static inline const engine::Color sellTint{1.0f, 0.5f, 0.5f, 1.0f};

    // Set by the face template.
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Canvas> _shadowCanvas;
    engine::Ref<engine::Transform> visualShadow;
    engine::Ref<engine::Transform> shakeParent;
    engine::Ref<engine::Transform> tiltParent;
    engine::Ref<engine::Image> cardImage;
    engine::Ref<GameAssets::Scripts::Shop::ShopCard> shopCard;
    engine::Ref<engine::Text> refundTooltipText;
    // The tooltip's whole object (its backing and text); the text alone when unset.
    engine::Ref<engine::GameObject> refundTooltip;
    // What a drop on the equal trap under the card would make of it: its grade's stars and power.
    engine::Ref<engine::GameObject> mergePreview;
    engine::Ref<engine::Text> mergePreviewText;
    float _shadowOffset = 20.0f;
    float followSpeed = 30.0f;
    float rotationAmount = 20.0f;
    float rotationSpeed = 20.0f;
    bool scaleAnimations = true;
    float scaleOnSelect = 1.25f;
    float scaleTransition = 0.15f;
    engine::Ease scaleEase = engine::Ease::OutBack;
    CurveParameters curve = CurveParameters::Arch(0.1f);

    engine::Ref<Card> parentCard;

    bool Initialized() const { return _initialized; }
    float CurveYOffset() const { return _curveYOffset; }
    engine::Vector2 RotationDelta() const { return _rotationDelta; }
    bool TooltipShown() const { return tooltipShown_; }
    bool Raised() const { return raised_; }

    void Initialize(Card* target, const TrapData& trapData);
    void UpdateTooltipVisibility(bool show);
    // Shown while the card is held over a trap it merges with; the text changes only with the state.
    void UpdateMergePreview(bool show);
    bool MergePreviewShown() const { return mergeShown_; }
    // The preview's line for a merge into a trap of the type at the grade: "★★ Power: 24".
    static std::string MergePreviewText(const TrapData& trapData, int mergedGrade);
    void OnBeginDrag(Card* card);
    void OnEndDrag(Card* card, bool valid);
    void OnPointerUp(Card* card);
    void OnShopClose();
    void ResetSortingAndScale();

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    void ShowTooltip(bool show);

    bool _initialized = false;
    engine::Vector2 _rotationDelta;
    engine::Vector2 _shadowDistance;
    float _curveYOffset = 0.0f;
    const TrapData* _currentTrapData = nullptr;
    Card* subscribed_ = nullptr;
    bool tooltipShown_ = false;
    bool mergeShown_ = false;
    bool raised_ = false;
    std::string refundText_;
};
