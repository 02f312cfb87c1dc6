#pragma once
// What GetComponent asks of every component it passes: "is this one a T?". A dynamic_cast answers
// by walking the class hierarchy (and comparing type names) each time; the answer depends only on
// the two classes, so it is found once per pair and kept in a table indexed by a small id per
// queried class. Subclasses still match, exactly as the cast would have it.

#include <cstdint>
#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/core/TypeNumber.h"

namespace sw::platform {

class ComponentType {
  public:
    // A dense id per class asked about, handed out on first use.
    template <typename T>
    [[nodiscard]] static std::uint32_t IdOf() {
        return static_cast<std::uint32_t>(TypeNumber<ComponentType>::Of<T>());
    }

    // The record of a component's most derived class, made on first sight of the class.
    [[nodiscard]] static ComponentType& For(const std::type_info& type);

    // The class this record is about.
    [[nodiscard]] const std::type_info& Type() const { return *type_; }

    // Whether this class is (or derives from) the class with `id`, when that was learnt.
    [[nodiscard]] std::optional<bool> Known(std::uint32_t id) const {
        if (id >= answers_.size() || answers_[id] == UNKNOWN) return std::nullopt;
        return answers_[id] == YES;
    }
    void Learn(std::uint32_t id, bool is);

    explicit ComponentType(const std::type_info& type) : type_(&type) {}

  private:
    enum Answer : std::uint8_t { UNKNOWN = 0, NO = 1, YES = 2 };

    const std::type_info* type_;
    std::vector<std::uint8_t> answers_;  // by queried class id
};

}  // namespace sw::platform
