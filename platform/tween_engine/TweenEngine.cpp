#include "platform/tween_engine/TweenEngine.h"

#include <algorithm>
#include <limits>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/tween_engine/TweenEaseCurves.h"

namespace sw::platform {

TweenEngine::TweenEngine(int tweenCapacity, int sequenceCapacity) {
    inert_.inert_ = true;
    Init(std::max(1, tweenCapacity), std::max(1, sequenceCapacity));
}

TweenEngine::~TweenEngine() {
    if (world_ && hook_ != 0) world_->RemovePhaseHook(hook_);
}

TweenEngine& TweenEngine::Of(World& world) {
    TweenEngine* engine = world.FindService<TweenEngine>();
    if (!engine) {
        engine = &world.AddService(std::make_unique<TweenEngine>());
        engine->world_ = &world;
        engine->time_ = &world.GetTime();
        engine->hook_ = world.AddPhaseHook(FramePhase::Tweens, [engine] { engine->Update(); });
    }
    return *engine;
}

bool TweenEngine::Init(int tweenCapacity, int sequenceCapacity) {
    if (updating_) {
        LogError("tweening: the tables cannot be resized during the engine's update");
        return false;
    }
    const int tweens = std::max(tweenCapacity, TweenCapacity());
    const int sequences = std::max(sequenceCapacity, SequenceCapacity());
    if (tweens + sequences > MAX_INDEX) {
        LogError("tweening: {} tween slots and {} sequence slots do not fit in a 16-bit index", tweens,
                 sequences);
        return false;
    }
    // Sequence ids carry their index after the tween slots, so running sequences would be renamed.
    if (tweens != TweenCapacity() &&
        std::any_of(sequences_.begin(), sequences_.end(), [](const EngineSequence& s) { return s.live_; })) {
        LogError("tweening: the tween table cannot grow while sequences run");
        return false;
    }
    const auto oldTweens = tweens_.size();
    tweens_.resize(static_cast<std::size_t>(tweens));
    hot_.resize(static_cast<std::size_t>(tweens));
    live_.resize(static_cast<std::size_t>(tweens), 0);
    orderPlace_.resize(static_cast<std::size_t>(tweens), 0);
    // Twice the slots: the places of tweens ended between two passes are closed up before the
    // order outgrows that (see Start).
    order_.reserve(2 * static_cast<std::size_t>(tweens));
    for (std::size_t i = oldTweens; i < tweens_.size(); ++i) {
        tweens_[i].engine_ = this;
        tweens_[i].index_ = static_cast<std::uint16_t>(i);
    }
    sequences_.resize(static_cast<std::size_t>(sequences));
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        EngineSequence& s = sequences_[i];
        s.engine_ = this;
        s.index_ = tweens + static_cast<int>(i);
        if (s.ids_.capacity() == 0) s.ids_.reserve(4);
    }
    return true;
}

int TweenEngine::NextGeneration() {
    if (++generation_ >= GENERATION_WRAP) generation_ = 0;
    return generation_;
}

TweenDescriptor& TweenEngine::Start(TweenKind kind, Ref<SceneObject> object, float time) {
    const int capacity = TweenCapacity();
    int slot = -1;
    for (int n = 0; n < capacity; ++n) {
        const int i = (tweenSearch_ + n) % capacity;
        if (!live_[static_cast<std::size_t>(i)]) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        LogError("tweening: all {} tween slots are taken; the new tween does nothing", capacity);
        inert_ = TweenDescriptor{};
        inert_.inert_ = true;
        return inert_;
    }
    const auto index = static_cast<std::size_t>(slot);
    TweenDescriptor& d = tweens_[index];
    TweenHot& h = hot_[index];
    live_[index] = 1;
    ++liveCount_;
    highWater_ = std::max(highWater_, slot + 1);
    tweenSearch_ = (slot + 1) % capacity;
    d.generation_ = NextGeneration();
    h.kind = kind;
    if (kind == TweenKind::Follow) h.Set(TweenHot::FOLLOWS, true);
    BindHot(h, std::move(object));
    h.duration = time;
    // Timers restarted through one handle many times between two passes leave a freed place
    // each; inside the pass the walk holds places, so they wait for its end.
    if (!updating_ && order_.size() >= 2 * tweens_.size()) CloseUpOrder();
    orderPlace_[index] = static_cast<std::uint32_t>(order_.size());
    order_.push_back(static_cast<std::uint16_t>(slot));
    return d;
}

void TweenEngine::Free(TweenDescriptor& d) {
    const std::uint16_t index = d.index_;
    SW_ASSERT(d.engine_ == this && index < live_.size() && live_[index],
              "a tween slot is freed that is not in use");
    live_[index] = 0;
    --liveCount_;
    tweenSearch_ = index;
    const std::uint32_t place = orderPlace_[index];
    order_[place] = FREED;
    firstFreedPlace_ = std::min(firstFreedPlace_, place);
    // The callables go last, once the slot is clean: their captures may start a tween as they die,
    // and that tween may take this very slot.
    TweenDescriptor dying = std::move(d);
    const std::uint32_t floatUpdate = hot_[index].floatUpdate;
    d = TweenDescriptor{};
    d.engine_ = this;
    d.index_ = index;
    hot_[index] = TweenHot{};
    floatUpdates_.Release(floatUpdate);
}

void TweenEngine::BindHot(TweenHot& h, Ref<SceneObject> object) {
    SceneObject* bound = object.Get();
    h.owner = std::move(object);
    h.transform = bound ? &bound->GetTransform() : nullptr;
}

void TweenEngine::CloseUpOrder() {
    // The places before the first freed one keep their slots.
    std::size_t kept = std::min<std::size_t>(firstFreedPlace_, order_.size());
    for (std::size_t i = kept; i < order_.size(); ++i) {
        const std::uint16_t slot = order_[i];
        if (slot == FREED) continue;
        orderPlace_[slot] = static_cast<std::uint32_t>(kept);
        order_[kept++] = slot;
    }
    order_.resize(kept);
    firstFreedPlace_ = NONE_FREED;
}

float TweenEngine::StepOf(TweenTimeSource source) const {
    switch (source) {
        case TweenTimeSource::Scaled:
            return time_->deltaTime;
        case TweenTimeSource::Unscaled:
            return time_->unscaledDeltaTime;
        case TweenTimeSource::Frames:
            return 1.0f;
        case TweenTimeSource::Manual:
            return manualTimeStep;
    }
    return time_->deltaTime;
}

// ---- Starting tweens

TweenDescriptor& TweenEngine::DelayedCall(Ref<SceneObject> object, float delay,
                                          std::function<void()> callback) {
    // A call due "now" still waits for the next update.
    TweenDescriptor& d =
        Start(TweenKind::Callback, object, delay > 0 ? delay : std::numeric_limits<float>::denorm_min());
    d.SetOnComplete(std::move(callback));
    return d;
}

TweenDescriptor& TweenEngine::DelayedCall(Ref<SceneObject> object, float delay,
                                          std::function<void(const std::any&)> callback) {
    TweenDescriptor& d =
        Start(TweenKind::Callback, object, delay > 0 ? delay : std::numeric_limits<float>::denorm_min());
    d.SetOnComplete(std::move(callback));
    return d;
}

TweenDescriptor& TweenEngine::Value(Ref<SceneObject> object, float from, float to, float time) {
    return Start(TweenKind::Float, object, time).SetTo(to).SetFrom(from);
}

TweenDescriptor& TweenEngine::Value(Ref<SceneObject> object, const Vec3& from, const Vec3& to, float time) {
    return Start(TweenKind::Vector, object, time).SetTo(to).SetFrom(from);
}

TweenDescriptor& TweenEngine::Value(Ref<SceneObject> object, const Color& from, const Color& to, float time) {
    return Start(TweenKind::Color, object, time).SetToColor(to).SetFromColor(from);
}

TweenDescriptor& TweenEngine::TransformTween(SceneObject& object, TweenKind kind, const Vec3& to,
                                             float time) {
    return Start(kind, Ref<SceneObject>(object), time).SetTo(to);
}

TweenDescriptor& TweenEngine::RotateAround(SceneObject& object, TweenKind kind, const Vec3& axis,
                                           float degrees, float time) {
    TweenDescriptor& d = Start(kind, Ref<SceneObject>(object), time);
    if (d.inert_) return d;
    d.axis_ = axis;
    return d.SetTo(degrees).SetFrom(0.0f);
}

TweenDescriptor& TweenEngine::Move(SceneObject& object, std::shared_ptr<const TweenPath> path, bool local,
                                   float time) {
    TweenDescriptor& d = Start(TweenKind::Path, Ref<SceneObject>(object), time);
    if (d.inert_) return d;
    d.path_ = std::move(path);
    d.localSpace_ = local;
    return d.SetTo(1.0f).SetFrom(0.0f);
}

TweenDescriptor& TweenEngine::Follow(SceneObject& object, Transform& target, FollowProperty property,
                                     FollowKind kind, float smoothTime, float maxSpeed, float moveSpeed,
                                     float friction, float accelRate, float hitDamping) {
    TweenDescriptor& d =
        Start(TweenKind::Follow, Ref<SceneObject>(object), std::numeric_limits<float>::infinity());
    if (d.inert_) return d;
    d.follow_ = std::make_unique<TweenDescriptor::Follow>();
    TweenDescriptor::Follow& f = *d.follow_;
    f.target = Ref<Transform>(target);
    f.property = property;
    f.kind = kind;
    f.smoothTime = smoothTime;
    f.maxSpeed = maxSpeed;
    f.moveSpeed = moveSpeed;
    f.friction = friction;
    f.accelRate = accelRate;
    f.hitDamping = hitDamping;
    return d;
}

TweenDescriptor& TweenEngine::ComponentTween(SceneObject& object, TweenKind kind, const Vec3& to,
                                             float time) {
    return Start(kind, Ref<SceneObject>(object), time).SetTo(to);
}

TweenDescriptor& TweenEngine::ColorTween(SceneObject& object, const Color& to, float time) {
    return Start(TweenKind::MaterialColor, Ref<SceneObject>(object), time).SetToColor(to);
}

// ---- Ids

void TweenEngine::Cancel(int id) {
    if (id < 0) return;
    const int index = id & 0xFFFF;
    const int generation = id >> 16;
    if (index < TweenCapacity()) {
        TweenDescriptor& d = tweens_[static_cast<std::size_t>(index)];
        if (IsCurrent(d, generation)) Free(d);
        return;
    }
    const int sequenceIndex = index - TweenCapacity();
    if (sequenceIndex >= SequenceCapacity()) return;
    EngineSequence& s = sequences_[static_cast<std::size_t>(sequenceIndex)];
    if (!s.live_ || s.generation_ != generation) return;
    for (int tweenId : s.ids_)
        Cancel(tweenId);
    s.ids_.clear();
    s.live_ = false;
    --liveSequences_;
    sequenceSearch_ = sequenceIndex;
}

void TweenEngine::CancelAll(const Ref<SceneObject>& object) {
    if (!object.IsAssigned()) return;
    // New tweens take the slot after the last one taken, so after a while every slot has been
    // used and a walk of the slots would visit the whole table for the few tweens that run: the
    // creation order lists just those (and the places freed since the last pass).
    std::vector<std::uint16_t> found;
    for (const std::uint16_t slot : order_) {
        if (slot != FREED && hot_[slot].owner == object) found.push_back(slot);
    }
    // Freed in slot order, as a walk of the slots would: the slot freed last is the one the next
    // tween takes. What a freed tween's callables destroy may end or start tweens, so each is
    // checked again before it is freed; one started meanwhile takes a freed slot and stays.
    std::sort(found.begin(), found.end());
    for (const std::uint16_t slot : found) {
        if (live_[slot] && hot_[slot].owner == object) Free(tweens_[slot]);
    }
}

bool TweenEngine::IsTweening(int id) const {
    if (id < 0) return false;
    const int index = id & 0xFFFF;
    if (index >= TweenCapacity()) return false;
    return IsCurrent(tweens_[static_cast<std::size_t>(index)], id >> 16);
}

TweenDescriptor* TweenEngine::Descriptor(int id) {
    if (!IsTweening(id)) return nullptr;
    return &tweens_[static_cast<std::size_t>(id & 0xFFFF)];
}

// ---- Sequences

EngineSequence& TweenEngine::NewSequence() {
    static EngineSequence inert = [] {
        EngineSequence s;
        s.inert_ = true;
        return s;
    }();
    const int capacity = SequenceCapacity();
    for (int n = 0; n < capacity; ++n) {
        const int i = (sequenceSearch_ + n) % capacity;
        EngineSequence& s = sequences_[static_cast<std::size_t>(i)];
        if (s.live_) continue;
        s.live_ = true;
        ++liveSequences_;
        s.generation_ = NextGeneration();
        s.createdPass_ = pass_;
        s.ids_.clear();
        s.end_ = 0;
        s.lastStart_ = 0;
        sequenceSearch_ = (i + 1) % capacity;
        return s;
    }
    LogError("tweening: all {} sequence slots are taken; the new sequence does nothing", capacity);
    return inert;
}

EngineSequence* TweenEngine::Sequence(int id) {
    if (id < 0) return nullptr;
    const int index = (id & 0xFFFF) - TweenCapacity();
    if (index < 0 || index >= SequenceCapacity()) return nullptr;
    EngineSequence& s = sequences_[static_cast<std::size_t>(index)];
    return s.live_ && s.generation_ == (id >> 16) ? &s : nullptr;
}

void TweenEngine::ValidateSlots() const {
    int live = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const TweenDescriptor& d = tweens_[i];
        SW_VALIDATE(d.engine_ == this && d.index_ == i, "a tween slot does not know its engine or index");
        if (!live_[i]) {
            SW_VALIDATE(hot_[i].floatUpdate == TweenFloatCallbacks::NONE,
                        "a free tween slot still holds a float callback");
            continue;
        }
        ++live;
        SW_VALIDATE(static_cast<int>(i) < highWater_, "a live tween slot lies beyond the high-water mark");
        SW_VALIDATE(d.generation_ >= 0 && d.generation_ < GENERATION_WRAP,
                    "a tween's generation is out of range");
        SW_VALIDATE(orderPlace_[i] < order_.size() && order_[orderPlace_[i]] == i,
                    "a live tween has no place in the creation order");
    }
    SW_VALIDATE(live == liveCount_, "the count of live tweens disagrees with the slots");
    // Tweens that ended during the pass leave their places behind the walk until the next one.
    SW_VALIDATE(std::count_if(order_.begin(), order_.end(),
                              [](std::uint16_t slot) { return slot != FREED; }) == liveCount_,
                "the creation order and the live tweens differ in number");
    int liveSequences = 0;
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        const EngineSequence& s = sequences_[i];
        SW_VALIDATE(s.engine_ == this && s.index_ == TweenCapacity() + static_cast<int>(i),
                    "a sequence slot does not know its engine or index");
        SW_VALIDATE(s.live_ || s.ids_.empty(), "a free sequence slot still lists tweens");
        if (s.live_) ++liveSequences;
    }
    SW_VALIDATE(liveSequences == liveSequences_, "the count of live sequences disagrees with the slots");
}

void TweenEngine::SweepSequences() {
    // Most frames run no sequence at all, and the walk ends at the last live one.
    int unvisited = liveSequences_;
    for (std::size_t i = 0; unvisited > 0 && i < sequences_.size(); ++i) {
        EngineSequence& s = sequences_[i];
        if (!s.live_) continue;
        --unvisited;
        if (s.createdPass_ == pass_) continue;
        if (std::none_of(s.ids_.begin(), s.ids_.end(), [this](int id) { return IsTweening(id); })) {
            s.ids_.clear();
            s.live_ = false;
            --liveSequences_;
        }
    }
}

// ---- The per-frame pass

// AdvanceTime, Write and StepInPass are inlined into the pass, which runs them for nearly every
// tween of every frame.
[[gnu::always_inline]] inline bool TweenEngine::AdvanceTime(TweenHot& h, float dt) {
    // Frame times summed in floats fall a hair short of a whole number of frames (48 frames of 1/60
    // make 0.79999995), which would stretch every period by a frame; a relative tolerance keeps
    // such a period at the frames it asks for.
    const float tolerance = h.duration * 1e-5f;
    if (h.Has(TweenHot::BACKWARD)) {
        h.elapsed -= dt;
        if (h.elapsed > tolerance) return false;
        h.elapsed = 0;
        return true;
    }
    h.elapsed += dt;
    if (h.elapsed < h.duration - tolerance) return false;
    h.elapsed = h.duration;
    return true;
}

[[gnu::always_inline]] inline float TweenEngine::Progress(const TweenHot& h) {
    if (h.duration > 0) return h.elapsed / h.duration;
    return h.Has(TweenHot::BACKWARD) ? 0.0f : 1.0f;  // what a tween of no duration shows
}

[[gnu::always_inline]] inline void TweenEngine::Write(std::uint16_t slot, TweenHot& h, SceneObject& object,
                                                      const Vec3& value) {
    // The commonest moves go straight to the transform, the commonest first; the table has the
    // same writes.
    const TweenKind kind = h.kind;
    if (kind == TweenKind::Position) [[likely]] {
        h.transform->SetPosition(value);
    } else if (kind == TweenKind::LocalPosition) {
        h.transform->SetLocalPosition(value);
    } else if (kind == TweenKind::Scale) {
        h.transform->SetLocalScale(value);
    } else if (const auto write = properties_[static_cast<std::size_t>(kind)].write) {
        write(object, tweens_[slot], value);
    }
}

void TweenEngine::Advance(TweenDescriptor& d, TweenHot& h, SceneObject* object, float dt, bool inPass) {
    const bool atEnd = AdvanceTime(h, dt);
    if (Apply(d.index_, h, object, dt, atEnd) && atEnd) EndOfPlay(d, inPass);
}

bool TweenEngine::Apply(std::uint16_t slot, TweenHot& h, SceneObject* object, float dt, bool goesOn) {
    const float t = Progress(h);
    const TweenKind kind = h.kind;
    const float eased = kind == TweenKind::Callback ? t : EaseAt(h.ease, t, h.overshoot, h.period);
    const Vec3 value = h.from + h.diff * eased;
    if (object) Write(slot, h, *object, value);
    const std::uint32_t floatUpdate = h.floatUpdate;
    if (h.Has(TweenHot::OTHER_UPDATES) || (goesOn && floatUpdate != TweenFloatCallbacks::NONE))
        return RunUpdateCallbacks(tweens_[slot], value, eased, dt);
    // Nothing after the call reads the tween, so whatever the callback does to it is no matter.
    if (floatUpdate != TweenFloatCallbacks::NONE)
        floatUpdates_.Call(floatUpdate, kind == TweenKind::Float ? value.x : eased);
    return true;
}

void TweenEngine::StepToEndOfPlay(std::uint16_t slot, float dt) {
    TweenHot& h = hot_[slot];
    SceneObject* object = nullptr;
    if (h.owner.IsAssigned()) {
        object = h.owner.Get();
        if (!object) {
            Free(tweens_[slot]);
            return;
        }
    }
    if (Apply(slot, h, object, dt, true)) EndOfPlay(tweens_[slot], true);
}

// The short road: a started tween in the middle of a play, with at most a float callback. The
// tween of a destroyed object moves on before it is dropped, which nobody sees.
[[gnu::always_inline]] inline void TweenEngine::StepInPass(std::uint16_t slot) {
    TweenHot& h = hot_[slot];
    if (!h.IsOrdinary()) {
        StepWithCare(slot);
        return;
    }
    const float dt = steps_[static_cast<std::size_t>(h.timeSource)];
    if (AdvanceTime(h, dt)) {
        StepToEndOfPlay(slot, dt);
        return;
    }
    const float t = Progress(h);
    const TweenKind kind = h.kind;
    if (kind == TweenKind::Float) {
        // A float value writes nothing and hands its callback x alone, so y and z are not worked
        // out (x is the same sum either way).
        const float x = h.from.x + h.diff.x * EaseAt(h.ease, t, h.overshoot, h.period);
        if (h.owner.IsAssigned() && !h.owner.Get()) {
            Free(tweens_[slot]);
            return;
        }
        if (h.floatUpdate != TweenFloatCallbacks::NONE) floatUpdates_.Call(h.floatUpdate, x);
        return;
    }
    const float eased = kind == TweenKind::Callback ? t : EaseAt(h.ease, t, h.overshoot, h.period);
    const Vec3 value = h.from + h.diff * eased;
    if (h.owner.IsAssigned()) {
        SceneObject* object = h.owner.Get();
        if (!object) {
            Free(tweens_[slot]);
            return;
        }
        Write(slot, h, *object, value);
    }
    if (h.floatUpdate != TweenFloatCallbacks::NONE) floatUpdates_.Call(h.floatUpdate, eased);
}

void TweenEngine::Update() {
    if (updating_) {
        LogError("tweening: the engine's update was called from inside itself");
        return;
    }
    updating_ = true;
    ++pass_;
    steps_ = {time_->deltaTime, time_->unscaledDeltaTime, 1.0f, manualTimeStep};
    // Places stay where they are during the walk, so that a tween freed by a callback marks the
    // place it holds; the freed ones are closed up after it, which most frames do not need. Tweens
    // started during the pass are appended after `walked` and wait for the next pass, in their
    // order.
    const std::size_t walked = order_.size();
    for (std::size_t i = 0; i < walked; ++i) {
        const std::uint16_t slot = order_[i];
        if (slot != FREED) StepInPass(slot);
    }
    if (firstFreedPlace_ != NONE_FREED) CloseUpOrder();
    SweepSequences();
    if constexpr (VALIDATION) ValidateSlots();
    lastUpdateFrame_ = time_->frameCount;
    updatedOnce_ = true;
    updating_ = false;
}

void TweenEngine::StepWithCare(std::uint16_t slot) {
    TweenDescriptor& d = tweens_[slot];
    TweenHot& h = hot_[slot];
    if (h.owner.IsAssigned() && !h.owner.Get()) {
        Free(d);
        return;
    }
    float dt = steps_[static_cast<std::size_t>(h.timeSource)];
    if (h.Has(TweenHot::PERIOD_PENDING) && !RunPendingPeriods(d)) return;
    if (h.Has(TweenHot::FINISHED)) {
        Complete(d, true);
        return;
    }
    if (!h.Has(TweenHot::STARTED)) {
        if (d.delay_ > 0) {
            d.delay_ -= dt;
            if (d.delay_ > 0) return;
            // What the delay did not use of this step counts toward the tween.
            dt = -d.delay_;
            d.delay_ = 0;
        }
        if (!RunStart(d)) return;
    }
    if (h.kind == TweenKind::Follow) {
        StepFollow(d, dt);
        return;
    }
    // Callbacks may have run since the pass looked at the bound object.
    Advance(d, h, h.owner.Get(), dt, true);
}

void TweenEngine::UpdateNowOf(TweenDescriptor& d) {
    if (!IsCurrent(d, d.generation_)) return;
    TweenHot& h = hot_[d.index_];
    if (h.Has(TweenHot::FINISHED)) return;
    const float dt = StepOf(h.timeSource);
    if (!h.Has(TweenHot::STARTED) && d.delay_ > 0) {
        if (!d.initialised_) Initialise(d);
        Apply(d.index_, h, h.owner.Get(), dt, false);
        return;
    }
    if (!h.Has(TweenHot::STARTED) && !RunStart(d)) return;
    if (h.kind == TweenKind::Follow) {
        StepFollow(d, dt);
        return;
    }
    Advance(d, h, h.owner.Get(), dt, false);
}

bool TweenEngine::RunStart(TweenDescriptor& d) {
    const int generation = d.generation_;
    if (!d.initialised_) Initialise(d);
    hot_[d.index_].Set(TweenHot::STARTED, true);
    if (d.onStart_ && !Invoke(d, &TweenDescriptor::onStart_)) return false;
    if (d.completeOnStart_) {
        Complete(d, false);
        if (!IsCurrent(d, generation)) return false;
    }
    return true;
}

bool TweenEngine::RunUpdateCallbacks(TweenDescriptor& d, const Vec3& value, float eased, float dt) {
    const TweenKind kind = hot_[d.index_].kind;
    if (const std::uint32_t cell = hot_[d.index_].floatUpdate; cell != TweenFloatCallbacks::NONE) {
        const int generation = d.generation_;
        floatUpdates_.Call(cell, kind == TweenKind::Float ? value.x : eased);
        if (!IsCurrent(d, generation)) return false;
    }
    if (!hot_[d.index_].Has(TweenHot::OTHER_UPDATES)) return true;
    // A colour tween on a stopped clock stays silent.
    if (d.onUpdateColor_ && dt != 0.0f && (kind == TweenKind::Color || kind == TweenKind::MaterialColor)) {
        const Color color{d.fromColor_.r + (d.toColor_.r - d.fromColor_.r) * value.x,
                          d.fromColor_.g + (d.toColor_.g - d.fromColor_.g) * value.x,
                          d.fromColor_.b + (d.toColor_.b - d.fromColor_.b) * value.x, value.y};
        if (!Invoke(d, &TweenDescriptor::onUpdateColor_, color)) return false;
    }
    if (d.onUpdateVector2_ && !Invoke(d, &TweenDescriptor::onUpdateVector2_, Vec2{value.x, value.y})) {
        return false;
    }
    if (d.onUpdateVector3_ && !Invoke(d, &TweenDescriptor::onUpdateVector3_, value)) {
        return false;
    }
    if (d.onUpdateVector3Param_) {
        const std::any param = d.onUpdateParam;
        if (!Invoke(d, &TweenDescriptor::onUpdateVector3Param_, value, param)) return false;
    }
    return true;
}

void TweenEngine::EndOfPlay(TweenDescriptor& d, bool inPass) {
    TweenHot& h = hot_[d.index_];
    if (d.loopKind == TweenLoop::PingPong && !h.Has(TweenHot::BACKWARD)) {
        // The way back starts at the far end and counts down from there.
        h.Set(TweenHot::BACKWARD, true);
        return;
    }
    bool last = true;
    if (d.loopKind != TweenLoop::Once) {
        h.Set(TweenHot::BACKWARD, false);
        // The excess of the frame is dropped: the next play starts from zero.
        h.elapsed = 0;
        if (d.loopCount > 0) --d.loopCount;
        last = d.loopCount == 0;
    }
    if (last) {
        if (inPass) {
            Complete(d, true);
        } else {
            h.Set(TweenHot::FINISHED, true);
        }
    } else if (h.kind == TweenKind::Callback) {
        // A repeating call runs its callback at the end of every period; the end of one reached
        // outside the pass is called at the next update, as the last one would be.
        if (inPass) {
            Complete(d, false);
        } else {
            ++d.pendingPeriods_;
            h.Set(TweenHot::PERIOD_PENDING, true);
        }
    }
}

bool TweenEngine::RunPendingPeriods(TweenDescriptor& d) {
    const int generation = d.generation_;
    // Periods a callback ends meanwhile wait for the next pass.
    const int periods = d.pendingPeriods_;
    d.pendingPeriods_ = 0;
    hot_[d.index_].Set(TweenHot::PERIOD_PENDING, false);
    for (int i = 0; i < periods; ++i) {
        Complete(d, false);
        if (!IsCurrent(d, generation)) return false;
    }
    return true;
}

void TweenEngine::Complete(TweenDescriptor& d, bool finish) {
    if (!finish) {
        const int generation = d.generation_;
        if (d.onComplete_ && !Invoke(d, &TweenDescriptor::onComplete_)) return;
        if (d.onCompleteParam_ && IsCurrent(d, generation)) {
            const std::any param = d.onCompleteParam;
            Invoke(d, &TweenDescriptor::onCompleteParam_, param);
        }
        return;
    }
    // The slot is free before the callbacks run: they see the tween as ended and may reuse it.
    std::function<void()> onComplete = std::move(d.onComplete_);
    std::function<void(const std::any&)> onCompleteParam = std::move(d.onCompleteParam_);
    std::any param = std::move(d.onCompleteParam);
    const Ref<SceneObject> destroyTarget = d.destroyOnComplete_ ? hot_[d.index_].owner : Ref<SceneObject>();
    Free(d);
    if (onComplete) onComplete();
    if (onCompleteParam) onCompleteParam(param);
    if (SceneObject* object = destroyTarget.Get()) object->GetWorld().Destroy(*object);
}

}  // namespace sw::platform
