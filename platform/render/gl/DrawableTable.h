#pragma once
// Which render components the frame builder draws, and how: a table from component type to the
// functions that turn one component into draws. A new kind of drawable is one function in its
// family's file (Draw*.cpp) and one line in that family's Add* below; the builder's walk over the
// tree does not change.
//
// Two kinds of function, both optional per type:
// - enter: changes what the object and everything under it inherit (a group's fade, an
//   animator's pose), before anything of the object is drawn;
// - draw: appends the component's draws. World draws need a view; screen draws (the user
//   interface) are made with or without one.
//
// A type's own entry wins; a type without one uses the entry of the first added base class
// (so a component derived from a drawable draws as its base until it gets its own).

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/FrameContext.h"

namespace sw::platform {
class Component;
class SceneObject;
}  // namespace sw::platform

namespace sw::platform::gl {

// What a subtree inherits from the objects above it.
struct Inherited {
    float groupAlpha = 1;
    Mat4 posed{1};  // moves the subtree by its animators' poses when `isPosed`
    bool isPosed = false;
};

enum class DrawSpace : std::uint8_t { World, Screen };

class DrawableTable {
  public:
    template <typename T>
    using DrawFn = void (*)(const T&, const ObjectPlacement&, FrameContext&);
    template <typename T>
    using EnterFn = void (*)(const T&, const SceneObject&, const FrameContext&, Inherited&);

    struct Entry {
        void (*draw)(const Component&, const ObjectPlacement&, FrameContext&) = nullptr;
        void (*enter)(const Component&, const SceneObject&, const FrameContext&, Inherited&) = nullptr;
        DrawSpace space = DrawSpace::World;
    };

    // Every render component of the platform.
    static DrawableTable Standard();

    template <typename T, DrawFn<T> Fn>
    void AddDraw(DrawSpace space) {
        Entry& entry = EntryOf<T>();
        entry.draw = &CallDraw<T, Fn>;
        entry.space = space;
    }
    template <typename T, EnterFn<T> Fn>
    void AddEnter() {
        EntryOf<T>().enter = &CallEnter<T, Fn>;
    }

    // Null for a component that neither draws nor changes what its subtree inherits.
    [[nodiscard]] const Entry* Find(const Component& component) const;

  private:
    struct Kind {
        const std::type_info* type;
        bool (*isA)(const Component&);
        Entry entry;
    };

    template <typename T>
    static bool IsA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    // The casts are sound: Find only hands a component to the entry of its type or of a base.
    template <typename T, DrawFn<T> Fn>
    static void CallDraw(const Component& c, const ObjectPlacement& at, FrameContext& frame) {
        Fn(static_cast<const T&>(c), at, frame);
    }
    template <typename T, EnterFn<T> Fn>
    static void CallEnter(const Component& c, const SceneObject& object, const FrameContext& frame,
                          Inherited& inherited) {
        Fn(static_cast<const T&>(c), object, frame, inherited);
    }

    template <typename T>
    Entry& EntryOf() {
        resolved_.clear();
        for (Kind& kind : kinds_)
            if (*kind.type == typeid(T)) return kind.entry;
        kinds_.push_back({&typeid(T), &IsA<T>, {}});
        return kinds_.back().entry;
    }
    [[nodiscard]] int Resolve(const Component& component) const;

    std::vector<Kind> kinds_;
    // Per dynamic type met so far: its kind's index, -1 for none. Keyed by the type's address,
    // which is one per type in practice; a second address for one type only costs a second lookup.
    mutable std::unordered_map<const std::type_info*, int> resolved_;
};

// The families, each in its own file.
void AddMeshDrawables(DrawableTable& table);           // meshes and animator poses (DrawMeshes.cpp)
void AddShapeDrawables(DrawableTable& table);          // the vector shapes (DrawShapes.cpp)
void AddSpriteAndTextDrawables(DrawableTable& table);  // sprites and world texts (DrawSpritesAndText.cpp)
void AddEffectDrawables(DrawableTable& table);         // particles and screen effects (DrawEffects.cpp)
void AddUserInterfaceDrawables(DrawableTable& table);  // groups, images, texts (DrawUserInterface.cpp)

}  // namespace sw::platform::gl
