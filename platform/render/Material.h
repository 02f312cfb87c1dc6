#pragma once
// How a renderer draws: a shader name and the shader's named properties (colours, floats,
// vectors, textures with their tiling and offset). The renderer that draws them comes later; for
// now the game and its effects read and write the properties by name.
//
// Materials are values held through std::shared_ptr: renderers share one by default, and
// Renderer::GetOwnMaterial gives a renderer a private copy (see Renderer.h). A property that was
// never set reads as its default: the main colour white, other colours clear black, floats and
// vectors zero, texture tiling (1, 1) and offset (0, 0).

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/scene/FieldCodec.h"

namespace sw::platform {

// One texture property: which image (a path under assets/, empty for none) and how it is laid on.
struct TextureSlot {
    std::string texture;
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0};

    static void Describe(StructBuilder<TextureSlot>& b) {
        b.Field("texture", &TextureSlot::texture)
            .Field("tiling", &TextureSlot::tiling)
            .Field("offset", &TextureSlot::offset);
    }
};

class Material {
  public:
    static constexpr std::string_view MAIN_COLOR = "_BaseColor";
    static constexpr std::string_view MAIN_TEXTURE = "_BaseMap";
    static constexpr std::string_view EMISSION_COLOR = "_EmissionColor";
    static constexpr std::string_view DEFAULT_SHADER = "Lit";

    std::string shader{DEFAULT_SHADER};

    // The main colour ("_BaseColor").
    [[nodiscard]] Color GetColor() const { return GetColor(MAIN_COLOR); }
    void SetColor(const Color& value) { SetColor(MAIN_COLOR, value); }

    [[nodiscard]] Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] Vec4 GetVector(std::string_view name) const;
    void SetVector(std::string_view name, const Vec4& value);

    [[nodiscard]] std::string_view GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string_view path);
    [[nodiscard]] Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vec2& offset);
    [[nodiscard]] Vec2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vec2& tiling);

    // Whether the property was set (in the scene or by code) under any kind.
    [[nodiscard]] bool HasProperty(std::string_view name) const;

    // Makes every property of this material the blend of a and b at t (0 gives a, 1 gives b),
    // over the properties either of them has; texture images and the shader come from a below
    // t = 0.5 and from b above. Used by effects that flash one material into another.
    void SetLerp(const Material& a, const Material& b, float t);

    // The data asset this material was loaded from ("" for one written inline or a copy).
    [[nodiscard]] const std::string& SourceAsset() const { return sourceAsset_; }

    // The scene fields: {"shader": "Lit", "colors": {"_BaseColor": [1, 0, 0, 1]}, "floats": {...},
    // "vectors": {...}, "textures": {"_BaseMap": {"texture": "...", "tiling": [1, 1], "offset": [0, 0]}}}
    template <typename Builder>
    static void ListFields(Builder& b) {
        b.Field("shader", &Material::shader)
            .Field("colors", &Material::colors_)
            .Field("floats", &Material::floats_)
            .Field("vectors", &Material::vectors_)
            .Field("textures", &Material::textures_);
    }
    static void Describe(StructBuilder<Material>& b) { ListFields(b); }

  private:
    friend class MaterialAsset;
    friend class Renderer;

    template <typename V>
    using Table = std::map<std::string, V, std::less<>>;

    Table<Color> colors_;
    Table<float> floats_;
    Table<Vec4> vectors_;
    Table<TextureSlot> textures_;
    std::string sourceAsset_;
};

}  // namespace sw::platform
