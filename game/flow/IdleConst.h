#pragma once
// The level's catalogue of resource templates, icons and product models, and the size of one
// crate cell of a resource pile's grid.
//
// Look-ups go through the registered catalogue. A kind missing from a dictionary is a level setup
// error: it is logged once per dictionary and kind, and the look-up returns nothing (null, or an
// empty icon text), which callers take as "spawn nothing" / "show no icon".

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "game/economy/ProductModel.h"
#include "game/economy/ResourceDictionaries.h"
#include "game/economy/ResourceType.h"
#include "game/flow/IdleParticipant.h"
#include "platform/core/Behaviour.h"
#include "platform/core/LogOnce.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::game {

class IdleConst : public platform::Behaviour, public IdleParticipant {
  public:
    static inline platform::Ref<IdleConst> instance;

    // Width, height and depth of one pile cell, in world units.
    static constexpr float CrateX = 0.8f;
    static constexpr float CrateY = 0.5f;
    static constexpr float CrateZ = 0.5f;

    ResTemplateDictionary resTemplateDict;
    ProductModelDictionary productModelDict;
    ResIconDictionary resIconDict;

    // The template root whose copies stand for one unit of `type`; null when there is none.
    [[nodiscard]] static platform::SceneObject* GetResTemplate(ResourceType type);
    // The product model template of `type`; null when there is none.
    [[nodiscard]] static ProductModel* GetResProductModel(ResourceType type);
    // The icon text of `type`; empty when there is none.
    [[nodiscard]] static std::string GetResIcon(ResourceType type);
    [[nodiscard]] static std::string CoinIcon() { return GetResIcon(ResourceType::Coin); }

    [[nodiscard]] IdleParticipantKind GetParticipantKind() const override {
        return IdleParticipantKind::IdleConst;
    }
    // Registers this catalogue (the newest one wins).
    void Init() override;

    static void Reflect(platform::TypeBuilder<IdleConst>& t) {
        t.Field("resTemplateDict", &IdleConst::resTemplateDict)
            .Field("productModelDict", &IdleConst::productModelDict)
            .Field("resIconDict", &IdleConst::resIconDict);
    }

  private:
    enum class Dictionary : std::uint8_t { ResTemplate, ProductModel, ResIcon };

    // Logs the first miss of each kind in each dictionary, so that a label refreshed every frame
    // does not flood the log.
    void ReportMissing(Dictionary dictionary, ResourceType type);

    std::map<std::pair<Dictionary, ResourceType>, platform::LogOnce> missingEntry_;
};

}  // namespace sw::game
