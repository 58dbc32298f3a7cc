// Columns whose text is parsed further (in both encodings they are one string):
// prices that may be empty, vectors, and lists that may be absent.
#pragma once

#include "game/data/DataTableExtension.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace Korvath::RowColumns {

// Converts columns that hold structured text: the reader branch takes one string and parses it,
// and the writer branch builds that string from the value. Numbers go through RoundTrip, which
// gives the shortest text that reads back as the same value and uses a point whatever the locale,
// so the commas stay free as separators. A parse failure is reported through the io object with
// the offending text.
inline std::string RoundTrip(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A separate overload keeps floats short: 0.1f gives "0.1", while widened to double it would give
// "0.10000000149011612".
inline std::string RoundTrip(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A price: empty text leaves 0.
template <typename Io, typename Value>
bool OptionalDouble(Io& io, Value& value) {
    // The choice must be made at compile time, because the writer is handed a const row and the
    // assignments of the reader branch would not compile for it.
    if constexpr (Io::IsWriter) {
        return io.String(RoundTrip(value));
    } else {
        std::string text;
        if (!io.String(text)) return false;
        if (text.empty()) {
            // Set explicitly, so that parsing into a used row does not keep its former price. A 0
            // is written as "0", not as empty text, and reads back the same.
            value = 0;
            return true;
        }
        const auto v = ColumnParse::Double(text);
        if (!v) return io.Fail("not a number", text);
        value = *v;
        return true;
    }
}

// "x,y,z".
template <typename Io, typename Value>
bool Vector3(Io& io, Value& value) {
    if constexpr (Io::IsWriter) {
        return io.String(RoundTrip(value.x) + "," + RoundTrip(value.y) + "," + RoundTrip(value.z));
    } else {
        std::string text;
        if (!io.String(text)) return false;
        const auto v = DataTableExtension::ParseVector3(text);
        if (!v) return io.Fail("not a vector x,y,z", text);
        value = *v;
        return true;
    }
}

// "x,y", held as (x, y, 1).
template <typename Io, typename Value>
bool Vector2AsVector3(Io& io, Value& value) {
    if constexpr (Io::IsWriter) {
        // The z value is not written; reading puts 1 back in its place.
        return io.String(RoundTrip(value.x) + "," + RoundTrip(value.y));
    } else {
        std::string text;
        if (!io.String(text)) return false;
        const auto pieces = DataTableExtension::SplitList(text);
        // The count is tested before indexing, so "4" or "1,2,3" ends in the failure below instead
        // of reading a piece that is not there.
        const auto x = pieces.size() == 2 ? ColumnParse::Float(pieces[0]) : std::nullopt;
        const auto y = pieces.size() == 2 ? ColumnParse::Float(pieces[1]) : std::nullopt;
        if (!x || !y) return io.Fail("not a pair x,y", text);
        value = {*x, *y, 1.0f};
        return true;
    }
}

// A list that an empty column leaves absent rather than empty.
template <typename Io, typename Value>
bool OptionalList(Io& io, Value& value) {
    if constexpr (Io::IsWriter) {
        // An absent list is written as an empty string, the form that the reader branch turns back
        // into absent.
        return value ? io.List(*value) : io.String("");
    } else {
        std::string text;
        if (!io.String(text)) return false;
        if (text.empty()) {
            value.reset();
        } else {
            value = DataTableExtension::SplitList(text);
        }
        return true;
    }
}

}  // namespace Korvath::RowColumns
