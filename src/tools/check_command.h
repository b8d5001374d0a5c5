// The command-line modes that check a world and print routes through it, run before any window
// opens and without a display.
#pragma once

namespace pamuri {

// Runs --check or --route when the arguments ask for one and returns its exit code; -1 when they
// ask for neither.
int runToolCommand(int argc, char** argv);

// The checker's modes, one a line, for the usage that --help prints.
const char* toolUsage();

}  // namespace pamuri
