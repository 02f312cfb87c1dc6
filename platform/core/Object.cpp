#include "platform/core/Object.h"

#include "platform/core/Assert.h"

namespace sw::platform {
namespace {

struct Table {
    std::vector<ObjectSlot> slots{ObjectSlot{}};  // slot 0 stays empty so that a zero id never resolves
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextGeneration = 1;
    std::size_t live = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object() : id_(ObjectTable::Register(this)) {}

Object::~Object() {
    ObjectTable::Unregister(id_);
}

std::size_t ObjectTable::LiveCount() {
    return TheTable().live;
}

ObjectId ObjectTable::Register(Object* object) {
    Table& table = TheTable();
    std::uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
        slots_ = table.slots.data();
        slotCount_ = static_cast<std::uint32_t>(table.slots.size());
    }
    // Generations come from one counter, so an id is never handed out twice while the process
    // lives (a 32-bit counter at a million objects a second lasts over an hour of churn per wrap,
    // and a wrap would also have to land on the same slot).
    std::uint32_t generation = table.nextGeneration++;
    if (table.nextGeneration == 0) table.nextGeneration = 1;
    SW_ASSERT(table.slots[index].object == nullptr, "a free object slot is still in use");
    table.slots[index] = {object, generation};
    ++table.live;
    return {index, generation};
}

void ObjectTable::Unregister(ObjectId id) {
    Table& table = TheTable();
    SW_ASSERT(id.index < table.slots.size() && table.slots[id.index].generation == id.generation,
              "an object left the object table twice");
    table.slots[id.index] = {nullptr, 0};
    table.freeSlots.push_back(id.index);
    --table.live;
}

}  // namespace sw::platform
