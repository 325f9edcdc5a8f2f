/*
 * Runs the DO shortcuts on real transforms and on small fake components, and checks where they
 * stand halfway and at the end. The shortcuts read a start value, write through the object's
 * setters and record that object as the tween's target. That target is what lets Kill and
 * IsTweening find a tween by object, and what ends it when the object is destroyed. Tests that
 * look at halfway values set a linear ease or work out the curve, while the others check only the
 * finished state.
 */
#include "engine/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/common/EngineTest.h"
#include "tests/engine/math/MathAsserts.h"

namespace engine {
namespace {

using testing::Near;
using testing::SameRotation;

// Stand-ins for other modules' components, with the accessors the shortcuts look for.
class FakeImage : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void SetFillAmount(float v) { fill_ = v; }

private:
    Color color_ = Color::white();
    float fill_ = 0.0f;
};

class FakeGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = a; }

private:
    float alpha_ = 1.0f;
};

class FakeCamera : public Component {
public:
    float fieldOfView() const { return fov_; }
    void SetFieldOfView(float v) { fov_ = v; }

private:
    float fov_ = 60.0f;
};

// Holds two separate values, so a position tween and a size tween can run on one instance without
// writing over each other.
class FakeRect : public Component {
public:
    Vector2 anchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vector2 v) { anchored_ = v; }
    Vector2 sizeDelta() const { return size_; }
    void SetSizeDelta(Vector2 v) { size_ = v; }

private:
    Vector2 anchored_{0, 0};
    Vector2 size_{100, 50};
};

class TweenShortcuts : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        driver.SetFrameSeconds(0.25);
        parent = GameObject::Create("Parent")->transform();
        // The offset makes world and local positions differ. A child starts at world (10, 0, 0)
        // and local (0, 0, 0), so a shortcut that mixed up the two spaces would end 10 units off.
        parent->SetPosition({10, 0, 0});
    }

    Transform* Child() { return GameObject::Create("Child", parent)->transform(); }

    Transform* parent = nullptr;
};

TEST_F(TweenShortcuts, MovesReachTheirEndInWorldOrLocalSpace) {
    struct Case {
        const char* name;
        // Wrapping the calls gives shortcuts with different parameters one common form, so a
        // single loop can run them.
        std::function<Tween(Transform*)> start;
        Vector3 endWorld;
    };
    const Case cases[] = {
        {"DOMove",
         [](Transform* t) {
             return DOMove(t, {20, 4, 0}, 1.0f);
         },
         {20, 4, 0}},
        {"DOMoveX", [](Transform* t) { return DOMoveX(t, 14.0f, 1.0f); }, {14, 0, 0}},
        {"DOMoveY", [](Transform* t) { return DOMoveY(t, 3.0f, 1.0f); }, {10, 3, 0}},
        {"DOMoveZ", [](Transform* t) { return DOMoveZ(t, 5.0f, 1.0f); }, {10, 0, 5}},
        {"DOLocalMove",
         [](Transform* t) {
             return DOLocalMove(t, {1, 2, 3}, 1.0f);
         },
         {11, 2, 3}},
        {"DOLocalMoveX", [](Transform* t) { return DOLocalMoveX(t, 2.0f, 1.0f); }, {12, 0, 0}},
        {"DOLocalMoveY", [](Transform* t) { return DOLocalMoveY(t, -2.0f, 1.0f); }, {10, -2, 0}},
        {"DOLocalMoveZ", [](Transform* t) { return DOLocalMoveZ(t, 6.0f, 1.0f); }, {10, 0, 6}},
    };
    for (const Case& c : cases) {
        Transform* t = Child();
        const Vector3 from = t->position();
        Tween tween = c.start(t)->SetEase(Ease::Linear);
        Step(0.5);
        // The halfway point is the mean of start and end. For DOMove that is (10, 0, 0) and (20,
        // 4, 0), giving (15, 2, 0). The single-axis cases also show that the other two axes hold
        // still.
        EXPECT_TRUE(Near(t->position(), (from + c.endWorld) * 0.5f)) << c.name << " halfway";
        Step(0.5);
        EXPECT_TRUE(Near(t->position(), c.endWorld)) << c.name;
        EXPECT_FALSE(tween->IsActive()) << c.name;
    }
}

TEST_F(TweenShortcuts, EulerRotationsTakeTheShortWayOrSpinBeyond360) {
    struct Case {
        RotateMode mode;
        Vector3 end;
        Vector3 halfway;
    };
    // Fast treats 270 as a turn of -90, so halfway is -45, which is 315. FastBeyond360 takes the
    // number as it stands, and half of 270 is 135.
    const Case cases[] = {
        {RotateMode::Fast, {0, 0, 360}, {0, 0, 0}},  // already there: no turn
        {RotateMode::FastBeyond360, {0, 0, 360}, {0, 0, 180}},
        {RotateMode::Fast, {0, 270, 0}, {0, 315, 0}},  // -90 the short way
        {RotateMode::FastBeyond360, {0, 270, 0}, {0, 135, 0}},
    };
    for (const Case& c : cases) {
        Transform* t = Child();
        DOLocalRotate(t, c.end, 1.0f, c.mode)->SetEase(Ease::Linear);
        Step(0.5);
        // The halfway check is what tells the modes apart. At the end both have the same
        // orientation, and a full turn even looks the same as no turn.
        EXPECT_TRUE(SameRotation(t->localRotation(), Quaternion::Euler(c.halfway)))
            << "to " << c.end << (c.mode == RotateMode::Fast ? " fast" : " beyond 360");
        Step(0.5);
        EXPECT_TRUE(SameRotation(t->localRotation(), Quaternion::Euler(c.end)));
    }
}

TEST_F(TweenShortcuts, WorldRotationsAccountForTheParent) {
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    Transform* t = Child();
    DORotate(t, {0, 180, 0}, 0.5f);
    Transform* u = Child();
    DORotateQuaternion(u, Quaternion::Euler(0, 0, 90), 0.5f);
    Step(0.5);
    EXPECT_TRUE(SameRotation(t->rotation(), Quaternion::Euler(0, 180, 0)));
    // The parent already contributes 90 degrees about Y, so a world angle of 180 leaves 90 for the
    // child's local rotation.
    EXPECT_TRUE(SameRotation(t->localRotation(), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(u->rotation(), Quaternion::Euler(0, 0, 90)));
}

TEST_F(TweenShortcuts, QuaternionRotationsClampTheirEaseOvershoot) {
    Transform* t = Child();
    const Quaternion end = Quaternion::Euler(0, 90, 0);
    DOLocalRotateQuaternion(t, end, 1.0f)->SetEase(Ease::OutBack);
    Step(0.25);  // OutBack(0.25) = 0.81741
    // Here the curve is still below 1 and is followed exactly: 90 x 0.8174 is about 73.6 degrees.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), t->localRotation()), 90.0f * 0.8174097f, 0.01f);
    Step(0.25);  // OutBack(0.5) > 1: held at the end instead of swinging past it
    EXPECT_TRUE(SameRotation(t->localRotation(), end));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), t->localRotation()), 90.0f, 0.01f);
    Step(0.5);
    EXPECT_TRUE(SameRotation(t->localRotation(), end, 1e-3f));
}

TEST_F(TweenShortcuts, ScaleUniformlyOrPerAxis) {
    Transform* a = Child();
    Transform* b = Child();
    DOScale(a, 2.0f, 1.0f)->SetEase(Ease::Linear);
    // The x axis goes from 1 to 1, so it should stay put while y grows and z shrinks.
    DOScale(b, Vector3{1, 3, 0.5f}, 1.0f)->SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_TRUE(Near(a->localScale(), {1.5f, 1.5f, 1.5f}));
    Step(0.5);
    EXPECT_TRUE(Near(a->localScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(b->localScale(), {1, 3, 0.5f}));
}

TEST_F(TweenShortcuts, ComponentShortcutsDriveTheirAccessors) {
    GameObject* go = GameObject::Create("Widgets");
    auto* image = go->AddComponent<FakeImage>();
    // A second image is needed because a fade and a colour tween both write the colour, and on one
    // image they would fight over alpha. The extra rects likewise keep the single-axis moves apart
    // from the full one.
    auto* tinted = go->AddComponent<FakeImage>();
    auto* group = go->AddComponent<FakeGroup>();
    auto* camera = go->AddComponent<FakeCamera>();
    auto* rect = go->AddComponent<FakeRect>();
    auto* rectX = go->AddComponent<FakeRect>();
    auto* rectY = go->AddComponent<FakeRect>();

    image->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    DOFade(image, 0.0f, 1.0f)->SetEase(Ease::Linear);
    DOColor(tinted, Color{0, 0, 1, 0.5f}, 1.0f);
    DOFade(group, 0.25f, 1.0f);
    DOFillAmount(image, 1.0f, 1.0f);
    DOFieldOfView(camera, 50.0f, 1.0f);
    DOAnchorPos(rect, {60, -60}, 1.0f);
    DOAnchorPosX(rectX, 30.0f, 1.0f);
    DOAnchorPosY(rectY, -30.0f, 1.0f);
    DOSizeDelta(rect, {200, 80}, 1.0f);

    Step(0.5);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    // Multiplying by an alpha of 1 keeps the faded value and changes red alone, from 1 to 0.2. If
    // the fade wrote back a whole colour remembered from its start, red would return to 1.
    image->SetColor(image->color().WithAlpha(0.5f) * Color{0.2f, 1, 1, 1});  // the game retints meanwhile
    Step(0.5);
    EXPECT_TRUE(Near(Vector4(image->color()), Vector4(0.2f, 0.5f, 0.25f, 0.0f)))
        << "a fade writes alpha only";
    EXPECT_TRUE(Near(Vector4(tinted->color()), Vector4(0, 0, 1, 0.5f)));
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 50.0f);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{60, -60}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{200, 80}));
    // The axis the shortcut does not name keeps its starting value of 0.
    EXPECT_EQ(rectX->anchoredPosition(), (Vector2{30, 0}));
    EXPECT_EQ(rectY->anchoredPosition(), (Vector2{0, -30}));
}

TEST_F(TweenShortcuts, AShortcutIsTargetedAtTheObjectItStartedOn) {
    Transform* t = Child();
    Transform* other = Child();
    DOMove(t, {0, 5, 0}, 1.0f);
    DOScale(t, 3.0f, 1.0f);
    DOScale(other, 3.0f, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(t));
    // The move and the scale on this transform are both counted. The sibling's tween has a
    // different target and keeps running.
    EXPECT_EQ(Tween::Kill(t), 2);
    EXPECT_FALSE(Tween::IsTweening(t));
    EXPECT_TRUE(Tween::IsTweening(other));
    const Vector3 held = t->position();
    Step(1.0);
    // Exact equality is fair here, since nothing should write the position after the kill.
    EXPECT_EQ(t->position(), held);
    EXPECT_TRUE(Near(other->localScale(), {3, 3, 3}));
}

TEST_F(TweenShortcuts, ATransformDestroyedMidTweenIsNeverTouchedAgain) {
    // Under the address sanitizer a write to the freed transform fails this test outright.
    for (bool immediate : {true, false}) {
        Transform* t = Child();
        int completes = 0;
        Tween tween = DOLocalMove(t, {0, 9, 0}, 1.0f)->OnComplete([&] { ++completes; });
        Step(0.25);
        if (immediate) {
            Object::DestroyImmediate(t->gameObject());
        } else {
            Object::Destroy(t->gameObject());
        }
        Step(1.0);
        EXPECT_FALSE(tween->IsActive()) << (immediate ? "immediate" : "deferred");
        // The Step of one second runs past the 0.75 s that were left, so a tween still alive would
        // have completed. Losing the target ends it without reporting completion.
        EXPECT_EQ(completes, 0);
    }
}

}  // namespace
}  // namespace engine
