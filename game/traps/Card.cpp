/*
 * Runs a hand card from press to release. Update starts a drag, then moves the card, aims at a
 * grid cell and watches for the release; EndDrag sells over the bin, or else merges or places
 * through EndTrapDragging. The aiming step leaves its result in _startCell, _isValidPlacement,
 * _canMerge and _mergeTrap, which the release reads, so it has to run first. The visible face is a
 * separate object under another parent, which the card shows, hides and destroys itself. Selling
 * and merging end in CleanupAndDestroy, where spent_ stops a second use.
 */
#include "game/traps/Card.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/device/Haptics.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/persistence/Key_Save.h"
#include "game/battle/MoneyController.h"
#include "game/battle/SavedFlag.h"
#include "game/menu/Sound.h"
#include "game/traps/CardVisual.h"
#include "game/traps/GridSystem.h"
#include "game/traps/HorizontalCardHolder.h"
#include "game/traps/Trap.h"
#include "game/traps/TrapData.h"
#include "game/traps/TrapStats.h"
#include "game/traps/VisualCardsHandler.h"

using GameAssets::Scripts::Traps::Trap;

namespace {

void Tap() {
    if (SavedFlag(Fenn::Key_Save::vibration)) engine::Haptics::LightTap();
}

}  // namespace

void Card::Initialize(const TrapData& trapData, GridSystem* gridSystem, engine::Camera* cam, int grade,
                      HorizontalCardHolder* horizontalCardHolder) {
    _selectedTrap = &trapData;
    grid_ = engine::Ref<GridSystem>(gridSystem);
    _camera = engine::Ref<engine::Camera>(cam);
    _horizontalCardHolder = engine::Ref<HorizontalCardHolder>(horizontalCardHolder);
    // Types 1 and 15 stay at grade 0 whatever is asked. Others are capped: grade 5 on a type whose
    // MaxGrade is 3 becomes 3.
    grade_ = trapData.index == 1 || trapData.index == 15 ? 0 : std::min(grade, trapData.MaxGrade());
    _startCell = {0, 0};
    active_ = true;
    // Comes last because the face is set up from _selectedTrap.
    CreateFace();
}

// Blocks new presses; a drag already running goes on, since Update tests active_ just before
// starting one.
void Card::SetActive(bool value) {
    active_ = value;
    CardVisual* face = _cardVisual.Get();
    if (!face) return;
    auto* group = face->GetComponent<engine::CanvasGroup>();
    // A face without a group has not been dimmed, so there is nothing to restore; the group is
    // added at the first dimming.
    if (!group && value) return;
    if (!group) group = face->gameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(value ? 1.0f : lockedAlpha);
}

void Card::CreateFace() {
    // One face per card: a repeated Initialize keeps the face it has.
    if (!faceTemplate || _cardVisual) return;
    VisualCardsHandler* layer = VisualCardsHandler::instance->Get();
    engine::GameObject* face = engine::Instantiate(faceTemplate, layer ? layer->transform() : transform());
    CardVisual* visual = face ? face->GetComponent<CardVisual>() : nullptr;
    if (!visual) return;
    _cardVisual = engine::Ref<CardVisual>(visual);
    visual->Initialize(this, *_selectedTrap);
    // The card may be inactive when its face is made; from here on OnEnable and OnDisable keep the
    // two in step.
    face->SetActive(gameObject()->activeInHierarchy());
}

void Card::OnEnable() {
    if (CardVisual* face = _cardVisual.Get()) face->gameObject()->SetActive(true);
}

void Card::OnDisable() {
    if (CardVisual* face = _cardVisual.Get()) face->gameObject()->SetActive(false);
}

void Card::OnDestroy() {
    // In the faces' layer the face is no child of the card, so it would stay behind without this.
    if (CardVisual* face = _cardVisual.Get()) engine::Object::Destroy(face->gameObject());
}

namespace {

engine::Transform* Slot(const engine::Transform* card) {
    engine::Transform* slot = card->parent();
    return slot && slot->gameObject()->CompareTag("Slot") ? slot : nullptr;
}

}  // namespace

// Counts the tagged slots before this one, so other children of the row do not shift the place: in
// the row slot, ornament, slot, the last has place 1.
int Card::ParentIndex() const {
    engine::Transform* slot = Slot(transform());
    if (!slot || !slot->parent()) return 0;
    int position = 0;
    for (int i = 0; i < slot->parent()->childCount(); ++i) {
        engine::Transform* sibling = slot->parent()->GetChild(i);
        if (sibling == slot) return position;
        position += sibling->gameObject()->CompareTag("Slot");
    }
    return 0;
}

int Card::SiblingAmount() const {
    engine::Transform* slot = Slot(transform());
    if (!slot || !slot->parent()) return 0;
    int slots = 0;
    for (int i = 0; i < slot->parent()->childCount(); ++i)
        slots += slot->parent()->GetChild(i)->gameObject()->CompareTag("Slot");
    return slots - 1;
}

float Card::NormalizedPosition() const {
    const int gaps = SiblingAmount();
    // A lone slot has no gaps and gives 0 instead of a division by zero; place 2 of five slots
    // gives 2 / 4 = 0.5.
    return gaps > 0 ? static_cast<float>(ParentIndex()) / static_cast<float>(gaps) : 0.0f;
}

// Corner 0 serves as the lower left and corner 2 as the upper right, compared directly with the
// pointer, so the canvas must lay out in screen pixels and the card must not be rotated.
bool Card::PointerInside() const {
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    if (!rect) return false;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vector3 p = engine::Input::mousePosition();
    return p.x >= corners[0].x && p.x <= corners[2].x && p.y >= corners[0].y && p.y <= corners[2].y;
}

// A press that a button took (an advertisement's close, a pop-up's button lying over the hand) is that
// window's, not a pick-up: else the release that closes the window would drop the card on the grid.
bool Card::PressTakenByWindow() const {
    const engine::EventSystem* events = engine::EventSystem::current();
    const engine::GameObject* taken = events ? events->pointerEventData().pointerPress.Get() : nullptr;
    // A press taken by something under this card still counts as a pick-up.
    return taken && !taken->transform()->IsChildOf(transform());
}

void Card::Update() {
    if (spent_) return;
    if (!isDragging) {
        if (engine::Input::GetMouseButtonDown(0) && active_ && PointerInside() && !PressTakenByWindow()) BeginDrag();
        return;
    }
    // A pop-up window pauses the game: the drag it interrupts puts the card back.
    if (engine::Time::timeScale <= 0.0f) {
        CancelDrag();
        return;
    }
    // The card moves and the target cell is refreshed before the release is tested, so EndDrag
    // acts on this frame's pointer.
    FollowPointer(engine::Input::mousePosition() - _offset);
    UpdateTrapPosition();
    if (CardVisual* face = _cardVisual.Get()) face->UpdateTooltipVisibility(IsOverTrashBinUI());
    if (engine::Input::GetMouseButtonUp(0)) EndDrag();
}

void Card::BeginDrag() {
    BeginDragEvent.Invoke(this);
    _isValidPlacement = false;
    isDragging = wasDragged = true;
    _canMerge = false;
    // Subtracted from the pointer this places the card, added to it this gives the aiming point.
    // Grabbed at (300, 400) with the card at (280, 380) and scale 1, the offset is (70, 220): the
    // card goes to (230, 180) and the grid ray passes through (370, 620).
    _offset = engine::Input::mousePosition() - transform()->position() + DragLift();
}

engine::Vector3 Card::DragLift(const engine::Transform* onCanvas) {
    const engine::Canvas* canvas = onCanvas ? onCanvas->GetComponentInParent<engine::Canvas>() : nullptr;
    // At a canvas scale of 0.5 the lift of (50, 200) becomes (25, 100) pixels.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return {offsetX * scale, offsetY * scale, 0.0f};
}

void Card::FollowPointer(engine::Vector3 point) {
    // The card is moved first because the corners are measured at the new position; a left edge at
    // -30 then gives a shift of +30 and a second move.
    transform()->SetPosition(point);
    const auto* rect = dynamic_cast<const engine::RectTransform*>(transform());
    if (!rect) return;
    // Dragged low towards the trash bin, the card would sink below the screen's edge out of sight.
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    engine::Vector3 shift = engine::Vector3::zero();
    if (corners[0].x < 0.0f) shift.x = -corners[0].x;
    else if (corners[2].x > width) shift.x = width - corners[2].x;
    if (corners[0].y < 0.0f) shift.y = -corners[0].y;
    else if (corners[2].y > height) shift.y = height - corners[2].y;
    if (shift.x != 0.0f || shift.y != 0.0f) transform()->SetPosition(point + shift);
}

bool Card::IsOverTrashBinUI() {
    // While the saved tutorial flag is set the bin is ignored, so a release there is handled as
    // one over the grid.
    if (SavedFlag(Fenn::Key_Save::tutorial)) return false;
    // Tests the pointer itself, not the lifted point that aims at the grid.
    const engine::Vector3 p = engine::Input::mousePosition();
    for (const engine::GraphicRaycaster* raycaster : engine::GraphicRaycaster::active()) {
        uiHits_.clear();
        raycaster->Raycast(engine::Vector2(p.x, p.y), uiHits_);
        for (const engine::RaycastResult& hit : uiHits_) {
            if (hit.gameObject && hit.gameObject->CompareTag("TrashBin")) return true;
        }
    }
    return false;
}

void Card::UpdateTrapPosition() {
    GridSystem* grid = grid_.Get();
    if (!grid || !_selectedTrap) return;
    const std::vector<engine::Vector2Int>& shape = _selectedTrap->shape;
    if (IsOverTrashBinUI()) {
        grid->ResetHighlightCells(_startCell, shape);
        if (CardVisual* face = _cardVisual.Get()) face->UpdateMergePreview(false);
        return;
    }
    if (!_camera) return;
    const engine::Vector3 point = engine::Input::mousePosition() + _offset;
    engine::RaycastHit hit;
    // A ray that misses the grid keeps the last cell, its colours and its validity, and a release
    // then acts on those.
    if (!engine::Physics::Raycast(_camera->ScreenPointToRay(point), hit, rayLength, grid->gridLayer)) return;
    // Clears the old footprint while _startCell still names it; after the next line its cells
    // could no longer be found.
    grid->ResetHighlightCells(_startCell, shape);
    _startCell = grid->GetGridCell(hit.point);
    _isValidPlacement = grid->IsAreaFree(_startCell, shape);
    Trap* trap = hit.collider ? hit.collider->gameObject()->GetComponentInParent<Trap>() : nullptr;
    // A merge is tested apart from free space, because the cells under an equal trap are taken;
    // EndTrapDragging likewise looks at _canMerge first.
    if (trap && trap->CanMerge(_selectedTrap->index, grade_)) {
        grid->HighlightCellsMerge(_startCell, shape);
        _canMerge = true;
        _mergeTrap = engine::Ref<Trap>(trap);
        if (CardVisual* face = _cardVisual.Get()) face->UpdateMergePreview(true);
        return;
    }
    _mergeTrap = engine::Ref<Trap>();
    _canMerge = false;
    if (CardVisual* face = _cardVisual.Get()) face->UpdateMergePreview(false);
    grid->HighlightCells(_startCell, shape, _isValidPlacement);
}

void Card::EndDrag() {
    isDragging = wasDragged = false;
    if (CardVisual* face = _cardVisual.Get()) face->UpdateTooltipVisibility(false);
    // The bin comes first: the aiming results may still hold the last cell passed on the way
    // there.
    if (IsOverTrashBinUI()) {
        SellCard();
        return;
    }
    EndTrapDragging();
    // Sent after the drop is settled, so listeners get its outcome: true if a trap was placed,
    // false after a merge or when no free place was found.
    EndDragEvent.Invoke(this, _isValidPlacement);
    PointerUpEvent.Invoke(this);
}

// Raises PointerUpEvent without EndDragEvent, so listeners see the drag end but no drop. Clearing
// both flags keeps an old target from being used.
void Card::CancelDrag() {
    if (!isDragging) return;
    isDragging = wasDragged = false;
    _isValidPlacement = false;
    _canMerge = false;
    if (CardVisual* face = _cardVisual.Get()) face->UpdateTooltipVisibility(false);
    if (GridSystem* grid = grid_.Get()) grid->ResetGridHighlight();
    PointerUpEvent.Invoke(this);
}

void Card::OnApplicationFocus(bool focused) {
    // The release may happen while another window has the focus and would then be missed here.
    if (!focused) CancelDrag();
}

void Card::EndTrapDragging() {
    GridSystem* grid = grid_.Get();
    if (!grid || !_selectedTrap) return;
    if (_canMerge && _mergeTrap) {
        _mergeTrap->Merge();
        Tap();
        Sound::PlaySFX("merge");
        // The card is used up: it neither places nor goes back.
        _isValidPlacement = false;
        // This also clears the grid's highlight, so the early return skips nothing. It precedes
        // OnTrapMerged, whose listeners thus find the card already taken out of the hand.
        CleanupAndDestroy();
        OnTrapMerged->Invoke();
        return;
    }
    if (_isValidPlacement) {
        ConfirmPlacement();
    } else if (engine::Vector2Int nearest;
               grid->TryFindNearestFreeArea(_startCell, _selectedTrap->shape, nearest)) {
        // The cell found replaces the aimed one, as ConfirmPlacement builds at _startCell. With no
        // free area the flag stays false and the card is kept.
        _startCell = nearest;
        _isValidPlacement = true;
        ConfirmPlacement();
    }
    grid->ResetGridHighlight();
}

// Needs a grid, a selected trap and a free area at _startCell; EndTrapDragging ensures them. It
// does not set spent_ itself.
void Card::ConfirmPlacement() {
    GridSystem* grid = grid_.Get();
    grid->MarkAreaOccupied(_startCell, _selectedTrap->shape);
    const engine::Vector3 p = grid->GetWorldPosition(_startCell);
    const auto& templates = _selectedTrap->gradeTemplates;
    // Null when the grade has no model, such as grade 2 with two templates; a bare object with a
    // Trap component then stands in.
    const engine::Prefab* model =
        grade_ < static_cast<int>(templates.size()) && templates[grade_] ? &templates[grade_] : nullptr;
    engine::GameObject* placed =
        model ? engine::Instantiate(*model, {p.x, p.y, -placeDepth}, engine::Quaternion::identity())
              : engine::GameObject::Create(_selectedTrap->name);
    if (!model) placed->transform()->SetPosition({p.x, p.y, -placeDepth});
    Trap* trap = placed->GetComponent<Trap>();
    if (!trap) trap = placed->AddComponent<Trap>();
    // The trap starts at depth -0.55, on the camera's side, and sinks to 0.55 in 0.3 seconds.
    engine::DOMove(placed->transform(), {p.x, p.y, placeDepth}, placeTime);
    // Set before Initialize so that the trap already knows whether it is new or merely moved.
    trap->countAsPlaced = !pickedUp_;
    trap->Initialize(*_selectedTrap, grid, _startCell, grade_, _horizontalCardHolder.Get(), _camera.Get());
    if (HorizontalCardHolder* hand = _horizontalCardHolder.Get()) hand->AddTrap(trap);
    Tap();
    Sound::PlaySFX("confirmPlacement");
    OnTrapPlaced->Invoke();
}

// A cost of 5 at grade 2 gives 5 * 3 * 3 = 45; a grade of 0 or less gives the plain cost.
int Card::Price(const TrapData& trap, int grade) {
    int price = trap.cost;
    for (int g = 0; g < grade; ++g) price *= 3;
    return price;
}

// Integer division drops the odd half: a price of 45 refunds 22.
int Card::Refund() const { return _selectedTrap ? Price(*_selectedTrap, grade_) / 2 : 0; }

void Card::SellCard() {
    if (spent_) return;
    Tap();
    if (MoneyController* money = MoneyController::Instance->Get()) money->AddMoney(Refund());
    // Price and type are read from the card, so the refund and the count come before the cleanup.
    if (_selectedTrap) Fenn::TrapStats::CountSold(_selectedTrap->index);
    CleanupAndDestroy();
}

void Card::CleanupAndDestroy() {
    if (spent_) return;
    // Set before the hand is told, so a call coming back from RemoveCard ends at the check above.
    spent_ = true;
    if (HorizontalCardHolder* hand = _horizontalCardHolder.Get()) hand->RemoveCard(this);
    if (GridSystem* grid = grid_.Get()) grid->ResetGridHighlight();
    engine::Object::Destroy(gameObject());
}
