/*
 * Pins down how an ease family turns into the tween eases used for starting, stopping and both,
 * and which numbers and names stand for the families. The flight's weight curves are chosen
 * through this mapping, and scenes depend on the numbers and names, so a change to either alters
 * existing content.
 */
#include <gtest/gtest.h>

#include "lib/motion/Ease.h"

namespace sw::lib {
namespace {

using platform::TweenEase;

TEST(EaseType, MapsEachFamilyToItsInOutAndInOutEases) {
    struct Row {
        Ease family;
        TweenEase in, out, inOut;
    };
    const Row rows[] = {
        {Ease::Sine, TweenEase::InSine, TweenEase::OutSine, TweenEase::InOutSine},
        {Ease::Quad, TweenEase::InQuad, TweenEase::OutQuad, TweenEase::InOutQuad},
        {Ease::Cubic, TweenEase::InCubic, TweenEase::OutCubic, TweenEase::InOutCubic},
        {Ease::Quart, TweenEase::InQuart, TweenEase::OutQuart, TweenEase::InOutQuart},
        {Ease::Quint, TweenEase::InQuint, TweenEase::OutQuint, TweenEase::InOutQuint},
        {Ease::Expo, TweenEase::InExpo, TweenEase::OutExpo, TweenEase::InOutExpo},
        {Ease::Circ, TweenEase::InCirc, TweenEase::OutCirc, TweenEase::InOutCirc},
        {Ease::Bounce, TweenEase::InBounce, TweenEase::OutBounce, TweenEase::InOutBounce},
        {Ease::Back, TweenEase::InBack, TweenEase::OutBack, TweenEase::InOutBack},
        // Elastic is linear on purpose, and so is anything outside the list.
        {Ease::Elastic, TweenEase::Linear, TweenEase::Linear, TweenEase::Linear},
        {static_cast<Ease>(10), TweenEase::Linear, TweenEase::Linear, TweenEase::Linear},
        {static_cast<Ease>(-1), TweenEase::Linear, TweenEase::Linear, TweenEase::Linear},
    };
    // The values 10 and -1 lie just outside the families, which run from 0 to 9, and have to fall
    // back to Linear in each of the three lookups.
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.family));
        EXPECT_EQ(EaseType::In(r.family), r.in);
        EXPECT_EQ(EaseType::Out(r.family), r.out);
        EXPECT_EQ(EaseType::InOut(r.family), r.inOut);
    }
}

// A family inserted before Circ or Elastic would shift their numbers, and a scene that stores 6 or
// 9 would then load a different curve.
TEST(EaseType, FamiliesKeepTheirStoredNumbers) {
    // Scenes may store the number instead of the name.
    EXPECT_EQ(static_cast<int>(Ease::Sine), 0);
    EXPECT_EQ(static_cast<int>(Ease::Circ), 6);
    EXPECT_EQ(static_cast<int>(Ease::Elastic), 9);
    EXPECT_EQ(platform::EnumFromName<Ease>("Bounce"), Ease::Bounce);
}

}  // namespace
}  // namespace sw::lib
