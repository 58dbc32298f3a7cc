// A saved school text through the whole load: read, repair, write. Oracles: a
// text that reads writes a text that reads back to the same school; after the
// repair the saved school fits the shipped tables and reads back as the school
// the game plays, and a damaged text is kept under ".Damaged".
#include "FuzzTables.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "framework/setting/SettingManager.h"
#include "game/save/SaveRepair.h"
#include "game/save/SchoolInfoCheck.h"
#include "game/save/SchoolInfoJson.h"
#include "game/save/SettingExtension.h"
#include "game/save/SettingHelper.h"

#include <cstdint>

using namespace Korvath;

namespace {

void CheckRoundTrip(std::string_view text) {
    auto read = SchoolInfoJson::Read(text);
    const auto* school = std::get_if<SchoolInfo>(&read);
    if (school == nullptr) return;
    const std::string written = SchoolInfoJson::Write(*school);
    auto again = SchoolInfoJson::Read(written);
    const auto* back = std::get_if<SchoolInfo>(&again);
    if (back == nullptr) Fuzz::Finding("a written school does not read back: " + std::get<std::string>(again));
    if (!(*back == *school)) Fuzz::Finding("a written school reads back as another school");
    if (SchoolInfoJson::Write(*back) != written) Fuzz::Finding("a school read back writes another text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every damaged input is reported; printing each would be most of the run.
    static const bool quiet = (Engine::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    static const Fuzz::ShippedTables tables;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(text);

    Engine::MemoryPreferenceStore store;
    SettingHelper helper(store);
    Framework::SettingManager settings;
    settings.SetBackend(&helper);
    const std::string key = SettingExtension::SchoolInfoKey(1);
    SchoolInfo good = SchoolInfo::Create(1);
    good.Arenas->push_back(ArenaInfo::Create(0, ArenaType::Dart));
    store.SetInt(SettingExtension::kGameVersion, 1);
    store.SetString(SettingExtension::LastGoodKey(key), SchoolInfoJson::Write(good));
    store.SetString(key, text);

    const SavedGame saved = SaveRepair::Load(settings, tables.Get(), 1);
    if (auto damage = SchoolInfoCheck::FindDamage(saved.school, tables.Get()))
        Fuzz::Finding("the repaired school does not fit the tables: " + *damage);
    auto stored = SchoolInfoJson::Read(store.GetString(key));
    const auto* back = std::get_if<SchoolInfo>(&stored);
    if (back == nullptr || !(*back == saved.school)) Fuzz::Finding("the saved school is not the one the game plays");
    const bool damaged = !saved.damages.empty();
    if (damaged && !text.empty() && store.GetString(SettingExtension::DamagedKey(key)) != text)
        Fuzz::Finding("a damaged text was not kept");
    if (damaged && !(saved.school == good)) Fuzz::Finding("a damaged school was not replaced by its last good copy");
    return 0;
}
