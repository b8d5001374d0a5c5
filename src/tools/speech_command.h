// pamuri --speak DIR: every line of every script of a world made ahead into the speech cache.
// pamuri --readings DIR: every line with how it will be read.
#pragma once

namespace pamuri {

// The exit code when the command line asks for one of them, else -1.
int runSpeechCommand(int argc, char** argv);

}  // namespace pamuri
