/*
 * Start records the child texts with their alphas, and DrawUpdate then runs a timed look and a
 * per-frame fade over that list. UnderTheHud projects each active text through the main camera and
 * compares it with the HUD rectangles; its one answer is kept in underTheHud_ between looks. The
 * fade moves shown_ toward that answer and scales every text by it. Measuring ignores the text
 * colour's alpha, so a faded sign still counts as covering and does not flicker back.
 */
#include "game/economy/SignClearance.h"

#include <algorithm>
#include <string_view>

#include "platform/core/FrameTime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/UIKeepClear.h"

namespace sw::game {
namespace {

// The widest line and the number of lines, in line heights.
platform::Vec2 TextExtent(std::string_view text) {
    constexpr std::string_view ICON_OPEN = "<sprite=";
    float widest = 0;
    float line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A tag with no closing bracket falls through and is counted character by character.
        if (text.substr(i).starts_with(ICON_OPEN)) {
            if (const std::size_t close = text.find('>', i); close != std::string_view::npos) {
                line += SignClearance::ICON_WIDTH;
                i = close;
                continue;
            }
        }
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {  // one a character, not one a byte
            line += SignClearance::DIGIT_WIDTH;
        }
    }
    // The last line has no newline to close it, so it is compared here. "AB\n<sprite=1>5" gives
    // lines of 1.32 and 1.1 + 0.66 = 1.76, hence {1.76, 2}.
    return {std::max(widest, line), static_cast<float>(lines)};
}

bool Overlap(const platform::ScreenRect& a, const platform::ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

std::optional<platform::ScreenRect> SignClearance::ScreenRectOf(const platform::WorldText& text,
                                                                const platform::Camera& camera) {
    if (text.text.empty()) return std::nullopt;
    const platform::Vec2 extent = TextExtent(text.text);
    const float pad = text.plateColor.a > 0 ? std::max(text.platePadding, 0.0f) : 0.0f;
    const float left = text.alignment == platform::TextAlignment::Left     ? 0.0f
                       : text.alignment == platform::TextAlignment::Center ? -extent.x * 0.5f
                                                                           : -extent.x;
    const platform::Vec2 lo{left - pad, -extent.y * 0.5f - pad};
    const platform::Vec2 hi{left + extent.x + pad, extent.y * 0.5f + pad};
    const platform::Transform& at = text.GetTransform();
    const platform::Vec3 scale = at.LossyScale();
    const platform::Transform& eye = camera.GetTransform();
    // The camera's axes are used instead of the text's own, so the rectangle is measured as if the
    // text faced the camera, whatever its rotation.
    const platform::Vec3 right = eye.Right() * (text.fontSize * scale.x);
    const platform::Vec3 up = eye.Up() * (text.fontSize * scale.y);
    // Starts inside out, so that the first corner replaces both bounds.
    platform::ScreenRect rect{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const platform::Vec2 corner : {lo, hi, platform::Vec2(lo.x, hi.y), platform::Vec2(hi.x, lo.y)}) {
        const platform::Vec3 p = camera.WorldToScreenPoint(at.Position() + right * corner.x + up * corner.y);
        if (p.z <= 0) return std::nullopt;
        rect.min = glm::min(rect.min, platform::Vec2(p));
        rect.max = glm::max(rect.max, platform::Vec2(p));
    }
    return rect;
}

void SignClearance::Start() {
    // Alphas must be read before the first fade writes to them; read later, a half-faded value
    // would become the full one.
    for (platform::WorldText* text : GetSceneObject().GetComponentsInChildren<platform::WorldText>(true))
        signs_.push_back({*text, text->color.a});
}

bool SignClearance::UnderTheHud() const {
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return false;
    const std::vector<platform::ScreenRect> hud = platform::UIKeepClear::Rects(GetWorld());
    if (hud.empty()) return false;
    for (const Sign& sign : signs_) {
        const platform::WorldText* text = sign.text.Get();
        if (!text || !text->GetSceneObject().IsActiveInHierarchy()) continue;
        std::optional<platform::ScreenRect> rect = ScreenRectOf(*text, *camera);
        if (!rect) continue;
        rect->min -= platform::Vec2(margin);
        rect->max += platform::Vec2(margin);
        for (const platform::ScreenRect& part : hud)
            if (Overlap(*rect, part)) return true;
    }
    return false;
}

void SignClearance::DrawUpdate() {
    const float dt = platform::Time::UnscaledDeltaTime();
    recheckIn_ -= dt;
    if (recheckIn_ <= 0) {
        underTheHud_ = UnderTheHud();
        recheckIn_ = RECHECK_SECONDS;
    }
    const float target = underTheHud_ ? 0.0f : 1.0f;
    // A frame of 0.015 s moves shown_ by 0.1, so a full fade takes about ten such frames. The min
    // and max below stop it at the target, also after a long frame.
    const float step = dt / FADE_SECONDS;
    shown_ = target > shown_ ? std::min(target, shown_ + step) : std::max(target, shown_ - step);
    for (const Sign& sign : signs_) {
        // Scaled from the recorded alpha, not the current one, which would shrink further every
        // frame: 0.8 at shown_ 0.5 is 0.4.
        if (platform::WorldText* text = sign.text.Get()) text->color.a = sign.alpha * shown_;
    }
}

}  // namespace sw::game
