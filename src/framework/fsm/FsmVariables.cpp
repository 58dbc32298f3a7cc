/*
 * Stores, removes and reads named values, looking names up without building a std::string unless a
 * new one is inserted.
 */
#include "framework/fsm/FsmVariables.h"

namespace Korvath::Framework {

bool FsmVariables::Remove(std::string_view name) {
    const auto it = m_Values.find(name);
    if (it == m_Values.end()) return false;
    m_Values.erase(it);
    return true;
}

// Replaces the type along with the value: after SetInt then SetString on one name, GetInt answers
// its default.
void FsmVariables::Set(std::string_view name, Value value) {
    const auto it = m_Values.find(name);
    if (it == m_Values.end()) m_Values.emplace(std::string(name), std::move(value));
    else it->second = std::move(value);
}

std::optional<std::string> FsmVariables::GetString(std::string_view name) const {
    const auto it = m_Values.find(name);
    if (it == m_Values.end()) return std::nullopt;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? std::optional<std::string>(*v) : std::nullopt;
}

}  // namespace Korvath::Framework
