/*
 * Gives checked access to parsed JSON, where each reader pairs a reference to one value with the
 * path that led to it. Indexing makes a child reader with a longer path, and the typed accessors
 * check the kind of value before converting it. Failures go through Fail, which throws with that
 * path; syntax errors are instead reported by ParseJsonDocument through its error text.
 */
#include "engine/anim/JsonReader.h"

#include <cctype>
#include <cmath>

namespace Korvath::Engine {

namespace {
const char* KindName(const nlohmann::json& v) { return v.type_name(); }
}  // namespace

std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, std::string_view source, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // No JSON path exists yet at this point, so the byte position is what locates the mistake.
        error = std::string(source) + ": not valid JSON (byte " + std::to_string(e.byte) + ")";
        return std::nullopt;
    }
}

void JsonReader::RequireObject() const {
    if (!m_Value.is_object()) Fail(std::string("expected an object, found ") + KindName(m_Value));
}

void JsonReader::RequireArray() const {
    if (!m_Value.is_array()) Fail(std::string("expected an array, found ") + KindName(m_Value));
}

JsonReader JsonReader::operator[](std::string_view key) const {
    RequireObject();
    const auto it = m_Value.find(key);
    if (it == m_Value.end()) Fail("missing member \"" + std::string(key) + "\"");
    // The child refers into the same document without copying, so the document must outlive it.
    // Paths grow by a part per step, as in "/states/2/name".
    return JsonReader(*it, m_Path + "/" + std::string(key));
}

JsonReader JsonReader::operator[](std::size_t index) const {
    RequireArray();
    if (index >= m_Value.size()) Fail("index " + std::to_string(index) + " out of range");
    return JsonReader(m_Value[index], m_Path + "/" + std::to_string(index));
}

std::size_t JsonReader::Size() const {
    RequireArray();
    return m_Value.size();
}

float JsonReader::Float() const {
    if (!m_Value.is_number()) Fail(std::string("expected a number, found ") + KindName(m_Value));
    const double v = m_Value.get<double>();
    if (!std::isfinite(v)) Fail("expected a finite number");
    return static_cast<float>(v);
}

int JsonReader::Int() const {
    // A number written as 1.0 is stored as floating point and is refused here, while Float accepts
    // 1 as well as 1.0.
    if (!m_Value.is_number_integer()) Fail(std::string("expected an integer, found ") + KindName(m_Value));
    return m_Value.get<int>();
}

bool JsonReader::Bool() const {
    if (!m_Value.is_boolean()) Fail(std::string("expected true or false, found ") + KindName(m_Value));
    return m_Value.get<bool>();
}

std::string JsonReader::String() const {
    if (!m_Value.is_string()) Fail(std::string("expected a string, found ") + KindName(m_Value));
    return m_Value.get<std::string>();
}

Color JsonReader::HexColor() const {
    const std::string text = String();
    bool ok = text.size() == 7 || text.size() == 9;
    // The size test comes first so that an empty text is never indexed. The cast to unsigned char
    // below is needed because isxdigit is undefined for negative values.
    ok = ok && text[0] == '#';
    for (std::size_t i = 1; ok && i < text.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!ok) Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + text + "\"");
    return Color::FromHex(text.c_str());
}

Vector2 JsonReader::Vec2() const {
    // A wrong element count is reported at the pair itself, a wrong element at its own index, such
    // as "/1".
    if (!m_Value.is_array() || m_Value.size() != 2) Fail("expected [x, y]");
    return {(*this)[0].Float(), (*this)[1].Float()};
}

// The fallback covers an absent member only: one that is present but null is still an error. Has
// is also false for a value that is no object, so the fallback is returned there too.
float JsonReader::Float(std::string_view key, float fallback) const { return Has(key) ? (*this)[key].Float() : fallback; }
int JsonReader::Int(std::string_view key, int fallback) const { return Has(key) ? (*this)[key].Int() : fallback; }
bool JsonReader::Bool(std::string_view key, bool fallback) const { return Has(key) ? (*this)[key].Bool() : fallback; }
std::string JsonReader::String(std::string_view key, std::string fallback) const {
    return Has(key) ? (*this)[key].String() : std::move(fallback);
}

}  // namespace Korvath::Engine
