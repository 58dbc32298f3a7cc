// Writes each fuzz target's seed corpus from the shipped assets:
//   korvath-fuzz-seeds <out>   makes <out>/<target>/ for every target.
// Table rows: every shipped table whole and line by line, and every row in its
// binary form; saves: schools built from the shipped tables; the save file: a
// saved game as rows and as a whole file; the replay, config
// and term targets: the shipped recordings, configs and term files.
#include "FuzzTables.h"

#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/save/SchoolInfoJson.h"

#include <unistd.h>

#include <cstdint>
#include <iostream>

using namespace Korvath;
namespace fs = std::filesystem;

namespace {

// Creates the folder on each call, so callers need no setup, and replaces a seed of the same name.
// Binary mode keeps row bytes and database files exactly as given.
void WriteSeed(const fs::path& dir, const std::string& name, std::string_view bytes) {
    fs::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Puts the two lead bytes of FuzzTableRows.cpp before the payload: the table index, and a form
// byte whose lowest bit means binary. Table 3 as text thus starts with the bytes 3 and 0.
std::string Prefixed(std::size_t table, bool binary, std::string_view payload) {
    std::string seed{static_cast<char>(table), static_cast<char>(binary ? 1 : 0)};
    return seed.append(payload);
}

void TableSeeds(const fs::path& out) {
    const Fuzz::ShippedTables shipped;
    std::size_t index = 0;
    // The index counts through Fuzz::Tables in order and has to name the same table in VisitTable.
    // The comma fold below runs left to right, and the index goes up only after a table's last
    // seed.
    std::apply([&](const auto&... table) {
        const auto one = [&](const auto& t) {
            using Row = typename std::decay_t<decltype(t)>::Row;
            const std::string text = Fuzz::ReadFile(Fuzz::AssetsDir() + "/Game/DataTables/" + t.name + ".txt");
            WriteSeed(out, std::string(t.name) + "-table", Prefixed(index, false, text));
            int n = 0;
            for (const Framework::TextLine& line : Framework::SplitLines(text))
                WriteSeed(out, std::string(t.name) + "-line" + std::to_string(n++), Prefixed(index, false, line.text));
            n = 0;
            for (const Row* row : shipped.Get().GetDataTable<Row>()->GetAllDataRows()) {
                const std::vector<std::uint8_t> bytes = row->ToBytes();
                const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
                WriteSeed(out, std::string(t.name) + "-row" + std::to_string(n++), Prefixed(index, true, view));
            }
            ++index;
        };
        (one(table), ...);
    }, Fuzz::Tables);
}

void SaveSeeds(const fs::path& out) {
    const Fuzz::ShippedTables shipped;
    SchoolInfo school = SchoolInfo::Create(1);
    WriteSeed(out, "new", SchoolInfoJson::Write(school));
    int slot = 0;
    // One school is written again after each arena, so the seeds build up: the first arena takes
    // slot 0 and gives arenas1, the second takes slot 1 and gives arenas2 with both in it.
    for (const DRBuild* build : shipped.Get().GetDataTable<DRBuild>()->GetAllDataRows()) {
        ArenaInfo arena = ArenaInfo::Create(slot++, build->Type());
        for (const DRDecorate* d : shipped.Get().GetDataTable<DRDecorate>()->GetAllDataRows())
            if (d->ArenaType() == build->Type()) (void)arena.AddDecoration(*d);
        school.Arenas->push_back(arena);
        WriteSeed(out, "arenas" + std::to_string(slot), SchoolInfoJson::Write(school));
    }
    school.Receptions->push_back(ReceptionInfo::Create(1));
    school.Recruit->Level = 2;
    WriteSeed(out, "grown", SchoolInfoJson::Write(school));
}

// A saved game as rows of the preference file: [key][type code][value kind][length][bytes]
// (the key indexes FuzzSaveFile.cpp's list), and the same game as a whole file.
void SaveFileSeeds(const fs::path& out) {
    // Must match what WriteRows reads: four single bytes, then the value. Value kind 0 is a text,
    // 1 a whole number, 2 a decimal and 3 nothing.
    const auto record = [](int key, int type, int kind, std::string_view bytes) {
        std::string r{static_cast<char>(key), static_cast<char>(type), static_cast<char>(kind), static_cast<char>(bytes.size())};
        return r.append(bytes);
    };
    const std::int64_t version = 1;
    // The eight bytes as they lie in memory; WriteRows copies them back into an int64, so both
    // programs need the same byte order.
    const std::string versionBytes(reinterpret_cast<const char*>(&version), sizeof version);
    const std::string school = SchoolInfoJson::Write(SchoolInfo::Create(1));
    const std::string mark = R"({"wall":1767000000,"boot":"b","uptime":5.5})";
    // Keys 1 and 2 are CoinCount and its LastGood copy, 7 and 8 the same pair for SchoolInfo_1,
    // and 14 is Setting.MusicVolume, a decimal 0 here. Reordering kKeys in FuzzSaveFile.cpp
    // changes what these numbers mean.
    std::string game = record(0, 0, 1, versionBytes) + record(1, 2, 0, "1000") + record(2, 2, 0, "900") + record(3, 2, 0, "10") +
                       record(7, 2, 0, school) + record(8, 2, 0, school) + record(9, 2, 0, mark) + record(14, 1, 2, std::string(8, '\0')) +
                       record(17, 2, 0, "zh-CN");
    WriteSeed(out, "rows-game", game);
    // CoinCount is the whole number 1 under type code 0 here, where rows-game has a text under
    // type code 2; its LastGood row still holds 900.
    WriteSeed(out, "rows-coins-int", record(0, 0, 1, versionBytes) + record(1, 0, 1, versionBytes) + record(2, 2, 0, "900"));
    WriteSeed(out, "rows-coins-null", record(0, 0, 1, versionBytes) + record(1, 2, 3, "") + record(7, 2, 0, school));
    const fs::path folder = fs::temp_directory_path() / ("korvath-seed-" + std::to_string(::getpid()));
    {
        // The inner block destroys the store before the file is read back, so the seed is not
        // taken from a database that is still open.
        auto store = Engine::SqlitePreferenceStore::Open(folder);
        store->SetInt("GameVersion", 1);
        store->SetString("CoinCount", "1234.5");
        store->SetString("SchoolInfo_1", school);
        store->SetString("AwayClock", mark);
    }
    WriteSeed(out, "file-game", Fuzz::ReadFile(folder / Engine::SqlitePreferenceStore::FileName));
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// The extension includes its dot and must match exactly. Subfolders are searched too, but the
// seeds all land directly in the one output folder.
void CopySeeds(const fs::path& out, const fs::path& from, const std::string& extension) {
    for (const auto& entry : fs::recursive_directory_iterator(from))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            WriteSeed(out, entry.path().filename().string(), Fuzz::ReadFile(entry.path()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: korvath-fuzz-seeds <out>\n";
        return 2;
    }
    const fs::path out = argv[1];
    TableSeeds(out / "table_rows");
    SaveSeeds(out / "save");
    SaveFileSeeds(out / "save_file");
    CopySeeds(out / "replay", KORVATH_SOURCE_DIR "/tests/game/fixtures/input", ".txt");
    WriteSeed(out / "config", "DefaultConfig.txt", Fuzz::ReadFile(Fuzz::AssetsDir() + "/Game/Configs/DefaultConfig.txt"));
    CopySeeds(out / "terms", Fuzz::AssetsDir() + "/Game/Localization", ".txt");
    return 0;
}
