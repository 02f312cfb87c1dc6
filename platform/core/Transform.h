#pragma once
// Position, rotation and scale of a SceneObject, relative to its parent, and the scene graph.
// World values are derived from the parent chain and cached until something above changes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sw::platform {

enum class Space { World, Self };

class Transform final : public Component {
  public:
    // Local (parent-relative) pose.
    [[nodiscard]] const Vec3& LocalPosition() const { return localPosition_; }
    [[nodiscard]] const Quat& LocalRotation() const { return localRotation_; }
    [[nodiscard]] const Vec3& LocalScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    [[nodiscard]] Vec3 LocalEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    // World pose.
    [[nodiscard]] Vec3 Position() const {
        return parent_ ? Vec3(parent_->LocalToWorldMatrix() * Vec4(localPosition_, 1)) : localPosition_;
    }
    [[nodiscard]] Quat Rotation() const {
        if (rotationDirty_) ComputeRotation();
        return worldRotation_;
    }
    // The world scale as far as a rotated, non-uniformly scaled chain allows one.
    [[nodiscard]] Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    [[nodiscard]] Vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    [[nodiscard]] Vec3 Forward() const { return Rotation() * VEC3_FORWARD; }
    [[nodiscard]] Vec3 Right() const { return Rotation() * VEC3_RIGHT; }
    [[nodiscard]] Vec3 Up() const { return Rotation() * VEC3_UP; }
    void SetForward(const Vec3& forward) { SetRotation(LookRotation(forward)); }

    // Inline while clean: the physics asks every body's and collider's matrix each step.
    [[nodiscard]] const Mat4& LocalToWorldMatrix() const {
        if (worldDirty_) ComputeLocalToWorld();
        return localToWorld_;
    }
    // Changes each time the world matrix is worked out anew, and is never the same for two
    // matrices of any transforms: a reader that kept the stamp with a copy of the matrix knows the
    // copy is still current while the stamp stands, without comparing the two.
    [[nodiscard]] std::uint64_t MatrixStamp() const {
        (void)LocalToWorldMatrix();
        return matrixStamp_;
    }
    // The inverse of LocalToWorldMatrix, kept until the matrix changes: children placed in world
    // space (SetPosition) ask their parent for it, often many times while the parent stands still.
    [[nodiscard]] const Mat4& WorldToLocalMatrix() const;
    [[nodiscard]] Vec3 TransformPoint(const Vec3& local) const;
    [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& world) const;
    [[nodiscard]] Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    [[nodiscard]] Vec3 InverseTransformDirection(const Vec3& world) const;

    void Translate(const Vec3& offset, Space space = Space::Self);
    // Rotates by Euler angles (degrees), about the local axes or the world axes.
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = VEC3_UP);

    // Scene graph. Children keep their order; a new child goes last.
    [[nodiscard]] Transform* Parent() const { return parent_; }
    [[nodiscard]] Transform& Root();
    [[nodiscard]] int ChildCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] const std::vector<Transform*>& Children() const { return children_; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // Direct child by name, or a path of names separated by '/'.
    [[nodiscard]] Transform* Find(std::string_view path) const;

    // Re-parents this transform (null makes it a root). With keepWorldPose the world pose stays
    // as it was; otherwise the local values stay and the world pose follows the new parent.
    // Parenting to itself or to a descendant is refused with an error.
    bool SetParent(Transform* parent, bool keepWorldPose = true);

    // Set whenever the pose changes; a reader may clear it.
    bool hasChanged = false;

  private:
    friend class SceneObject;
    friend class World;
    Transform() = default;

    void MarkDirty();
    void ComputeLocalToWorld() const;
    void ComputeRotation() const;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 localToWorld_{1};
    mutable std::uint64_t matrixStamp_ = 0;
    static inline std::uint64_t lastMatrixStamp_ = 0;
    mutable Mat4 worldToLocal_{1};
    mutable std::uint64_t inverseStamp_ = 0;  // the matrixStamp_ that worldToLocal_ inverts
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool worldDirty_ = true;
    mutable bool rotationDirty_ = true;  // the matrix and the rotation are read apart, so each has its flag
};

}  // namespace sw::platform
