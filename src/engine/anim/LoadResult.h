// The answer of a loader of authored animation data: the loaded value, or an
// error text naming the file, the JSON path and what was wrong. The caller must
// look at it; nothing half-loaded is ever returned.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Korvath::Engine {

template <typename T>
struct LoadResult {
    std::shared_ptr<const T> value;
    std::string error;
    [[nodiscard]] explicit operator bool() const { return value != nullptr; }
};

// The whole text of a file, or nothing when it cannot be read.
[[nodiscard]] std::optional<std::string> ReadTextFile(const std::filesystem::path& file);

}  // namespace Korvath::Engine
