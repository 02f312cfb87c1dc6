// Fuzz target: the decoder of one stored save value, as the store reads it on every start.
// Beyond "does not crash": a value that decodes is written back the way the store writes it and
// must decode again to the same value.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/save/SaveStore.h"
#include "platform/save/SaveValue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sw::platform;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<nlohmann::json> value = DecodeSaveValue(text);
    if (!value) return 0;
    const nlohmann::json& decoded = value.Value();
    if (Excerpt(decoded).size() > 64) std::abort();
    (void)AsInt32(decoded);
    for (JsonShape shape : {JsonShape::Object, JsonShape::Array, JsonShape::String, JsonShape::Boolean,
                            JsonShape::Number, JsonShape::Integer}) {
        (void)HasShape(decoded, shape);
    }
    const std::string written = decoded.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Result<nlohmann::json> again = DecodeSaveValue(written);
    if (!again || again.Value() != decoded) std::abort();
    return 0;
}
