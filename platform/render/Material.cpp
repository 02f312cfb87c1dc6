/*
 * Stores a material's properties by name in one table per kind and blends two materials into a
 * third. Reads go through Find, which leaves the tables alone and lets each getter supply a
 * default; writes go through Slot, which creates the entry when it is new. SetLerp is built on the
 * same getters, so a property that just one side has blends against its default.
 */
#include "platform/render/Material.h"

#include <glm/common.hpp>

namespace sw::platform {
namespace {

// Writing an existing property allocates nothing; only a new name does (once).
template <typename V>
V& Slot(std::map<std::string, V, std::less<>>& table, std::string_view name) {
    // The returned reference stays valid when other names are added later, since std::map does not
    // move its entries.
    auto it = table.find(name);
    if (it == table.end()) it = table.emplace(std::string(name), V{}).first;
    return it->second;
}

template <typename V>
const V* Find(const std::map<std::string, V, std::less<>>& table, std::string_view name) {
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

// Does not limit t itself; SetLerp clamps it before calling.
Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Takes the layout defaults from TextureSlot's own initialisers, so an unset texture and a newly
// created slot agree.
const TextureSlot& DefaultTexture() {
    static const TextureSlot slot;
    return slot;
}

}  // namespace

Color Material::GetColor(std::string_view name) const {
    if (const Color* value = Find(colors_, name)) return *value;
    return name == MAIN_COLOR ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0};
}

void Material::SetColor(std::string_view name, const Color& value) {
    Slot(colors_, name) = value;
}

float Material::GetFloat(std::string_view name) const {
    const float* value = Find(floats_, name);
    return value ? *value : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    Slot(floats_, name) = value;
}

Vec4 Material::GetVector(std::string_view name) const {
    const Vec4* value = Find(vectors_, name);
    return value ? *value : Vec4{0, 0, 0, 0};
}

void Material::SetVector(std::string_view name, const Vec4& value) {
    Slot(vectors_, name) = value;
}

// The view points into the stored string, so it must not be kept across a change to this texture
// or beyond the material's life.
std::string_view Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = Find(textures_, name);
    return slot ? std::string_view(slot->texture) : std::string_view();
}

void Material::SetTexture(std::string_view name, std::string_view path) {
    Slot(textures_, name).texture = path;
}

Vec2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = Find(textures_, name);
    return slot ? slot->offset : DefaultTexture().offset;
}

// Setting a layout on a new name creates a slot with an empty image, after which HasProperty
// reports the name as present.
void Material::SetTextureOffset(std::string_view name, const Vec2& offset) {
    Slot(textures_, name).offset = offset;
}

Vec2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = Find(textures_, name);
    return slot ? slot->tiling : DefaultTexture().tiling;
}

void Material::SetTextureScale(std::string_view name, const Vec2& tiling) {
    Slot(textures_, name).tiling = tiling;
}

// The kinds have separate tables, so one name may exist in several of them at once; a hit in any
// is enough.
bool Material::HasProperty(std::string_view name) const {
    return Find(colors_, name) || Find(floats_, name) || Find(vectors_, name) || Find(textures_, name);
}

// Properties that this material has but neither a nor b has keep their values.
void Material::SetLerp(const Material& a, const Material& b, float t) {
    t = glm::clamp(t, 0.0f, 1.0f);
    // At exactly 0.5 the shader and images come from b.
    const Material& nearer = t < 0.5f ? a : b;
    if (this != &nearer) shader = nearer.shader;
    // Each name is read from a and b before it is written, so `this` may be a or b; once every
    // name exists here a blend allocates nothing (effects call this every frame).
    const auto blendAll = [](const auto& tableA, const auto& tableB, auto apply) {
        for (const auto& entry : tableA)
            apply(entry.first);
        for (const auto& entry : tableB) {
            // Names in both tables were handled by the first loop. Applying them again would blend
            // an already blended value when this material is a or b.
            if (!Find(tableA, entry.first)) apply(entry.first);
        }
    };
    blendAll(a.colors_, b.colors_, [&](const std::string& name) {
        const Color value = LerpColor(a.GetColor(name), b.GetColor(name), t);
        Slot(colors_, name) = value;
    });
    blendAll(a.floats_, b.floats_, [&](const std::string& name) {
        // With 2 in a, nothing in b and t = 0.25, the result is 2 + (0 - 2) * 0.25 = 1.5.
        const float value = a.GetFloat(name) + (b.GetFloat(name) - a.GetFloat(name)) * t;
        Slot(floats_, name) = value;
    });
    blendAll(a.vectors_, b.vectors_, [&](const std::string& name) {
        const Vec4 value = glm::mix(a.GetVector(name), b.GetVector(name), t);
        Slot(vectors_, name) = value;
    });
    blendAll(a.textures_, b.textures_, [&](const std::string& name) {
        const Vec2 tiling = glm::mix(a.GetTextureScale(name), b.GetTextureScale(name), t);
        const Vec2 offset = glm::mix(a.GetTextureOffset(name), b.GetTextureOffset(name), t);
        // A view, not a copy, so that a frame with an unchanged image allocates nothing. A name
        // that the nearer material lacks gives an empty image.
        const std::string_view image = nearer.GetTexture(name);
        TextureSlot& slot = Slot(textures_, name);
        // When this material is the nearer one, the view looks at this very string; the comparison
        // then finds them equal and skips the assignment.
        if (slot.texture != image) slot.texture.assign(image.data(), image.size());
        slot.tiling = tiling;
        slot.offset = offset;
    });
}

}  // namespace sw::platform
