/*
 * Stores the local position, rotation and scale, and works out the world matrix, its inverse and
 * the world rotation only when they are read. Setters write local values and mark the subtree
 * dirty, while world-space setters first convert through the parent. Reading a matrix or rotation
 * refreshes the ancestors first, and the dirty marking relies on that order. Re-parenting finishes
 * the links and the pose before it tells the World, which may run hooks.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace sw::platform {

// The walk stops only when both caches are dirty. After a read of the matrix alone, rotationDirty_
// is still true, yet children may hold matrices built from this one and must be reached.
void Transform::MarkDirty() {
    hasChanged = true;
    // A clean child implies a clean parent (reading a child's matrix reads its parent's first),
    // so below a transform that is dirty already every child is dirty too. The same holds for the
    // world rotation, which is cached on its own.
    if (worldDirty_ && rotationDirty_) return;
    worldDirty_ = true;
    rotationDirty_ = true;
    for (Transform* child : children_)
        child->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkDirty();
}

void Transform::ComputeLocalToWorld() const {
    // Translation * rotation * scale, written out: multiplying by the identity's ones and zeros
    // would only repeat these numbers.
    Mat4 local = glm::mat4_cast(localRotation_);
    // Scaling the rotation's columns applies the scale before the rotation. With scale (2,1,1), no
    // rotation and position (5,0,0), the local point (1,0,0) lands at (7,0,0).
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1);
    localToWorld_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    // The counter is shared by all transforms and raised before use, so the first stamp is 1 and
    // an inverseStamp_ of 0 matches no computed matrix.
    matrixStamp_ = ++lastMatrixStamp_;
    worldDirty_ = false;
}

const Mat4& Transform::WorldToLocalMatrix() const {
    // This read must come before the stamps are compared, because it may rebuild the matrix and
    // change matrixStamp_.
    const Mat4& toWorld = LocalToWorldMatrix();
    if (inverseStamp_ != matrixStamp_) {
        worldToLocal_ = glm::inverse(toWorld);
        inverseStamp_ = matrixStamp_;
    }
    return worldToLocal_;
}

void Transform::ComputeRotation() const {
    // A root caches too, or a dirty root would stop MarkDirty above children whose cache is clean.
    worldRotation_ = parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
}

// Multiplies the local scales per axis and ignores rotations. A child of scale (1,3,1) turned 90
// degrees about z under a parent of (2,1,1) reports (2,3,1), although the parent's stretch runs
// along the child's y.
Vec3 Transform::LossyScale() const {
    Vec3 scale = localScale_;
    for (const Transform* t = parent_; t; t = t->parent_)
        scale *= t->localScale_;
    return scale;
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocalMatrix() * Vec4(position, 1)) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::Translate(const Vec3& offset, Space space) {
    // Self turns the offset but does not scale it, so an offset of length 1 moves one world unit
    // under any scale.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat delta = QuatFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    // Turning 180 degrees about y around (1,0,0) takes (2,0,0) to the origin: the offset (1,0,0)
    // becomes (-1,0,0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - Position();
    // Compares a squared length: a target nearer than about 1e-6 gives no usable direction, so the
    // rotation stays.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts places after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// For "Arm/Hand" the first round looks for "Arm" and leaves "Hand" for the second. The first child
// of a name wins and there is no backtracking. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->GetSceneObject().GetName() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::SetParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return true;
    if (parent && parent->IsChildOf(*this)) {
        LogError("cannot parent '{}' to '{}': that would make a cycle", GetSceneObject().GetName(),
                 parent->GetSceneObject().GetName());
        return false;
    }
    if (parent && parent->GetSceneObject().IsTemplate() != GetSceneObject().IsTemplate()) {
        LogError("cannot parent '{}' to '{}': templates and live objects do not mix",
                 GetSceneObject().GetName(), parent->GetSceneObject().GetName());
        return false;
    }
    // The world pose must be read before the links change, since afterwards it would follow the
    // new parent.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();
    Transform* oldParent = parent_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) {
        localRotation_ =
            parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * worldRotation) : worldRotation;
        // Dividing by the parent's scale keeps the size: world scale 2 under a parent of 4 becomes
        // 0.5. An axis where the parent is 0 gets 0 instead of a division by zero.
        const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1);
        localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
        MarkDirty();
        SetPosition(worldPosition);
    } else {
        MarkDirty();
    }
    // Comes last because the world may run hooks here, and they should see the finished links and
    // pose.
    GetSceneObject().GetWorld().OnParentChanged(GetSceneObject(), oldParent);
    return true;
}

}  // namespace sw::platform
