// A file system of its own for one test: a tmpfs of the given size mounted on a
// fresh temporary folder (only where the test may mount, as root in CI), taken
// down again when the object goes. Mounted() says whether it is there; a test
// that needs it and runs where it cannot mount falls back or skips.
#pragma once

#include "testing/TempFolder.h"

#include <sys/mount.h>

#include <cstddef>
#include <string>

namespace Korvath::Testing {

class SmallVolume {
public:
    explicit SmallVolume(std::size_t bytes, std::string_view prefix = "korvath-volume") : m_Folder(prefix) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        m_Mounted = ::mount("tmpfs", m_Folder.Path().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallVolume() {
        if (m_Mounted) ::umount2(m_Folder.Path().c_str(), MNT_DETACH);
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    [[nodiscard]] bool Mounted() const { return m_Mounted; }
    // Nothing can be written on it from now on (what it holds stays readable).
    [[nodiscard]] bool MakeReadOnly() {
        return m_Mounted && ::mount("tmpfs", m_Folder.Path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return m_Folder.Path(); }
    [[nodiscard]] std::string String() const { return m_Folder.String(); }
    operator const std::filesystem::path&() const { return m_Folder.Path(); }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_Folder / relative; }

private:
    TempFolder m_Folder;
    bool m_Mounted = false;
};

}  // namespace Korvath::Testing
