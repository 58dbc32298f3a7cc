// One game at a time per data folder: an advisory lock (flock) on a file in the
// folder, held while this object lives and let go by the system however the
// process ends, a kill included. A second game on the same folder, in another
// process or in this one, is refused, instead of both writing and the last
// writer silently winning.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Korvath::Engine {

class DataFolderLock {
public:
    static constexpr const char* FileName = "korvath.lock";

    // Makes the folder if needed; fails at once (never waits) when another holds
    // it, with one line naming the folder in error. A folder that cannot be
    // written is locked through its lock file if it has one, else held by nobody.
    [[nodiscard]] static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : m_Fd(fd) {}
    int m_Fd = -1;
};

}  // namespace Korvath::Engine
