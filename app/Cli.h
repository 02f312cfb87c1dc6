#pragma once

namespace sw::app {

// The `sugarworks` command line. Exit status 0 on success, 2 for bad arguments (with usage), 1 for
// a failed run (with the reason on stderr).
int Main(int argc, char** argv);

// This build is a development build (assertions on) rather than a release.
[[nodiscard]] constexpr bool IsDevelopmentBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

enum class CliCommand { Run, Play };

// Whether the debug console takes commands: always in `run` (a tool for testing levels); in
// `play` only in a development build or when --dev asks for it, so that a release player cannot
// cheat by accident.
[[nodiscard]] constexpr bool ConsoleIsOn(CliCommand command, bool devFlag,
                                         bool developmentBuild = IsDevelopmentBuild()) {
    return command == CliCommand::Run || developmentBuild || devFlag;
}

}  // namespace sw::app
