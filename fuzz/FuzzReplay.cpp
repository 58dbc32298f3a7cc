// The input replay format. Oracle: a recording that loads writes, event by
// event, lines that load back to the same events.
#include "engine/input/InputPlayer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace Korvath::Engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // Refusing the input is a normal outcome, but the error then has to begin with the source name
    // passed here.
    const InputPlayer::LoadResult loaded = InputPlayer::Load(in, "fuzz");
    if (!loaded.player) {
        if (!loaded.error.starts_with("fuzz:")) {
            std::fprintf(stderr, "finding: an error without its source: %s\n", loaded.error.c_str());
            std::abort();
        }
        return 0;
    }
    // Both texts are built the same way, header line first and one line per event, so a difference
    // between them can come only from the events.
    std::string written(InputRecordingHeader);
    written += '\n';
    for (const RecordedEvent& e : loaded.player->Events()) written += FormatRecordedEvent(e) + '\n';
    std::istringstream again(written);
    const InputPlayer::LoadResult back = InputPlayer::Load(again, "written");
    if (!back.player) {
        std::fprintf(stderr, "finding: a written recording does not load: %s\n", back.error.c_str());
        std::abort();
    }
    std::string rewritten(InputRecordingHeader);
    rewritten += '\n';
    for (const RecordedEvent& e : back.player->Events()) rewritten += FormatRecordedEvent(e) + '\n';
    // The comparison is between the first and second writing, never with the raw input, which may
    // spell the same events differently. Comparing whole texts also catches a lost, added or
    // reordered event.
    if (rewritten != written) {
        std::fprintf(stderr, "finding: a recording read back writes other lines\n");
        std::abort();
    }
    return 0;
}
