#include "platform/save/SaveFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/save/Clock.h"
#include "platform/save/SaveStore.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace sw::platform::savefile {
namespace fs = std::filesystem;

namespace {

// How long a connection waits for another one (the `sugarworks save` command, a second game)
// to release the file before giving up with "database is locked".
constexpr int BUSY_TIMEOUT_MS = 2000;

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// The integrity check's findings, many lines of them, as a short excerpt for a log line.
std::string OneLine(std::string text) {
    const std::string header = "*** in database main ***\n";
    if (text.rfind(header, 0) == 0) text.erase(0, header.size());
    std::replace(text.begin(), text.end(), '\n', ';');
    constexpr std::size_t LIMIT = 120;
    if (text.size() > LIMIT) text = text.substr(0, LIMIT) + "...";
    return text;
}

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Rows of a query whose columns are all read as text; the result code is SQLITE_DONE on success.
struct Rows {
    int code = SQLITE_OK;
    std::vector<std::vector<std::string>> rows;
};

Rows Query(sqlite3* db, const char* sql) {
    Rows result;
    sqlite3_stmt* raw = nullptr;
    result.code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (result.code != SQLITE_OK) return result;
    const int columns = sqlite3_column_count(raw);
    while ((result.code = sqlite3_step(raw)) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c)
            row.push_back(ColumnText(raw, c));
        result.rows.push_back(std::move(row));
    }
    return result;
}

// Damage reads back as NOTADB or CORRUPT; anything else (locked, I/O, no permission) says
// nothing about the file's contents.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Checked Judge(sqlite3* db, int code, std::string_view doing) {
    Checked checked;
    if (IsDamage(code)) {
        checked.verdict = Verdict::Refused;
        checked.reason = (code & 0xff) == SQLITE_NOTADB ? "is not a SQLite database"
                                                        : fmt::format("is corrupt ({})", sqlite3_errmsg(db));
    } else {
        checked.verdict = Verdict::Failed;
        checked.reason = fmt::format("could not be read while {}: {}", doing, Describe(db, code));
    }
    return checked;
}

// Empty when the schema is exactly ours (or empty); otherwise what is foreign about it.
std::string SchemaProblem(sqlite3* db, int& code, bool& empty) {
    Rows objects = Query(db, "SELECT type, name FROM sqlite_schema");
    code = objects.code;
    if (code != SQLITE_DONE) return {};
    bool haveKv = false;
    for (const auto& row : objects.rows) {
        const std::string& type = row[0];
        const std::string& name = row[1];
        if (type == "table" && name == "kv") {
            haveKv = true;
        } else if (type == "index" && name == "sqlite_autoindex_kv_1") {
            // The primary key's own index.
        } else if (type == "table" && name.rfind("sqlite_", 0) == 0) {
            // SQLite's bookkeeping (sqlite_stat1 after ANALYZE, ...): harmless.
        } else {
            return fmt::format("holds {} {}", type, name);
        }
    }
    empty = objects.rows.empty();
    if (!haveKv) return empty ? std::string() : "has no kv table";

    Rows columns = Query(db, "PRAGMA table_info(kv)");
    code = columns.code;
    if (code != SQLITE_DONE) return {};
    // table_info columns: cid, name, type, notnull, dflt_value, pk.
    const bool shaped =
        columns.rows.size() == 2 && columns.rows[0][1] == "key" && SameText(columns.rows[0][2], "TEXT") &&
        columns.rows[0][3] == "1" && columns.rows[0][5] == "1" && columns.rows[1][1] == "value" &&
        SameText(columns.rows[1][2], "TEXT") && columns.rows[1][3] == "1" && columns.rows[1][5] == "0";
    return shaped ? std::string() : "has a kv table of another shape";
}

// "2026-12-24 21:05 UTC": when the file was last written, for telling the player.
std::string ModifiedAt(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    using namespace std::chrono;
    const sys_seconds at{seconds{info.st_mtime}};
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss time{at - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02} UTC", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count());
}

}  // namespace

void CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

std::filesystem::path Sidecar(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path path = file;
    path += std::string(suffix);
    return path;
}

std::string Describe(sqlite3* db, int code) {
    const char* message =
        db && sqlite3_extended_errcode(db) == code ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return fmt::format("{} ({})", message, code);
}

bool SidecarsWritable(const std::filesystem::path& file) {
#if defined(__unix__) || defined(__APPLE__)
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path sidecar = Sidecar(file, suffix);
        if (::access(sidecar.c_str(), F_OK) == 0 && ::access(sidecar.c_str(), W_OK) != 0) return false;
    }
#else
    (void)file;
#endif
    return true;
}

void MatchSidecarPermissions(const std::filesystem::path& file) {
#if defined(__unix__) || defined(__APPLE__)
    if (::access(file.c_str(), W_OK) != 0) return;
    std::error_code ec;
    const fs::perms perms = fs::status(file, ec).permissions();
    if (ec) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path sidecar = Sidecar(file, suffix);
        if (::access(sidecar.c_str(), F_OK) != 0 || ::access(sidecar.c_str(), W_OK) == 0) continue;
        fs::permissions(sidecar, perms, ec);
        if (ec) {
            LogWarning("save store: {} is read-only and cannot be made writable ({}); {} stays read-only",
                       sidecar.string(), ec.message(), file.string());
        } else {
            LogInfo("save store: {} was left read-only by an earlier run; made writable like {}",
                    sidecar.string(), file.string());
        }
    }
#else
    (void)file;
#endif
}

Checked OpenChecked(const std::filesystem::path& file, bool readOnly, Sharing sharing) {
    sqlite3* raw = nullptr;
    const int flags =
        (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (opened != SQLITE_OK) {
        Checked checked;
        checked.reason = fmt::format("could not be opened: {}", Describe(raw, opened));
        return checked;
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    // Before the first read: only then does the write-ahead log keep its index in this process's
    // memory instead of a -shm file that other processes could map.
    // A file this process may only read gets no write, so nothing to keep out; and SQLite cannot
    // take the write lock that exclusive mode asks of a journal it cannot write.
    if (sharing == Sharing::Exclusive && sqlite3_db_readonly(raw, "main") != 1)
        sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);

    // The full check, not quick_check: a save file is a few pages, so it costs next to nothing.
    Rows integrity = Query(raw, "PRAGMA integrity_check");
    if (integrity.code != SQLITE_DONE) {
        Checked checked = Judge(raw, integrity.code, "checking its integrity");
        checked.db = std::move(db);
        return checked;
    }
    if (integrity.rows.size() != 1 || integrity.rows[0][0] != "ok") {
        Checked checked;
        checked.verdict = Verdict::Refused;
        checked.reason = fmt::format("fails the integrity check ({})",
                                     integrity.rows.empty() ? "no answer" : OneLine(integrity.rows[0][0]));
        checked.db = std::move(db);
        return checked;
    }

    int code = SQLITE_DONE;
    bool empty = false;
    std::string problem = SchemaProblem(raw, code, empty);
    Checked checked;
    if (code != SQLITE_DONE) {
        checked = Judge(raw, code, "reading its schema");
    } else if (!problem.empty()) {
        checked.verdict = Verdict::Refused;
        checked.reason = fmt::format("is another program's database (it {})", problem);
    } else {
        checked.verdict = Verdict::Sound;
        checked.empty = empty;
    }
    checked.db = std::move(db);
    return checked;
}

Checked OpenRecovering(const fs::path& file, const fs::path& backup, SaveRecovery& recovery, Sharing sharing) {
    const std::string name = file.string();
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        LogError("save store: cannot create the folder of {}: {}; nothing will be saved this run", name,
                 ec.message());
        return {};
    }

    // A journal without its database would be replayed into the new file as if it belonged to it.
    const bool orphanJournal = !fs::exists(file, ec) && fs::exists(Sidecar(file, "-wal"), ec);
    // SQLite takes a 0-byte file for a new, empty database. A save file that was once written is
    // never empty again, so it was cut short (a copy or a sync that did not finish); starting over
    // on it would silently lose everything, where the backup may hold the game.
    // SQLite takes a file of a single byte for a new database too. Anything shorter than a
    // database's 100-byte header cannot be a save, whatever SQLite makes of it.
    constexpr std::uintmax_t HEADER_BYTES = 100;
    const bool journalled =
        fs::exists(Sidecar(file, "-wal"), ec) && fs::file_size(Sidecar(file, "-wal"), ec) > 0;
    const std::uintmax_t size =
        fs::exists(file, ec) && fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : HEADER_BYTES;
    const bool shortFile = !ec && size < HEADER_BYTES && !journalled;
    Checked checked;
    if (orphanJournal) {
        checked.verdict = Verdict::Refused;
        checked.reason = "is missing but its -wal journal is there";
    } else if (shortFile && size == 0) {
        checked.verdict = Verdict::Refused;
        checked.reason = "is empty (0 bytes)";
    } else if (shortFile) {
        checked.verdict = Verdict::Refused;
        checked.reason = fmt::format("is not a SQLite database: only {} byte{}", size, size == 1 ? "" : "s");
    } else {
        MatchSidecarPermissions(file);
        checked = OpenChecked(file, false, sharing);
    }
    if (checked.verdict == Verdict::Failed) {
        LogError("save store: {} {}; nothing will be saved this run", name, checked.reason);
        return {};
    }

    if (checked.verdict == Verdict::Refused) {
        CloseUntouched(std::move(checked.db));
        recovery.reason = checked.reason;
        std::string error;
        recovery.keptAside = KeepAside(file, error);
        if (recovery.keptAside.empty()) {
            LogError("save store: {} {}, and {}; nothing will be saved this run", name, checked.reason,
                     error);
            return {};
        }

        bool restored = false;
        if (!fs::exists(backup, ec)) {
            recovery.backupProblem = "there is no backup";
        } else if (Checked fromBackup = OpenChecked(backup, true); fromBackup.verdict != Verdict::Sound) {
            recovery.backupProblem = fmt::format("the backup {}", fromBackup.reason);
            CloseUntouched(std::move(fromBackup.db));
        } else {
            Checked into = OpenChecked(file, false);
            if (into.verdict == Verdict::Sound && CopyDatabase(fromBackup.db.get(), into.db.get(), error)) {
                restored = true;
                recovery.backupTime = ModifiedAt(backup);
            } else {
                recovery.backupProblem = fmt::format("the backup could not be copied: {}",
                                                     into.reason.empty() ? error : into.reason);
                into.db.reset();
                fs::remove(file, ec);
                fs::remove(Sidecar(file, "-journal"), ec);
            }
        }
        recovery.kind = restored ? SaveRecoveryKind::RestoredFromBackup : SaveRecoveryKind::StartedFresh;

        checked = OpenChecked(file, false, sharing);
        if (checked.verdict != Verdict::Sound) {
            LogError("save store: {} {}; kept it as {}, but the new file {}; nothing will be saved this run",
                     name, recovery.reason, recovery.keptAside.string(), checked.reason);
            return {};
        }
        if (restored) {
            LogError("save store: {} {}; kept it as {} and restored the backup {}", name, recovery.reason,
                     recovery.keptAside.string(), backup.string());
        } else {
            LogError("save store: {} {}; kept it as {}; {}, so the game starts from a fresh save", name,
                     recovery.reason, recovery.keptAside.string(), recovery.backupProblem);
        }
    }

    return checked;
}

void CloseUntouched(Database db) {
    if (!db) return;
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

std::string CorruptStamp() {
    using namespace std::chrono;
    const sys_seconds now{seconds{ActiveClock().NowTicks() / TICKS_PER_SECOND}};
    const sys_days day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{now - day};
    return fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count());
}

fs::path KeepAside(const fs::path& file, std::string& error) {
    std::error_code ec;
    const std::string stamp = CorruptStamp();
    fs::path aside = Sidecar(file, ".corrupt-" + stamp);
    for (int n = 2; fs::exists(aside, ec) || fs::exists(Sidecar(aside, "-wal"), ec); ++n) {
        aside = Sidecar(file, fmt::format(".corrupt-{}-{}", stamp, n));
    }

    if (fs::exists(file, ec)) {
        fs::rename(file, aside, ec);
        if (ec) {
            error = fmt::format("could not be moved to {}: {}", aside.string(), ec.message());
            return {};
        }
    }
    // The journals belong to the refused file: they go with it, or a fresh file would replay them.
    for (std::string_view journal : {"-wal", "-journal"}) {
        const fs::path from = Sidecar(file, journal);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, Sidecar(aside, journal), ec);
        if (ec) fs::remove(from, ec);
        if (ec) {
            error = fmt::format("left a journal that could not be moved: {}", ec.message());
            return {};
        }
    }
    // The shared-memory index is rebuilt from the journal; nothing in it is worth keeping.
    fs::remove(Sidecar(file, "-shm"), ec);
    return aside;
}

bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& error) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        error = Describe(to, sqlite3_extended_errcode(to));
        return false;
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        error = Describe(nullptr, stepped);
        return false;
    }
    if (finished != SQLITE_OK) {
        error = Describe(to, finished);
        return false;
    }
    return true;
}

void SyncFolder(const std::filesystem::path& folder) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    (void)folder;
#endif
}

bool SyncFile(const std::filesystem::path& file, std::string& error) {
#if defined(__unix__) || defined(__APPLE__)
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced) error = std::error_code(errno, std::generic_category()).message();
    if (fd >= 0) ::close(fd);
    return synced;
#else
    (void)file;
    (void)error;
    return true;
#endif
}

}  // namespace sw::platform::savefile
