/*
 * Compares vectors within an absolute tolerance, as a predicate with its own failure text and as a
 * non-fatal check built on it.
 */
#pragma once
// Comparisons the tests share.

#include <gtest/gtest.h>

#include "platform/core/Math.h"

namespace sw::test {

// Each component within the tolerance; the failure names the vectors.
inline testing::AssertionResult Vec3Near(const platform::Vec3& actual, const platform::Vec3& expected,
                                         float tolerance = 1e-4f) {
    const platform::Vec3 d = glm::abs(actual - expected);
    // A difference equal to the tolerance passes; a NaN component fails its comparison and so
    // counts as not near.
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance
           << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A failure is reported at the line in here, not at the caller's.
inline void ExpectNear(const platform::Vec3& actual, const platform::Vec3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_TRUE(Vec3Near(actual, expected, tolerance));
}

}  // namespace sw::test
