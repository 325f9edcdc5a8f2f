/*
 * Drives the hero with two coroutines, of which one is meant to run at a time: MoveRandomly picks
 * a spot, walks and waits in a loop, while MoveToDestination walks once to the post and takes the
 * fighting pose. Both move through StepTowards, one frame per call. InterruptMovement and
 * ResumeRandomMovement switch between them by stopping the other's coroutine and setting
 * _isInterrupted.
 */
#include "game/menu/RandomMover.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace {
const int walkingId = engine::Animator::StringToHash("Walking");
const int doingId = engine::Animator::StringToHash("Doing");
const int fightId = engine::Animator::StringToHash("Fight");
}  // namespace

using engine::Vector3;

void RandomMover::Start() {
    _animator = engine::Ref<engine::Animator>(gameObject()->GetComponent<engine::Animator>());
    // An interruption that came before Start keeps the wandering from beginning.
    if (!_movementRoutine && !_isInterrupted) _movementRoutine = StartCoroutine(MoveRandomly());
}

void RandomMover::SetParameter(int id, bool value) {
    if (_animator) _animator->SetBool(id, value);
}

bool RandomMover::PickSpot(Vector3& spot) {
    const Vector3 here = transform()->position();
    if (_useArea) {
        // The area is flat, so the y of its centre and size runs along the world's z: centre (2,
        // 5) and size (4, 6) give x from 0 to 4 and z from 2 to 8.
        const float x = engine::Random::Range(_areaCenter.x - _areaSize.x / 2, _areaCenter.x + _areaSize.x / 2);
        const float z = engine::Random::Range(_areaCenter.y - _areaSize.y / 2, _areaCenter.y + _areaSize.y / 2);
        spot = Vector3(x, here.y, z);
        return true;
    }
    const int count = static_cast<int>(_targetPoints.size());
    if (count == 0) return false;
    // With several points the draw repeats until it differs from the last one; a single point may
    // repeat, or the loop would never end.
    int index = engine::Random::Range(0, count);
    while (count > 1 && index == _lastTargetIndex) index = engine::Random::Range(0, count);
    _lastTargetIndex = index;
    // A point removed from the scene keeps the hero where he is.
    spot = _targetPoints[index] ? _targetPoints[index]->position() : here;
    return true;
}

bool RandomMover::StepTowards(const Vector3& target) {
    engine::Transform* own = transform();
    const Vector3 position = own->position();
    if ((target - position).magnitude() <= _stopThreshold) return true;
    // He turns about the vertical only: on the way up to the post on the roof, facing the climb would
    // lay him flat and swing him across the view.
    const Vector3 direction = target - position;
    const Vector3 heading{direction.x, 0.0f, direction.z};
    // A target straight above or below leaves no horizontal direction to look along, so he keeps
    // his rotation.
    if (heading.sqrMagnitude() >= 1e-10f) {
        const engine::Quaternion look = engine::Quaternion::LookRotation(heading);
        // At 60 frames a second and speed 3 the factor is 0.05: each frame covers a twentieth of
        // the remaining turn, while the step below is 0.05 units.
        own->SetRotation(engine::Quaternion::Slerp(own->rotation(), look, engine::Time::deltaTime() * _smoothSpeed));
    }
    own->SetPosition(Vector3::MoveTowards(position, target, _smoothSpeed * engine::Time::deltaTime()));
    return false;
}

engine::Routine RandomMover::MoveRandomly() {
    while (!_isInterrupted) {
        Vector3 spot;
        if (!PickSpot(spot)) break;
        while (!StepTowards(spot)) {
            SetParameter(walkingId, true);
            SetParameter(doingId, false);
            co_await engine::Wait::Frame();
        }
        // Closes the last gap, up to _stopThreshold, that StepTowards leaves.
        transform()->SetPosition(spot);
        SetParameter(walkingId, false);
        SetParameter(doingId, true);
        co_await engine::Wait::Seconds(_waitTime);
    }
    _movementRoutine = {};
}

void RandomMover::InterruptMovement() {
    if (_movementRoutine) StopCoroutine(_movementRoutine);
    // A stopped coroutine does not reach its own last line, so the handle is emptied here.
    _movementRoutine = {};
    if (_interruptRoutine) StopCoroutine(_interruptRoutine);
    _isInterrupted = true;
    // Without a destination he takes the pose where he stands.
    const Vector3 post = destination ? destination->position() : transform()->position();
    _interruptRoutine = StartCoroutine(MoveToDestination(post));
}

engine::Routine RandomMover::MoveToDestination(Vector3 target) {
    SetParameter(doingId, false);
    SetParameter(walkingId, true);
    while (!StepTowards(target)) co_await engine::Wait::Frame();
    transform()->SetPosition(target);
    SetParameter(walkingId, false);
    SetParameter(doingId, false);
    SetParameter(fightId, true);
    if (gun) gun->SetActive(true);
    transform()->SetRotation(engine::Quaternion::Euler(12.0f, 180.0f, 0.0f));
    _interruptRoutine = {};
}

void RandomMover::ResumeRandomMovement() {
    SetParameter(fightId, false);
    if (gun) gun->SetActive(false);
    if (_interruptRoutine) StopCoroutine(_interruptRoutine);
    _interruptRoutine = {};
    // Cleared before the start below, since MoveRandomly loops only while the flag is false.
    _isInterrupted = false;
    if (!_movementRoutine) _movementRoutine = StartCoroutine(MoveRandomly());
}
