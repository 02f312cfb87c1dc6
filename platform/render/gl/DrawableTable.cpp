/*
 * Gathers the families' functions into one table and finds a component's entry by its dynamic
 * type, resolving each type at first sight and remembering the answer, misses included.
 */
#include "platform/render/gl/DrawableTable.h"

#include <typeinfo>

#include "platform/core/Component.h"

namespace sw::platform::gl {

DrawableTable DrawableTable::Standard() {
    DrawableTable table;
    AddMeshDrawables(table);
    AddShapeDrawables(table);
    AddSpriteAndTextDrawables(table);
    AddEffectDrawables(table);
    AddUserInterfaceDrawables(table);
    return table;
}

const DrawableTable::Entry* DrawableTable::Find(const Component& component) const {
    const std::type_info* type = &typeid(component);
    auto found = resolved_.find(type);
    if (found == resolved_.end()) found = resolved_.emplace(type, Resolve(component)).first;
    // The pointer leads into kinds_, so adding another type may invalidate it.
    return found->second < 0 ? nullptr : &kinds_[static_cast<std::size_t>(found->second)].entry;
}

int DrawableTable::Resolve(const Component& component) const {
    const std::type_info& type = typeid(component);
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        if (*kinds_[i].type == type) return static_cast<int>(i);
    // Reached only without an exact match; the first added base wins, so order matters here.
    for (std::size_t i = 0; i < kinds_.size(); ++i)
        if (kinds_[i].isA(component)) return static_cast<int>(i);
    return -1;
}

}  // namespace sw::platform::gl
