// An enum held as an integer column; values outside the enum are a row error.
#pragma once

#include <string>

namespace Korvath {

template <int Min, int Max, typename Io, typename Enum>
bool EnumColumn(Io& io, Enum& value) {
    int raw = static_cast<int>(value);
    if (!io.Int(raw)) return false;
    if constexpr (!Io::IsWriter) {
        if (raw < Min || raw > Max) {
            return io.Fail("must be from " + std::to_string(Min) + " to " + std::to_string(Max), std::to_string(raw));
        }
        value = static_cast<Enum>(raw);
    }
    return true;
}

}  // namespace Korvath
