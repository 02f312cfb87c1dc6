#pragma once
// Helpers shared by the save store's tests: a unique temporary folder and direct access to a
// save file through SQLite, the way an outside tool sees it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace sw::platform::test {

class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("sw-save-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                 std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // Tests may leave it read-only; make it removable again.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on the file with a connection of its own; rows come back as text.
inline std::vector<std::vector<std::string>> RawQuery(const std::filesystem::path& file,
                                                      const std::string& sql, int* code = nullptr) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int columns, char** values, char**) {
                auto& all = *static_cast<std::vector<std::vector<std::string>>*>(out);
                all.emplace_back();
                for (int c = 0; c < columns; ++c)
                    all.back().emplace_back(values[c] ? values[c] : "NULL");
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    if (code) *code = rc;
    return rows;
}

inline std::string IntegrityCheck(const std::filesystem::path& file) {
    int code = 0;
    auto rows = RawQuery(file, "PRAGMA integrity_check", &code);
    if (code != SQLITE_OK) return std::string("error: ") + sqlite3_errstr(code);
    return rows.empty() ? "no answer" : rows[0][0];
}

}  // namespace sw::platform::test
