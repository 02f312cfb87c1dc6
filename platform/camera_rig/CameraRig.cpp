/*
 * Keeps a world's cameras, brains and impulses and runs them from one phase hook. Cameras and
 * brains add themselves on enabling and are held by Ref, so each use checks for null. Step moves
 * the cameras first, then the brains read HighestPriority and ImpulseOffset, and only then are
 * spent impulses dropped.
 */
#include "platform/camera_rig/CameraRig.h"

#include <algorithm>

#include "platform/camera_rig/CameraBrain.h"
#include "platform/camera_rig/VirtualCamera.h"

namespace sw::platform {
namespace {

constexpr std::size_t EXPECTED_IMPULSES = 16;

template <typename T>
void Erase(std::vector<Ref<T>>& list, const T& item) {
    // Also sweeps out refs whose object is gone, so dead entries go at the next add or remove.
    std::erase_if(list, [&item](const Ref<T>& ref) { return ref.Get() == &item || !ref.Get(); });
}

}  // namespace

CameraRig::CameraRig(World& world) : world_(world) {
    impulses_.reserve(EXPECTED_IMPULSES);
    hook_ = world_.AddPhaseHook(FramePhase::CameraRig, [this] { Step(); });
}

CameraRig::~CameraRig() {
    world_.RemovePhaseHook(hook_);
}

CameraRig& CameraRig::Of(World& world) {
    if (CameraRig* rig = world.FindService<CameraRig>()) return *rig;
    return world.AddService(std::make_unique<CameraRig>(world));
}

void CameraRig::Add(VirtualCamera& camera) {
    // Erasing first keeps one entry per camera; adding it again gives it a new, higher activation
    // number.
    Erase(cameras_, camera);
    camera.activationOrder_ = nextActivation_++;
    cameras_.emplace_back(&camera);
}

void CameraRig::Remove(VirtualCamera& camera) {
    Erase(cameras_, camera);
}

void CameraRig::Add(CameraBrain& brain) {
    Erase(brains_, brain);
    brains_.emplace_back(&brain);
}

void CameraRig::Remove(CameraBrain& brain) {
    Erase(brains_, brain);
}

VirtualCamera* CameraRig::HighestPriority() const {
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : cameras_) {
        VirtualCamera* camera = ref.Get();
        if (!camera || !camera->IsActiveAndEnabled()) continue;
        // With priorities 10, 10 and 5 and activation orders 1, 3 and 4, the second camera wins.
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->ActivationOrder() > best->ActivationOrder())) {
            best = camera;
        }
    }
    return best;
}

void CameraRig::AddImpulse(const CameraImpulse& impulse) {
    if (impulse.duration > 0) impulses_.push_back(impulse);
}

Vec3 CameraRig::ImpulseOffset() const {
    const FrameTime& time = world_.GetTime();
    Vec3 sum{0, 0, 0};
    for (const CameraImpulse& impulse : impulses_) {
        // Age is measured on the clock that stamped startTime, as the two clocks drift apart when
        // time is scaled.
        sum += impulse.OffsetAt((impulse.unscaledTime ? time.unscaledTime : time.time) - impulse.startTime);
    }
    return sum;
}

void CameraRig::Step() {
    const FrameTime& time = world_.GetTime();
    // Updating a camera or brain must not enable or disable one, since Add and Remove change the
    // vectors walked here.
    for (const Ref<VirtualCamera>& ref : cameras_) {
        if (VirtualCamera* camera = ref.Get(); camera && camera->IsActiveAndEnabled())
            camera->UpdatePose(time.deltaTime);
    }
    for (const Ref<CameraBrain>& ref : brains_) {
        if (CameraBrain* brain = ref.Get(); brain && brain->IsActiveAndEnabled()) brain->UpdateView();
    }
    std::erase_if(impulses_, [&time](const CameraImpulse& impulse) {
        const double now = impulse.unscaledTime ? time.unscaledTime : time.time;
        return now - impulse.startTime >= static_cast<double>(impulse.duration);
    });
}

}  // namespace sw::platform
