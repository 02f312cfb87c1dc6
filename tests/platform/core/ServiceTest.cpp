// Services found by their type, in one world or several.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace sw::platform {
namespace {

struct Counter final : Service {
    int value = 0;
};

// Notes, as it goes, which of the test's service types its world still finds.
struct Witness final : Service {
    explicit Witness(World& w, std::vector<std::string>& n) : world(w), notes(n) {}
    ~Witness() override;
    World& world;
    std::vector<std::string>& notes;
};

struct Newer final : Service {};

// Runs while the world is being taken down, so both the world's lookup and the list of notes must
// still be usable here.
Witness::~Witness() {
    notes.push_back(std::string("self ") + (world.FindService<Witness>() == this ? "found" : "gone"));
    notes.push_back(std::string("newer ") + (world.FindService<Newer>() ? "found" : "gone"));
    notes.push_back(std::string("older ") + (world.FindService<Counter>() ? "found" : "gone"));
}

TEST(Services, AServiceIsFoundUntilRemovedAndAgainOnceReAdded) {
    World world;
    EXPECT_EQ(world.FindService<Counter>(), nullptr) << "never added";
    // The world takes ownership and gives back a reference, which is good only until the service
    // is removed or replaced.
    Counter& first = world.AddService(std::make_unique<Counter>());
    first.value = 1;
    EXPECT_EQ(world.FindService<Counter>(), &first);
    EXPECT_EQ(world.FindService<Newer>(), nullptr) << "another type has its own entry";

    // From here on, first refers to a destroyed service and must not be read.
    world.RemoveService<Counter>();
    EXPECT_EQ(world.FindService<Counter>(), nullptr);
    world.RemoveService<Counter>();  // removing what is not there does nothing

    Counter& second = world.AddService(std::make_unique<Counter>());
    EXPECT_EQ(world.FindService<Counter>(), &second);
    // The new service may land at the old address, so the value tells them apart: 1 was set on the
    // first, and a new one starts at 0.
    EXPECT_EQ(second.value, 0) << "a new service, not the old one back";

    // No removal is needed before this; second must not be used afterwards.
    Counter& third = world.AddService(std::make_unique<Counter>());
    EXPECT_EQ(world.FindService<Counter>(), &third) << "adding again replaces";
}

TEST(Services, EachWorldFindsOnlyItsOwn) {
    World a;
    Counter& inA = a.AddService(std::make_unique<Counter>());
    {
        // This world ends with the inner block, while the outer one lives on with a service of the
        // same type.
        World b;
        EXPECT_EQ(b.FindService<Counter>(), nullptr);
        Counter& inB = b.AddService(std::make_unique<Counter>());
        EXPECT_EQ(b.FindService<Counter>(), &inB);
        EXPECT_EQ(a.FindService<Counter>(), &inA);
    }
    EXPECT_EQ(a.FindService<Counter>(), &inA) << "the other world's end takes nothing from this one";
}

TEST(Services, AtTheWorldsEndAServiceStillFindsItselfAndOlderOnesButNoNewerOne) {
    // Declared outside the block because the witness writes to it while the world ends.
    std::vector<std::string> notes;
    {
        World world;
        // The order of these three calls is what the test rests on: Counter is older than the
        // witness and Newer younger. Services leave newest first, so Newer is gone and Counter
        // still there when the witness looks.
        world.AddService(std::make_unique<Counter>());
        world.AddService(std::make_unique<Witness>(world, notes));
        world.AddService(std::make_unique<Newer>());
    }
    EXPECT_EQ(notes, (std::vector<std::string>{"self found", "newer gone", "older found"}));
}

}  // namespace
}  // namespace sw::platform
