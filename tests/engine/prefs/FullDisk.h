// A disk with no room left, for as long as one lives: no file of this process
// may grow (RLIMIT_FSIZE 0, the signal that would kill it ignored), so every
// write the preference store makes fails as it would on a full device.
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace Korvath::Testing {

class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &m_Before);
        m_Signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = m_Before;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &m_Before);
        std::signal(SIGXFSZ, m_Signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_Before{};
    void (*m_Signal)(int) = SIG_DFL;
};

}  // namespace Korvath::Testing
