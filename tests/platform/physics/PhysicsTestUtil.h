/*
 * Scene builders create a named object, add a collider and set its dimensions, then return a
 * reference so that a test can adjust the result further. The logging behaviour goes on an object
 * under test: each trigger callback appends one event, and a test reads the list back as a count
 * or as a compact string. Events are identified by the other object's name, so names must be
 * distinct wherever a test filters by them. Builders add colliders as solid unless the caller asks
 * for a trigger.
 */
#pragma once
// Builders for physics test scenes made in code, and a behaviour that records trigger callbacks.

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace sw::test {

// Records every trigger callback its object receives, with the other collider's object name and
// the physics step it came in.
class TriggerLog : public platform::Behaviour {
  public:
    struct Event {
        char kind;  // 'E'nter, 'S'tay, 'X' exit
        std::string other;
        std::uint64_t step;
    };
    std::vector<Event> events;

    // An empty `other` matches events from every object.
    [[nodiscard]] int Count(char kind, const std::string& other = "") const {
        int n = 0;
        for (const Event& e : events) {
            if (e.kind == kind && (other.empty() || e.other == other)) ++n;
        }
        return n;
    }
    // The kinds in order, with runs of stays squeezed to one 'S': "ESX" for one clean visit.
    [[nodiscard]] std::string Story(const std::string& other = "") const {
        // The name filter runs before the squeeze, so another object's events do not split a run.
        // With stay A, enter B, stay A, the story of A is "S", while the unfiltered story is
        // "SES".
        std::string story;
        for (const Event& e : events) {
            if (!other.empty() && e.other != other) continue;
            if (e.kind == 'S' && !story.empty() && story.back() == 'S') continue;
            story += e.kind;
        }
        return story;
    }

    void OnTriggerEnter(platform::Collider& other) override { Record('E', other); }
    void OnTriggerStay(platform::Collider& other) override { Record('S', other); }
    void OnTriggerExit(platform::Collider& other) override { Record('X', other); }

  private:
    // The name is stored as a string of its own, so the log stays readable after the other object
    // is destroyed. The step count is read during the callback.
    void Record(char kind, platform::Collider& other) {
        events.push_back(
            {kind, other.GetSceneObject().GetName(), platform::PhysicsWorld::Of(GetWorld()).StepCount()});
    }
};

inline platform::SceneObject& Place(platform::World& world, const std::string& name,
                                    const platform::Vec3& position, platform::Transform* parent = nullptr) {
    platform::SceneObject& object = world.CreateObject(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
}

inline platform::BoxCollider& AddBox(platform::SceneObject& object, const platform::Vec3& size,
                                     bool trigger = false) {
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(trigger);
    return box;
}

inline platform::SphereCollider& AddSphere(platform::SceneObject& object, float radius,
                                           bool trigger = false) {
    auto& sphere = object.AddComponent<platform::SphereCollider>();
    sphere.SetRadius(radius);
    sphere.SetTrigger(trigger);
    return sphere;
}

// `height` runs from end to end and includes both round caps: radius 0.5 and height 3 put the tips
// 1.5 from the centre.
inline platform::CapsuleCollider& AddCapsule(platform::SceneObject& object, float radius, float height,
                                             platform::CapsuleDirection direction, bool trigger = false) {
    auto& capsule = object.AddComponent<platform::CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    capsule.SetDirection(direction);
    capsule.SetTrigger(trigger);
    return capsule;
}

// The plane's surface lies at the object's own height. In a TriggerLog its events carry the name
// "Ground".
inline platform::SceneObject& AddGround(platform::World& world, float height = 0) {
    platform::SceneObject& ground = Place(world, "Ground", {0, height, 0});
    ground.AddComponent<platform::GroundPlane>();
    return ground;
}

}  // namespace sw::test
