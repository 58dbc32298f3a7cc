// Named typed values of a state machine (int, float, string or bool), shared by
// all its states. A get of an absent name, or of a name holding another type,
// answers the default.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Korvath::Framework {

class FsmVariables {
public:
    using Value = std::variant<int, float, std::string, bool>;

    [[nodiscard]] bool Has(std::string_view name) const { return m_Values.find(name) != m_Values.end(); }
    bool Remove(std::string_view name);
    void Clear() { m_Values.clear(); }
    [[nodiscard]] std::size_t Count() const { return m_Values.size(); }

    void SetInt(std::string_view name, int value) { Set(name, value); }
    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetString(std::string_view name, std::string value) { Set(name, std::move(value)); }
    void SetBool(std::string_view name, bool value) { Set(name, value); }

    [[nodiscard]] int GetInt(std::string_view name, int defaultValue = 0) const { return Get(name, defaultValue); }
    [[nodiscard]] float GetFloat(std::string_view name, float defaultValue = 0) const { return Get(name, defaultValue); }
    [[nodiscard]] bool GetBool(std::string_view name, bool defaultValue = false) const { return Get(name, defaultValue); }
    // Absent (or not a string) answers nullopt, the "null" of the callers.
    [[nodiscard]] std::optional<std::string> GetString(std::string_view name) const;

private:
    void Set(std::string_view name, Value value);
    template <typename T>
    [[nodiscard]] T Get(std::string_view name, T defaultValue) const {
        const auto it = m_Values.find(name);
        if (it == m_Values.end()) return defaultValue;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : defaultValue;
    }

    std::map<std::string, Value, std::less<>> m_Values;
};

}  // namespace Korvath::Framework
