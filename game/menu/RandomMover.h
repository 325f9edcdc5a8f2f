#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/animation/Animator.h"

// The menu hero: wanders between spots of the yard, doing something at each; at a run's start walks to
// the battle post and raises the gun; back in the menu puts it away and wanders again.
class RandomMover : public engine::Behaviour {
public:
    // Set by the scene builder.
    bool _useArea = false;
    std::vector<engine::Ref<engine::Transform>> _targetPoints;
    engine::Vector2 _areaCenter;
    engine::Vector2 _areaSize;
    float _smoothSpeed = 3.0f;
    float _waitTime = 2.0f;
    float _stopThreshold = 0.1f;
    engine::Ref<engine::Transform> destination;
    engine::Ref<engine::GameObject> gun;

    void Start() override;
    void InterruptMovement();
    void ResumeRandomMovement();

    bool IsInterrupted() const { return _isInterrupted; }
    bool IsWandering() const { return static_cast<bool>(_movementRoutine); }

private:
    engine::Routine MoveRandomly();
    engine::Routine MoveToDestination(engine::Vector3 target);
    bool PickSpot(engine::Vector3& spot);
    // One frame of walking towards target; true once within the stop distance.
    bool StepTowards(const engine::Vector3& target);
    void SetParameter(int id, bool value);

    engine::Ref<engine::Animator> _animator;
    engine::Coroutine _movementRoutine;
    engine::Coroutine _interruptRoutine;
    int _lastTargetIndex = -1;
    bool _isInterrupted = false;
};
