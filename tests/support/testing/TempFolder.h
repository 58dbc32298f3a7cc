// A folder of the test's own under the temporary directory, made with mkdtemp so
// that no two tests, processes or test runs on one machine ever share one, and
// removed with everything in it when the object goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace Korvath::Testing {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "korvath-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder from " + pattern);
        m_Path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!m_Path.empty()) std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    TempFolder(TempFolder&& other) noexcept : m_Path(std::exchange(other.m_Path, {})) {}
    TempFolder& operator=(TempFolder&& other) noexcept {
        std::swap(m_Path, other.m_Path);
        return *this;
    }

    [[nodiscard]] const std::filesystem::path& Path() const { return m_Path; }
    // Stands in wherever a folder path is asked for.
    operator const std::filesystem::path&() const { return m_Path; }
    [[nodiscard]] std::string String() const { return m_Path.string(); }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_Path / relative; }

private:
    std::filesystem::path m_Path;
};

}  // namespace Korvath::Testing
