#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/ProcessState.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/RaycastResult.h"
#include "game/traps/CardVisual.h"

class GridSystem;
class HorizontalCardHolder;
struct TrapData;
namespace GameAssets::Scripts::Traps {
class Trap;
}

// A trap card in the hand. Pressed, it follows the pointer; the footprint under the point above the
// finger is coloured on the grid; released, it places the trap there (or at the nearest free place),
// merges it into an equal trap, sells it over the trash bin, or goes back to its slot.
class Card : public engine::Behaviour {
public:
    // The drag point stands this far right of and above the grab point, so the finger hides nothing:
    // units of the 1080 x 1920 reference canvas, scaled with the canvas to the window (see DragLift).
    static constexpr float offsetX = 50.0f;
    static constexpr float offsetY = 200.0f;
    static constexpr float rayLength = 1000.0f;
    static constexpr float placeDepth = 0.55f;
    static constexpr float placeTime = 0.3f;

    static inline engine::Static<engine::Event<>> OnTrapPlaced;
    static inline engine::Static<engine::Event<>> OnTrapMerged;

    engine::Event<Card*> PointerUpEvent;
    engine::Event<Card*> BeginDragEvent;
    engine::Event<Card*, bool> EndDragEvent;

    // The face drawn for this card under the card faces' layer (set by the card template).
    engine::Prefab faceTemplate;

    bool isDragging = false;
    bool wasDragged = false;

    bool Active() const { return active_; }
    // A card that cannot be picked up shows it: its face is dimmed until the card is usable again.
    void SetActive(bool value);
    static constexpr float lockedAlpha = 0.45f;
    // The card stands for a trap picked up from the grid: putting it down again is a move.
    void MarkPickedUp() { pickedUp_ = true; }
    int GetGrade() const { return grade_; }
    const TrapData* SelectedTrap() const { return _selectedTrap; }
    engine::Vector2Int StartCell() const { return _startCell; }
    bool CanMergeNow() const { return _canMerge; }
    CardVisual* Visual() const { return _cardVisual.Get(); }

    // The card's place in the hand: its slot among the hand's slots, the number of gaps between them,
    // and the place as a fraction of the row. All 0 outside a slot.
    int ParentIndex() const;
    int SiblingAmount() const;
    float NormalizedPosition() const;

    void Initialize(const TrapData& trapData, GridSystem* gridSystem, engine::Camera* cam, int grade,
                    HorizontalCardHolder* horizontalCardHolder);
    void BeginDrag();
    void EndDrag();
    // Puts the card back in its slot without placing or selling (focus lost, a window opened).
    void CancelDrag();
    void UpdateTrapPosition();
    void EndTrapDragging();
    void ConfirmPlacement();
    void SellCard();
    void CleanupAndDestroy();
    bool IsOverTrashBinUI();
    // The drag point's lift in screen pixels: (offsetX, offsetY) at the scale of the card's canvas, or of
    // the canvas above onCanvas (1 without one).
    engine::Vector3 DragLift() const { return DragLift(transform()); }
    static engine::Vector3 DragLift(const engine::Transform* onCanvas);
    // The refund of selling: half the shop price of a card of this grade.
    int Refund() const;
    // The shop's price of a card of the type at the grade: the grade-0 price times 3 per grade.
    static int Price(const TrapData& trap, int grade);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    bool PointerInside() const;
    bool PressTakenByWindow() const;
    // Moves the dragged card to the point, kept whole inside the screen.
    void FollowPointer(engine::Vector3 point);
    void CreateFace();

    engine::Ref<GridSystem> grid_;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<HorizontalCardHolder> _horizontalCardHolder;
    engine::Ref<CardVisual> _cardVisual;
    const TrapData* _selectedTrap = nullptr;
    engine::Vector2Int _startCell{0, 0};
    bool _isValidPlacement = false;
    bool _canMerge = false;
    engine::Ref<GameAssets::Scripts::Traps::Trap> _mergeTrap;
    engine::Vector3 _offset;
    int grade_ = 0;
    bool active_ = false;
    // Set once the card is used up, so nothing it does can happen twice.
    bool spent_ = false;
    bool pickedUp_ = false;
    std::vector<engine::RaycastResult> uiHits_;
};
