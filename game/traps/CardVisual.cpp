/*
 * Keeps a card's visible face in step with its Card, which it reaches through parentCard.
 * Initialize must come first: it records the shadow's resting place, hooks the card's drag and
 * pointer events and fills in the texts, and Update does nothing until it has run. From then on
 * Update eases position and tilt each frame, while the event handlers switch between the raised
 * and resting looks. The tooltip and the merge preview each keep a flag of what they show, so
 * callers may repeat a request every frame at no cost.
 */
#include "game/traps/CardVisual.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/traps/Card.h"
#include "game/traps/ShopCard.h"
#include "game/traps/ShopWindow.h"
#include "game/traps/TrapData.h"

void CardVisual::ShowTooltip(bool show) {
    if (engine::GameObject* tip = refundTooltip.Get())
        tip->SetActive(show);
    else if (refundTooltipText)
        refundTooltipText->gameObject()->SetActive(show);
}

// Keeps a pointer to trapData rather than a copy, so the data must outlive this face.
void CardVisual::Initialize(Card* target, const TrapData& trapData) {
    if (visualShadow) {
        // Read before any drag lowers the shadow, since ResetSortingAndScale puts it back to
        // exactly these values.
        const engine::Vector3 rest = visualShadow->localPosition();
        _shadowDistance = {rest.x, rest.y};
    }
    ShowTooltip(false);
    if (mergePreview) mergePreview->SetActive(false);
    parentCard = engine::Ref<Card>(target);
    // Serves only for comparison in Unsubscribe and is never followed, so it may outlast the card.
    subscribed_ = target;
    target->BeginDragEvent.Add(this, &CardVisual::OnBeginDrag);
    target->EndDragEvent.Add(this, &CardVisual::OnEndDrag);
    target->PointerUpEvent.Add(this, &CardVisual::OnPointerUp);
    const int grade = target->GetGrade();
    if (shopCard) shopCard->Initialize(trapData, grade, Card::Price(trapData, grade), false);
    _currentTrapData = &trapData;
    refundText_ = fmt::format("+{}", target->Refund());
    if (refundTooltipText) refundTooltipText->SetText(refundText_);
    // This event is shared by all faces rather than owned by the card, so it has to be left by
    // hand in Unsubscribe.
    ShopWindow::onShopClose->Add(this, &CardVisual::OnShopClose);
    // The face starts on its card rather than flying in from the layer's corner.
    transform()->SetPosition(target->transform()->position());
    _initialized = true;
}

void CardVisual::Update() {
    Card* card = parentCard.Get();
    if (!_initialized || !card) return;
    const float dt = engine::Time::deltaTime();

    // Hand curve: more than five cards bow into an arch.
    const int gaps = card->SiblingAmount();
    // With the curve from Arch(0.1) and six gaps, the middle card at 0.5 rises by 1.0 * 0.1 * 6 =
    // 0.6, and the end cards by 0.
    _curveYOffset = gaps <= flatHandGaps ? 0.0f
                                         : curve.positioning.Evaluate(card->NormalizedPosition()) *
                                               curve.positioningInfluence * static_cast<float>(gaps);

    // Follow.
    engine::Vector3 target = card->transform()->position();
    // A dragged card drops the arch's lift, so its face heads for the card's own position.
    if (!card->isDragging) target = target + engine::Vector3::up() * _curveYOffset;
    const engine::Vector3 here = transform()->position();
    // The share of the remaining distance covered this frame: at speed 30, a 1/60 s frame covers
    // half. The clamp stops a long frame, such as 0.05 s giving 1.5, from overshooting the card.
    const float follow = std::clamp(followSpeed * dt, 0.0f, 1.0f);
    transform()->SetPosition(here + (target - here) * follow);

    // Tilt into the motion.
    const engine::Vector3 movement = (transform()->position() - card->transform()->position()) / tiltDivisor;
    // The offset is measured after the follow step, so it is the lag still left this frame. It
    // falls to zero as the face catches up, and the tilt then eases back to level.
    const engine::Vector2 wanted{movement.x * rotationAmount, movement.y * rotationAmount};
    const float turn = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
    _rotationDelta = _rotationDelta + (wanted - _rotationDelta) * turn;
    if (engine::Transform* tilt = tiltParent.Get()) {
        const engine::Vector3 euler = tilt->localEulerAngles();
        // Only the turn about z is written, from the horizontal lag; x and y keep what they had.
        tilt->SetLocalEulerAngles({euler.x, euler.y, std::clamp(_rotationDelta.x, -maxTilt, maxTilt)});
    }
}

void CardVisual::UpdateTooltipVisibility(bool show) {
    if (show == tooltipShown_) return;
    tooltipShown_ = show;
    ShowTooltip(show);
    if (cardImage) cardImage->SetColor(show ? sellTint : engine::Color::white());
}

// Grades count from zero, so the loop runs one time more than the grade: a merged grade of 1 gives
// two stars.
std::string CardVisual::MergePreviewText(const TrapData& trapData, int mergedGrade) {
    std::string stars;
    for (int i = 0; i <= mergedGrade; ++i) stars += "\u2605";
    return stars + " " + GameAssets::Scripts::Shop::ShopCard::PowerText(trapData, mergedGrade);
}

void CardVisual::UpdateMergePreview(bool show) {
    if (show == mergeShown_) return;
    mergeShown_ = show;
    Card* card = parentCard.Get();
    // The text is built only on the change to shown. A merge raises the grade by one, capped at
    // the type's top grade so the power text is not asked for a grade beyond it.
    if (show && card && _currentTrapData && mergePreviewText)
        mergePreviewText->SetText(MergePreviewText(
            *_currentTrapData, std::min(card->GetGrade() + 1, _currentTrapData->MaxGrade())));
    if (engine::GameObject* preview = mergePreview.Get()) preview->SetActive(show);
}

void CardVisual::OnBeginDrag(Card*) {
    if (scaleAnimations) engine::DOScale(transform(), scaleOnSelect, scaleTransition).SetEase(scaleEase);
    if (engine::Transform* shadow = visualShadow.Get()) {
        // Lowered from where it stands now, whereas the reset restores stored coordinates, so
        // repeated drags do not make the shadow drift.
        const engine::Vector3 at = shadow->localPosition();
        shadow->SetLocalPosition({at.x, at.y - _shadowOffset, at.z});
    }
    if (_shadowCanvas) _shadowCanvas->overrideSorting = false;
    if (_canvas) {
        _canvas->overrideSorting = true;
        _canvas->sortingOrder = sortAbove;
    }
    // Drawn last among the faces, so the picked-up card passes over the others.
    transform()->SetAsLastSibling();
    raised_ = true;
}

void CardVisual::OnEndDrag(Card*, bool valid) {
    // A valid drop takes the card out of the hand: its face goes with it.
    if (!valid) ResetSortingAndScale();
}

void CardVisual::OnPointerUp(Card*) { ResetSortingAndScale(); }

void CardVisual::OnShopClose() {
    // The face comes back only if its card is itself active, so a hidden card does not regain a
    // visible face.
    if (parentCard && parentCard->isActiveAndEnabled()) gameObject()->SetActive(true);
}

// A refused drop and a pointer release both lead here, possibly for the same drag. Every step sets
// a fixed end value instead of undoing a change, so a second call leads to the same resting look.
void CardVisual::ResetSortingAndScale() {
    UpdateMergePreview(false);
    engine::DOScale(transform(), 1.0f, scaleTransition).SetEase(scaleEase);
    if (_canvas) _canvas->overrideSorting = false;
    if (engine::Transform* shadow = visualShadow.Get())
        shadow->SetLocalPosition({_shadowDistance.x, _shadowDistance.y, shadow->localPosition().z});
    if (_shadowCanvas) _shadowCanvas->overrideSorting = true;
    raised_ = false;
}

// The scale tween works on this transform and must not go on running once the face is disabled.
void CardVisual::OnDisable() { engine::Tween::Kill(transform()); }

void CardVisual::OnDestroy() {
    engine::Tween::Kill(transform());
    Unsubscribe();
}

void CardVisual::Unsubscribe() {
    ShopWindow::onShopClose->Remove(this, &CardVisual::OnShopClose);
    Card* card = parentCard.Get();
    // The handlers sit on the card given to Initialize. If parentCard is gone or now names another
    // card, there is nothing of ours to remove from it.
    if (!card || card != subscribed_) return;
    card->BeginDragEvent.Remove(this, &CardVisual::OnBeginDrag);
    card->EndDragEvent.Remove(this, &CardVisual::OnEndDrag);
    card->PointerUpEvent.Remove(this, &CardVisual::OnPointerUp);
}
