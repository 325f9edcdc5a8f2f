/*
 * Checks the transform hierarchy: how local and world values are turned into each other through
 * parents, how parents and sibling order change, and how lookups walk the tree. The expected
 * values are small enough to work out by hand, with quarter turns and simple scales. Vectors are
 * compared with a tolerance because rotations bring in rounding, while pointers and indices are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/common/EngineTest.h"
#include "tests/common/VectorAsserts.h"

namespace engine {
namespace {

using testing::ExpectNear;

class Transforms : public testing::EngineTest {
protected:
    // Without a parent the new object is a root, so its local and world values start out the same.
    Transform* Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent)->transform();
    }
};

TEST_F(Transforms, WorldValuesComposeThroughTheParentChain) {
    Transform* parent = Make("P");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("C", parent);
    child->SetLocalPosition({0, 0, 1});

    ExpectNear(child->position(), {12, 0, 0});  // +Z of a parent turned 90 degrees about Y is +X, scaled by 2
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});

    child->SetPosition({10, 4, 0});
    // Undoes the parent step by step: {10, 4, 0} less {10, 0, 0} is {0, 4, 0}, the turn about Y
    // leaves that alone, and halving gives {0, 2, 0}.
    ExpectNear(child->localPosition(), {0, 2, 0});
    // A direction is only rotated and keeps its length of 1; a vector is scaled as well and comes
    // out with length 2. Neither takes in the parent's position.
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
}

TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform* parent = Make("P");
    parent->SetPosition({5, 0, 0});
    parent->SetLocalScale({2, 1, 1});
    Transform* a = Make("A");
    a->SetPosition({1, 1, 1});
    a->SetParent(parent, true);
    ExpectNear(a->position(), {1, 1, 1});
    // x becomes (1 - 5) / 2 = -2. The world scale stays 1 although the parent doubles x, so the
    // local x scale has to shrink to one half.
    ExpectNear(a->localPosition(), {-2, 1, 1});
    ExpectNear(a->lossyScale(), {1, 1, 1});

    Transform* b = Make("B");
    b->SetLocalPosition({1, 1, 1});
    b->SetParent(parent, false);
    ExpectNear(b->localPosition(), {1, 1, 1});
    // The local value is kept, so the object moves in the world: x = 5 + 2 * 1 = 7.
    ExpectNear(b->position(), {7, 1, 1});

    // Leaving out the second argument keeps the world pose, just like true.
    b->SetParent(nullptr);
    ExpectNear(b->position(), {7, 1, 1});
    EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(Transforms, SiblingOrderCanBeChanged) {
    Transform* parent = Make("P");
    Transform* a = Make("A", parent);
    Transform* b = Make("B", parent);
    Transform* c = Make("C", parent);
    // The order goes from A B C to C A B, then to C B A when A is sent last.
    c->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), c);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(parent->GetChild(2), a);
    // An index past the end is clamped to the last place, giving C A B.
    b->SetSiblingIndex(99);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    EXPECT_EQ(parent->Find("C"), c);
    // Creates D as well as checking it; the two lookups below need it. Find follows a path with
    // slashes but does not search deeper levels for a bare name.
    EXPECT_EQ(Make("D", c)->parent(), c);
    EXPECT_NE(parent->Find("C/D"), nullptr);
    EXPECT_EQ(parent->Find("D"), nullptr);
}

TEST_F(Transforms, LookAtAndRotateTurnTheForwardAxis) {
    Transform* t = Make("Camera");
    t->SetPosition({0, 0, -10});
    t->LookAt(Vector3{0, 0, 0});
    ExpectNear(t->forward(), {0, 0, 1});
    // The target has the same z as the camera, so the way to it runs straight along +X.
    t->LookAt(Vector3{10, 0, -10});
    ExpectNear(t->forward(), {1, 0, 0});
    t->SetRotation(Quaternion::identity());
    t->Rotate({0, 90, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    t->Translate({0, 0, 2});  // along its own forward
    ExpectNear(t->position(), {2, 0, -10});
}

TEST_F(Transforms, AnObjectCannotBecomeItsOwnDescendant) {
    LogCapture log;
    Transform* root = Make("Root");
    Transform* child = Make("Child", root);
    root->SetParent(child);
    // The refused call leaves both links as they were; accepting it would close a loop that walks
    // up the parents could never leave.
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(child->parent(), root);
    EXPECT_TRUE(log.Contains("Can't make 'Root' a child of its own descendant 'Child'."));
}

TEST_F(Transforms, ComponentLookupsWalkTheHierarchy) {
    class Marker : public Behaviour {};
    Transform* root = Make("Root");
    // Comes before Shown among the children, so the default search has to pass over it, while the
    // search that includes inactive objects meets it first.
    Transform* hidden = Make("Hidden", root);
    hidden->gameObject()->SetActive(false);
    auto* inHidden = hidden->gameObject()->AddComponent<Marker>();
    Transform* shown = Make("Shown", root);
    auto* inShown = shown->gameObject()->AddComponent<Marker>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), inShown);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), inHidden);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(Make("Leaf", shown)->GetComponentInParent<Marker>(), inShown);
    // The plain lookup stays on the object itself, even though both children carry the component.
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
}

}  // namespace
}  // namespace engine
