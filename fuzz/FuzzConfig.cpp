// Config files. Oracles: a refused file adds nothing and says why; a read file
// holds exactly its lines' names with their values, and reading it a second
// time is refused (every name is then given twice) without changing anything.
#include "FuzzLines.h"

#include "framework/config/ConfigManager.h"
#include "framework/event/EventManager.h"
#include "framework/resource/FileAssetLoader.h"
#include "framework/resource/ResourceManager.h"

#include <cstdint>

using namespace Korvath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Framework::FileAssetLoader loader("/nonexistent");
    Framework::ResourceManager resources(loader);
    Framework::EventManager events;
    Framework::ConfigManager configs(resources, events);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!configs.ParseData(text, "fuzz", error)) {
        if (configs.Count() != 0) Fuzz::LineFinding("a refused config added entries");
        if (error.empty()) Fuzz::LineFinding("a refused config gives no reason");
        return 0;
    }
    const auto entries = Fuzz::Entries(text);
    if (configs.Count() != static_cast<int>(entries.size())) Fuzz::LineFinding("a config holds another number of entries than lines");
    for (const Fuzz::Entry& e : entries)
        if (configs.GetString(e.name, "\x01missing") != e.rest) Fuzz::LineFinding("a config entry reads back another value");
    if (!entries.empty() && configs.ParseData(text, "fuzz", error)) Fuzz::LineFinding("a config read twice was taken twice");
    if (configs.Count() != static_cast<int>(entries.size())) Fuzz::LineFinding("a refused second read changed the config");
    return 0;
}
