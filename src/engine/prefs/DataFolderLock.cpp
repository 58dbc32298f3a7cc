#include "engine/prefs/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

namespace Korvath::Engine {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    const std::filesystem::path file = folder / FileName;
    // Close-on-exec: a program this game starts must not keep the folder locked.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == ENOSPC || errno == EDQUOT)) {
        // A folder this game cannot write: a lock already there still keeps two
        // games apart; without one, no game can write here, so there is nothing to guard.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return DataFolderLock(-1);
    }
    if (fd < 0) {
        error = "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        error = code == EWOULDBLOCK ? "the data folder " + folder.string() + " is in use by another korvath; close that one first"
                                    : "cannot lock the data folder " + folder.string() + ": " + std::strerror(code);
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
    // Closing the only descriptor of the open file lets the lock go.
    if (m_Fd >= 0) ::close(m_Fd);
}

// The -1 left behind tells the destructor of the moved-from object to close nothing.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : m_Fd(std::exchange(other.m_Fd, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // A lock held here before passes to other and lasts until other is destroyed.
    std::swap(m_Fd, other.m_Fd);
    return *this;
}

}  // namespace Korvath::Engine
