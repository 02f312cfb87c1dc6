#pragma once
// One running game per save file. Two games on one file would interleave their keys and the last
// writer would win; a `save set` made meanwhile would be overwritten at the next save. The lock
// is an advisory lock on FILE.lock, held for the store's lifetime; the kernel drops it when the
// process ends in any way, so a killed game never leaves the file locked.
//
// Only stores opened with a lock take part: readers that open the file without one (the sqlite3
// shell, tests looking at a file) are not stopped.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace sw::platform {

class SaveLock {
  public:
    // Takes the lock beside `file`, trying again for up to `wait` while another process holds it.
    // Nullopt with the reason ("... is in use by another running game (process 123)") otherwise.
    static std::optional<SaveLock> Acquire(const std::filesystem::path& file, std::chrono::milliseconds wait,
                                           std::string& whyNot);

    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock();

    [[nodiscard]] static std::filesystem::path LockFile(const std::filesystem::path& file);

  private:
    SaveLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    void Release();

    int fd_ = -1;
    std::filesystem::path path_;
};

}  // namespace sw::platform
