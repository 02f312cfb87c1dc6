/*
 * Checks components that create themselves in the current world on first use. instance returns the
 * living one or makes an object to carry a new one, separately for each class. The component is
 * kept across scene loads but ends with its world or when its object is destroyed, and the next
 * access builds another. Jukebox counts its start-up calls so that the tests can see when and how
 * often they ran.
 */
#include <gtest/gtest.h>

#include "lib/util/SceneSingleton.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

class Jukebox : public SceneSingleton<Jukebox> {
  public:
    int inits = 0;
    int awakes = 0;
    bool awokeBeforeInit = false;

  protected:
    void Awake() override { ++awakes; }
    void ComponentInit() override {
        // True only if Awake has run exactly once by this point.
        awokeBeforeInit = awakes == 1;
        ++inits;
    }
};

// A second kind has an instance of its own.
class Scoreboard : public SceneSingleton<Scoreboard> {};

TEST(SceneSingleton, TheFirstAccessCreatesItAndLaterOnesReturnTheSame) {
    test::TestWorld t;
    const std::size_t objectsBefore = t.world.ObjectCount();
    Jukebox& first = Jukebox::instance();
    Jukebox& second = Jukebox::instance();
    Jukebox::CheckInstance();

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.inits, 1);
    EXPECT_TRUE(first.awokeBeforeInit);
    // Has to come before Scoreboard is accessed below, since that creates a further instance.
    EXPECT_EQ(t.world.ObjectCount(), objectsBefore + 1);

    const SceneObject& object = first.GetSceneObject();
    EXPECT_EQ(object.GetName(), "~sw::lib::(anonymous namespace)::Jukebox");
    EXPECT_EQ(object.GetTransform().Position(), (Vec3{0, 0, 0}));
    EXPECT_NE(static_cast<void*>(&Scoreboard::instance()), static_cast<void*>(&first));
}

TEST(SceneSingleton, SurvivesSceneLoads) {
    test::TestWorld t;
    ASSERT_TRUE(t.LoadBuildIndex(0));
    Jukebox& before = Jukebox::instance();
    ASSERT_TRUE(t.LoadBuildIndex(1));
    EXPECT_EQ(&Jukebox::instance(), &before);
    EXPECT_EQ(before.inits, 1);
}

TEST(SceneSingleton, ADestroyedInstanceIsMadeAgainOnTheNextAccess) {
    test::TestWorld t;
    // A Ref can still be asked whether its target lives after the destruction, which a plain
    // reference cannot.
    const platform::Ref<Jukebox> old(Jukebox::instance());
    t.world.DestroyImmediate(old->GetSceneObject());
    Jukebox& fresh = Jukebox::instance();
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(fresh.inits, 1);
    EXPECT_EQ(&fresh.GetWorld(), &t.world);
}

TEST(SceneSingleton, ANewWorldGetsAnInstanceOfItsOwn) {
    platform::Ref<Jukebox> fromFirstWorld;
    {
        test::TestWorld first;
        fromFirstWorld = Jukebox::instance();
        // Marks this instance, so that an inits of 1 in the second world shows a newly started
        // one.
        Jukebox::instance().inits = 99;
    }
    test::TestWorld second;
    Jukebox& now = Jukebox::instance();
    EXPECT_FALSE(fromFirstWorld.IsAlive());
    EXPECT_EQ(&now.GetWorld(), &second.world);
    EXPECT_EQ(now.inits, 1);
}

}  // namespace
}  // namespace sw::lib
