#include "game/balance/SchoolOffers.h"

#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventManager.h"
#include "game/data/DRArena.h"
#include "game/data/DRBuild.h"
#include "game/data/DRDecorate.h"
#include "game/data/DRReception.h"
#include "game/data/DRRecruit.h"
#include "game/entry/GameEntry.h"
#include "game/session/events/ApplyDecorationEventArgs.h"
#include "game/session/events/BuildArenaEventArgs.h"
#include "game/session/events/UpgradeEventArgs.h"
#include "game/save/ArenaAttribute.h"
#include "game/save/IncomeUpgradeInfo.h"
#include "game/save/SchoolInfo.h"
#include "game/data/SchoolParameters.h"
#include "game/ui/ArenaTreasureTrack.h"
#include "game/session/IGameController.h"
#include "game/ui/UpgradeItem.h"

#include <fmt/format.h>

#include <algorithm>

namespace Korvath {
namespace {

template <typename TRow>
const Framework::DataTable<TRow>* Table() {
    return GameEntry::DataTable().GetDataTable<TRow>();
}

const DRBuild* BuildOf(ArenaType type) {
    const auto* builds = Table<DRBuild>();
    return builds != nullptr ? builds->GetDataRow([type](const DRBuild& r) { return r.Type() == type; }) : nullptr;
}

int LevelOf(const HasAttributeInfo& owner, int attribute) {
    const AttributeInfo* record = owner.GetAttributeInfo(attribute);
    return record != nullptr ? record->Level : 1;
}

// The arena screen's current row for one attribute: the Arena table's for places
// and speed, the income curve's for teaching income.
std::shared_ptr<const IUpgradeInfo> CurrentInfo(const DRBuild& build, int attribute, int level) {
    if (attribute == ArenaAttribute::TeachingIncome)
        return std::make_shared<IncomeUpgradeInfo>(build.Type(), attribute, build.BaseCost(), level, SchoolParameters::Float("Cost_Multiple", 1.2f));
    const auto* arenas = Table<DRArena>();
    const DRArena* row = arenas != nullptr ? arenas->GetDataRow([&](const DRArena& r) {
        return r.BuildId() == build.Id() && r.Attribute() == attribute && r.Level() == level;
    })
                                           : nullptr;
    return row != nullptr ? std::shared_ptr<const IUpgradeInfo>(std::shared_ptr<const IUpgradeInfo>{}, row) : nullptr;
}

void AddArenaOffers(const ArenaInfo& arena, std::vector<Offer>& out) {
    const DRBuild* build = BuildOf(arena.Type);
    if (build == nullptr) return;
    const int income = LevelOf(arena, ArenaAttribute::TeachingIncome);
    for (const int attribute : {ArenaAttribute::Count, ArenaAttribute::TeachingSpeed, ArenaAttribute::TeachingIncome}) {
        const int level = LevelOf(arena, attribute);
        const auto info = CurrentInfo(*build, attribute, level);
        if (info == nullptr || info->GetNextUpgradeInfo() == nullptr) continue;
        // Places wait for the teaching-income level the row names, as the screen's row does.
        if (attribute == ArenaAttribute::Count && income < static_cast<const DRArena&>(*info).Condition()) continue;
        out.push_back({.kind = OfferKind::ArenaAttribute, .index = arena.Index, .arenaType = arena.Type, .attribute = attribute,
                       .level = level + 1, .price = info->Cost()});
    }
}

void AddDeskOffers(const SchoolInfo& school, std::vector<Offer>& out) {
    const auto* desks = Table<DRReception>();
    if (desks == nullptr) return;
    int hire = 0;
    for (const ReceptionInfo& desk : school.Receptions.value_or(std::vector<ReceptionInfo>{})) {
        const DRReception* row = desks->GetDataRow([&](const DRReception& r) { return r.Index() == desk.Index && r.Level() == desk.Level; });
        if (row != nullptr && row->GetNextUpgradeInfo() != nullptr)
            out.push_back({.kind = OfferKind::UpgradeDesk, .index = desk.Index, .level = desk.Level + 1, .price = row->Cost()});
        hire = std::max(hire, desk.Index + 1);
    }
    const bool hireable = desks->GetDataRow([hire](const DRReception& r) { return r.Index() == hire && r.Level() == 1; }) != nullptr;
    if (hireable) out.push_back({.kind = OfferKind::HireDesk, .index = hire, .price = UpgradeItem::GetReceptionUnlockCost(hire)});
}

void AddRecruitOffer(const SchoolInfo& school, std::vector<Offer>& out) {
    const auto* recruits = Table<DRRecruit>();
    const int level = school.Recruit ? school.Recruit->Level : 1;
    const DRRecruit* row = recruits != nullptr ? recruits->GetDataRow([level](const DRRecruit& r) { return r.Level() == level; }) : nullptr;
    if (row != nullptr && row->GetNextUpgradeInfo() != nullptr)
        out.push_back({.kind = OfferKind::Recruit, .index = -1, .level = level + 1, .price = row->Cost()});
}

const char* KindName(ArenaType type) {
    switch (type) {
    case ArenaType::Dart: return "Dart";
    case ArenaType::Fireball: return "Fireball";
    case ArenaType::Double: return "Double";
    case ArenaType::None: break;
    }
    return "None";
}

const char* AttributeName(int attribute) {
    switch (attribute) {
    case ArenaAttribute::Count: return "places";
    case ArenaAttribute::TeachingSpeed: return "speed";
    default: return "income";
    }
}

}  // namespace

std::string Offer::Describe() const {
    switch (kind) {
    case OfferKind::BuildArena: return fmt::format("build {0} on plot {1}", KindName(arenaType), index);
    case OfferKind::ArenaAttribute: return fmt::format("{0} {1} to {2}", KindName(arenaType), AttributeName(attribute), level);
    case OfferKind::UpgradeDesk: return fmt::format("desk {0} to {1}", index + 1, level);
    case OfferKind::HireDesk: return fmt::format("hire desk {0}", index + 1);
    case OfferKind::Recruit: return fmt::format("recruiting to {0}", level);
    }
    return "?";
}

namespace SchoolOffers {

std::vector<Offer> List(const SchoolInfo& school, std::span<const int> plots) {
    std::vector<Offer> out;
    const auto* builds = Table<DRBuild>();
    const auto& arenas = school.Arenas.value_or(std::vector<ArenaInfo>{});
    const auto taken = [&](int plot) { return std::any_of(arenas.begin(), arenas.end(), [plot](const ArenaInfo& a) { return a.Index == plot; }); };
    const auto freePlot = std::find_if(plots.begin(), plots.end(), [&](int plot) { return !taken(plot); });
    if (builds != nullptr && freePlot != plots.end()) {
        for (const DRBuild* build : builds->GetAllDataRows())
            if (!school.HasArena(build->Type()))
                out.push_back({.kind = OfferKind::BuildArena, .index = *freePlot, .arenaType = build->Type(), .price = build->Cost()});
    }
    for (const ArenaInfo& arena : arenas) AddArenaOffers(arena, out);
    AddDeskOffers(school, out);
    AddRecruitOffer(school, out);
    return out;
}

SchoolInfo After(const SchoolInfo& school, const Offer& offer) {
    SchoolInfo next = school;
    switch (offer.kind) {
    case OfferKind::BuildArena:
        if (!next.Arenas) next.Arenas.emplace();
        next.Arenas->push_back(ArenaInfo::Create(offer.index, offer.arenaType));
        break;
    case OfferKind::ArenaAttribute: next.SaveArenaAttribute(offer.index, offer.attribute, offer.level, false); break;
    case OfferKind::UpgradeDesk: next.SaveReceptionAttribute(offer.index, offer.level, false); break;
    case OfferKind::HireDesk: next.AddReception(ReceptionInfo::Create(offer.index), false); break;
    case OfferKind::Recruit: next.SaveRecruitAttribute(offer.level, false); break;
    }
    return next;
}

bool Buy(IGameController& controller, const Offer& offer) {
    if (offer.kind == OfferKind::BuildArena) {
        const DRBuild* build = BuildOf(offer.arenaType);
        if (build == nullptr || !controller.Purchase(offer.price, [&](SchoolInfo& school) { school = After(school, offer); })) return false;
        GameEntry::Event().Fire(BuildArenaEventArgs::Fill(offer.index, build));
        return true;
    }
    if (!controller.Purchase(offer.price, [&](SchoolInfo& school) { school = After(school, offer); })) return false;
    switch (offer.kind) {
    case OfferKind::ArenaAttribute: GameEntry::Event().Fire(UpgradeEventArgs::Fill(offer.index, UpgradeType::Arena, offer.attribute, false)); break;
    case OfferKind::UpgradeDesk: GameEntry::Event().Fire(UpgradeEventArgs::Fill(offer.index, UpgradeType::Reception, -1, false)); break;
    case OfferKind::HireDesk: GameEntry::Event().Fire(UpgradeEventArgs::Fill(offer.index, UpgradeType::Reception, -1, true)); break;
    case OfferKind::Recruit: GameEntry::Event().Fire(UpgradeEventArgs::Fill(-1, UpgradeType::Recruit, -1, false)); break;
    case OfferKind::BuildArena: break;
    }
    return true;
}

int ClaimDecorations(IGameController& controller) {
    // Slots, not references: every claim rewrites the school being read.
    std::vector<int> slots;
    for (const ArenaInfo& arena : controller.School().Arenas.value_or(std::vector<ArenaInfo>{})) slots.push_back(arena.Index);
    int claimed = 0;
    for (const int index : slots) {
        for (;;) {
            const ArenaInfo* arena = controller.School().GetArena(index);
            if (arena == nullptr) break;
            const ArenaTreasureTrack track = ArenaTreasureTrack::Of(*arena);
            if (track.state != ArenaTreasureTrack::State::Reached || track.decorate == nullptr) break;
            const DRDecorate* decorate = track.decorate;
            bool added = false;
            const bool saved = controller.Purchase(0, [&](SchoolInfo& school) {
                if (ArenaInfo* record = school.GetArena(index)) added = record->AddDecoration(*decorate);
            });
            if (!saved || !added) break;
            GameEntry::Event().Fire(ApplyDecorationEventArgs::Fill(index, decorate->Id(), 0));
            ++claimed;
        }
    }
    return claimed;
}

}  // namespace SchoolOffers

}  // namespace Korvath
