#pragma once
// The catalogue's dictionaries, keyed by resource kind. Scenes write each as a JSON object keyed
// by kind names: {"RawSugar": "asset:templates/sugar_crate.json"}.

#include <map>
#include <string>

#include "game/economy/ProductModel.h"
#include "game/economy/ResourceType.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

namespace sw::game {

// Kind -> the template whose copies stand for one unit of it (a crate, a coin, a candy).
using ResTemplateDictionary = std::map<ResourceType, platform::Ref<platform::SceneObject>>;
// Kind -> the model a customer carries away after buying it.
using ProductModelDictionary = std::map<ResourceType, platform::Ref<ProductModel>>;
// Kind -> the text shown after an amount in labels (inline icon markup for the text renderer).
using ResIconDictionary = std::map<ResourceType, std::string>;

}  // namespace sw::game
