// The shipped levels' world labels (names, prices, level lines, zone words, "MAX") as the player
// sees them: on portrait screens of 800 x 1000 and 1080 x 1920, at the level's start and standing
// in each zone, no label's rectangle on the screen overlaps another's, and no sign lies under the
// HUD (the wallet's bar and the sound and haptics toggles): a sign near the top of the screen has
// faded out. Rectangles are the text's laid-out glyphs (with the real font), plus its plate,
// projected by the level's own camera once it has settled.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOverlay.h"
#include "game/economy/FacilityCollider.h"
#include "game/economy/SignClearance.h"
#include "lib/feedback/TweenLabel.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldText.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/TextLayout.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScreenRect.h"
#include "tests/support/TestWorld.h"

namespace sw::app {
namespace {

using platform::ScreenRect;
using platform::Vec2;
using platform::Vec3;

struct Shown {
    std::string name;
    ScreenRect rect;
    bool onTheGround = false;  // a zone's word, painted on the floor as its marker is
};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    // A pixel's touch is not an overlap.
    return a.min.x < b.max.x - 1 && b.min.x < a.max.x - 1 && a.min.y < b.max.y - 1 && b.min.y < a.max.y - 1;
}

std::string PathOf(const platform::SceneObject& object) {
    std::string path = object.GetName();
    for (const platform::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetSceneObject().GetName() + "/" + path;
    return path;
}

class LabelView {
  public:
    LabelView(test::TestWorld& t, platform::gl::GlyphAtlas& atlas) : t_(t), atlas_(atlas) {}

    // Every label on the screen now, but the floating gains (which rise and fade in a second).
    std::vector<Shown> Labels() const {
        const platform::Camera& camera = *platform::Camera::Main();
        const platform::InputState& input = t_.world.GetInput();
        const Vec2 screen{static_cast<float>(input.ScreenWidth()), static_cast<float>(input.ScreenHeight())};
        std::vector<Shown> shown;
        for (platform::SceneObject* root : t_.world.Roots()) {
            for (platform::WorldText* text : root->GetComponentsInChildren<platform::WorldText>()) {
                const platform::SceneObject& object = text->GetSceneObject();
                if (text->text.empty() || object.GetComponent<lib::TweenLabel>()) continue;
                if (!object.IsActiveInHierarchy() || text->color.a < 0.02f) continue;  // faded out
                const std::optional<ScreenRect> rect = RectOf(*text, camera);
                if (!rect) continue;
                // What a sign reckons of itself to keep clear of the HUD covers what is drawn.
                if (text->facing == platform::TextFacing::Camera) {
                    const std::optional<ScreenRect> reckoned =
                        game::SignClearance::ScreenRectOf(*text, camera);
                    EXPECT_TRUE(reckoned && reckoned->min.x <= rect->min.x + 8 &&
                                reckoned->min.y <= rect->min.y + 8 && reckoned->max.x >= rect->max.x - 8 &&
                                reckoned->max.y >= rect->max.y - 8)
                        << PathOf(object) << " is wider than its sign reckons";
                }
                if (rect->max.x < 0 || rect->min.x > screen.x || rect->max.y < 0 || rect->min.y > screen.y)
                    continue;
                shown.push_back({PathOf(object) + " \"" + text->text + "\"", *rect,
                                 text->facing == platform::TextFacing::Ground});
            }
        }
        return shown;
    }

  private:
    std::optional<ScreenRect> RectOf(const platform::WorldText& text, const platform::Camera& camera) const {
        const platform::gl::TextBlock block = platform::gl::LayOutText(atlas_, text.text, text.alignment);
        if (block.glyphs.empty()) return std::nullopt;
        Vec2 lo{1e9f, 1e9f};
        Vec2 hi{-1e9f, -1e9f};
        for (const auto& glyph : block.glyphs) {
            lo = glm::min(lo, glyph.min);
            hi = glm::max(hi, glyph.max);
        }
        if (text.plateColor.a > 0) {
            const float shift = text.alignment == platform::TextAlignment::Left    ? block.size.x * 0.5f
                                : text.alignment == platform::TextAlignment::Right ? -block.size.x * 0.5f
                                                                                   : 0.0f;
            const Vec2 half = block.size * 0.5f + Vec2(text.platePadding);
            lo = glm::min(lo, Vec2(shift, 0) - half);
            hi = glm::max(hi, Vec2(shift, 0) + half);
        }
        const platform::Transform& at = text.GetTransform();
        const Vec3 scale = at.LossyScale();
        const platform::Transform& eye = camera.GetTransform();
        Vec3 right = eye.Right();
        Vec3 up = eye.Up();
        if (text.facing == platform::TextFacing::Ground) {
            right = glm::normalize(Vec3(right.x, 0, right.z));
            up = glm::normalize(Vec3(up.x, 0, up.z));
        }
        right *= text.fontSize * scale.x;
        up *= text.fontSize * scale.y;
        ScreenRect rect{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (const Vec2 corner : {lo, hi, Vec2(lo.x, hi.y), Vec2(hi.x, lo.y)}) {
            const Vec3 p = camera.WorldToScreenPoint(at.Position() + right * corner.x + up * corner.y);
            if (p.z <= 0) return std::nullopt;  // behind the camera
            rect.min = glm::min(rect.min, Vec2(p));
            rect.max = glm::max(rect.max, Vec2(p));
        }
        return rect;
    }

    test::TestWorld& t_;
    platform::gl::GlyphAtlas& atlas_;
};

std::vector<Shown> HudRects(test::TestWorld& t) {
    std::vector<Shown> hud;
    for (const char* path : {"UI/Wallet", "~AppOverlay/Sound", "~AppOverlay/Haptics"}) {
        const std::string text(path);
        const std::size_t slash = text.find('/');
        platform::SceneObject* root = t.world.FindRoot(text.substr(0, slash));
        platform::Transform* found = root ? root->GetTransform().Find(text.substr(slash + 1)) : nullptr;
        EXPECT_NE(found, nullptr) << path;
        if (!found) continue;
        hud.push_back(
            {path, platform::ScreenRectOf(*found->GetSceneObject().GetComponent<platform::UIRect>())});
    }
    return hud;
}

void ExpectClear(const std::vector<Shown>& labels, const std::vector<Shown>& hud) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(Overlap(labels[i].rect, labels[j].rect))
                << labels[i].name << " overlaps " << labels[j].name;
        // The floor runs on under the HUD, and so do the words painted on it.
        if (labels[i].onTheGround) continue;
        for (const Shown& part : hud)
            EXPECT_FALSE(Overlap(labels[i].rect, part.rect)) << labels[i].name << " lies under " << part.name;
    }
}

void StandAt(test::TestWorld& t, Vec3 where) {
    platform::Transform& player = t.world.FindRoot("Player")->GetTransform();
    player.SetPosition({where.x, player.Position().y, where.z});
    t.StepSeconds(2.5);  // the camera catches up; a bubble grows
}

TEST(LabelLayout, NoLabelOverlapsAnotherOrTheHudOnPortraitScreens) {
    auto opened = platform::gl::GlyphAtlas::Open(platform::gl::GlyphAtlas::DefaultFontPath());
    ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage() << " (fonts-dejavu-core is a setup package)";
    platform::gl::GlyphAtlas& atlas = *opened.Value();
    for (const Vec2 size : {Vec2(800, 1000), Vec2(1080, 1920)}) {
        for (int level = 1; level <= 3; ++level) {
            SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(int(size.x)) + "x" +
                         std::to_string(int(size.y)));
            test::TestWorld t(SW_SOURCE_ASSETS);
            t.input.SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
            AppOverlay::Create(t.world, AppSettings{}, nullptr);
            ASSERT_TRUE(t.LoadBuildIndex(level).Ok());
            t.StepSeconds(6);  // the entry flight
            const LabelView view(t, atlas);
            {
                SCOPED_TRACE("at the start");
                const std::vector<Shown> labels = view.Labels();
                EXPECT_GE(labels.size(), 2u) << "the start shows some signs";
                ExpectClear(labels, HudRects(t));
            }
            std::vector<std::pair<std::string, Vec3>> zones;
            for (platform::SceneObject* root : t.world.Roots()) {
                for (auto* zone : root->GetComponentsInChildren<game::FacilityCollider>())
                    zones.emplace_back(PathOf(zone->GetSceneObject()), zone->GetTransform().Position());
            }
            for (const auto& [name, where] : zones) {
                SCOPED_TRACE("standing in " + name);
                StandAt(t, where);
                ExpectClear(view.Labels(), HudRects(t));
            }
        }
    }
}

}  // namespace
}  // namespace sw::app
