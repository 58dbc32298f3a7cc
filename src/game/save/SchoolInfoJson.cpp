/*
 * Turns a school into compact JSON text and back. Writing builds a tree from the ToJson overloads
 * and List, then dumps it. Reading scans the raw text for depth, parses it, and fills the school
 * from the top down, handing each nested reader the path of the object it works on. A wrong shape
 * found at any level throws ShapeError, which Read catches and returns as its string alternative.
 * No state is kept between calls.
 */
#include "game/save/SchoolInfoJson.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Korvath::SchoolInfoJson {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside Read with the JSON path of the member that has the wrong shape.
struct ShapeError {
    // Path and complaint in one text, such as "$.Arenas[2].Index is not an integer"; Read returns
    // it unchanged.
    std::string message;
};

// An absent list becomes null and an empty one [], so ReadList can tell the two apart when the
// text comes back.
template <typename T, typename F>
Json List(const std::optional<std::vector<T>>& list, F&& each) {
    if (!list) return nullptr;
    Json array = Json::array();
    for (const auto& item : *list) array.push_back(each(item));
    return array;
}

Json ToJson(const AttributeInfo& a) { return Json{{"Attribute", a.Attribute}, {"Level", a.Level}}; }
// The enum is stored as its number, so renumbering DecorationType would change the meaning of
// existing saves.
Json ToJson(const DecorationInfo& d) { return Json{{"Id", d.Id}, {"Type", static_cast<int>(d.Type)}}; }
Json ToJson(const ReceptionInfo& r) { return Json{{"Index", r.Index}, {"Level", r.Level}}; }

Json ToJson(const ArenaInfo& a) {
    Json j;
    // The ordered tree keeps insertion order, so the order of these assignments is the order in
    // the text.
    j["Index"] = a.Index;
    j["Type"] = static_cast<int>(a.Type);
    j["AnimationIndex"] = a.AnimationIndex;
    j["Decorations"] = List(a.Decorations, [](const DecorationInfo& d) { return ToJson(d); });
    j["Attributes"] = List(a.Attributes, [](const AttributeInfo& x) { return ToJson(x); });
    return j;
}

// A missing or null member leaves out untouched, so whatever the caller put there first is the
// default.
void ReadInt(const Json& object, const char* name, const std::string& path, int& out) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) return;
    // 3 passes, but 3.0 parses as a floating-point number and is refused.
    if (!it->is_number_integer()) throw ShapeError{path + "." + name + " is not an integer"};
    const auto v = it->get<std::int64_t>();
    // Compared in 64 bits before narrowing: 2147483648 is reported here instead of turning into a
    // negative int.
    if (v < INT32_MIN || v > INT32_MAX) throw ShapeError{path + "." + name + " is out of range"};
    out = static_cast<int>(v);
}

// Null means the member is missing. A member holding JSON null still gives a pointer, which
// callers test separately. The pointer is good only as long as object lives.
const Json* Member(const Json& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

// A missing member keeps the list as it was, null empties the optional, and an array replaces the
// contents.
template <typename T, typename F>
void ReadList(const Json& object, const char* name, const std::string& path, std::optional<std::vector<T>>& out,
              F&& each) {
    const Json* m = Member(object, name);
    if (m == nullptr) return;
    if (m->is_null()) {
        out.reset();
        return;
    }
    if (!m->is_array()) throw ShapeError{path + "." + name + " is not a list"};
    // Done before the loop so that [] yields a present, empty list.
    out.emplace();
    for (std::size_t i = 0; i < m->size(); ++i) {
        const std::string itemPath = path + "." + name + "[" + std::to_string(i) + "]";
        if (!(*m)[i].is_object()) throw ShapeError{itemPath + " is not an object"};
        out->push_back(each((*m)[i], itemPath));
    }
}

AttributeInfo ReadAttribute(const Json& j, const std::string& path) {
    AttributeInfo a;
    ReadInt(j, "Attribute", path, a.Attribute);
    ReadInt(j, "Level", path, a.Level);
    return a;
}

DecorationInfo ReadDecoration(const Json& j, const std::string& path) {
    DecorationInfo d;
    // A missing Type therefore reads as number 0. The cast accepts other ints too, without
    // checking them against the enumerators.
    int type = 0;
    ReadInt(j, "Id", path, d.Id);
    ReadInt(j, "Type", path, type);
    d.Type = static_cast<DecorationType>(type);
    return d;
}

ReceptionInfo ReadReception(const Json& j, const std::string& path) {
    ReceptionInfo r;
    ReadInt(j, "Index", path, r.Index);
    ReadInt(j, "Level", path, r.Level);
    return r;
}

ArenaInfo ReadArena(const Json& j, const std::string& path) {
    ArenaInfo a;
    int type = 0;
    ReadInt(j, "Index", path, a.Index);
    ReadInt(j, "Type", path, type);
    a.Type = static_cast<ArenaType>(type);
    ReadInt(j, "AnimationIndex", path, a.AnimationIndex);
    ReadList(j, "Decorations", path, a.Decorations, ReadDecoration);
    ReadList(j, "Attributes", path, a.Attributes, ReadAttribute);
    return a;
}

// Whether text nests arrays and objects deeper than a school ever does. The
// reader and everything that walks its tree recurse, so a text nested a
// hundred thousand levels deep must be refused before it is parsed.
bool NestsTooDeep(std::string_view text) {
    // Counts open brackets outside string literals: {"a":"[["} reaches depth 1, not 3.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string early.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With MaxDepth at 32, the 32nd open level passes and the 33rd is refused.
            if (++depth > MaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::string Write(const SchoolInfo& school) {
    Json j;
    j["Id"] = school.Id;
    j["Arenas"] = List(school.Arenas, [](const ArenaInfo& a) { return ToJson(a); });
    j["Receptions"] = List(school.Receptions, [](const ReceptionInfo& r) { return ToJson(r); });
    // Json(nullptr) gives both branches one type, and an absent recruit is written as null.
    j["Recruit"] = school.Recruit ? Json{{"Level", school.Recruit->Level}} : Json(nullptr);
    return j.dump();
}

std::variant<SchoolInfo, std::string> Read(std::string_view text) {
    if (NestsTooDeep(text)) return fmt::format("the text nests deeper than {0} levels", MaxDepth);
    // The last argument turns parse exceptions off; a syntax error gives a discarded value
    // instead.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::string("the text is not valid JSON");
    // Looking up a member in a non-object finds nothing, so without this check a text such as []
    // would read as a default school.
    if (!j.is_object()) return std::string("the text is not a JSON object");
    try {
        SchoolInfo school;
        ReadInt(j, "Id", "$", school.Id);
        ReadList(j, "Arenas", "$", school.Arenas, ReadArena);
        ReadList(j, "Receptions", "$", school.Receptions, ReadReception);
        if (const Json* recruit = Member(j, "Recruit"); recruit != nullptr && !recruit->is_null()) {
            if (!recruit->is_object()) throw ShapeError{"$.Recruit is not an object"};
            RecruitInfo r;
            ReadInt(*recruit, "Level", "$.Recruit", r.Level);
            // An empty object still counts as a recruit, with Level at its default.
            school.Recruit = r;
        }
        return school;
    } catch (const ShapeError& e) {
        return e.message;
    }
}

}  // namespace Korvath::SchoolInfoJson
