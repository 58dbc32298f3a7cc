/*
 * Keeps the remaining seconds of each timed boost in an array indexed by the boost's enum value,
 * with the windfall's wait beside it. Grant adds time, Tick takes it away and reports what ended,
 * and ToText and FromText carry the state through a save.
 */
#include "game/save/BoostState.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace Korvath {

// Indexes by enum value, so TimedBoosts must list its rules in the order of BoostKind.
const BoostRule& RuleOf(BoostKind kind) { return TimedBoosts[static_cast<std::size_t>(kind)]; }

bool BoostState::AnyActive() const {
    return std::any_of(m_Left.begin(), m_Left.end(), [](double left) { return left > 0; });
}

void BoostState::Grant(BoostKind kind) {
    double& left = m_Left[Slot(kind)];
    // With 13800 s left, a MoreRecruit grant of 1200 would make 15000 and is cut to 14400.
    left = std::min(left + RuleOf(kind).seconds, MostBoostSeconds);
}

std::vector<BoostKind> BoostState::Tick(double seconds) {
    std::vector<BoostKind> ended;
    m_WindfallWait = std::max(0.0, m_WindfallWait - seconds);
    for (const BoostRule& rule : TimedBoosts) {
        double& left = m_Left[Slot(rule.kind)];
        // A boost that has already run out is skipped, or it would be reported as ended on every
        // later tick.
        if (left <= 0) continue;
        // The clamp yields exactly 0 when time runs out, so the equality test below is reliable: 5
        // s left and a tick of 8 gives 0.
        left = std::max(0.0, left - seconds);
        if (left == 0) ended.push_back(rule.kind);
    }
    return ended;
}

std::string BoostState::ToText() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Idle boosts are left out; a state with nothing running becomes "{}", which FromText reads
    // back as the same state.
    for (const BoostRule& rule : TimedBoosts)
        if (m_Left[Slot(rule.kind)] > 0) out[std::string(rule.name)] = m_Left[Slot(rule.kind)];
    if (m_WindfallWait > 0) out[std::string(WindfallKey)] = m_WindfallWait;
    return out.dump();
}

std::optional<BoostState> BoostState::FromText(std::string_view text) {
    const nlohmann::json in = nlohmann::json::parse(text, nullptr, false);
    if (in.is_discarded() || !in.is_object()) return std::nullopt;
    BoostState state;
    for (auto item = in.begin(); item != in.end(); ++item) {
        const std::string name = item.key();
        const nlohmann::json& value = item.value();
        const auto rule = std::find_if(TimedBoosts.begin(), TimedBoosts.end(), [&name](const BoostRule& r) { return r.name == name; });
        // One unknown name or non-numeric value rejects the whole text, not just that entry.
        if ((rule == TimedBoosts.end() && name != WindfallKey) || !value.is_number()) return std::nullopt;
        const double left = value.get<double>();
        if (!std::isfinite(left) || left < 0) return std::nullopt;
        // Times above the limit are cut to it rather than refused.
        if (rule == TimedBoosts.end()) state.m_WindfallWait = std::min(left, WindfallMinutes * 60);
        else state.m_Left[Slot(rule->kind)] = std::min(left, MostBoostSeconds);
    }
    return state;
}

}  // namespace Korvath
