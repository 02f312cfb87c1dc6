/*
 * Keeps the registered save and load functions in a list that the manager owns and registrations
 * watch only weakly. Registering appends an entry and returns a handle with its id; saving and
 * loading walk a copy of the list in order, passing JSON between the functions and the store under
 * each entry's key.
 */
#include "platform/save/AutoSave.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace sw::platform {

struct AutoSave::Registration::State {
    struct Entry {
        std::uint64_t id;
        std::string key;
        SaveFunction save;
        LoadFunction load;
    };
    std::vector<Entry> entries;
    // Ids start at 1 because 0 marks a registration that holds nothing, and they are not reused,
    // so an old handle cannot match a later entry.
    std::uint64_t nextId = 1;
};

AutoSave::Registration::Registration(Registration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

AutoSave::Registration& AutoSave::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The entry held so far has to leave the list before its id is overwritten, or nothing
        // could remove it through this handle any more.
        Unregister();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void AutoSave::Registration::Unregister() {
    if (auto state = state_.lock()) {
        // Matching by id and not by key means that a replaced registration, when it is destroyed,
        // leaves the newer entry with the same key in place.
        std::erase_if(state->entries, [this](const State::Entry& entry) { return entry.id == id_; });
    }
    state_.reset();
    id_ = 0;
}

bool AutoSave::Registration::Active() const {
    auto state = state_.lock();
    return state && std::any_of(state->entries.begin(), state->entries.end(),
                                [this](const State::Entry& entry) { return entry.id == id_; });
}

AutoSave::AutoSave() : state_(std::make_shared<Registration::State>()) {}
AutoSave::~AutoSave() = default;

AutoSave::Registration AutoSave::Register(std::string key, SaveFunction save, LoadFunction load) {
    auto& entries = state_->entries;
    const auto older =
        std::find_if(entries.begin(), entries.end(),
                     [&](const Registration::State::Entry& entry) { return entry.key == key; });
    if (older != entries.end()) {
        LogWarning("auto-save: {} was registered twice; the newer object replaces the older", key);
        // The replacement is appended below, so it takes the last place in the order and not the
        // older entry's.
        entries.erase(older);
    }
    const std::uint64_t id = state_->nextId++;
    entries.push_back({id, std::move(key), std::move(save), std::move(load)});
    return Registration(state_, id);
}

bool AutoSave::SaveAll(SaveStore& store) const {
    // A copy: an object's save function may register or unregister others.
    const auto entries = state_->entries;
    // An object registered by a save function during this loop is not in the copy, so it is first
    // written by the next SaveAll.
    SaveStore::Batch batch(store);
    for (const auto& entry : entries) {
        if (!entry.save) continue;
        if (!store.SaveJson(entry.key, entry.save())) break;  // the batch is discarded and logged
    }
    return batch.Commit();
}

int AutoSave::LoadAll(const SaveStore& store) const {
    // Copied here too, so a load function may change the registrations without upsetting the loop.
    const auto entries = state_->entries;
    int loaded = 0;
    for (const auto& entry : entries) {
        if (!entry.load) continue;
        if (std::optional<nlohmann::json> value = store.LoadJson(entry.key)) {
            entry.load(*value);
            ++loaded;
        }
    }
    return loaded;
}

std::size_t AutoSave::Count() const {
    return state_->entries.size();
}

std::vector<std::string> AutoSave::RegisteredKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : state_->entries)
        keys.push_back(entry.key);
    return keys;
}

}  // namespace sw::platform
