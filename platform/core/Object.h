#pragma once
// Every scene thing (scene objects, components, data assets) is an Object with a generation-checked
// id. Code that keeps a reference across frames keeps a Ref<T>, never a raw pointer: a Ref reads as
// dead once its target is destroyed, even after the memory and the table slot are reused.

#include <cstdint>
#include <type_traits>
#include <vector>

namespace sw::platform {

class Component;
class SceneObject;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId GetObjectId() const { return id_; }

    // What kind of scene thing this is, without a cast: destroying asks it of every object.
    [[nodiscard]] virtual SceneObject* AsSceneObject() { return nullptr; }
    [[nodiscard]] virtual Component* AsComponent() { return nullptr; }

  private:
    ObjectId id_;
};

struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// The process-wide table behind ids. Main thread only, like everything in the engine.
class ObjectTable {
  public:
    // Inline, since every Ref read and every handle comes through here.
    [[nodiscard]] static Object* Resolve(ObjectId id) {
        if (id.index >= slotCount_) return nullptr;
        const ObjectSlot& slot = slots_[id.index];
        return slot.generation == id.generation && id.generation != 0 ? slot.object : nullptr;
    }
    [[nodiscard]] static std::size_t LiveCount();

  private:
    friend class Object;
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);

    // A view of the table's storage, kept in step by Register. Plain pointers are constant-initialised,
    // so Resolve works (and finds nothing) even before the table is first built.
    static inline const ObjectSlot* slots_ = nullptr;
    static inline std::uint32_t slotCount_ = 0;
};

template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->GetObjectId() : ObjectId{}) {}
    Ref(T& target) : id_(target.GetObjectId()) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The target while it lives, else null.
    [[nodiscard]] T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> names Objects only");
        return static_cast<T*>(ObjectTable::Resolve(id_));
    }
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    // True when the Ref was ever set, alive or not (the "was it assigned" test, as opposed to
    // the "is it still alive" test).
    [[nodiscard]] bool IsAssigned() const { return id_.generation != 0; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    [[nodiscard]] ObjectId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

  private:
    ObjectId id_;
};

}  // namespace sw::platform
