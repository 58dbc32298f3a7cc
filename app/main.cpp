// korvath: the command line and the main loop. Placeholder until the engine's
// application shell lands.
#include "engine/core/Log.h"

#include <cstring>
#include <cstdio>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: korvath [--help]");
            return 0;
        }
    }
    Korvath::Engine::Log::Info("Korvath starting.");
    return 0;
}
