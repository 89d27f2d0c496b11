/*
 * Checks the arithmetic of nested transforms and the upkeep of the object tree. Each test builds a
 * small hierarchy, changes local or world values, parents or sibling order, and reads the result
 * back through the other view. No frame is stepped, so every change must show at once.
 */
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {
// Compares by component within 0.0001, since rotations go through floating-point trigonometry and
// rarely give exact values.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(Transform, WorldValuesComposeThroughParents) {
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child", parent);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    parent->transform().SetLocalScale({2, 2, 1});
    child->transform().SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by
    // 90 degrees to (0, 2, 0) and moves to (10, 2, 0).
    ExpectNear(child->transform().Position(), {10, 2, 0});
    ExpectNear(child->transform().InverseTransformPoint(child->transform().Position()), {0, 0, 0});
    // Sets a world position, so the local one has to be worked back through the parent's move,
    // turn and scale.
    child->transform().SetPosition({0, 0, 0});
    ExpectNear(child->transform().Position(), {0, 0, 0});
    ExpectNear(child->transform().LossyScale(), {2, 2, 1});
}

TEST(Transform, ReparentingKeepsWorldPlacementUnlessAsked) {
    auto* a = SceneObject::Create("A");
    auto* b = SceneObject::Create("B");
    auto* item = SceneObject::Create("Item");
    a->transform().SetLocalPosition({5, 5, 0});
    b->transform().SetLocalPosition({-3, 1, 0});
    b->transform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    item->transform().SetLocalPosition({1, 2, 0});

    // By default the world position is kept and the local values are recomputed under the rotated
    // parent.
    item->SetParent(b);
    ExpectNear(item->transform().Position(), {1, 2, 0});
    Vector3 local = item->transform().LocalPosition();
    // With false the local values are kept instead. A has no rotation or scale, so the world
    // position is just the local one plus (5, 5, 0).
    item->SetParent(a, false);
    ExpectNear(item->transform().LocalPosition(), local);
    ExpectNear(item->transform().Position(), local + Vector3{5, 5, 0});
    item->SetParent(item); // refused, no cycle
    item->SetParent(nullptr);
    EXPECT_EQ(item->Parent(), nullptr);
}

TEST(Transform, SiblingOrderCanBeChanged) {
    auto* root = SceneObject::Create("Root");
    for (const char* name : {"a", "b", "c", "d"}) {
        SceneObject::Create(name, root);
    }
    auto names = [&] {
        std::string out;
        for (auto* child : root->Children()) {
            out += child->Name();
        }
        return out;
    };
    root->GetChild(3)->SetAsFirstSibling();
    EXPECT_EQ(names(), "dabc");
    root->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(names(), "abcd");
    // The index counts places after the object has been taken out: "abcd" without a is "bcd", and
    // place 2 there gives "bcad".
    root->GetChild(0)->SetSiblingIndex(2);
    EXPECT_EQ(names(), "bcad");
    EXPECT_EQ(root->Find("a")->GetSiblingIndex(), 2);
    EXPECT_EQ(root->GetChild(9), nullptr);
}

TEST(Transform, FindByPathAndComponentInParent) {
    struct Marker : Component {};
    auto* root = SceneObject::Create("Canvas");
    auto* panel = SceneObject::Create("Panel", root);
    auto* button = SceneObject::Create("Button", panel);
    root->AddComponent<Marker>();
    // The search path starts below the object searched from, while Path() includes the root's own
    // name.
    EXPECT_EQ(root->Find("Panel/Button"), button);
    EXPECT_EQ(root->Find("Panel/Nothing"), nullptr);
    // The marker sits two levels up, so the search has to go on past the panel, which has none.
    EXPECT_EQ(button->GetComponentInParent<Marker>(), root->GetComponent<Marker>());
    EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
}

TEST(Transform, EulerAnglesKeepWhatWasSetUntilTheRotationChangesOtherwise) {
    auto* card = SceneObject::Create("Card");
    card->transform().SetLocalEulerAngles({0, 0, -60});
    ExpectNear(card->transform().LocalEulerAngles(), {0, 0, -60});
    ExpectNear(card->transform().EulerAngles(), {0, 0, -60});
    card->transform().SetLocalRotation(Quaternion::Euler(0, 0, -60));
    // Setting a quaternion discards the remembered angles. They are computed back from the
    // rotation, where -60 reads as 360 - 60 = 300.
    ExpectNear(card->transform().LocalEulerAngles(), {0, 0, 300});
}
