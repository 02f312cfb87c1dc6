#include "platform/save/SaveStore.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/save/SaveFile.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {
namespace fs = std::filesystem;

namespace {

// A value quoted in a log line, cut short: a wrong-shaped value may be a whole foreign document.
std::string Excerpt(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr std::size_t LIMIT = 60;
    if (text.size() > LIMIT) text = text.substr(0, LIMIT) + "...";
    return text;
}

// Resets a cached statement when the call that used it returns, whichever way it returns.
class Use {
  public:
    explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
    ~Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }

  private:
    sqlite3_stmt* statement_;
};

// The bound text must outlive the statement's use; every caller binds locals declared before its Use.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Names and small helpers

fs::path DefaultSaveFile() {
    // The XDG rule: a relative XDG_DATA_HOME is to be ignored.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "sugarworks" / "save.db";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "sugarworks" / "save.db";
    return fs::path("sugarworks-save.db");
}

std::string_view SaveRecoveryKindName(SaveRecoveryKind kind) {
    switch (kind) {
        case SaveRecoveryKind::None:
            return "none";
        case SaveRecoveryKind::RestoredFromBackup:
            return "restoredFromBackup";
        case SaveRecoveryKind::StartedFresh:
            return "startedFresh";
    }
    return "none";
}

nlohmann::json SaveRecovery::ToJson() const {
    nlohmann::json out = {{"kind", SaveRecoveryKindName(kind)}};
    if (!Happened()) return out;
    out["reason"] = reason;
    out["keptAside"] = keptAside.string();
    if (!backupProblem.empty()) out["backupProblem"] = backupProblem;
    return out;
}

std::string_view JsonShapeName(JsonShape shape) {
    switch (shape) {
        case JsonShape::Object:
            return "an object";
        case JsonShape::Array:
            return "an array";
        case JsonShape::String:
            return "a string";
        case JsonShape::Boolean:
            return "a boolean";
        case JsonShape::Number:
            return "a number";
        case JsonShape::Integer:
            return "an integer";
    }
    return "a value";
}

bool HasShape(const nlohmann::json& value, JsonShape shape) {
    switch (shape) {
        case JsonShape::Object:
            return value.is_object();
        case JsonShape::Array:
            return value.is_array();
        case JsonShape::String:
            return value.is_string();
        case JsonShape::Boolean:
            return value.is_boolean();
        case JsonShape::Number:
            return value.is_number();
        case JsonShape::Integer:
            return value.is_number_integer();
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Opening and recovery

struct SaveStore::Statements {
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Statements() {
        for (sqlite3_stmt* statement : {upsert, select, exists, remove, keys, begin, commit, rollback}) {
            sqlite3_finalize(statement);
        }
    }
};

SaveStore::SaveStore(fs::path file, SaveStoreOptions options) : file_(std::move(file)), options_(options) {}

SaveStore::~SaveStore() {
    assert(batchDepth_ == 0 && "a SaveStore::Batch outlived its store");
    Close();
}

void SaveStore::Close() {
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::unique_ptr<SaveStore> SaveStore::Open(const fs::path& file, const SaveStoreOptions& options) {
    std::unique_ptr<SaveStore> store(new SaveStore(file, options));
    const std::string name = file.string();

    savefile::Checked checked = savefile::OpenRecovering(file, store->BackupFile(), store->recovery_);
    if (!checked.db) return store;

    store->db_ = checked.db.release();
    sqlite3* db = store->db_;
    auto exec = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };

    if (checked.empty) {
        const int created =
            exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
        if (created != SQLITE_OK) {
            LogError("save store: cannot create the table in {}: {}; nothing will be saved this run", name,
                     savefile::Describe(db, created));
            store->Close();
            return store;
        }
    }

    // Write-ahead log: a commit appends to FILE-wal and a reader never sees half of one, so a
    // process killed mid-save leaves the last committed save.
    {
        sqlite3_stmt* raw = nullptr;
        std::string mode;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) == SQLITE_OK &&
            sqlite3_step(raw) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(raw, 0);
            mode = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(raw);
        if (mode != "wal") {
            LogWarning("save store: {} stays in journal mode '{}' (a read-only file or folder?)", name, mode);
        }
    }

    // synchronous=NORMAL. In WAL mode NORMAL never corrupts the file: a commit is appended to the
    // WAL and only checkpoints (which do fsync) copy it into the database. A crash of the process,
    // the common way a phone ends a game in the background, loses nothing, since every commit is
    // in the OS's cache by then. Only an OS crash or power loss may drop the commits since the
    // last checkpoint, and the store then opens at an earlier, consistent save. FULL would fsync
    // at every commit: a facility saves after every upgrade payment, many times a minute, and an
    // fsync costs milliseconds and flash wear on a phone, for seconds of idle progress.
    exec(store->options_.syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");

    if (!store->PrepareStatements()) {
        LogError("save store: cannot prepare statements on {}: {}; nothing will be saved this run", name,
                 sqlite3_errmsg(db));
        store->Close();
    }
    return store;
}

bool SaveStore::PrepareStatements() {
    auto statements = std::make_unique<Statements>();
    auto prepare = [this](const char* sql, sqlite3_stmt*& out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
    };
    const bool ok =
        prepare(
            "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            statements->upsert) &&
        prepare("SELECT value FROM kv WHERE key = ?1", statements->select) &&
        prepare("SELECT 1 FROM kv WHERE key = ?1", statements->exists) &&
        prepare("DELETE FROM kv WHERE key = ?1", statements->remove) &&
        prepare("SELECT key FROM kv ORDER BY key", statements->keys) &&
        // IMMEDIATE takes the write lock up front, so a batch never fails halfway for a lock.
        prepare("BEGIN IMMEDIATE", statements->begin) && prepare("COMMIT", statements->commit) &&
        prepare("ROLLBACK", statements->rollback);
    if (ok) statements_ = std::move(statements);
    return ok;
}

fs::path SaveStore::BackupFile() const {
    return savefile::Sidecar(file_, ".bak");
}

// ---------------------------------------------------------------------------------------------
// Writes

void SaveStore::LogWriteFailure(std::string_view what, std::string_view key, int code) const {
    LogError("save store: could not {} {} in {}: {}{}", what, key, file_.string(),
             savefile::Describe(db_, code), batchDepth_ > 0 ? "; the whole save is discarded" : "");
}

bool SaveStore::Write(std::string_view what, std::string_view key, const std::function<int()>& step) {
    if (batchDepth_ > 0 && batchFailed_) return false;  // logged once when the batch failed
    if (!db_) {
        LogError("save store: {} is not open; could not {} {}", file_.string(), what, key);
        return false;
    }
    const int code = step();
    if (code == SQLITE_DONE) return true;
    LogWriteFailure(what, key, code);
    if (batchDepth_ > 0) FailBatch();
    return false;
}

bool SaveStore::SaveJson(std::string_view key, const nlohmann::json& value) {
    if (key.empty()) {
        LogError("save store: refused to save a value under an empty key");
        return false;
    }
    const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Write("save", key, [&] {
        Use use(statements_->upsert);
        BindText(*use, 1, key);
        BindText(*use, 2, text);
        return sqlite3_step(*use);
    });
}

bool SaveStore::SaveMembers(std::string_view key, const Object& object,
                            const std::vector<std::string>& members) {
    return SaveJson(key, WriteFields(object, members));
}

bool SaveStore::Delete(std::string_view key) {
    return Write("delete", key, [&] {
        Use use(statements_->remove);
        BindText(*use, 1, key);
        return sqlite3_step(*use);
    });
}

// ---------------------------------------------------------------------------------------------
// Reads

std::optional<std::string> SaveStore::LoadText(std::string_view key) const {
    if (!db_) return std::nullopt;
    Use use(statements_->select);
    BindText(*use, 1, key);
    const int code = sqlite3_step(*use);
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
        return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(*use, 0)));
    }
    if (code != SQLITE_DONE) {
        LogError("save store: could not read {} from {}: {}; read as absent", key, file_.string(),
                 savefile::Describe(db_, code));
    }
    return std::nullopt;
}

std::optional<nlohmann::json> SaveStore::LoadJson(std::string_view key) const {
    std::optional<std::string> text = LoadText(key);
    if (!text) return std::nullopt;
    nlohmann::json value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        LogWarning("save store: {} holds text that is not JSON; read as absent", key);
        return std::nullopt;
    }
    return value;
}

std::optional<nlohmann::json> SaveStore::LoadShaped(std::string_view key, JsonShape shape) const {
    std::optional<nlohmann::json> value = LoadJson(key);
    if (value && !HasShape(*value, shape)) {
        LogWarning("save store: {} holds {}, not {}; read as absent", key, Excerpt(*value),
                   JsonShapeName(shape));
        return std::nullopt;
    }
    return value;
}

std::int32_t SaveStore::LoadInt(std::string_view key, std::int32_t fallback) const {
    std::optional<nlohmann::json> value = LoadJson(key);
    if (!value) return fallback;
    constexpr auto LO = std::numeric_limits<std::int32_t>::min();
    constexpr auto HI = std::numeric_limits<std::int32_t>::max();
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(HI)) return static_cast<std::int32_t>(n);
    } else if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n >= LO && n <= HI) return static_cast<std::int32_t>(n);
    } else if (value->is_number_float()) {
        // 3.0 is still a whole number, as a hand edit or another JSON writer may put it.
        const double n = value->get<double>();
        if (std::isfinite(n) && std::trunc(n) == n && n >= LO && n <= HI) return static_cast<std::int32_t>(n);
    }
    LogWarning("save store: {} holds {}, not a 32-bit integer; read as absent ({})", key, Excerpt(*value),
               fallback);
    return fallback;
}

bool SaveStore::LoadInto(std::string_view key, Object& object) const {
    std::optional<nlohmann::json> value = LoadShaped(key, JsonShape::Object);
    if (!value) return false;
    if (Status loaded = ReadFields(object, *value); !loaded) {
        LogWarning("save store: {}: {}; those members kept as they were", key, loaded.ErrorMessage());
    }
    return true;
}

bool SaveStore::HasKey(std::string_view key) const {
    if (!db_) return false;
    Use use(statements_->exists);
    BindText(*use, 1, key);
    const int code = sqlite3_step(*use);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        LogError("save store: could not look up {} in {}: {}", key, file_.string(),
                 savefile::Describe(db_, code));
    }
    return code == SQLITE_ROW;
}

std::vector<std::string> SaveStore::Keys() const {
    std::vector<std::string> keys;
    if (!db_) return keys;
    Use use(statements_->keys);
    int code;
    while ((code = sqlite3_step(*use)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
        keys.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(*use, 0)));
    }
    if (code != SQLITE_DONE) {
        LogError("save store: could not list the keys of {}: {}", file_.string(),
                 savefile::Describe(db_, code));
    }
    return keys;
}

// ---------------------------------------------------------------------------------------------
// Backup

bool SaveStore::CreateBackup() {
    const fs::path backup = BackupFile();
    if (!db_) {
        LogError("save store: {} is not open; no backup made", file_.string());
        return false;
    }
    if (batchDepth_ > 0) {
        LogError("save store: a backup was asked for inside a batch; back up after it commits");
        return false;
    }
    // Built under a temporary name and renamed over the old backup: a failure at any point leaves
    // the previous backup whole.
    const fs::path temporary = savefile::Sidecar(backup, ".tmp");
    std::error_code ec;
    for (std::string_view suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(savefile::Sidecar(temporary, suffix), ec);

    std::string error;
    bool copied = false;
    {
        sqlite3* raw = nullptr;
        const int opened =
            sqlite3_open_v2(temporary.c_str(), &raw,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        savefile::Database copy(raw);
        if (opened != SQLITE_OK) {
            error = savefile::Describe(raw, opened);
        } else if (savefile::CopyDatabase(db_, copy.get(), error)) {
            // The copy carries the WAL flag of its source; a rollback-journal file stands alone,
            // with no -wal or -shm appearing beside the backup whenever it is read.
            const int journal =
                sqlite3_exec(copy.get(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
            copied = journal == SQLITE_OK;
            if (!copied) error = savefile::Describe(copy.get(), journal);
        }
    }
    if (copied) {
        fs::rename(temporary, backup, ec);
        if (ec) {
            copied = false;
            error = ec.message();
        }
    }
    if (!copied) {
        LogError("save store: could not back up {} to {}: {}", file_.string(), backup.string(), error);
        for (std::string_view suffix : {"", "-journal", "-wal", "-shm"}) {
            fs::remove(savefile::Sidecar(temporary, suffix), ec);
        }
        return false;
    }
    savefile::SyncFolder(backup.parent_path());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Batches

bool SaveStore::BeginBatch() {
    if (batchDepth_++ > 0) return !batchFailed_;
    batchFailed_ = false;
    if (!db_) {
        LogError("save store: {} is not open; this save is dropped", file_.string());
        batchFailed_ = true;
        return false;
    }
    Use use(statements_->begin);
    const int code = sqlite3_step(*use);
    if (code != SQLITE_DONE) {
        LogError("save store: could not start a save in {}: {}", file_.string(),
                 savefile::Describe(db_, code));
        batchFailed_ = true;
    }
    return !batchFailed_;
}

void SaveStore::FailBatch() {
    batchFailed_ = true;
    // SQLite rolls some failures back by itself (a full disk, an I/O error); the rest roll back
    // here, so that no later write of the batch lands on its own.
    if (db_ && !sqlite3_get_autocommit(db_)) {
        Use use(statements_->rollback);
        sqlite3_step(*use);
    }
}

bool SaveStore::EndBatch(bool commit) {
    assert(batchDepth_ > 0);
    if (!commit && !batchFailed_) FailBatch();
    if (--batchDepth_ > 0) return !batchFailed_;
    if (batchFailed_) return false;
    Use use(statements_->commit);
    const int code = sqlite3_step(*use);
    if (code == SQLITE_DONE) return true;
    LogError("save store: could not commit a save to {}: {}; the whole save is discarded", file_.string(),
             savefile::Describe(db_, code));
    FailBatch();
    return false;
}

SaveStore::Batch::Batch(SaveStore& store) : store_(&store), uncaught_(std::uncaught_exceptions()) {
    store_->BeginBatch();
}

SaveStore::Batch::~Batch() {
    if (ended_) return;
    if (std::uncaught_exceptions() > uncaught_) {
        Rollback();
    } else {
        Commit();
    }
}

bool SaveStore::Batch::Commit() {
    if (ended_) return false;
    ended_ = true;
    return store_->EndBatch(true);
}

void SaveStore::Batch::Rollback() {
    if (ended_) return;
    ended_ = true;
    store_->EndBatch(false);
}

}  // namespace sw::platform
