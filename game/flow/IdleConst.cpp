/*
 * Answers static look-ups by resource kind from the catalogue that Init registered last. The three
 * getters share one pattern: no live catalogue gives an empty result silently, while a kind the
 * catalogue lacks is also reported through ReportMissing. Look-ups made before Init do not see
 * this catalogue's entries.
 */
#include "game/flow/IdleConst.h"

#include <string>

#include "game/flow/BecomeInstance.h"

namespace sw::game {
namespace {

// Indexed by the Dictionary enum's value, so the names must stay in the order of its enumerators.
std::string_view DictionaryName(int dictionary) {
    constexpr std::string_view NAMES[] = {"resTemplateDict", "productModelDict", "resIconDict"};
    return NAMES[dictionary];
}

// Kinds are named in the log as scenes write them; a value no name covers shows as its number.
std::string KindName(ResourceType type) {
    const std::string_view name = platform::EnumName(type);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(type)) : std::string(name);
}

}  // namespace

void IdleConst::Init() {
    BecomeInstance(instance, *this);
}

platform::SceneObject* IdleConst::GetResTemplate(ResourceType type) {
    IdleConst* catalogue = instance.Get();
    if (!catalogue) return nullptr;
    const auto it = catalogue->resTemplateDict.find(type);
    // An entry whose object has been destroyed or was never set counts as missing, just like an
    // absent key.
    if (it == catalogue->resTemplateDict.end() || !it->second.IsAlive()) {
        catalogue->ReportMissing(Dictionary::ResTemplate, type);
        return nullptr;
    }
    return it->second.Get();
}

ProductModel* IdleConst::GetResProductModel(ResourceType type) {
    IdleConst* catalogue = instance.Get();
    if (!catalogue) return nullptr;
    const auto it = catalogue->productModelDict.find(type);
    if (it == catalogue->productModelDict.end() || !it->second.IsAlive()) {
        catalogue->ReportMissing(Dictionary::ProductModel, type);
        return nullptr;
    }
    return it->second.Get();
}

std::string IdleConst::GetResIcon(ResourceType type) {
    IdleConst* catalogue = instance.Get();
    if (!catalogue) return {};
    const auto it = catalogue->resIconDict.find(type);
    // Icons are plain text with no object to outlive, so only an absent key is reported; an entry
    // with empty text is returned as it is.
    if (it == catalogue->resIconDict.end()) {
        catalogue->ReportMissing(Dictionary::ResIcon, type);
        return {};
    }
    return it->second;
}

void IdleConst::ReportMissing(Dictionary dictionary, ResourceType type) {
    // The first miss creates the pair's LogOnce here. A kind missing from two dictionaries
    // therefore warns twice, and a new catalogue starts with no misses recorded.
    missingEntry_[{dictionary, type}].Warning(
        "IdleConst on '{}': {} has no entry for {}; nothing is shown or spawned for it",
        GetSceneObject().GetName(), DictionaryName(static_cast<int>(dictionary)), KindName(type));
}

}  // namespace sw::game
