#include "content/scenes/game/Hero.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "game/menu/RandomMover.h"

namespace content::game {

using namespace engine;

namespace {

// Poses the box model from the animator's flags: a bobbing walk, a busy sway while doing something
// at a spot, and the body still when fighting.
class HeroPose : public Behaviour {
public:
    Ref<Transform> legs;
    Ref<Transform> body;

    void Update() override {
        Animator* animator = gameObject()->GetComponent<Animator>();
        if (!animator || !legs || !body) return;
        phase_ += Time::deltaTime();
        const bool walking = animator->GetBool("Walking");
        const bool doing = animator->GetBool("Doing");
        const float step = walking ? std::sin(phase_ * 12.0f) : 0.0f;
        legs->SetLocalScale({0.4f, 0.7f - 0.08f * std::fabs(step), 0.3f});
        legs->SetLocalPosition({0.0f, 0.35f - 0.03f * std::fabs(step), 0.0f});
        const float sway = doing ? 8.0f * std::sin(phase_ * 3.0f) : 0.0f;
        body->SetLocalRotation(Quaternion::Euler(walking ? 6.0f : 0.0f, sway, 0.0f));
    }

private:
    float phase_ = 0.0f;
};

Transform* Point(const char* name, Vector3 position) {
    GameObject* point = GameObject::Create(name);
    point->transform()->SetPosition(position);
    return point->transform();
}

}  // namespace

RandomMover* BuildMenuHero(Transform* hero) {
    GameObject* go = hero->gameObject();
    go->name = "Hero";
    // The post keeps the pose the battle's aim was made for.
    Transform* post = Point("Hero Battle Post", hero->position());

    auto* animator = go->AddComponent<Animator>();
    animator->AddParameter("Walking", AnimatorParameterType::Bool);
    animator->AddParameter("Doing", AnimatorParameterType::Bool);
    animator->AddParameter("Fight", AnimatorParameterType::Bool);
    auto* pose = go->AddComponent<HeroPose>();
    for (int i = 0; i < hero->childCount(); ++i) {
        Transform* part = hero->GetChild(i);
        if (part->gameObject()->name == "Legs") pose->legs = Ref<Transform>(part);
        if (part->gameObject()->name == "Body") pose->body = Ref<Transform>(part);
    }

    auto* mover = go->AddComponent<RandomMover>();
    mover->destination = Ref<Transform>(post);
    // Spots of the yard in front of the wall, in the menu camera's view.
    const float ground = -1.4f;
    const Vector3 spots[] = {{-2.2f, ground, -2.0f}, {1.8f, ground, -2.6f}, {-0.6f, ground, -4.4f},
                             {2.6f, ground, -5.2f}, {-2.4f, ground, -5.8f}};
    for (const Vector3& spot : spots) mover->_targetPoints.emplace_back(Point("Hero Spot", spot));
    mover->_smoothSpeed = 3.0f;
    mover->_waitTime = 2.0f;
    for (int i = 0; i < hero->childCount(); ++i) {
        if (hero->GetChild(i)->gameObject()->name == "Gun") mover->gun = Ref<GameObject>(hero->GetChild(i)->gameObject());
    }
    if (mover->gun) mover->gun->SetActive(false);

    // The menu starts with the hero in the yard.
    hero->SetPosition(spots[0]);
    hero->SetRotation(Quaternion::Euler(0.0f, 200.0f, 0.0f));
    return mover;
}

}  // namespace content::game
