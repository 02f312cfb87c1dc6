// The physics service on a level-sized world, against Bullet driven directly in the same run.
//
//   level step    one physics step: a walking character (capsule body moved each step, with a
//                 pickup zone below it), 30 trigger zones, 50 items falling from 3 m and re-dropped
//                 every 2 s, 40 static colliders and a ground plane; the service's step includes
//                 the transform sync, the pose write-back and the trigger pass with its callbacks
//   plant overlap one sphere query (radius 2, room for 20) in a field of 60 plants, in the same
//                 world, at points moving along the field
//
//   levelN step   one physics step of the shipped level N while the autopilot plays it: the level
//                 is loaded and played for 30 s, then each iteration plays one frame (not timed)
//                 and times one extra physics step of the world as that frame left it
//
// Baselines: the same bodies and shapes in a bare Bullet world stepped with stepSimulation (no
// transforms, no triggers), and Bullet's own sphere query (contactTest) on that world. The closing
// summary prints microseconds per step and per query, the ratio to the baseline, and the share of
// a 16.7 ms frame (one physics step per frame at most at 60 frames a second).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/GameHost.h"
#include "app/Runner.h"
#include "app/autopilot/Autopilot.h"
#include "bench/common/BenchMain.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/SceneManager.h"

namespace {

using namespace sw::platform;

// These counts and the position functions below are shared by both worlds, so a change to any of
// them alters the service and the Bullet baseline together and the ratio stays comparable.
constexpr int ZONES = 30;
constexpr int ITEMS = 50;
constexpr int STATICS = 40;
constexpr int PLANTS = 60;
constexpr float DT = 0.02f;
// 100 steps of 0.02 s make the 2 s between drops.
constexpr int REDROP_STEPS = 100;

// Six columns 8 apart and five rows 6 apart: zone 16 is column 4, row 2, so it sits at (20, 0.5,
// 0). A 3 x 3 zone never touches its neighbours, but zones 16 and 17 reach into the item field, so
// items as well as the character produce trigger pairs.
Vec3 ZonePosition(int i) {
    return {-12.0f + 8.0f * static_cast<float>(i % 6), 0.5f, -12.0f + 6.0f * static_cast<float>(i / 6)};
}
// Four rows of ten, from z = 18 to z = 27. The character's circle and the falling items stay clear
// of them, so they add colliders to the world without adding contacts with moving bodies.
Vec3 StaticPosition(int i) {
    return {-18.0f + 4.0f * static_cast<float>(i % 10), 1, 18.0f + 3.0f * static_cast<float>(i / 10)};
}
Vec3 PlantPosition(int i) {
    return {20.0f + 0.8f * static_cast<float>(i % 10), 0.5f, -4.0f + 0.8f * static_cast<float>(i / 10)};
}
// Spaced 0.7 by 0.9 for boxes 0.4 wide, so items do not overlap one another when dropped. The
// spacing differs from the plants' 0.8, so items land at varying offsets among them.
Vec3 ItemPosition(int i) {
    return {20.4f + 0.7f * static_cast<float>(i % 10), 3, -3.6f + 0.9f * static_cast<float>(i / 10)};
}
// A circle of radius 8 at 0.006 radians a step, which is 2.4 units a second and about 1047 steps a
// lap. The path crosses the zones centred at x = 4 or -4 and z = 6 or -6, so enter, stay and exit
// all occur. Height 1 is half the capsule's height, which puts its foot on the ground.
Vec3 CharacterPosition(int step) {
    const float angle = static_cast<float>(step) * DT * 0.3f;
    return {8 * std::cos(angle), 1, 8 * std::sin(angle)};
}

// Counts trigger callbacks, so the callbacks themselves are part of the measured step.
class Counter : public Behaviour {
  public:
    int calls = 0;
    void OnTriggerEnter(Collider&) override { ++calls; }
    void OnTriggerStay(Collider&) override { ++calls; }
    void OnTriggerExit(Collider&) override { ++calls; }
};

// The level built through the service. `world` has to be declared before `physics`, whose
// initialiser uses it. `items[i]` belongs to `ItemPosition(i)`, and the re-drop in `Step` relies
// on that order.
struct ServiceLevel {
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    RigidBody* character = nullptr;
    std::vector<RigidBody*> items;

    ServiceLevel() {
        world.CreateObject("Ground").AddComponent<GroundPlane>();
        SceneObject& player = world.CreateObject("Player");
        player.GetTransform().SetPosition(CharacterPosition(0));
        auto& capsule = player.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.4f);
        capsule.SetHeight(2);
        character = &player.AddComponent<RigidBody>();
        character->SetConstraints(RigidbodyConstraints::FreezeRotation);
        player.AddComponent<Counter>();
        // Parented to the player and given no position of its own, so the zone travels with the
        // character. It has its own Counter, separate from the player's.
        SceneObject& pickup = world.CreateObject("PickupZone", &player.GetTransform());
        auto& zone = pickup.AddComponent<SphereCollider>();
        zone.SetRadius(1.5f);
        zone.SetTrigger(true);
        pickup.AddComponent<Counter>();
        for (int i = 0; i < ZONES; ++i) {
            SceneObject& o = world.CreateObject("Zone");
            o.GetTransform().SetPosition(ZonePosition(i));
            auto& box = o.AddComponent<BoxCollider>();
            // Sizes here are full extents; BulletLevel passes half of each number for the same
            // box, so the two must be edited together.
            box.SetSize({3, 1, 3});
            box.SetTrigger(true);
            o.AddComponent<Counter>();
        }
        for (int i = 0; i < STATICS; ++i) {
            SceneObject& o = world.CreateObject("Wall");
            o.GetTransform().SetPosition(StaticPosition(i));
            o.AddComponent<BoxCollider>().SetSize({2, 2, 1});
        }
        for (int i = 0; i < PLANTS; ++i) {
            SceneObject& o = world.CreateObject("Plant");
            o.SetTag("Crop");
            o.GetTransform().SetPosition(PlantPosition(i));
            o.AddComponent<SphereCollider>().SetRadius(0.3f);
        }
        for (int i = 0; i < ITEMS; ++i) {
            SceneObject& o = world.CreateObject("Item");
            o.GetTransform().SetPosition(ItemPosition(i));
            o.AddComponent<BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
            auto& body = o.AddComponent<RigidBody>();
            body.SetDrag(1);
            items.push_back(&body);
        }
    }

    // Expects step numbers that rise by one from 0. The re-drop and the character's move come
    // before `Simulate`, so the step being measured works on the new positions. Step 0 also
    // re-drops, which merely puts the items where the constructor left them.
    void Step(int step) {
        if (step % REDROP_STEPS == 0) {
            for (int i = 0; i < ITEMS; ++i) {
                items[static_cast<std::size_t>(i)]->GetTransform().SetPosition(ItemPosition(i));
                // Without this an item would begin its next fall with whatever speed it had left,
                // and the 2 s cycles would differ.
                items[static_cast<std::size_t>(i)]->SetVelocity({0, 0, 0});
            }
        }
        character->MovePosition(CharacterPosition(step));
        physics.Simulate(DT);
    }
};

// The same world in Bullet alone.
struct BulletLevel {
    // Member order matters: the world keeps pointers to the four objects above it, so they must be
    // built earlier and destroyed later. `objects` follows `shapes` so that bodies go before the
    // shapes they point to.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* character = nullptr;
    std::vector<btRigidBody*> items;

    // Takes ownership of the shape and hands back the raw pointer, because Bullet does not delete
    // shapes itself.
    btCollisionShape* Keep(btCollisionShape* shape) {
        shapes.emplace_back(shape);
        return shape;
    }
    // A mass of 0 would make the body static in Bullet, hence the inertia is computed only for
    // positive masses. There is no motion state, so the pose lives in the body alone; it is set
    // before the body is added, since adding it computes its bounds for the broadphase.
    btRigidBody* Body(btCollisionShape* shape, float mass, const Vec3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto* body = new btRigidBody(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        objects.emplace_back(body);
        world.addRigidBody(body);
        return body;
    }
    void Static(btCollisionShape* shape, const Vec3& at, bool trigger) {
        auto* object = new btCollisionObject();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        // The flag keeps overlap detection but stops the solver from pushing bodies out, which is
        // the nearest plain Bullet has to a trigger.
        if (trigger)
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        objects.emplace_back(object);
        world.addCollisionObject(object);
    }

    BulletLevel() {
        // Bullet then tests slightly tilted poses of a convex shape against the plane, so a box
        // landing on the ground gets several contact points in one step instead of collecting them
        // over many.
        configuration.setPlaneConvexMultipointIterations(3, 3);
        world.setGravity(btVector3(0, -9.81f, 0));
        Static(Keep(new btStaticPlaneShape(btVector3(0, 1, 0), 0)), {0, 0, 0}, false);
        // Bullet's capsule height is the distance between the two cap centres: 2 - 2 * 0.4 = 1.2
        // matches the service's capsule of total height 2.
        character = Body(Keep(new btCapsuleShape(0.4f, 1.2f)), 1, CharacterPosition(0));
        // Counterpart of FreezeRotation: contacts cannot turn the capsule over.
        character->setAngularFactor(0);
        for (int i = 0; i < ZONES; ++i)
            Static(Keep(new btBoxShape(btVector3(1.5f, 0.5f, 1.5f))), ZonePosition(i), true);
        for (int i = 0; i < STATICS; ++i)
            Static(Keep(new btBoxShape(btVector3(1, 1, 0.5f))), StaticPosition(i), false);
        for (int i = 0; i < PLANTS; ++i)
            Static(Keep(new btSphereShape(0.3f)), PlantPosition(i), false);
        // One shape serves all the items, so it is kept once, outside the loop.
        btCollisionShape* itemShape = Keep(new btBoxShape(btVector3(0.2f, 0.2f, 0.2f)));
        for (int i = 0; i < ITEMS; ++i) {
            btRigidBody* item = Body(itemShape, 1, ItemPosition(i));
            // Bullet multiplies velocity by (1 - damping)^dt. With 0.63 a body keeps 0.37 of its
            // speed after one second, about e^-1, which corresponds to a drag of 1.
            item->setDamping(0.63f, 0.05f);
            items.push_back(item);
        }
    }
    // `objects` is destroyed before `world`, so everything is taken out first; otherwise the
    // world's own destructor would walk pointers to freed objects.
    ~BulletLevel() {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    // Mirrors ServiceLevel::Step: same re-drop schedule, same path, same step length.
    void Step(int step) {
        if (step % REDROP_STEPS == 0) {
            for (int i = 0; i < ITEMS; ++i) {
                const Vec3 at = ItemPosition(i);
                btRigidBody* item = items[static_cast<std::size_t>(i)];
                item->setWorldTransform(
                    btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
                item->setLinearVelocity(btVector3(0, 0, 0));
                // Setting a transform does not wake a sleeping body, and an item that has come to
                // rest may be asleep; it would then hang at 3 m.
                item->activate(true);
            }
        }
        const Vec3 at = CharacterPosition(step);
        // Starts from the current pose so that only the origin changes and the rotation is kept.
        btTransform pose = character->getWorldTransform();
        pose.setOrigin(btVector3(at.x, at.y, at.z));
        character->setWorldTransform(pose);
        character->activate(true);
        // With 0 substeps Bullet takes exactly one step of the given length, with no accumulator
        // or interpolation, so one call equals one `Simulate(DT)`.
        world.stepSimulation(DT, 0, DT);
    }
};

// The periods 20 and 17 share no factor, so the points repeat only after 340 queries. Query 25
// uses remainders 5 and 8 and lands at (21.85, 0.5, -1.68).
Vec3 QueryPoint(int i) {
    return {20 + 0.37f * static_cast<float>(i % 20), 0.5f, -4 + 0.29f * static_cast<float>(i % 17)};
}

void BM_ServiceLevelStep(benchmark::State& state) {
    // Building the level happens before the loop and is not timed.
    ServiceLevel level;
    int step = 0;
    for (auto _ : state)
        level.Step(step++);
    // Read once after the loop, so it describes the last step and is not an average.
    state.counters["triggerPairs"] = level.physics.TriggerPairCount();
}

void BM_BulletLevelStep(benchmark::State& state) {
    BulletLevel level;
    int step = 0;
    for (auto _ : state)
        level.Step(step++);
}

void BM_ServicePlantOverlap(benchmark::State& state) {
    ServiceLevel level;
    // Steps 0 and 100 drop the items, and the last step run is 199, so they get a full 2 s to
    // settle. The loop itself never steps the world, so all queries see the same scene.
    for (int s = 0; s < 200; ++s)
        level.Step(s);  // items at rest among the plants
    Ref<Collider> results[20];
    int i = 0;
    int found = 0;
    for (auto _ : state) {
        found += level.physics.OverlapSphere(QueryPoint(i++), 2, results);
        benchmark::DoNotOptimize(results);
    }
    state.counters["foundPerQuery"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// Counts contact points, not objects: a body touching at several points adds several, and the
// ground counts too, as a sphere of radius 2 centred at height 0.5 reaches below it. The figure is
// therefore not directly comparable with `foundPerQuery`.
struct CountContacts : btCollisionWorld::ContactResultCallback {
    int count = 0;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++count;
        return 0;
    }
};

void BM_BulletPlantOverlap(benchmark::State& state) {
    BulletLevel level;
    for (int s = 0; s < 200; ++s)
        level.Step(s);
    btSphereShape sphere(2);
    // The probe is never added to the world; `contactTest` only needs its shape and pose, so it
    // cannot disturb the level or find itself.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    int i = 0;
    int found = 0;
    for (auto _ : state) {
        const Vec3 at = QueryPoint(i++);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        CountContacts contacts;
        level.world.contactTest(&probe, contacts);
        found += contacts.count;
    }
    state.counters["contactsPerQuery"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// The shipped levels: played as the headless run plays them, one physics step timed per frame.
void BM_LevelStep(benchmark::State& state) {
    namespace fs = std::filesystem;
    const int level = static_cast<int>(state.range(0));
    // The process id keeps simultaneous runs apart. The levels of one run share the path, so it is
    // emptied first and no level starts from another's save.
    const fs::path dir = fs::temp_directory_path() / ("sw-physics-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        const LogCapture quiet;  // the level's start-up notes are not the point here
        // The fixed seed and clock start keep the play from depending on when the benchmark is
        // run.
        auto started = sw::app::GameHost::Start({.assets = sw::app::FindAssets(std::nullopt),
                                                 .saveFile = dir / "save.db",
                                                 .seed = 1,
                                                 .simulatedClockStart = 1'800'000'000});
        if (!started) {
            state.SkipWithError(started.ErrorMessage().c_str());
            return;
        }
        sw::app::GameHost& host = *started.Value();
        // The range check comes first, so `LoadNow` is not called with an index past the last
        // scene.
        if (level >= host.Scenes().SceneCount() || !host.Scenes().LoadNow(level)) {
            state.SkipWithError("the level does not load");
            return;
        }
        World& world = host.GetWorld();
        PhysicsWorld& physics = PhysicsWorld::Of(world);
        sw::app::Autopilot autopilot(world, *host.ScriptedInput(), 1);
        // The autopilot acts before the world steps, so its input is in place for the frame that
        // reads it.
        const auto frame = [&] {
            autopilot.BeforeFrame();
            world.Step(1.0f / 60);
        };
        // 1800 frames of 1/60 s are the 30 s of warm-up.
        for (int i = 0; i < 30 * 60; ++i)
            frame();  // under way: items made, zones in use, the character walking
        for (auto _ : state) {
            state.PauseTiming();
            frame();
            state.ResumeTiming();
            // This step comes on top of the frame's own work and really advances the bodies, so
            // the next frame plays on from its result.
            physics.Simulate(DT);
        }
        // What the step worked on last: mostly one body and the level's zones (docs/performance.md).
        state.counters["triggerPairs"] = physics.TriggerPairCount();
        state.counters["bodies"] = physics.BodyCount();
        state.counters["colliders"] = physics.ColliderCount();
        host.Quit();
    }
    // Placed after the inner block so that the host, which uses the save file in this folder, is
    // already destroyed.
    fs::remove_all(dir);
}

BENCHMARK(BM_BulletLevelStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServiceLevelStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletPlantOverlap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ServicePlantOverlap)->Unit(benchmark::kMicrosecond);
// A fixed count makes the library run the function once instead of repeating it, warm-up included,
// to find a suitable count. It also ties the figure to the same stretch of play: 2000 frames,
// about 33 s. The summary below looks these names up, so rename them in both places.
BENCHMARK(BM_LevelStep)->Name("BM_Level1Step")->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_LevelStep)->Name("BM_Level2Step")->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_LevelStep)->Name("BM_Level3Step")->Arg(3)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Nothing uses this object by name; constructing it at start-up is what hands over the function
// that prints the results.
const sw::bench::Summary summary([](const sw::bench::Results& results) {
    constexpr double FRAME_MICROS = 1e6 / 60;
    std::printf("\nsummary (CPU time; share of a %.1f ms frame):\n", FRAME_MICROS / 1000);
    struct Pair {
        const char* what;
        const char* figure;
        const char* service;
        const char* baseline;
    };
    for (const Pair& pair : {Pair{"level step", "physics.synthetic.step", "BM_ServiceLevelStep", "BM_BulletLevelStep"},
                             Pair{"plant overlap", "physics.synthetic.overlap", "BM_ServicePlantOverlap",
                                  "BM_BulletPlantOverlap"}}) {
        const double service = results.CpuMicros(pair.service);
        const double baseline = results.CpuMicros(pair.baseline);
        // A benchmark without a positive time, for example one filtered out on the command line,
        // gets no line, and the division below never sees a zero baseline.
        if (service <= 0 || baseline <= 0) continue;
        // A ratio above 1 means the service is slower: 50 us against 40 us prints 1.25x and 0.300%
        // of a frame.
        std::printf("  %-14s service %8.2f us (%6.3f%% of a frame)  Bullet alone %8.2f us  ratio %5.2fx\n",
                    pair.what, service, 100 * service / FRAME_MICROS, baseline, service / baseline);
        sw::bench::Figure(pair.figure, service, "us");
        sw::bench::Figure(std::string(pair.figure) + "_vs_bullet", service / baseline, "x");
    }
    // The shipped levels have no Bullet counterpart, so they report only a time and a share of the
    // frame.
    for (int level = 1; level <= 3; ++level) {
        const std::string name = "BM_Level" + std::to_string(level) + "Step";
        const double step = results.CpuMicros(name);
        if (step <= 0) continue;
        std::printf("  level %d step   service %8.2f us (%6.3f%% of a frame)\n", level, step, 100 * step / FRAME_MICROS);
        sw::bench::Figure("physics.level" + std::to_string(level) + ".step", step, "us");
        sw::bench::Figure("physics.level" + std::to_string(level) + ".frame_share", 100 * step / FRAME_MICROS, "%");
    }
});

}  // namespace
