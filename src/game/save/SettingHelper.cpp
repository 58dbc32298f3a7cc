#include "game/save/SettingHelper.h"

#include "game/save/SchoolInfoJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Korvath {

template <typename T>
void SettingHelper::Cache<T>::Put(std::string_view key, T value) {
    auto [it, inserted] = values.insert_or_assign(std::string(key), std::move(value));
    if (inserted) order.push_back(it->first);
}

template <typename T>
void SettingHelper::Cache<T>::Erase(std::string_view key) {
    if (values.erase(std::string(key)) == 0) return;
    order.erase(std::find(order.begin(), order.end(), key));
}

void SettingHelper::Save() { m_Store.Save(); }

bool SettingHelper::HasSetting(std::string_view name) const { return m_Store.HasKey(name); }

void SettingHelper::RemoveSetting(std::string_view name) {
    m_CachedIntData.Erase(name);
    m_CachedBoolData.Erase(name);
    m_CachedFloatData.Erase(name);
    m_CachedStringData.Erase(name);
    if (m_Store.HasKey(name)) m_Store.DeleteKey(name);
}

void SettingHelper::RemoveAllSettings() {
    m_CachedIntData.Clear();
    m_CachedBoolData.Clear();
    m_CachedFloatData.Clear();
    m_CachedStringData.Clear();
    m_Store.DeleteAll();
}

int SettingHelper::Count() const {
    return static_cast<int>(m_CachedIntData.values.size() + m_CachedBoolData.values.size() +
                            m_CachedFloatData.values.size() + m_CachedStringData.values.size());
}

std::vector<std::string> SettingHelper::GetAllSettingNames() const {
    std::vector<std::string> names;
    GetAllSettingNames(&names);
    return names;
}

void SettingHelper::GetAllSettingNames(std::vector<std::string>* results) const {
    if (results == nullptr) throw std::invalid_argument("Results is invalid.");
    results->clear();
    for (const auto* order : {&m_CachedIntData.order, &m_CachedBoolData.order, &m_CachedFloatData.order,
                              &m_CachedStringData.order})
        results->insert(results->end(), order->begin(), order->end());
}

template <typename T, typename Read>
T SettingHelper::Cached(Cache<T>& cache, std::string_view name, Read&& read) const {
    if (auto it = cache.values.find(std::string(name)); it != cache.values.end()) return it->second;
    T value = read();
    cache.Put(name, value);
    return value;
}

bool SettingHelper::GetBool(std::string_view name, bool defaultValue) const {
    return Cached(m_CachedBoolData, name, [&] { return m_Store.GetInt(name, defaultValue ? 1 : 0) != 0; });
}

void SettingHelper::SetBool(std::string_view name, bool value) {
    m_Store.SetInt(name, value ? 1 : 0);
    m_CachedBoolData.Put(name, value);
}

int SettingHelper::GetInt(std::string_view name, int defaultValue) const {
    return Cached(m_CachedIntData, name, [&] { return m_Store.GetInt(name, defaultValue); });
}

void SettingHelper::SetInt(std::string_view name, int value) {
    m_Store.SetInt(name, value);
    m_CachedIntData.Put(name, value);
}

float SettingHelper::GetFloat(std::string_view name, float defaultValue) const {
    return Cached(m_CachedFloatData, name, [&] { return m_Store.GetFloat(name, defaultValue); });
}

void SettingHelper::SetFloat(std::string_view name, float value) {
    m_Store.SetFloat(name, value);
    m_CachedFloatData.Put(name, value);
}

std::string SettingHelper::GetString(std::string_view name, std::string_view defaultValue) const {
    return Cached(m_CachedStringData, name, [&] { return m_Store.GetString(name, defaultValue); });
}

std::optional<std::string> SettingHelper::GetNullableString(std::string_view name) const {
    if (auto it = m_CachedStringData.values.find(std::string(name)); it != m_CachedStringData.values.end())
        return it->second;
    if (!m_Store.HasKey(name)) return std::nullopt;
    return GetString(name);
}

void SettingHelper::SetString(std::string_view name, std::string_view value) {
    m_Store.SetString(name, value);
    m_CachedStringData.Put(name, std::string(value));
}

void SettingHelper::SetNullString(std::string_view name) {
    m_Store.SetString(name, "");
    m_CachedStringData.Erase(name);
}

void SettingHelper::Batch(const std::function<void()>& writes) {
    const auto ints = m_CachedIntData;
    const auto bools = m_CachedBoolData;
    const auto floats = m_CachedFloatData;
    const auto strings = m_CachedStringData;
    try {
        m_Store.Batch(writes);
    } catch (...) {
        m_CachedIntData = ints;
        m_CachedBoolData = bools;
        m_CachedFloatData = floats;
        m_CachedStringData = strings;
        throw;
    }
}

std::optional<SchoolInfo> SettingHelper::GetObject(std::string_view name, std::string* damage) const {
    const std::optional<std::string> text = GetNullableString(name);
    if (!text || text->empty()) return std::nullopt;
    auto read = SchoolInfoJson::Read(*text);
    if (auto* error = std::get_if<std::string>(&read)) {
        if (damage != nullptr) *damage = std::move(*error);
        return std::nullopt;
    }
    return std::get<SchoolInfo>(std::move(read));
}

void SettingHelper::SetObject(std::string_view name, const SchoolInfo* school) {
    if (school == nullptr) {
        SetNullString(name);
        return;
    }
    SetString(name, SchoolInfoJson::Write(*school));
}

std::string SettingHelper::VectorToJson(const Engine::Vector3& v) {
    nlohmann::ordered_json j;
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    return j.dump();
}

}  // namespace Korvath
