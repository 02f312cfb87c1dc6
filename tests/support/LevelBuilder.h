#pragma once
// Edits a test scene document by the paths its own references use ("GameManager/Facilities"),
// so that a test level built on another one says what it adds, not where in the JSON it goes.
//
//   LevelBuilder level(ItemLevel{}.Text());
//   level.AddChild("GameManager", {{"name", "Facilities"}, ...});
//   level.Component("Abilities", "PlayerAbilities")["movementData"] = table;
//   level.AddRoot(market);
//   t.LoadScene(level.Text());
//
// A path or component that is not there throws std::invalid_argument naming it: a builder that
// edits nothing would let a test pass on a level it did not mean.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sw::test {

class LevelBuilder {
  public:
    using Json = nlohmann::json;

    explicit LevelBuilder(std::string_view sceneText);

    // The object at `path`: a root's name, then child names, separated by "/".
    [[nodiscard]] Json& Object(std::string_view path);
    // The first component of `type` on the object at `path`.
    [[nodiscard]] Json& Component(std::string_view path, std::string_view type);

    LevelBuilder& AddRoot(Json object);
    LevelBuilder& AddChild(std::string_view path, Json child);
    LevelBuilder& AddComponent(std::string_view path, Json component);

    [[nodiscard]] const Json& Document() const { return document_; }
    [[nodiscard]] std::string Text() const { return document_.dump(); }

  private:
    Json document_;
};

}  // namespace sw::test
