/*
 * Gives fixture scenes something to load: components with plain fields, references and lists, and
 * an asset that a component can point to. Each Reflect ties field names to members, so data can be
 * matched to them by name once the types are registered.
 */
#pragma once
// Small component and asset types that the fixture scenes use.

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::test {

// A behaviour with one field of each common kind.
class Probe : public platform::Behaviour {
  public:
    int count = 0;
    float speed = 1;
    std::string label;
    platform::Vec3 offset{0, 0, 0};
    platform::Color tint;
    platform::Ref<platform::SceneObject> target;
    platform::Ref<Probe> partner;
    std::vector<platform::Ref<platform::Transform>> points;

    // These strings are the names that scene data has to use; renaming a member does not change
    // them, but changing a string breaks the fixtures that use it.
    static void Reflect(platform::TypeBuilder<Probe>& t) {
        t.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("tint", &Probe::tint)
            .Field("target", &Probe::target)
            .Field("partner", &Probe::partner)
            .Field("points", &Probe::points);
    }
};

// Keeps its object alive across scene loads.
class KeepAcrossLoads : public platform::Behaviour {
  protected:
    void Awake() override { GetWorld().DontDestroyOnLoad(GetSceneObject()); }
};

// A data asset.
class Tuning : public platform::Asset {
  public:
    float speed = 0;
    platform::Ref<platform::SceneObject> crate;
    std::vector<int> steps;

    static void Reflect(platform::TypeBuilder<Tuning>& t) {
        t.Field("speed", &Tuning::speed).Field("crate", &Tuning::crate).Field("steps", &Tuning::steps);
    }
    // An empty list means no complaint. Zero, the default speed, passes.
    std::vector<std::string> Validate() const override {
        if (speed < 0) return {"speed must not be negative"};
        return {};
    }
};

// Covers a reference from a component to an asset rather than to a scene object.
class Holder : public platform::Behaviour {
  public:
    platform::Ref<Tuning> tuning;
    static void Reflect(platform::TypeBuilder<Holder>& t) { t.Field("tuning", &Holder::tuning); }
};

// TestWorld calls this for every world it starts, so it runs many times in one process.
void RegisterTestTypes();

}  // namespace sw::test
