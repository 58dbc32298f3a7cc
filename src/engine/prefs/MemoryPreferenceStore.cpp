/*
 * Keeps preferences in an ordered map from key to variant, where the variant's active alternative
 * records the type last written. The typed getters share one lookup that checks key and type
 * together, while GetValue and Inspect accept whichever type is there.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <fmt/format.h>

namespace Korvath::Engine {

template <typename T>
const T* MemoryPreferenceStore::Find(std::string_view key) const {
    // Null stands for an absent key and for a value of another type alike. get_if never converts:
    // after SetInt stores 3, GetFloat answers its default, not 3.0. The pointer leads into the
    // map, so callers copy from it before anything can erase the entry.
    const auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : std::get_if<T>(&it->second);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const { return m_Values.contains(key); }

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    // Erasing through the iterator avoids building a std::string for the lookup; an absent key
    // changes nothing.
    if (const auto it = m_Values.find(key); it != m_Values.end()) m_Values.erase(it);
}

void MemoryPreferenceStore::DeleteAll() { m_Values.clear(); }

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

// Replaces the whole variant, so a key that held a string becomes an int and GetString then
// answers its default.
void MemoryPreferenceStore::SetInt(std::string_view key, int value) { m_Values.insert_or_assign(std::string(key), value); }

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) { m_Values.insert_or_assign(std::string(key), value); }

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

std::optional<PreferenceStore::Value> MemoryPreferenceStore::GetValue(std::string_view key) const {
    const auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    return it->second;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    m_Values.insert_or_assign(std::string(key), std::string(value));
}

std::optional<StoredValue> MemoryPreferenceStore::Inspect(std::string_view key) const {
    const auto it = m_Values.find(key);
    if (it == m_Values.end()) return std::nullopt;
    return std::visit(
        [](const auto& value) -> StoredValue {
            using T = std::decay_t<decltype(value)>;
            // The branches must be if constexpr, since a number would not compile as the text in
            // the last one. The codes match the variant's order, and a float is written in its
            // shortest exact form: 0.1f gives 0.1.
            if constexpr (std::is_same_v<T, int>) return {StoredValue::Type::Int, 0, fmt::format("{0}", value)};
            else if constexpr (std::is_same_v<T, float>) return {StoredValue::Type::Float, 1, fmt::format("{0}", value)};
            else return {StoredValue::Type::String, 2, value};
        },
        it->second);
}

}  // namespace Korvath::Engine
