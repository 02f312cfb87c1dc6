#include "platform/scene/BoundedJson.h"

#include <string>

namespace sw::platform {
namespace {

using Json = nlohmann::json;

// Thrown when a container opens too deep: stops the parse there, rather than reading (and
// skipping) the rest of a huge document.
struct TooDeep {};

// The library's own tree builder with a depth count in front. Built on the event interface rather
// than the filtering parser callback: that one pays a call and a bookkeeping stack for every key
// and value, which is most of a scene load's parse beyond the lexer.
class BoundedBuilder {
  public:
    BoundedBuilder(Json& root, int maxDepth) : builder_(root), maxDepth_(maxDepth) {}

    bool null() { return builder_.null(); }
    bool boolean(bool value) { return builder_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return builder_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return builder_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return builder_.number_float(value, text);
    }
    bool string(Json::string_t& value) { return builder_.string(value); }
    bool binary(Json::binary_t& value) { return builder_.binary(value); }
    bool key(Json::string_t& value) { return builder_.key(value); }
    bool start_object(std::size_t size) {
        Open();
        return builder_.start_object(size);
    }
    bool end_object() {
        --depth_;
        return builder_.end_object();
    }
    bool start_array(std::size_t size) {
        Open();
        return builder_.start_array(size);
    }
    bool end_array() {
        --depth_;
        return builder_.end_array();
    }
    template <typename Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return builder_.parse_error(position, token, error);  // throws the error
    }

  private:
    // The depth counts the containers around the one opening: 0 for the outermost.
    void Open() {
        if (depth_ >= maxDepth_) throw TooDeep{};
        ++depth_;
    }

    nlohmann::detail::json_sax_dom_parser<Json> builder_;
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

Result<nlohmann::json> ParseBoundedJson(std::string_view text, int maxDepth) {
    Json result;
    BoundedBuilder builder(result, maxDepth);
    try {
        Json::sax_parse(text.begin(), text.end(), &builder);
        return result;
    } catch (const TooDeep&) {
        return Error{"nested deeper than " + std::to_string(maxDepth) + " levels"};
    } catch (const Json::out_of_range& e) {
        return Error{std::string("a number is out of range: ") + e.what()};
    } catch (const Json::exception& e) {
        return Error{e.what()};
    }
}

}  // namespace sw::platform
