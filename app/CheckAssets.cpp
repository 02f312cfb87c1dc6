/*
 * Starts a game host without saves, loads the scenes of the build list one after another and
 * gathers what is wrong in a Report. For each scene a SceneCheck first walks the object tree,
 * reporting local problems and noting facilities, needed resource kinds, the registry and the
 * catalogue; only then does it compare these with each other. BuildState outlives the single
 * scenes, so guids are compared across the build and a shared data sheet is validated once. Errors
 * logged during a scene's check are added after its own findings.
 */
#include "app/CheckAssets.h"

#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <typeindex>
#include <utility>

#include "app/GameHost.h"
#include "game/RegisterGameTypes.h"
#include "game/economy/FacilitiesManager.h"
#include "game/economy/Facility.h"
#include "game/economy/FactoryFC.h"
#include "game/economy/LevelDoor.h"
#include "game/economy/MarketFC.h"
#include "game/economy/ResearchFC.h"
#include "game/economy/ResourcePile.h"
#include "game/economy/SugarCane.h"
#include "game/economy/SugarCaneField.h"
#include "game/flow/IdleConst.h"
#include "game/flow/LevelSequence.h"
#include "game/flow/RandomMat.h"
#include "game/flow/Tutorial.h"
#include "game/player/PlayerRes.h"
#include "game/player/PlayerResGUI.h"
#include "game/player/ResourceObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/IconSet.h"
#include "platform/scene/AssetDatabase.h"
#include "platform/scene/SceneLoader.h"

namespace sw::app {
namespace {

namespace fs = std::filesystem;
using game::ResourceType;
using platform::Component;
using platform::SceneObject;

// Reference fields a scene may leave empty: the game does without them.
constexpr std::pair<std::string_view, std::string_view> OPTIONAL_REFERENCES[] = {
    {"ResourcePile", "maxLabel"},
    {"InfoBubble", "subLabel"},
    {"InfoBubble", "mainSprite"},
    {"FacilityUnlockCondition", "requireFacilityA"},
    {"FacilityUnlockCondition", "requireFacilityB"},
    {"PlayerAnimation", "lastPos"},
    {"PlayerResGUI", "mainLabel"},
};

// Type and field must both match, so "mainLabel" is optional on PlayerResGUI but still required on
// any other type.
bool IsOptional(std::string_view type, std::string_view field) {
    for (const auto& [t, f] : OPTIONAL_REFERENCES) {
        if (t == type && f == field) return true;
    }
    return false;
}

// The lines found so far, each once, in the order found.
class Report {
  public:
    // The set takes a copy before the line is moved into the vector, so the insert has to come
    // first. A repeated line is dropped.
    void Add(std::string line) {
        if (seen_.insert(line).second) lines_.push_back(std::move(line));
    }
    // Compares the whole text, so a line with a file prefix does not match the same message
    // without it.
    [[nodiscard]] bool Has(const std::string& line) const { return seen_.contains(line); }
    [[nodiscard]] std::vector<std::string> Lines() const { return lines_; }

  private:
    std::vector<std::string> lines_;
    std::set<std::string> seen_;
};

// What the whole build shares: the game's component types, the guids seen and the data sheets
// already checked (assets are loaded once for every scene that uses them).
struct BuildState {
    // Limits the check for empty references to the game's own components.
    std::set<std::type_index> gameTypes;
    std::map<platform::Guid, std::string> guids;  // -> "FILE: PATH" of its first object
    // Keyed by address, which works because scenes using the same sheet share one loaded object.
    std::set<const game::IdleDataSheet*> checkedSheets;
    // The inline icons that icon texts may name (icons.json), or why there are none.
    platform::Result<platform::IconSet> icons = platform::Error{"not read"};
};

// A value that has no name in the enum is shown as its number, so a bad kind in a scene can still
// be reported.
std::string KindName(ResourceType kind) {
    const std::string_view name = platform::EnumName(kind);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(kind)) : std::string(name);
}

// The values index the WHAT and DICTIONARY tables in CheckCatalogue, so a new entry or another
// order must be matched there, and in Holds.
enum class Entry { Item, Model, Icon };

// A kind something in the scene needs from the catalogue.
struct Need {
    ResourceType kind;
    Entry entry;
    std::string where;  // object path
    std::string what;   // the field that names the kind
};

// Checks a single scene. It keeps plain pointers to the scene's components, so it must not be used
// after the scene's roots are destroyed.
class SceneCheck {
  public:
    SceneCheck(std::string file, const platform::TypeRegistry& registry, BuildState& build, Report& report)
        : file_(std::move(file)), registry_(registry), build_(build), report_(report) {}

    // The walk must finish first: a pile may be visited before the object that carries the
    // catalogue, and a facility before the registry that lists it.
    void Run(const std::vector<SceneObject*>& roots) {
        for (SceneObject* root : roots)
            Visit(*root, root->GetName());
        CheckRegistry();
        CheckCatalogue();
    }

  private:
    // An empty path marks a problem of the whole file and leaves the object part out of the line.
    void Problem(const std::string& path, const std::string& text) {
        report_.Add(path.empty() ? fmt::format("{}: {}", file_, text)
                                 : fmt::format("{}: {}: {}", file_, path, text));
    }

    // Goes depth first, an object before its children. The path grows by name on the way down: a
    // child B of root A is reported as "A/B".
    void Visit(SceneObject& object, const std::string& path) {
        CheckGuid(object, path);
        for (const auto& component : object.Components())
            CheckComponent(*component, path);
        for (platform::Transform* child : object.GetTransform().Children()) {
            SceneObject& next = child->GetSceneObject();
            Visit(next, path + "/" + next.GetName());
        }
    }

    void CheckGuid(const SceneObject& object, const std::string& path) {
        const std::optional<platform::Guid>& guid = object.GetGuid();
        if (!guid) return;
        const std::string here = fmt::format("{}: {}", file_, path);
        // emplace keeps the first holder of a guid. If a second and a third object share it, both
        // are reported against the first, even when that one was in an earlier scene.
        const auto [it, added] = build_.guids.emplace(*guid, here);
        if (!added) Problem(path, fmt::format("guid {} is also used by {}", guid->ToString(), it->second));
    }

    void CheckComponent(Component& component, const std::string& path) {
        // typeid on the reference gives the component's actual class, not Component, so the lookup
        // finds the derived type's entry.
        const platform::TypeInfo* type = registry_.Find(std::type_index(typeid(component)));
        if (!type) return;  // the transform
        if (build_.gameTypes.contains(type->type)) CheckReferences(component, *type, path);
        // The casts also accept derived classes, so every kind of Facility is covered by the first
        // one.
        const bool saves =
            dynamic_cast<game::Facility*>(&component) || dynamic_cast<game::PlayerRes*>(&component) ||
            dynamic_cast<game::LevelSequence*>(&component) || dynamic_cast<game::Tutorial*>(&component) ||
            dynamic_cast<game::RandomMat*>(&component);
        if (saves && !component.GetSceneObject().GetGuid()) {
            Problem(path, type->name + " saves under its object's identifier, but the object has no guid");
        }

        if (auto* facility = dynamic_cast<game::Facility*>(&component))
            CheckFacility(*facility, type->name, path);
        // The first catalogue met in the walk is the one used for the scene; later ones are
        // ignored. The registry below is chosen the same way.
        if (auto* catalogue = dynamic_cast<game::IdleConst*>(&component); catalogue && !catalogue_) {
            catalogue_ = catalogue;
            cataloguePath_ = path;
        }
        if (auto* registry = dynamic_cast<game::FacilitiesManager*>(&component);
            registry && !facilityRegistry_) {
            facilityRegistry_ = registry;
            registryPath_ = path;
        }
        if (auto* pile = dynamic_cast<game::ResourcePile*>(&component))
            Needs(pile->resType, Entry::Item, path, "ResourcePile.resType");
        if (auto* plant = dynamic_cast<game::SugarCane*>(&component))
            Needs(plant->resType, Entry::Item, path, "SugarCane.resType");
        // The kinds come from the wallet's saved entries, whatever their count, so a kind held at
        // zero needs its template too.
        if (auto* wallet = dynamic_cast<game::PlayerRes*>(&component)) {
            for (const auto& [kind, count] : wallet->saveResources)
                Needs(kind, Entry::Item, path, "PlayerRes.saveResources");
        }
        if (dynamic_cast<game::PlayerResGUI*>(&component)) {
            // These kinds are fixed here rather than read from a field, so the list has to follow
            // the kinds the display shows.
            for (ResourceType kind :
                 {ResourceType::Coin, ResourceType::RawSugar, ResourceType::Lolipop01, ResourceType::Donut01})
                Needs(kind, Entry::Icon, path, "PlayerResGUI");
        }
    }

    // Every reference field of a game component that the game needs is set, lists entry by entry.
    void CheckReferences(const Component& component, const platform::TypeInfo& type,
                         const std::string& path) {
        // Goes through the registered field descriptions, so a new reference field is checked
        // without changes here once it is registered under one of the two type names.
        for (const platform::FieldInfo& field : type.fields) {
            const bool single = field.typeName == "reference";
            if (!single && field.typeName != "list of reference") continue;
            if (IsOptional(type.name, field.name)) continue;
            // The field is written out as JSON, where an empty reference appears as null. One code
            // path thus serves references to any type.
            const platform::Json value = field.write(component);
            if (single && value.is_null())
                Problem(path, fmt::format("{}.{} is empty", type.name, field.name));
            if (!single) {
                // Each empty entry is named by its index. A list with no entries at all passes
                // here; the length checks are in CheckFacility.
                for (std::size_t i = 0; i < value.size(); ++i) {
                    if (value[i].is_null())
                        Problem(path, fmt::format("{}.{}[{}] is empty", type.name, field.name, i));
                }
            }
        }
    }

    void CheckFacility(game::Facility& facility, const std::string& typeName, const std::string& path) {
        facilities_.emplace_back(&facility, path);
        const game::IdleDataSheet* sheet = facility.dataSheet.Get();
        // Without a sheet the row count is 0, which switches off the length comparisons below.
        const std::size_t rows = sheet ? sheet->facilityDiskDatas.size() : 0;
        // insert succeeds only the first time a sheet is met, so facilities and scenes that share
        // it do not validate it again.
        if (sheet && build_.checkedSheets.insert(sheet).second) {
            // The same words the asset loader logs, so that its line is not reported twice.
            for (const std::string& problem : sheet->Validate())
                report_.Add(fmt::format("{}: {}", sheet->GetPath(), problem));
            if (rows == 0) report_.Add(fmt::format("{}: the data sheet has no rows", sheet->GetPath()));
        }
        if (auto* research = dynamic_cast<game::ResearchFC*>(&facility)) {
            // The rows > 0 test must come first: the count is unsigned, and 0 - 1 would wrap to a
            // huge number. With 5 rows, 4 entries are enough and 3 are reported.
            if (rows > 0 && research->researchEntries.size() < rows - 1) {
                Problem(path,
                        fmt::format("ResearchFC.researchEntries has {} entries; the {} rows of {} need {}",
                                    research->researchEntries.size(), rows, sheet->GetPath(), rows - 1));
            }
            for (const game::ResearchEntry& entry : research->researchEntries)
                Needs(entry.resType, Entry::Icon, path, "ResearchFC.researchEntries");
        }
        // Points at the skins of a factory or a market so that one comparison serves both; it
        // stays null for other facilities.
        const std::vector<platform::Ref<SceneObject>>* skins = nullptr;
        if (auto* factory = dynamic_cast<game::FactoryFC*>(&facility)) {
            skins = &factory->skins;
            Needs(factory->consumeType, Entry::Item, path, "FactoryFC.consumeType");
            Needs(factory->productType, Entry::Item, path, "FactoryFC.productType");
        }
        if (auto* market = dynamic_cast<game::MarketFC*>(&facility)) {
            skins = &market->skins;
            // A market needs two catalogue entries for the kind it sells, an item template and a
            // product model, and each can be reported missing separately.
            Needs(market->resTypes, Entry::Item, path, "MarketFC.resTypes");
            Needs(market->resTypes, Entry::Model, path, "MarketFC.resTypes");
            Needs(ResourceType::Coin, Entry::Item, path, "MarketFC (the coins it pays)");
        }
        // When this holds, rows is above 0 and so sheet is not null, which the message relies on.
        // Extra skins are accepted.
        if (skins && skins->size() < rows) {
            Problem(path, fmt::format("{}.skins has {} entries for the {} rows of {}", typeName,
                                      skins->size(), rows, sheet->GetPath()));
        }
        const bool showsCoinPrice =
            dynamic_cast<game::FactoryFC*>(&facility) || dynamic_cast<game::MarketFC*>(&facility) ||
            dynamic_cast<game::SugarCaneField*>(&facility) || dynamic_cast<game::LevelDoor*>(&facility);
        if (showsCoinPrice) Needs(ResourceType::Coin, Entry::Icon, path, typeName + " (its price bubble)");
    }

    // Only queues the need, since the catalogue may not have been visited yet. Repeats do no harm:
    // they give the same line, which Report keeps once.
    void Needs(ResourceType kind, Entry entry, const std::string& where, std::string what) {
        needs_.push_back({kind, entry, where, std::move(what)});
    }

    // Every facility is listed by the level's registry, which alone loads and shows them.
    void CheckRegistry() {
        // A scene without facilities does not need a registry.
        if (facilities_.empty()) return;
        if (!facilityRegistry_) {
            Problem("", "the scene has facilities but no FacilitiesManager to load and show them");
            return;
        }
        // An empty list entry puts a null in the set; that cannot hide a facility, because the
        // pointers looked up are never null.
        std::set<const game::Facility*> listed;
        for (const auto& ref : facilityRegistry_->facilities)
            listed.insert(ref.Get());
        for (const auto& [facility, path] : facilities_) {
            if (!listed.contains(facility)) {
                Problem(path, fmt::format(
                                  "is not listed by the FacilitiesManager on {}, so it never loads or shows",
                                  registryPath_));
            }
        }
    }

    void CheckCatalogue() {
        // If nothing in the scene needs a kind, its catalogue is not checked at all, not even its
        // own entries.
        if (needs_.empty()) return;
        if (!catalogue_) {
            Problem("", "the scene uses resource kinds but has no IdleConst catalogue");
            return;
        }
        // Faults within the catalogue are reported before the kinds it lacks.
        CheckCatalogueEntries();
        for (const Need& need : needs_) {
            if (Holds(need)) continue;
            static constexpr const char* WHAT[] = {"item template", "product model", "icon"};
            static constexpr const char* DICTIONARY[] = {"resTemplateDict", "productModelDict",
                                                         "resIconDict"};
            // Entry::Item is 0, Model 1 and Icon 2, matching the order of both tables.
            const auto e = static_cast<std::size_t>(need.entry);
            Problem(need.where, fmt::format("{} {} has no {} in the catalogue ({}: IdleConst.{})", need.what,
                                            KindName(need.kind), WHAT[e], cataloguePath_, DICTIONARY[e]));
        }
    }

    // For items and models the key must exist and its reference must be set. An icon is text, so
    // its key alone is enough here; the names inside the text are checked in
    // CheckCatalogueEntries.
    [[nodiscard]] bool Holds(const Need& need) const {
        switch (need.entry) {
            case Entry::Item: {
                const auto it = catalogue_->resTemplateDict.find(need.kind);
                return it != catalogue_->resTemplateDict.end() && it->second;
            }
            case Entry::Model: {
                const auto it = catalogue_->productModelDict.find(need.kind);
                return it != catalogue_->productModelDict.end() && it->second;
            }
            case Entry::Icon:
                return catalogue_->resIconDict.contains(need.kind);
        }
        return false;
    }

    // An item template stands for one unit of its key's kind: it carries a ResourceObject of it.
    void CheckCatalogueEntries() {
        for (const auto& [kind, text] : catalogue_->resIconDict) {
            // A text may name several inline icons, and each is looked up by itself. A text that
            // names none is accepted even when icons.json could not be read.
            for (const std::string& name : platform::InlineIconNames(text)) {
                // Must be tested before Value() is used: a failed load holds only an error, which
                // is repeated for each icon that depends on it.
                if (!build_.icons) {
                    Problem(cataloguePath_,
                            fmt::format("IdleConst.resIconDict {}: icon '{}' cannot be drawn: {}",
                                        KindName(kind), name, build_.icons.ErrorMessage()));
                } else if (!build_.icons.Value().Find(name)) {
                    Problem(cataloguePath_,
                            fmt::format("IdleConst.resIconDict {}: icons.json has no icon '{}'",
                                        KindName(kind), name));
                }
            }
        }
        for (const auto& [kind, original] : catalogue_->resTemplateDict) {
            const SceneObject* root = original.Get();
            if (!root) continue;  // reported where a kind needs it
            // Looks on the template's root object, so a ResourceObject further down does not
            // count.
            const auto* item = root->GetComponent<game::ResourceObject>();
            if (!item) {
                Problem(cataloguePath_,
                        fmt::format("IdleConst.resTemplateDict {}: template '{}' has no ResourceObject",
                                    KindName(kind), root->GetName()));
            } else if (item->type != kind) {
                // The key and the item's own type must agree, or the template filed under one kind
                // would be an item of another.
                Problem(cataloguePath_,
                        fmt::format("IdleConst.resTemplateDict {}: template '{}' is an item of {}",
                                    KindName(kind), root->GetName(), KindName(item->type)));
            }
        }
    }

    std::string file_;
    const platform::TypeRegistry& registry_;
    BuildState& build_;
    Report& report_;
    // Filled during the walk and worked off by CheckCatalogue.
    std::vector<Need> needs_;
    std::vector<std::pair<game::Facility*, std::string>> facilities_;
    // Null until the walk meets a catalogue; cataloguePath_ is set together with it and names its
    // object in the messages.
    game::IdleConst* catalogue_ = nullptr;
    std::string cataloguePath_;
    game::FacilitiesManager* facilityRegistry_ = nullptr;
    std::string registryPath_;
};

// Registers the game's types in an empty registry of their own, which separates them from the
// other types in the asset database's registry. The set holds type indexes, not pointers, so it
// stays valid after the scratch registry is gone.
std::set<std::type_index> GameTypes() {
    platform::TypeRegistry scratch;
    game::RegisterGameTypes(scratch);
    std::set<std::type_index> types;
    for (const platform::TypeInfo* type : scratch.All())
        types.insert(type->type);
    return types;
}

// Loads one scene dormant (nothing of it runs), checks it and unloads it again.
void CheckScene(platform::AssetDatabase& assets, const std::string& file, BuildState& state, Report& report) {
    platform::Result<platform::Json> document = assets.ReadJson(file);
    if (!document) {
        // A scene that cannot be read or built adds its error and is left at that, and the caller
        // goes on with the next one.
        report.Add(document.ErrorMessage());
        return;
    }
    platform::Result<std::vector<SceneObject*>> roots =
        platform::LoadDocument(assets, document.Value(), file);
    if (!roots) {
        report.Add(roots.ErrorMessage());
        return;
    }
    SceneCheck(file, assets.Registry(), state, report).Run(roots.Value());
    // Comes after the check, which works on pointers into these objects. Removing them at once
    // keeps one scene's objects out of the world while the next is loaded.
    for (SceneObject* root : roots.Value())
        assets.GetWorld().DestroyImmediate(*root);
}

}  // namespace

// A host that does not start or a build list that cannot be read ends the check with that one
// line, since there are no scenes to go through. A failing scene does not stop the others.
std::vector<std::string> CheckAssets(const fs::path& assetsFolder) {
    Report report;
    const platform::LogCapture log;  // what loading logs is part of the report, not of stderr
    // Nothing of a checked scene runs, so the world needs no save store.
    auto started = GameHost::Start({.assets = assetsFolder, .saves = false});
    if (!started) {
        report.Add(started.ErrorMessage());
        return report.Lines();
    }
    // Belongs to the host in `started`, which therefore has to live until the last scene is done.
    platform::AssetDatabase& assets = started.Value()->Assets();
    platform::Result<std::vector<std::string>> build = assets.ReadBuildList();
    if (!build) {
        report.Add(build.ErrorMessage());
        return report.Lines();
    }
    // The values follow the order of BuildState's fields; the guids and checked sheets start
    // empty. A failed icon load is kept as a result and does not end the check.
    BuildState state{GameTypes(), {}, {}, platform::IconSet::Load(assetsFolder / "icons.json")};
    for (const std::string& file : build.Value()) {
        // Remembers where the log stood, so that only lines logged from here on are put down to
        // this scene.
        const std::size_t logged = log.Lines().size();
        CheckScene(assets, file, state, report);
        for (std::size_t i = logged; i < log.Lines().size(); ++i) {
            const platform::LogCapture::Line& line = log.Lines()[i];
            // CheckScene has already added its findings, so an error that was both logged and
            // returned appears once. Lines below error level are left out.
            if (line.level == platform::LogLevel::Error && !report.Has(line.text))
                report.Add(fmt::format("{}: while loading: {}", file, line.text));
        }
    }
    return report.Lines();
}

int RunCheckAssets(const fs::path& assets) {
    const std::vector<std::string> problems = CheckAssets(assets);
    for (const std::string& line : problems)
        std::printf("%s\n", line.c_str());
    // Empties the buffered problem lines first, so that the closing line on standard error comes
    // after them when both streams go to the same place.
    std::fflush(stdout);
    if (problems.empty()) {
        std::fprintf(stderr, "check-assets: %s: no problems\n", assets.c_str());
        return 0;
    }
    std::fprintf(stderr, "check-assets: %s: %zu problem%s\n", assets.c_str(), problems.size(),
                 problems.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace sw::app
