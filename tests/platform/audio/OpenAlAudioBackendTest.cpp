// Opening the sound device, whether the machine has one or not, leaves the standard error stream
// to the caller: the libraries underneath OpenAL print nothing of their own.

#include "platform/audio/OpenAlAudioBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace sw::platform {
namespace {

TEST(OpenAlAudioBackend, OpeningTheDeviceTwicePrintsNothingOfItsOwn) {
    if (std::getenv("ALSOFT_LOGLEVEL")) GTEST_SKIP() << "ALSOFT_LOGLEVEL is set: OpenAL's log is wanted";
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        testing::internal::CaptureStderr();
        std::string whyNot;
        const bool opened = OpenAlAudioBackend::Open(whyNot) != nullptr;
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed, "");
        EXPECT_EQ(opened, whyNot.empty()) << "a failure says why, in words for the caller's one line";
    }
}

}  // namespace
}  // namespace sw::platform
