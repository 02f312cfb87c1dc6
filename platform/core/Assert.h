#pragma once
// Checks of programmer errors, in two tiers:
// - SW_ASSERT(condition, message): cheap invariants (an index in range, a slot in use). On in
//   debug and ci builds, compiled out where NDEBUG is defined (release).
// - SW_VALIDATE(condition, message): the expensive tier, for whole-table and whole-list checks.
//   On only in builds configured with SW_VALIDATION (the ci preset). Code that walks a table to
//   check it runs under `if constexpr (VALIDATION)`, so that release builds skip the walk too.
// Data errors (files, saves, assets) are not asserted: they log and return a safe value.
//
// A failed check calls the assert handler; the default one prints the check and where it is to
// standard error and aborts. Tests may install their own (a handler that returns lets the code go
// on past a broken invariant, so only do that around checks whose failure is harmless).

namespace sw::platform {

#ifdef SW_VALIDATION
inline constexpr bool VALIDATION = true;
#else
inline constexpr bool VALIDATION = false;
#endif

struct AssertFailure {
    const char* condition;
    const char* message;
    const char* file;
    int line;
};

using AssertHandler = void (*)(const AssertFailure& failure);

// Installs `handler` (null: the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);
void ReportAssertFailure(const AssertFailure& failure);

}  // namespace sw::platform

#define SW_CHECK_IMPL(condition, message)                                                                   \
    do {                                                                                                    \
        if (!(condition)) ::sw::platform::ReportAssertFailure({#condition, (message), __FILE__, __LINE__}); \
    } while (false)
#define SW_CHECK_NONE(condition, message) \
    do {                                  \
        (void)sizeof(!(condition));       \
        (void)sizeof(message);            \
    } while (false)

#ifdef NDEBUG
#define SW_ASSERT(condition, message) SW_CHECK_NONE(condition, message)
#else
#define SW_ASSERT(condition, message) SW_CHECK_IMPL(condition, message)
#endif

#ifdef SW_VALIDATION
#define SW_VALIDATE(condition, message) SW_CHECK_IMPL(condition, message)
#else
#define SW_VALIDATE(condition, message) SW_CHECK_NONE(condition, message)
#endif
