#pragma once
// The tweening engine: a fixed table of tween descriptors named by generation-checked ids, a
// second table of engine sequences, the event listener table, and the per-frame update that
// advances every live tween by its own time source.
//
// Ids: slot index in bits 0-15, generation in bits 16-30. The generation comes from one counter,
// bumped for every new tween and sequence and wrapped to 0 at 32768, so ids are never negative and
// a reused slot never answers to an old id. Sequence indices follow the tween slots.
//
// The per-frame pass steps the live tweens in the order they were started, so that of two tweens
// due in the same update the older one runs first whatever slots they sit in, and of two that
// write one property the newer one wins. It walks the hot records (TweenHot.h), writes the moves
// of transforms straight to the transform, calls float update callbacks where they lie
// (TweenFloatCallbacks.h), and opens a descriptor only for the other callbacks, the end of a play
// and the rarer cases.
//
// Callbacks run inside Update (or UpdateNow) and may start, cancel or complete any tween,
// including the one running, and destroy scene objects. A tween started inside the pass waits for
// the next one.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/FrameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/tween_engine/EngineSequence.h"
#include "platform/tween_engine/TweenDescriptor.h"
#include "platform/tween_engine/TweenEventTable.h"
#include "platform/tween_engine/TweenHot.h"
#include "platform/tween_engine/TweenProperty.h"

namespace sw::platform {

class UIRect;
class UIGroup;

class TweenEngine final : public Service {
  public:
    static constexpr int DEFAULT_CAPACITY = 400;
    static constexpr int MAX_INDEX = 1 << 16;  // tween and sequence slots together
    static constexpr int GENERATION_WRAP = 1 << 15;

    // A stand-alone engine (tests and tools): the caller sets the frame time and calls Update.
    explicit TweenEngine(int tweenCapacity = DEFAULT_CAPACITY, int sequenceCapacity = DEFAULT_CAPACITY);
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The world's engine, made on first use: it reads the world's frame time and updates in the
    // world's tween phase.
    static TweenEngine& Of(World& world);

    // Raises the table sizes (never lowers them); both together must fit in 16 bits of index.
    // Only between updates. Returns false, with an error, when refused.
    bool Init(int tweenCapacity, int sequenceCapacity = DEFAULT_CAPACITY);
    [[nodiscard]] int TweenCapacity() const { return static_cast<int>(tweens_.size()); }
    [[nodiscard]] int SequenceCapacity() const { return static_cast<int>(sequences_.size()); }
    [[nodiscard]] int LiveTweenCount() const { return liveCount_; }

    // ---- Time
    // Where frame times come from; a stand-alone engine owns its own, set through SetFrameTime.
    void SetFrameTime(const FrameTime& time) { ownTime_ = time; }
    [[nodiscard]] const FrameTime& GetFrameTime() const { return *time_; }
    // What a manual-time tween adds to its elapsed time at each update.
    float manualTimeStep = 0;
    // True once the per-frame update has run in the current frame.
    [[nodiscard]] bool UpdateHasRun() const { return lastUpdateFrame_ == time_->frameCount && updatedOnce_; }

    // ---- The per-frame pass
    void Update();

    // ---- Starting tweens. `object` binds the tween (a null Ref leaves it unbound).
    TweenDescriptor& DelayedCall(Ref<SceneObject> object, float delay, std::function<void()> callback);
    TweenDescriptor& DelayedCall(Ref<SceneObject> object, float delay,
                                 std::function<void(const std::any&)> callback);
    TweenDescriptor& Value(Ref<SceneObject> object, float from, float to, float time);
    TweenDescriptor& Value(Ref<SceneObject> object, const Vec3& from, const Vec3& to, float time);
    TweenDescriptor& Value(Ref<SceneObject> object, const Color& from, const Color& to, float time);
    // A move, rotation or scale of the object's transform to `to` (the coordinate kinds use x).
    TweenDescriptor& TransformTween(SceneObject& object, TweenKind kind, const Vec3& to, float time);
    // Turns by `degrees` about `axis` (world or local by kind).
    TweenDescriptor& RotateAround(SceneObject& object, TweenKind kind, const Vec3& axis, float degrees,
                                  float time);
    TweenDescriptor& Move(SceneObject& object, std::shared_ptr<const TweenPath> path, bool local, float time);
    TweenDescriptor& Follow(SceneObject& object, Transform& target, FollowProperty property, FollowKind kind,
                            float smoothTime, float maxSpeed, float moveSpeed, float friction,
                            float accelRate, float hitDamping);
    // Tweens of the UI rectangle, UI alphas and the material colour on the object.
    TweenDescriptor& ComponentTween(SceneObject& object, TweenKind kind, const Vec3& to, float time);
    TweenDescriptor& ColorTween(SceneObject& object, const Color& to, float time);

    // ---- Ids
    // Ends the tween (or every tween of the sequence) without completion callbacks; stale and
    // negative ids do nothing.
    void Cancel(int id);
    // Cancels every tween bound to the object.
    void CancelAll(const Ref<SceneObject>& object);
    [[nodiscard]] bool IsTweening(int id) const;
    // The descriptor while the id is current, else null. Sequence ids name no descriptor.
    [[nodiscard]] TweenDescriptor* Descriptor(int id);

    // ---- Sequences
    EngineSequence& NewSequence();
    [[nodiscard]] EngineSequence* Sequence(int id);

    // ---- Events
    [[nodiscard]] TweenEventTable& Events() { return events_; }

  private:
    friend class TweenDescriptor;

    // The place of a freed tween in the creation order, closed up at the next pass.
    static constexpr std::uint16_t FREED = 0xFFFF;
    static constexpr std::uint32_t NONE_FREED = 0xFFFFFFFF;

    TweenDescriptor& Start(TweenKind kind, Ref<SceneObject> object, float time);
    int NextGeneration();
    void Free(TweenDescriptor& d);
    [[nodiscard]] bool IsCurrent(const TweenDescriptor& d, int generation) const {
        return d.generation_ == generation && live_[d.index_] != 0;
    }
    [[nodiscard]] float StepOf(TweenTimeSource source) const;
    // Drops the places of freed tweens from the creation order (outside the pass).
    void CloseUpOrder();

    // One step in the pass: advances and applies a tween on its way and drops one of a destroyed
    // object, or hands it to StepToEndOfPlay or StepWithCare.
    void StepInPass(std::uint16_t slot);
    // A step that ends a play: the update callbacks, then the loop's bookkeeping or completion.
    void StepToEndOfPlay(std::uint16_t slot, float dt);
    // The rest: pending completions and periods, the delay, the start, follows, the update
    // callbacks other than the float one.
    void StepWithCare(std::uint16_t slot);
    // Captures the start value and difference.
    void Initialise(TweenDescriptor& d);
    // Runs on-start (and the completion callbacks for complete-on-start). False when the tween
    // ended meanwhile.
    bool RunStart(TweenDescriptor& d);
    // Sets the bound object and the transform the moves write to.
    static void BindHot(TweenHot& h, Ref<SceneObject> object);
    // Moves elapsed on by dt (back by dt on a ping-pong's way back), clamped to the play; true at
    // its end.
    static bool AdvanceTime(TweenHot& h, float dt);
    // Elapsed over duration, and the end a tween of no duration shows.
    static float Progress(const TweenHot& h);
    // Writes the value to what the tween drives; the object is alive.
    void Write(std::uint16_t slot, TweenHot& h, SceneObject& object, const Vec3& value);
    // Advances by dt and applies. `object` is the bound object, resolved by the caller since the
    // last callback ran (null when unbound or gone).
    void Advance(TweenDescriptor& d, TweenHot& h, SceneObject* object, float dt, bool inPass);
    // Applies the eased value for the current elapsed time: writes it to what the tween drives
    // (TweenProperty.h) and runs the update callbacks. With `goesOn` (the caller still has the
    // end of the play to do) it returns false when the tween ended meanwhile; without, the
    // answer is true and means nothing.
    bool Apply(std::uint16_t slot, TweenHot& h, SceneObject* object, float dt, bool goesOn);
    // The update callbacks, for a tween that has more than a float callback or goes on after
    // them. False when the tween ended meanwhile.
    bool RunUpdateCallbacks(TweenDescriptor& d, const Vec3& value, float eased, float dt);
    void StepFollow(TweenDescriptor& d, float dt);
    // The end of one play: loop bookkeeping, and in the pass the completion.
    void EndOfPlay(TweenDescriptor& d, bool inPass);
    // Completion callbacks; with `finish` the tween is freed first.
    void Complete(TweenDescriptor& d, bool finish);
    // The callbacks of periods a repeating call ended outside the pass. False when the tween
    // ended meanwhile.
    bool RunPendingPeriods(TweenDescriptor& d);
    [[nodiscard]] Vec3 ReadProperty(TweenDescriptor& d) const;
    void UpdateNowOf(TweenDescriptor& d);
    void SweepSequences();
    // The expensive checks (see Assert.h): every slot knows its place, the live count is right.
    void ValidateSlots() const;

    // Runs one of the descriptor's callbacks from a local copy, since the callback may end the
    // tween and let a new one take the slot. The callback goes back unless the tween ended or the
    // callback installed a new one. Returns whether the tween is still the same live one.
    template <typename Fn, typename... Args>
    bool Invoke(TweenDescriptor& d, Fn TweenDescriptor::*member, Args&&... args) {
        const int generation = d.generation_;
        Fn local = std::move(d.*member);
        d.*member = nullptr;
        local(std::forward<Args>(args)...);
        if (!IsCurrent(d, generation)) return false;
        if (!(d.*member)) d.*member = std::move(local);
        return true;
    }

    World* world_ = nullptr;
    World::HookId hook_ = 0;
    FrameTime ownTime_;
    const FrameTime* time_ = &ownTime_;

    std::vector<TweenDescriptor> tweens_;
    std::vector<TweenHot> hot_;       // per tween slot
    std::vector<std::uint8_t> live_;  // per tween slot: in use
    // Slots of the live tweens in the order they were started, with FREED at the places of
    // tweens that ended since it was last closed up (at the end of a pass that ended some); and
    // each live slot's place in it.
    std::vector<std::uint16_t> order_;
    std::vector<std::uint32_t> orderPlace_;
    // The first place in the creation order freed since it was last closed up, or NONE_FREED.
    std::uint32_t firstFreedPlace_ = NONE_FREED;
    TweenFloatCallbacks floatUpdates_;
    std::vector<EngineSequence> sequences_;
    const TweenProperty* properties_ = TweenProperty::Table();
    // The step of each time source in this pass, read once at its start.
    std::array<float, 4> steps_{};
    int tweenSearch_ = 0;
    int sequenceSearch_ = 0;
    int highWater_ = 0;  // slots at and beyond this were never used
    int liveCount_ = 0;
    int liveSequences_ = 0;
    int generation_ = 0;
    std::uint64_t pass_ = 1;
    bool updating_ = false;
    bool updatedOnce_ = false;
    std::uint64_t lastUpdateFrame_ = 0;
    TweenDescriptor inert_;
    TweenEventTable events_;
};

}  // namespace sw::platform
