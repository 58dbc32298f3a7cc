// The game's table row types, in one list the fuzz targets walk, with the
// asset each is shipped in; and the shipped tables loaded for a target's checks.
#pragma once

#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "framework/resource/FileAssetLoader.h"
#include "framework/resource/ResourceManager.h"
#include "game/data/DRArena.h"
#include "game/data/DRAssassinate.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DREntity.h"
#include "game/data/DRIncome.h"
#include "game/data/DRMusic.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/DRRole.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRTower.h"
#include "game/data/DRUI.h"
#include "game/data/DRUIForm.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

namespace Korvath::Fuzz {

// Ties a row type to a name at compile time. The Row alias lets a generic visitor recover the type
// from the argument it is handed.
template <typename TRow>
struct Table {
    using Row = TRow;
    // Doubles as the asset's file name without ".txt" and as the label in findings, so it must
    // match the file on disk.
    const char* name;
};

// The position in this tuple is the table's index, which the row seeds store in their first byte.
// Reordering or inserting entries makes existing seeds pick other tables. With 16 entries, a first
// byte of 18 gives 18 % 16 = 2, the Build table.
inline constexpr auto Tables = std::make_tuple(
    Table<DRArena>{"Arena"}, Table<DRAssassinate>{"Assassinate"}, Table<DRBuild>{"Build"}, Table<DRDecorate>{"Decorate"},
    Table<DREntity>{"Entity"}, Table<DRIncome>{"Income"}, Table<DRMusic>{"Music"}, Table<DRPara>{"Para"},
    Table<DRReception>{"Reception"}, Table<DRRecruit>{"Recruit"}, Table<DRRole>{"Role"}, Table<DRScene>{"Scene"},
    Table<DRSound>{"Sound"}, Table<DRTower>{"Tower"}, Table<DRUI>{"UI"}, Table<DRUIForm>{"UIForm"});
inline constexpr std::size_t TableCount = std::tuple_size_v<decltype(Tables)>;

// Calls visit(table) for the table with this index.
template <typename Visit>
void VisitTable(std::size_t index, Visit&& visit) {
    // The fold compares each position with the index and calls visit for the one that matches; an
    // index past the end calls nothing. The visitor must compile for every table and return void,
    // to agree with the void() of the other branch.
    std::apply([&](const auto&... table) {
        std::size_t i = 0;
        ((i++ == index ? visit(table) : void()), ...);
    }, Tables);
}

inline std::string AssetsDir() { return KORVATH_SOURCE_DIR "/assets"; }

// A file that cannot be opened gives an empty string, not an error.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A check that failed: the input is a finding.
[[noreturn]] inline void Finding(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::abort();
}

// The shipped tables, as the game loads them.
class ShippedTables {
public:
    ShippedTables() : m_Loader(AssetsDir()), m_Resources(m_Loader), m_Tables(m_Resources, m_Events) {
        std::apply([&](const auto&... table) { (Load(table), ...); }, Tables);
    }
    [[nodiscard]] const Framework::DataTableManager& Get() const { return m_Tables; }

private:
    template <typename T>
    void Load(const T& table) {
        std::string error;
        const std::string text = ReadFile(AssetsDir() + "/Game/DataTables/" + table.name + ".txt");
        // A table that does not parse ends the process, so a constructed object has parsed every
        // table in the list.
        if (!m_Tables.CreateDataTable<typename T::Row>().ParseText(text, table.name, error)) Finding(error);
    }

    // Members are built in this order, whatever the initializer list says: the resources need the
    // loader, and the tables need both the resources and the events. Keep m_Tables last.
    Framework::FileAssetLoader m_Loader;
    Framework::ResourceManager m_Resources;
    Framework::EventManager m_Events;
    Framework::DataTableManager m_Tables;
};

}  // namespace Korvath::Fuzz
