/*
 * Estimates a school's steady income in coins per second from its levels and the data tables.
 * Arrivals, reduced by the chance of fulfilment, are limited by the speed of the desks; those
 * registered then fill the arenas from the best paid down. FlowOf gives one arena's pay and
 * capacity, ByPay orders these flows, and KeyOf collects the table revisions and arena levels that
 * identify such a list.
 */
#include "game/save/IncomeEstimate.h"

#include "framework/datatable/DataTableManager.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRIncome.h"
#include "game/data/DRPara.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/data/SchoolParameters.h"
#include "game/entry/GameEntry.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/BoostState.h"
#include "game/save/IncomeUpgradeInfo.h"
#include "game/save/SchoolInfo.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Korvath::IncomeEstimate {
namespace {

// A missing table and a missing row both give null, so callers have one case to handle.
template <typename TRow, typename Condition>
const TRow* Row(const Condition& condition) {
    const auto* table = GameEntry::DataTable().GetDataTable<TRow>();
    return table != nullptr ? table->GetDataRow(condition) : nullptr;
}

int LevelOf(const HasAttributeInfo& owner, int attribute) {
    const AttributeInfo* record = owner.GetAttributeInfo(attribute);
    // An attribute without a record counts as level 1, the level a newly created arena starts
    // with.
    return record != nullptr ? record->Level : 1;
}

// "BaseFulfill": the chance with one arena, then the addition per further arena.
std::pair<double, double> Fulfil() {
    const auto [base, add] = SchoolParameters::Numbers<2>("BaseFulfill", {0.8, 0.1});
    return {base, add};
}

}  // namespace

std::optional<ArenaFlow> FlowOf(const ArenaInfo& arena) {
    const DRBuild* build = Row<DRBuild>([&](const DRBuild& r) { return r.Type() == arena.Type; });
    if (build == nullptr) return std::nullopt;
    const auto attribute = [&](int id) {
        const int level = LevelOf(arena, id);
        return Row<DRArena>([&](const DRArena& r) { return r.BuildId() == build->Id() && r.Attribute() == id && r.Level() == level; });
    };
    const DRArena* places = attribute(ArenaAttribute::Count);
    const DRArena* speed = attribute(ArenaAttribute::TeachingSpeed);
    // Without a row for either level no capacity can be worked out, so the arena has no flow and
    // ByPay leaves it out.
    if (places == nullptr || speed == nullptr) return std::nullopt;
    const IncomeUpgradeInfo income(arena.Type, ArenaAttribute::TeachingIncome, build->BaseCost(), LevelOf(arena, ArenaAttribute::TeachingIncome),
                                   SchoolParameters::Float("Cost_Multiple", 1.2f));
    // Capacity is trainees per second: 4 places, with teaching and walking taking 8 s together,
    // give 0.5. The place count is rounded to a whole number first.
    return ArenaFlow{.type = arena.Type, .pay = income.Para(), .capacity = std::nearbyint(places->Para()) / (speed->Para() + WalkAndJumpSeconds)};
}

std::vector<ArenaFlow> ByPay(std::span<const ArenaInfo* const> arenas) {
    std::vector<ArenaFlow> flows;
    for (const ArenaInfo* arena : arenas)
        if (const std::optional<ArenaFlow> flow = FlowOf(*arena)) flows.push_back(*flow);
    // The stable sort keeps arenas of equal pay in the order given, so the same input gives the
    // same list.
    std::stable_sort(flows.begin(), flows.end(), [](const ArenaFlow& a, const ArenaFlow& b) { return a.pay > b.pay; });
    return flows;
}

ByPayKey KeyOf(std::span<const ArenaInfo* const> arenas) {
    // A table that is not loaded counts as revision 0.
    const auto revision = [](const Framework::DataTableBase* table) { return table != nullptr ? table->Revision() : 0; };
    Framework::DataTableManager& tables = GameEntry::DataTable();
    ByPayKey key{.tables = {revision(tables.GetDataTable<DRBuild>()), revision(tables.GetDataTable<DRArena>()),
                            revision(tables.GetDataTable<DRIncome>()), revision(tables.GetDataTable<DRPara>())}};
    // Four numbers per arena: its type and three levels. Their order follows the arenas given, so
    // the same arenas in another order make a different key.
    key.arenas.reserve(arenas.size() * 4);
    for (const ArenaInfo* arena : arenas) {
        key.arenas.push_back(static_cast<int>(arena->Type));
        for (const int attribute : {ArenaAttribute::Count, ArenaAttribute::TeachingSpeed, ArenaAttribute::TeachingIncome})
            key.arenas.push_back(LevelOf(*arena, attribute));
    }
    return key;
}

double CoinsPerSecond(const SchoolInfo& school) { return CoinsPerSecond(school, BoostState{}); }

double CoinsPerSecond(const SchoolInfo& school, const BoostState& boosts) {
    // value_or returns a copy, which this reference keeps alive to the end of the function; the
    // pointers collected for ByPay point into it.
    const auto& arenas = school.Arenas.value_or(std::vector<ArenaInfo>{});
    // The early return also protects the unsigned size() - 1 below, which would wrap to a huge
    // number for an empty list.
    if (arenas.empty()) return 0;
    const int recruitLevel = school.Recruit ? school.Recruit->Level : 1;
    const DRRecruit* recruit = Row<DRRecruit>([recruitLevel](const DRRecruit& r) { return r.Level() == recruitLevel; });
    // The table gives arrivals per minute, hence the division by 60. A missing row means no
    // arrivals and so no income.
    const double arrivals = recruit != nullptr ? recruit->Para() / 60.0 * boosts.Factor(BoostKind::MoreRecruit) : 0;
    const auto [base, add] = Fulfil();
    // With the default 0.8 and 0.1, one arena gives 0.8 and three give 1; further arenas do not
    // raise it.
    const double fulfil = std::min(1.0, base + add * static_cast<double>(arenas.size() - 1));
    double deskRate = 0;
    for (const ReceptionInfo& desk : school.Receptions.value_or(std::vector<ReceptionInfo>{})) {
        const DRReception* row = Row<DRReception>([&](const DRReception& r) { return r.Index() == desk.Index && r.Level() == desk.Level; });
        // The boost shortens only the registering time, not the step between trainees: 9 s at
        // factor 2 becomes 4.5 plus DeskStepSeconds. The rates of the desks add up.
        if (row != nullptr && row->Para() > 0) deskRate += 1.0 / (row->Para() / boosts.Factor(BoostKind::FastRegister) + DeskStepSeconds);
    }
    // The slower of the two stages sets the pace; faster desks earn nothing extra when too few
    // trainees arrive.
    const double registrations = std::min(arrivals * fulfil, deskRate);

    std::vector<const ArenaInfo*> all;
    for (const ArenaInfo& arena : arenas) all.push_back(&arena);
    double left = registrations, training = 0;
    for (const ArenaFlow& flow : ByPay(all)) {
        // With 0.5 registered per second, an arena of capacity 0.3 paying 200 takes 0.3, and the
        // next, with room for 0.4 at 100, takes the remaining 0.2: 60 + 20 = 80 coins per second.
        const double taught = std::min(left, flow.capacity);
        training += taught * flow.pay;
        left -= taught;
    }
    // Each registration adds 100 even when no arena has room for the trainee; the income boost
    // multiplies both parts.
    return (registrations * 100 + training) * boosts.Factor(BoostKind::DoubleIncome);
}

}  // namespace Korvath::IncomeEstimate
