#pragma once
// How a scene names a material: inline, as an object with the material's fields
//   "material": {"shader": "Unlit", "colors": {"_BaseColor": [1, 0, 0, 1]}}
// or by the path of a material data asset
//   "material": "asset:materials/crate.json"
// An inline material is shared by the copies of its object (templates); an asset's material by
// every renderer that names the asset. null gives a fresh default material.

#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/FieldCodec.h"

namespace sw::platform {

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static std::string Name() { return "material"; }
    static void Read(const Json& j, std::shared_ptr<Material>& value, ReadContext& ctx);
    static Json Write(const std::shared_ptr<Material>& value);
    // Copies share the material, as renderers do by default.
    static void Copy(std::shared_ptr<Material>& dst, const std::shared_ptr<Material>& src, CloneContext&) {
        dst = src;
    }
};

}  // namespace sw::platform
