#include "platform/save/SaveLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>

namespace sw::platform {
namespace fs = std::filesystem;

namespace {

constexpr auto RETRY_EVERY = std::chrono::milliseconds(50);

// The process id the holder wrote into the lock file, for the message; empty when unreadable.
std::string HolderOf(const fs::path& lock) {
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char text[32] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return {};
    std::string pid(text, static_cast<std::size_t>(got));
    if (pid.find_first_not_of("0123456789") != std::string::npos) return {};
    return pid;
}

// True when the descriptor still is the file at `path`: a holder removes the lock file before it
// lets go, so a lock taken on a file that is gone protects nothing.
bool StillThere(int fd, const fs::path& path) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

}  // namespace

fs::path SaveLock::LockFile(const fs::path& file) {
    fs::path lock = file;
    lock += ".lock";
    return lock;
}

std::optional<SaveLock> SaveLock::Acquire(const fs::path& file, std::chrono::milliseconds wait,
                                          std::string& whyNot) {
    const fs::path lock = LockFile(file);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            whyNot = "cannot make the lock file " + lock.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (StillThere(fd, lock)) {
                const std::string pid = std::to_string(::getpid());
                if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
                    // Only the message a second game gives misses the process id.
                }
                return SaveLock(fd, lock);
            }
            ::close(fd);
            continue;  // the holder removed it as we took it: take the new one
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) {
            whyNot = "cannot lock " + lock.string() + ": " + std::strerror(error);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            const std::string holder = HolderOf(lock);
            whyNot = file.string() + " is in use by another running game" +
                     (holder.empty() ? std::string() : " (process " + holder + ")") +
                     "; quit that one first";
            return std::nullopt;
        }
        std::this_thread::sleep_for(RETRY_EVERY);
    }
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

SaveLock::~SaveLock() {
    Release();
}

void SaveLock::Release() {
    if (fd_ < 0) return;
    // Removed while still held, so that nobody can take a lock on a file about to vanish.
    std::error_code ec;
    fs::remove(path_, ec);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace sw::platform
