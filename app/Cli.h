#pragma once

namespace sw::app {

// The `sugarworks` command line. Exit status 0 on success, 2 for bad arguments (with usage), 1 for
// a failed run (with the reason on stderr).
int Main(int argc, char** argv);

}  // namespace sw::app
