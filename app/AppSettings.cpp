/*
 * Reads and writes the two flags, each under its own key, with the struct's initial values as
 * fallbacks.
 */
#include "app/AppSettings.h"

#include "platform/save/SaveStore.h"

namespace sw::app {
namespace {

bool LoadFlag(const platform::SaveStore& store, std::string_view key, bool fallback) {
    const std::optional<nlohmann::json> value = store.LoadJson(key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

}  // namespace

AppSettings AppSettings::Load(const platform::SaveStore& store) {
    AppSettings settings;
    settings.sound = LoadFlag(store, SOUND_KEY, settings.sound);
    settings.haptics = LoadFlag(store, HAPTICS_KEY, settings.haptics);
    return settings;
}

bool AppSettings::Save(platform::SaveStore& store) const {
    platform::SaveStore::Batch batch(store);
    // A refused sound write skips the haptics write; Commit stands first below, so it runs even
    // then.
    const bool saved = store.SaveJson(SOUND_KEY, sound) && store.SaveJson(HAPTICS_KEY, haptics);
    return batch.Commit() && saved;
}

}  // namespace sw::app
