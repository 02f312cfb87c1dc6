/*
 * Converts between a scene's material field and a shared material pointer. Null and inline objects
 * make a new material, while an asset reference takes the one the asset already shares; writing
 * reverses the choice by looking at the material's source path.
 */
#include "platform/render/MaterialField.h"

#include "platform/render/MaterialAsset.h"

namespace sw::platform {

void FieldCodec<std::shared_ptr<Material>>::Read(const Json& j, std::shared_ptr<Material>& value,
                                                 ReadContext& ctx) {
    constexpr std::string_view ASSET = "asset:";
    if (j.is_null()) {
        value = std::make_shared<Material>();
        return;
    }
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (text.rfind(ASSET, 0) != 0)
            throw FieldError("expected a material object or \"asset:PATH\", got \"" + text + "\"");
        auto* asset =
            dynamic_cast<MaterialAsset*>(&ctx.LoadAssetRef(std::string_view(text).substr(ASSET.size())));
        if (!asset) throw FieldError("'" + text + "' is not a material");
        value = asset->Shared();
        return;
    }
    if (!j.is_object())
        throw FieldError("expected a material object or \"asset:PATH\", got " + JsonKindName(j));
    // Filled before it is handed over, so a read that throws leaves the field's previous material
    // in place.
    auto material = std::make_shared<Material>();
    FieldCodec<Material>::Read(j, *material, ctx);
    value = std::move(material);
}

Json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& value) {
    if (!value) return nullptr;
    if (!value->SourceAsset().empty()) return "asset:" + value->SourceAsset();
    return FieldCodec<Material>::Write(*value);
}

}  // namespace sw::platform
