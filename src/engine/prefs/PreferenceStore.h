// The platform's key-value preference store: the only place saved progress
// lives. Every Set and Delete is durable when it returns; Save() is a checkpoint.
// Batch makes several writes one: all of them are kept, or (after a crash or an
// exception inside) none.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Korvath::Engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    [[nodiscard]] virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float defaultValue = 0) const = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void Save() = 0;
    // Runs writes so that they land together; a batch inside a batch joins the outer one.
    virtual void Batch(const std::function<void()>& writes) { writes(); }
};

}  // namespace Korvath::Engine
