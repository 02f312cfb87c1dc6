/*
 * Looks up type names in the global registry and loads a scene of one object for each component,
 * which covers both the registration and the creation from JSON.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace sw::lib {
namespace {

// Scenes name these components and assets; a missing registration only shows when a level names
// one.
TEST(SmallComponentsRegistry, ScenesCanNameEveryOne) {
    test::TestWorld t;
    const platform::TypeRegistry& registry = platform::TypeRegistry::Global();
    for (const char* component :
         {"CoolDown", "TransformSaver", "InstantiateChildren", "RagdollBody", "RagdollComponent",
          "StringHolder", "SelectionBase", "RankManager", "RankUnit"}) {
        const platform::TypeInfo* info = registry.Find(component);
        ASSERT_NE(info, nullptr) << component;
        EXPECT_TRUE(info->IsComponent()) << component;
        // The entry gives a type and nothing else, so each component has to load without any of
        // its fields being set.
        const std::string scene = R"({"objects": [{"name": "Thing", "components": [{"type": ")" +
                                  std::string(component) + R"("}]}]})";
        EXPECT_TRUE(t.LoadScene(scene)) << component;
    }
    const platform::TypeInfo* levels = registry.Find("LevelListData");
    ASSERT_NE(levels, nullptr);
    // Known by name, but as an asset that is loaded and not as a part of an object.
    EXPECT_FALSE(levels->IsComponent());
}

}  // namespace
}  // namespace sw::lib
