/*
 * Checks that looking up components by class gives the same answers as dynamic_cast, for exact
 * classes, subclasses and unrelated ones. Small empty classes form a hierarchy, and each test puts
 * some of them on objects in a fresh world and queries them through the object, its children or
 * parents, or the component itself. Answers are kept per class, so the tests also repeat queries
 * and ask from inside a destructor, where a wrong answer could be kept.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"

namespace sw::platform {
namespace {

// A small hierarchy with a branch, a leaf two levels down and a sibling class.
struct Base : Behaviour {};
struct Middle : Base {};
struct Leaf : Middle {};
struct Other : Base {};
struct Plain : Component {};

// Asks about itself from its destructor, where a Told is already only an Asking.
struct Told;
struct Asking : Behaviour {
    ~Asking() override;
    bool* answer = nullptr;
};
struct Told : Asking {};
// Defined below Told because the query names that class, which is only declared when Asking is
// written. A null answer means nobody is listening, as for the second Told in the destructor test,
// which dies with its world.
Asking::~Asking() {
    if (answer) *answer = IsA<Told>();
}

// Each query must give what the cast gives, and an answer kept for one class must not leak into
// another: every object is asked about every class, in an order that asks about the leaf's
// ancestors before any leaf exists.
TEST(ComponentQuery, GetComponentAgreesWithTheCastForEveryPairOfClasses) {
    World world;
    std::vector<Component*> made;
    made.push_back(&world.CreateObject("base").AddComponent<Base>());
    made.push_back(&world.CreateObject("middle").AddComponent<Middle>());
    made.push_back(&world.CreateObject("other").AddComponent<Other>());
    made.push_back(&world.CreateObject("plain").AddComponent<Plain>());
    made.push_back(&world.CreateObject("leaf").AddComponent<Leaf>());
    // For the middle object, for example, Base and Middle must give the component and Leaf must
    // give null, in both passes.
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the kept answers
        for (Component* component : made) {
            const SceneObject& object = component->GetSceneObject();
            SCOPED_TRACE(object.GetName() + (pass ? " (kept)" : " (first)"));
            EXPECT_EQ(object.GetComponent<Base>(), dynamic_cast<Base*>(component));
            EXPECT_EQ(object.GetComponent<Middle>(), dynamic_cast<Middle*>(component));
            EXPECT_EQ(object.GetComponent<Leaf>(), dynamic_cast<Leaf*>(component));
            EXPECT_EQ(object.GetComponent<Other>(), dynamic_cast<Other*>(component));
            EXPECT_EQ(object.GetComponent<Plain>(), dynamic_cast<Plain*>(component));
            EXPECT_EQ(object.GetComponent<Behaviour>(), dynamic_cast<Behaviour*>(component));
            // These two have no cast to compare with: each object also carries a transform, which
            // is a Component too and precedes the one added here.
            EXPECT_EQ(object.GetComponent<Transform>(), &object.GetTransform());
            EXPECT_EQ(object.GetComponent<Component>(), &object.GetTransform()) << "the transform comes first";
        }
    }
}

TEST(ComponentQuery, ComponentCastAgreesWithTheCastFromABasePointer) {
    World world;
    for (Component* component : {static_cast<Component*>(&world.CreateObject("base").AddComponent<Base>()),
                                 static_cast<Component*>(&world.CreateObject("leaf").AddComponent<Leaf>()),
                                 static_cast<Component*>(&world.CreateObject("plain").AddComponent<Plain>())}) {
        SCOPED_TRACE(component->GetSceneObject().GetName());
        const Component* readOnly = component;
        EXPECT_EQ(ComponentCast<Middle>(component), dynamic_cast<Middle*>(component));
        EXPECT_EQ(ComponentCast<Behaviour>(component), dynamic_cast<Behaviour*>(component));
        EXPECT_EQ(ComponentCast<const Leaf>(readOnly), dynamic_cast<const Leaf*>(readOnly));
        // Each component's object does have a transform, but the cast looks only at the component
        // it is given and not at its neighbours.
        EXPECT_EQ(ComponentCast<Transform>(component), nullptr);
    }
    EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentQuery, SubclassesMatchInComponentOrder) {
    World world;
    SceneObject& object = world.CreateObject("mixed");
    Other& other = object.AddComponent<Other>();
    object.AddComponent<Plain>();
    Leaf& leaf = object.AddComponent<Leaf>();
    Middle& middle = object.AddComponent<Middle>();
    EXPECT_EQ(object.GetComponent<Base>(), &other);
    // The leaf was added before the plain Middle and derives from it, so it is the first match; an
    // exact class gets no preference.
    EXPECT_EQ(object.GetComponent<Middle>(), &leaf);
    EXPECT_EQ(object.GetComponents<Middle>(), (std::vector<Middle*>{&leaf, &middle}));
    EXPECT_EQ(object.GetComponents<Base>(), (std::vector<Base*>{&other, &leaf, &middle}));
    EXPECT_TRUE(leaf.IsA<Base>());
    EXPECT_FALSE(middle.IsA<Leaf>());
    EXPECT_FALSE(other.IsA<Middle>());
}

TEST(ComponentQuery, ChildrenAndParentsAreSearchedByTheSameTest) {
    World world;
    SceneObject& root = world.CreateObject("root");
    SceneObject& child = world.CreateObject("child", &root.GetTransform());
    Leaf& leaf = child.AddComponent<Leaf>();
    Other& other = root.AddComponent<Other>();
    world.Step(0.01f);
    EXPECT_EQ(root.GetComponentInChildren<Middle>(), &leaf);
    // The search starts with the object's own components and then goes down, so root's Other
    // precedes the child's Leaf.
    EXPECT_EQ(root.GetComponentsInChildren<Base>(), (std::vector<Base*>{&other, &leaf}));
    // The child has no Other of its own, so the search has to climb to root.
    EXPECT_EQ(child.GetComponentInParent<Other>(), &other);
    EXPECT_EQ(child.GetComponentInParent<Plain>(), nullptr);
}

TEST(ComponentQuery, InsideABaseDestructorTheObjectIsOnlyTheBase) {
    World world;
    SceneObject& first = world.CreateObject("first");
    Told& told = first.AddComponent<Told>();
    ASSERT_TRUE(told.IsA<Told>());  // the answer is kept for the class from here on
    // Starts as true, so a false afterwards can only have been written by the destructor.
    bool answer = true;
    told.answer = &answer;
    // Must be the immediate form: the destructor has to run before the next line reads the answer,
    // and told is not to be used after this.
    world.DestroyImmediate(told);
    EXPECT_FALSE(answer) << "as the cast says while the base destructor runs";

    SceneObject& second = world.CreateObject("second");
    // Same class as the destroyed object. Had the destructor's "no" been kept for Told, the query
    // below would give null.
    Told& again = second.AddComponent<Told>();
    EXPECT_EQ(second.GetComponent<Told>(), &again) << "nothing learnt in the destructor is kept";
}

}  // namespace
}  // namespace sw::platform
