// Term files. Oracles: a refused file adds no term and says why; a read file
// knows every term its lines name, and reading it a second time is refused.
#include "FuzzLines.h"

#include "framework/event/EventManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/resource/FileAssetLoader.h"
#include "framework/resource/ResourceManager.h"

#include <cstdint>

using namespace Korvath;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Framework::FileAssetLoader loader("/nonexistent");
    Framework::ResourceManager resources(loader);
    Framework::EventManager events;
    Framework::LocalizationManager terms(resources, events);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto entries = Fuzz::Entries(text);
    std::string error;
    if (!terms.ParseData(text, "fuzz", error)) {
        if (error.empty()) Fuzz::LineFinding("a refused term file gives no reason");
        for (const Fuzz::Entry& e : entries)
            if (terms.HasTerm(e.name)) Fuzz::LineFinding("a refused term file added a term");
        return 0;
    }
    // The first entry is the header.
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (!terms.HasTerm(entries[i].name)) Fuzz::LineFinding("a read term file lost a term");
    if (entries.size() > 1 && terms.ParseData(text, "fuzz", error)) Fuzz::LineFinding("a term file read twice was taken twice");
    return 0;
}
