// Reading authored JSON with errors that say where: every accessor knows the
// JSON path of the value it reads, and a wrong or missing value raises a
// JsonDataError carrying that path. Parsers catch it at their top level and turn
// it into one message naming the file, the path and what was wrong.
#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Korvath::Engine {

class JsonDataError : public std::runtime_error {
public:
    JsonDataError(const std::string& path, const std::string& what)
        : std::runtime_error(path + ": " + what), m_Path(path) {}
    [[nodiscard]] const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

// The document in `text`, or nullopt with `error` = "<source>: not valid JSON (byte N)".
[[nodiscard]] std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, std::string_view source, std::string& error);

class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string path) : m_Value(value), m_Path(std::move(path)) {}

    [[nodiscard]] const nlohmann::json& Value() const { return m_Value; }
    [[nodiscard]] const std::string& Path() const { return m_Path; }
    [[nodiscard]] bool Has(std::string_view key) const { return m_Value.is_object() && m_Value.contains(key); }

    // The member `key`; raises when it is missing.
    [[nodiscard]] JsonReader operator[](std::string_view key) const;
    [[nodiscard]] JsonReader operator[](std::size_t index) const;
    [[nodiscard]] std::size_t Size() const;

    [[nodiscard]] float Float() const;
    [[nodiscard]] int Int() const;
    [[nodiscard]] bool Bool() const;
    [[nodiscard]] std::string String() const;
    // "#rrggbb" or "#rrggbbaa".
    [[nodiscard]] Color HexColor() const;
    // [x, y]
    [[nodiscard]] Vector2 Vec2() const;

    // Optional members: the fallback when absent, an error when present but wrong.
    [[nodiscard]] float Float(std::string_view key, float fallback) const;
    [[nodiscard]] int Int(std::string_view key, int fallback) const;
    [[nodiscard]] bool Bool(std::string_view key, bool fallback) const;
    [[nodiscard]] std::string String(std::string_view key, std::string fallback) const;

    [[noreturn]] void Fail(const std::string& what) const { throw JsonDataError(m_Path.empty() ? "/" : m_Path, what); }
    void RequireObject() const;
    void RequireArray() const;

private:
    const nlohmann::json& m_Value;
    std::string m_Path;
};

}  // namespace Korvath::Engine
