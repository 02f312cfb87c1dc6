#include "platform/core/ComponentType.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace sw::platform {

ComponentType& ComponentType::For(const std::type_info& type) {
    // Records live as long as the process: components keep plain pointers to them.
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> records;
    std::unique_ptr<ComponentType>& record = records[std::type_index(type)];
    if (!record) record = std::make_unique<ComponentType>(type);
    return *record;
}

void ComponentType::Learn(std::uint32_t id, bool is) {
    if (id >= answers_.size()) answers_.resize(id + 1, UNKNOWN);
    answers_[id] = is ? YES : NO;
}

}  // namespace sw::platform
