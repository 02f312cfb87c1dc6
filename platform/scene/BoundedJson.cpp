#include "platform/scene/BoundedJson.h"

#include <string>

namespace sw::platform {
namespace {

// Thrown from the parser's callback: stops the parse at the first level too deep, rather than
// reading (and skipping) the rest of a huge document.
struct TooDeep {};

}  // namespace

Result<nlohmann::json> ParseBoundedJson(std::string_view text, int maxDepth) {
    using Json = nlohmann::json;
    // The callback's depth counts the containers around the one starting: 0 for the outermost.
    const Json::parser_callback_t limit = [maxDepth](int depth, Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= maxDepth) throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit);
    } catch (const TooDeep&) {
        return Error{"nested deeper than " + std::to_string(maxDepth) + " levels"};
    } catch (const Json::out_of_range& e) {
        return Error{std::string("a number is out of range: ") + e.what()};
    } catch (const Json::exception& e) {
        return Error{e.what()};
    }
}

}  // namespace sw::platform
