/*
 * Turns an icon document into named lists of drawn parts and finds the icon names a text asks for.
 * Load reads the file and hands the parsed JSON to Parse, which calls ReadPart for each array
 * element; ReadPart looks every JSON key up in one table of member readers. Faults inside a part
 * travel as FieldError exceptions, each level putting its own place in front, until Parse turns
 * them into an Error result. The first fault ends the parse, so a partly filled set is not
 * returned.
 */
#include "platform/render/IconSet.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/scene/BoundedJson.h"

namespace sw::platform {
namespace {

constexpr std::string_view ICON_OPEN = "<sprite=";

using MemberReader = std::function<void(IconPart&, const Json&, ReadContext&)>;

// A member of a part, read the way a shape image's field of the same name is.
template <typename Project>
MemberReader Member(Project project) {
    // The projection returns a reference, so the codec writes straight into the part; the codec is
    // picked from the member's own type, which spares the table a type per entry.
    return [project](IconPart& part, const Json& j, ReadContext& ctx) {
        auto& member = project(part);
        FieldCodec<std::remove_reference_t<decltype(member)>>::Read(j, member, ctx);
    };
}

// The field name serves as both the JSON key and the ShapeLook member, so renaming a member in C++
// also changes the key that icon documents must use.
#define SW_LOOK_MEMBER(name)                                             \
    {                                                                    \
#name, Member([](IconPart & p) -> auto& { return p.look.name; }) \
    }

// Built once on first use and shared by all later reads. The keys are views of string literals, so
// they stay valid for as long as the table does.
const std::vector<std::pair<std::string_view, MemberReader>>& Members() {
    static const std::vector<std::pair<std::string_view, MemberReader>> members = {
        {"at", Member([](IconPart & p) -> auto& { return p.at; })},
        {"size", Member([](IconPart & p) -> auto& { return p.size; })},
        SW_LOOK_MEMBER(shape),
        SW_LOOK_MEMBER(color),
        SW_LOOK_MEMBER(strokeWidth),
        SW_LOOK_MEMBER(falloffDistance),
        SW_LOOK_MEMBER(outlineWidth),
        SW_LOOK_MEMBER(outlineColor),
        SW_LOOK_MEMBER(useGradient),
        SW_LOOK_MEMBER(gradientColor),
        SW_LOOK_MEMBER(gradientAngle),
        SW_LOOK_MEMBER(cornerRadius),
        SW_LOOK_MEMBER(radius),
        SW_LOOK_MEMBER(sideCount),
        SW_LOOK_MEMBER(inset),
        SW_LOOK_MEMBER(tipRadius),
        SW_LOOK_MEMBER(rotation),
        SW_LOOK_MEMBER(tipSize),
        SW_LOOK_MEMBER(offset),
    };
    return members;
}

#undef SW_LOOK_MEMBER

// Starts from a default part and overwrites just the members the JSON names, so {} gives a part of
// size 1 by 1 at the icon's centre with the default look.
IconPart ReadPart(const Json& j) {
    if (!j.is_object()) throw FieldError("expected an object, got " + JsonKindName(j));
    NoReferenceReads ctx;
    IconPart part;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& members = Members();
        const auto member =
            std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == it.key(); });
        // Unknown keys are refused rather than skipped, so a misspelt member is reported instead
        // of quietly leaving its default in place.
        if (member == members.end()) throw FieldError("unknown member '" + it.key() + "'");
        try {
            member->second(part, it.value(), ctx);
        } catch (const FieldError& e) {
            // The member's name goes in front here and Parse adds the icon and index, giving for
            // example: icon 'coin', part 0: size: followed by the codec's message.
            throw FieldError(it.key() + ": " + e.what());
        }
    }
    return part;
}

}  // namespace

Result<IconSet> IconSet::Parse(const Json& document) {
    // The checks run left to right: the document must be an object holding the key before it is
    // indexed, because a const document cannot create a missing entry.
    if (!document.is_object() || !document.contains("icons") || !document["icons"].is_object())
        return Error{"expected an object with an \"icons\" object"};
    IconSet set;
    for (auto icon = document["icons"].begin(); icon != document["icons"].end(); ++icon) {
        if (!icon.value().is_array())
            return Error{"icon '" + icon.key() + "': expected an array of parts, got " +
                         JsonKindName(icon.value())};
        std::vector<IconPart> parts;
        for (std::size_t i = 0; i < icon.value().size(); ++i) {
            try {
                parts.push_back(ReadPart(icon.value()[i]));
            } catch (const FieldError& e) {
                return Error{"icon '" + icon.key() + "', part " + std::to_string(i) + ": " + e.what()};
            }
        }
        // An empty array is accepted and stored as an icon without parts, which Find reports
        // differently from an icon that is absent.
        set.icons_.emplace(icon.key(), std::move(parts));
    }
    return set;
}

Result<IconSet> IconSet::Load(const std::filesystem::path& file) {
    // Binary mode hands the bytes to the parser as they are stored, without line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{file.string() + ": cannot be read"};
    std::stringstream text;
    text << in.rdbuf();
    Result<Json> parsed = ParseBoundedJson(text.str());
    if (!parsed) return Error{file.string() + ": not valid JSON: " + parsed.ErrorMessage()};
    Result<IconSet> set = Parse(parsed.Value());
    if (!set) return Error{file.string() + ": " + set.ErrorMessage()};
    return set;
}

// The pointer refers into the set's own map, so it must not outlive the set. The map's transparent
// comparison allows the lookup without building a std::string from the view.
const std::vector<IconPart>* IconSet::Find(std::string_view name) const {
    const auto it = icons_.find(name);
    return it == icons_.end() ? nullptr : &it->second;
}

// The names come out in the map's sorted order, not in the order of the document.
std::vector<std::string> IconSet::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, parts] : icons_)
        names.push_back(name);
    return names;
}

// Repeated icons are listed once per use, and names are not checked against any set.
std::vector<std::string> InlineIconNames(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t at = text.find(ICON_OPEN); at != std::string_view::npos;
         at = text.find(ICON_OPEN, at + 1)) {
        const std::size_t close = text.find('>', at);
        // With no closing bracket after this point, no later tag can be complete either, so the
        // scan ends.
        if (close == std::string_view::npos) break;
        // For <sprite=coin> at position 0 the bracket is at 12 and the opening is 8 long, so the
        // name takes 12 - 0 - 8 = 4 characters.
        std::string name(text.substr(at + ICON_OPEN.size(), close - at - ICON_OPEN.size()));
        std::erase(name, '"');
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace sw::platform
