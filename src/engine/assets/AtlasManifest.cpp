/*
 * Parses an atlas's JSON into an AtlasManifest, checking values as it reads them.
 * ParseAtlasManifest() wraps the root object and each sprite entry in a Reader, whose getters
 * fetch a member, test its type and throw an AssetError that begins with the object's place. Rules
 * that span several fields, such as a sprite fitting its sheet, are tested in the parse function.
 * The first fault ends the parse, so no partly filled manifest is returned.
 */
#include "engine/assets/AtlasManifest.h"

#include "engine/assets/AssetError.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace Korvath::Engine {

namespace {

using Json = nlohmann::json;

// Reads members of one object and names the object in every error.
class Reader {
public:
    // Keeps a reference to the object, so the parsed JSON must outlive the reader.
    Reader(const Json& object, std::string where) : m_Object(object), m_Where(std::move(where)) {
        if (!object.is_object()) Fail("is not an object");
    }
    [[noreturn]] void Fail(std::string_view what) const { throw AssetError(fmt::format("{} {}", m_Where, what)); }

    // Null comes back only for an absent optional member. A member whose value is JSON null counts
    // as present and then fails the getter's type test.
    [[nodiscard]] const Json* Member(const char* key, bool required) const {
        const auto it = m_Object.find(key);
        if (it == m_Object.end()) {
            if (required) Fail(fmt::format("has no '{}'", key));
            return nullptr;
        }
        return &*it;
    }
    [[nodiscard]] std::string String(const char* key) const {
        const Json* v = Member(key, true);
        if (!v->is_string() || v->get<std::string>().empty()) Fail(fmt::format("'{}' must be a non-empty text", key));
        return v->get<std::string>();
    }
    [[nodiscard]] int Int(const char* key, int min) const {
        const Json* v = Member(key, true);
        // The type is tested first because get() on a text would throw the JSON library's own
        // error, not an AssetError. 512.0 is refused as not whole. The ceiling of 65536 keeps sums
        // such as x + w well inside an int.
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > 1 << 16) {
            Fail(fmt::format("'{}' must be a whole number from {}", key, min));
        }
        return v->get<int>();
    }
    [[nodiscard]] std::vector<float> Numbers(const char* key, std::size_t count, std::vector<float> fallback) const {
        const Json* v = Member(key, false);
        // The fallback serves an absent member only; a list of the wrong length is an error.
        // Callers index the result unchecked, so a fallback needs count entries as well.
        if (!v) return fallback;
        if (!v->is_array() || v->size() != count) Fail(fmt::format("'{}' must be a list of {} numbers", key, count));
        std::vector<float> values;
        for (const Json& n : *v) {
            if (!n.is_number() || !std::isfinite(n.get<double>())) {
                Fail(fmt::format("'{}' must be a list of {} numbers", key, count));
            }
            values.push_back(n.get<float>());
        }
        return values;
    }

    [[nodiscard]] float Float(const char* key, float fallback) const {
        const Json* v = Member(key, false);
        if (!v) return fallback;
        if (!v->is_number() || !std::isfinite(v->get<double>())) Fail(fmt::format("'{}' must be a number", key));
        return v->get<float>();
    }

private:
    const Json& m_Object;
    std::string m_Where;
};

}  // namespace

AtlasManifest ParseAtlasManifest(std::string_view text, std::string_view fileName) {
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw AssetError(fmt::format("Atlas manifest {} is not valid JSON: {}", fileName, e.what()));
    }
    const Reader root(json, fmt::format("Atlas manifest {}", fileName));
    AtlasManifest manifest;
    manifest.name = root.String("name");
    manifest.texture = root.String("texture");
    // The name is joined to the manifest's folder, so "../UI.png" and "sub/UI.png" are refused.
    if (manifest.texture.find_first_of("/\\") != std::string::npos || manifest.texture.starts_with(".")) {
        root.Fail(fmt::format("'texture' must be a file name beside the manifest, not '{}'", manifest.texture));
    }
    manifest.width = root.Int("width", 1);
    manifest.height = root.Int("height", 1);
    const Json* sprites = root.Member("sprites", true);
    if (!sprites->is_array()) root.Fail("'sprites' must be a list");

    std::set<std::string> names;
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const Json& entry = (*sprites)[i];
        // Built before the entry is checked, hence the tests: a good entry gives "sprite 3
        // ('U_Panel')", one without a usable name just "sprite 3".
        const std::string label = entry.is_object() && entry.contains("name") && entry["name"].is_string()
                                      ? fmt::format("sprite {} ('{}')", i, entry["name"].get<std::string>())
                                      : fmt::format("sprite {}", i);
        const Reader r(entry, fmt::format("Atlas manifest {}: {}", fileName, label));
        Sprite& sprite = manifest.sprites.emplace_back();
        sprite.name = r.String("name");
        if (!names.insert(sprite.name).second) r.Fail("repeats a sprite name");
        const int x = r.Int("x", 0), y = r.Int("y", 0), w = r.Int("w", 0), h = r.Int("h", 0);
        // On a sheet 512 wide, x = 449 with w = 63 just fits and x = 450 does not.
        if (x + w > manifest.width || y + h > manifest.height) r.Fail("lies outside the sheet");
        sprite.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
        sprite.textureWidth = manifest.width;
        sprite.textureHeight = manifest.height;
        const auto pivot = r.Numbers("pivot", 2, {0.5f, 0.5f});
        sprite.pivot = {pivot[0], pivot[1]};
        const auto border = r.Numbers("border", 4, {0, 0, 0, 0});
        // Negatives go first, or one could hide an oversized opposite side: -10 + 100 would pass
        // the width test for a 96 px sprite.
        for (const float b : border) {
            if (b < 0) r.Fail("'border' must not be negative");
        }
        // Opposite borders may meet but not overlap: at width 96, 48 + 48 passes and 48 + 49
        // fails.
        if (border[0] + border[2] > static_cast<float>(w) || border[1] + border[3] > static_cast<float>(h)) {
            r.Fail("'border' is wider than the sprite");
        }
        sprite.borderLeft = border[0];
        sprite.borderBottom = border[1];
        sprite.borderRight = border[2];
        sprite.borderTop = border[3];
        sprite.pixelsPerUnit = r.Float("pixelsPerUnit", 100);
        // Float() tests only for a finite number, so zero and negative values are caught here.
        if (sprite.pixelsPerUnit <= 0) r.Fail("'pixelsPerUnit' must be above 0");
    }
    return manifest;
}

}  // namespace Korvath::Engine
