/*
 * Routes each failed check to one process-wide handler, which is never null because a null request
 * restores the default.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace sw::platform {
namespace {

void AbortOnFailure(const AssertFailure& failure) {
    std::fprintf(stderr, "%s:%d: check failed: %s (%s)\n", failure.file, failure.line, failure.condition,
                 failure.message);
    // Flushed by hand because abort need not flush open streams, and the message could be lost.
    std::fflush(stderr);
    std::abort();
}

AssertHandler currentHandler = &AbortOnFailure;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    const AssertHandler previous = currentHandler;
    currentHandler = handler ? handler : &AbortOnFailure;
    return previous;
}

void ReportAssertFailure(const AssertFailure& failure) {
    currentHandler(failure);
}

}  // namespace sw::platform
