#include "platform/save/SaveStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/save/SaveFile.h"
#include "platform/save/SaveValue.h"
#include "platform/scene/TypeRegistry.h"

namespace sw::platform {
namespace fs = std::filesystem;

namespace {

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

const char* SynchronousPragma(const SaveStoreOptions& options) {
    return options.syncEveryCommit ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
}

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
    if (!backupTime.empty()) out["backupTime"] = backupTime;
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
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* exists = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* dataVersion = nullptr;

    ~Statements() {
        for (sqlite3_stmt* statement :
             {upsert, update, select, exists, remove, keys, begin, commit, rollback, dataVersion}) {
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
    written_.clear();
    statements_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::unique_ptr<SaveStore> SaveStore::Open(const fs::path& file, const SaveStoreOptions& options) {
    std::unique_ptr<SaveStore> store(new SaveStore(file, options));
    const std::string name = file.string();

    // Before the file is judged or recovered: a second game must not keep aside or restore the
    // file that the first one is playing on.
    if (options.lockWait) {
        std::error_code ec;
        if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
        store->lock_ = SaveLock::Acquire(file, *options.lockWait, store->openProblem_);
        // Not logged here: the refusal is the caller's to tell, once (OpenProblem).
        if (!store->lock_) return store;
    }

    // A write beyond the process's file-size limit (ulimit -f) would end the game with SIGXFSZ,
    // unsaved and without a word; ignored, the write fails with EFBIG and is handled like a full
    // disk.
    std::signal(SIGXFSZ, SIG_IGN);

    // The game's store (locked) holds the file exclusively; the SaveLock above is what gives a second
    // game its clear message, and it guards the judging and recovery, which come before this.
    const savefile::Sharing sharing = options.lockWait ? savefile::Sharing::Exclusive : savefile::Sharing::Shared;
    savefile::Checked checked = savefile::OpenRecovering(file, store->BackupFile(), store->recovery_, sharing);
    if (!checked.db) {
        store->openProblem_ = name + " could not be opened (the log says why)";
        return store;
    }

    store->db_ = checked.db.release();
    sqlite3* db = store->db_;
    auto exec = [db](const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); };

    if (checked.empty) {
        // Before the first write, the only time it can be set. A facility's record is a few
        // hundred bytes, and a save writes every page it touches to the journal, which a
        // checkpoint then syncs: small pages make a single save's share of that a quarter of
        // SQLite's default 4 KiB. Files made with other page sizes keep theirs.
        exec("PRAGMA page_size=1024");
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

    // The journal is folded into the file at quiet moments only (see Checkpoint): SQLite's own
    // automatic checkpoint would do it inside whichever commit passed 1,000 pages, a payment as
    // likely as not, and stall it for milliseconds. Installing this hook turns that one off.
    sqlite3_wal_hook(db, &SaveStore::OnJournalCommit, store.get());
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &raw, nullptr) == SQLITE_OK &&
            sqlite3_step(raw) == SQLITE_ROW)
            store->pageSize_ = std::max<std::int64_t>(512, sqlite3_column_int64(raw, 0));
        sqlite3_finalize(raw);
        sqlite3_prepare_v2(db, "PRAGMA locking_mode", -1, &raw, nullptr);
        if (raw && sqlite3_step(raw) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(raw, 0);
            store->exclusive_ = text && std::string_view(reinterpret_cast<const char*>(text)) == "exclusive";
        }
        sqlite3_finalize(raw);
    }
    // A journal left by a killed run counts from the start: its frames are still to be folded in.
    {
        std::error_code ec;
        const auto journal = fs::file_size(savefile::Sidecar(file, "-wal"), ec);
        if (!ec) store->journalFrames_ = static_cast<std::int64_t>(journal) / (store->pageSize_ + 24);
    }

    // synchronous=NORMAL. In WAL mode NORMAL never corrupts the file: a commit is appended to the
    // WAL and only checkpoints (which do fsync) copy it into the database. A crash of the process,
    // the common way a phone ends a game in the background, loses nothing, since every commit is
    // in the OS's cache by then. Only an OS crash or power loss may drop the commits since the
    // last checkpoint, and the store then opens at an earlier, consistent save. FULL would fsync
    // at every commit: a facility saves after every upgrade payment, many times a minute, and an
    // fsync costs milliseconds and flash wear on a phone, for seconds of idle progress.
    exec(SynchronousPragma(store->options_));

    // A read-only file (or folder) opens for reading only: the game plays, and nothing is kept. So
    // does a writable file whose journal SQLite can only read.
    if (sqlite3_db_readonly(db, "main") == 1 || !savefile::SidecarsWritable(file)) {
        store->readOnly_ = true;
        LogWarning("save store: {} is read-only: this run's progress will not be kept", name);
    }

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
        prepare("UPDATE kv SET value = ?2 WHERE key = ?1", statements->update) &&
        prepare("SELECT value FROM kv WHERE key = ?1", statements->select) &&
        prepare("SELECT 1 FROM kv WHERE key = ?1", statements->exists) &&
        prepare("DELETE FROM kv WHERE key = ?1", statements->remove) &&
        prepare("SELECT key FROM kv ORDER BY key", statements->keys) &&
        // IMMEDIATE takes the write lock up front, so a batch never fails halfway for a lock.
        prepare("BEGIN IMMEDIATE", statements->begin) && prepare("COMMIT", statements->commit) &&
        prepare("ROLLBACK", statements->rollback) &&
        // Changes whenever another connection commits to the file (not for this one's commits).
        prepare("PRAGMA data_version", statements->dataVersion);
    if (ok) statements_ = std::move(statements);
    return ok;
}

fs::path SaveStore::BackupFile() const {
    return savefile::Sidecar(file_, ".bak");
}

// ---------------------------------------------------------------------------------------------
// Writes

namespace {

// A full disk, a file-size limit (EFBIG comes back as a write error) or another I/O error: the
// cases where checkpointing the journal into the file, and truncating it, may make room.
bool IsOutOfRoom(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR;
}

std::string ProblemText(sqlite3* db, int code) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_IOERR:
            return "the disk refused a write (" + savefile::Describe(db, code) + ")";
        case SQLITE_READONLY:
            return "the save file is read-only";
        case SQLITE_CANTOPEN:
            return "the save file is not open";
        default:
            return savefile::Describe(db, code);
    }
}

}  // namespace

void SaveStore::NoteFailure(std::string_view what, std::string_view key, int code) {
    ++failedWrites_;
    writeProblem_ = ProblemText(db_, code);
    lastFailure_ = writeProblem_;
    // A full disk stays full: one line per kind, not one for every save of the rest of the run.
    if (!loggedFailures_.insert(code & 0xff).second) return;
    LogError("save store: could not {}{}{} in {}: {}{}; further failures of this kind are not logged", what,
             key.empty() ? "" : " ", key, file_.string(), writeProblem_,
             batchDepth_ > 0 ? "; the whole save is discarded" : "");
}

int SaveStore::Apply(const PendingWrite& write) {
    if (write.remove) {
        Use use(statements_->remove);
        BindText(*use, 1, write.key);
        return sqlite3_step(*use);
    }
    // Nearly every save replaces a stored value. The update finds the row through the key's index
    // and rewrites it; the upsert would first make a new row id and then resolve the conflict.
    {
        Use use(statements_->update);
        BindText(*use, 1, write.key);
        BindText(*use, 2, write.text);
        const int code = sqlite3_step(*use);
        if (code != SQLITE_DONE || sqlite3_changes(db_) > 0) return code;
    }
    Use use(statements_->upsert);
    BindText(*use, 1, write.key);
    BindText(*use, 2, write.text);
    return sqlite3_step(*use);
}

// Rolls back what the transaction holds, checkpoints the journal into the file and truncates it,
// then does the batch's writes so far again, and `current`. Returns the last step's result.
int SaveStore::RetryWithRoom(const PendingWrite* current) {
    if (!sqlite3_get_autocommit(db_)) {
        Use use(statements_->rollback);
        sqlite3_step(*use);
    }
    ++checkpoints_;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK)
        journalFrames_ = 0;
    if (batchDepth_ > 0) {
        {
            Use use(statements_->begin);
            const int begun = sqlite3_step(*use);
            if (begun != SQLITE_DONE) return begun;
        }
        for (const PendingWrite& write : batchWrites_) {
            const int code = Apply(write);
            if (code != SQLITE_DONE) return code;
        }
    }
    return current ? Apply(*current) : SQLITE_DONE;
}

bool SaveStore::HoldsAlready(const PendingWrite& write) const {
    if (write.remove) return false;
    if (batchDepth_ > 0) {
        const auto pending = batchWritten_.find(write.key);
        if (pending != batchWritten_.end()) return pending->second == write.text;
    }
    const auto known = written_.find(write.key);
    return known != written_.end() && known->second == write.text;
}

void SaveStore::ForgetIfChangedElsewhere() {
    // Held exclusively, the file cannot change under this store.
    if (!statements_ || exclusive_) return;
    Use use(statements_->dataVersion);
    if (sqlite3_step(*use) != SQLITE_ROW) {
        written_.clear();
        return;
    }
    const std::int64_t version = sqlite3_column_int64(*use, 0);
    if (version != dataVersion_) written_.clear();
    dataVersion_ = version;
}

bool SaveStore::Write(std::string_view what, PendingWrite write) {
    if (batchDepth_ > 0 && batchFailed_) return false;  // logged once when the batch failed
    if (!db_) {
        NoteFailure(what, write.key, SQLITE_CANTOPEN);
        return false;
    }
    if (batchDepth_ == 0) ForgetIfChangedElsewhere();  // a batch asked when it began
    if (HoldsAlready(write)) return true;
    // Until the write is known to have landed, the file may hold either text.
    written_.erase(write.key);
    int code = Apply(write);
    if (code != SQLITE_DONE && IsOutOfRoom(code)) code = RetryWithRoom(&write);
    if (code == SQLITE_DONE) {
        if (batchDepth_ > 0) {
            if (write.remove)
                batchWritten_.erase(write.key);
            else
                batchWritten_[write.key] = write.text;
            batchWrites_.push_back(std::move(write));
        } else {
            if (!write.remove) written_[write.key] = std::move(write.text);
            writeProblem_.clear();
            KeepJournalBounded();
        }
        return true;
    }
    NoteFailure(what, write.key, code);
    if (batchDepth_ > 0) FailBatch();
    return false;
}

bool SaveStore::SaveText(std::string_view key, std::string text) {
    if (key.empty()) {
        LogError("save store: refused to save a value under an empty key");
        return false;
    }
    return Write("save", {false, std::string(key), std::move(text)});
}

bool SaveStore::SaveJson(std::string_view key, const nlohmann::json& value) {
    std::string text;
    AppendJsonValue(text, value);
    return SaveText(key, std::move(text));
}

bool SaveStore::SaveMembers(std::string_view key, const Object& object,
                            const std::vector<std::string>& members) {
    return SaveText(key, WriteFieldsText(object, members));
}

bool SaveStore::Delete(std::string_view key) {
    return Write("delete", {true, std::string(key), {}});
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
    Result<nlohmann::json> value = DecodeSaveValue(*text);
    if (!value) {
        LogWarning("save store: {} holds text that is not JSON the game can read ({}); read as absent", key,
                   value.ErrorMessage());
        return std::nullopt;
    }
    return std::move(value.Value());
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
    if (std::optional<std::int32_t> n = AsInt32(*value)) return *n;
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
    // A backup is made at the game's quiet moments (level start, pause, quit), which are the
    // moments to fold the journal in; a failure here leaves it for the next one, and the copy
    // below sees the journal's commits either way.
    Checkpoint();
    // Built under a temporary name and renamed over the old backup: a failure at any point leaves
    // the previous backup whole.
    const fs::path temporary = savefile::Sidecar(backup, ".tmp");
    std::error_code ec;
    for (std::string_view suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(savefile::Sidecar(temporary, suffix), ec);

    std::string error;
    // VACUUM INTO writes the committed state as a new file in rollback-journal mode, which stands
    // alone: no -wal or -shm appears beside the backup whenever it is read. (The online backup API
    // copied the header's WAL flag along, so its copy had to be switched out of WAL mode after:
    // three journalled transactions and a -wal and a -shm made and removed, at every level start.)
    // The copy takes the connection's sync setting; it is a temporary file until the rename, which
    // its own journal's syncs would guard for nothing, so it is written unsynced and synced once,
    // whole, before the rename.
    bool copied = false;
    {
        sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &raw, nullptr);
        if (code == SQLITE_OK) {
            const std::string name = temporary.string();
            BindText(raw, 1, name);
            code = sqlite3_step(raw);
            copied = code == SQLITE_DONE;
        }
        if (!copied) error = savefile::Describe(db_, code);
        sqlite3_finalize(raw);
        sqlite3_exec(db_, SynchronousPragma(options_), nullptr, nullptr, nullptr);
    }
    if (copied) copied = savefile::SyncFile(temporary, error);
    if (copied) {
        fs::rename(temporary, backup, ec);
        if (ec) {
            copied = false;
            error = ec.message();
        }
    }
    if (!copied) {
        // The game backs up at every level start, pause and quit; a disk that stays full would
        // fail each of them the same way.
        if (!backupFailureLogged_) {
            LogError(
                "save store: could not back up {} to {}: {}; further backup failures are not logged until "
                "one works",
                file_.string(), backup.string(), error);
            backupFailureLogged_ = true;
        }
        for (std::string_view suffix : {"", "-journal", "-wal", "-shm"}) {
            fs::remove(savefile::Sidecar(temporary, suffix), ec);
        }
        return false;
    }
    savefile::SyncFolder(backup.parent_path());
    backupFailureLogged_ = false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The journal

int SaveStore::OnJournalCommit(void* self, sqlite3* /*db*/, const char* /*schema*/, int frames) {
    static_cast<SaveStore*>(self)->journalFrames_ = frames;
    return SQLITE_OK;
}

bool SaveStore::Checkpoint() {
    if (!db_) return false;
    if (batchDepth_ > 0) {
        LogError("save store: a checkpoint was asked for inside a batch; checkpoint after it commits");
        return false;
    }
    ++checkpoints_;
    const int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK) {
        // Nothing is lost: the commits stay in the journal, and the next quiet moment tries again.
        if (!checkpointFailureLogged_) {
            LogWarning("save store: could not fold the journal of {} into the file: {}; tried again later",
                       file_.string(), savefile::Describe(db_, code));
            checkpointFailureLogged_ = true;
        }
        return false;
    }
    journalFrames_ = 0;
    return true;
}

bool SaveStore::CheckpointIfLarge() {
    if (JournalBytes() <= options_.journalSoftLimit) return true;
    return Checkpoint();
}

void SaveStore::KeepJournalBounded() {
    if (JournalBytes() > options_.journalHardLimit) Checkpoint();
}

// ---------------------------------------------------------------------------------------------
// Batches

bool SaveStore::BeginBatch() {
    if (batchDepth_++ > 0) return !batchFailed_;
    batchFailed_ = false;
    batchWrites_.clear();
    batchWritten_.clear();
    if (!db_) {
        NoteFailure("start a save", "", SQLITE_CANTOPEN);
        batchFailed_ = true;
        return false;
    }
    {
        Use use(statements_->begin);
        const int code = sqlite3_step(*use);
        if (code != SQLITE_DONE) {
            NoteFailure("start a save", "", code);
            batchFailed_ = true;
        }
    }
    // Holding the write lock now, so nothing else can commit until the batch ends.
    if (!batchFailed_) ForgetIfChangedElsewhere();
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
    if (batchFailed_) {
        batchWrites_.clear();
        batchWritten_.clear();
        return false;
    }
    const auto commitNow = [this] {
        Use use(statements_->commit);
        return sqlite3_step(*use);
    };
    int code = commitNow();
    if (code != SQLITE_DONE && IsOutOfRoom(code)) {
        // Inside the batch for the retry, so that it begins a transaction and does every write again.
        ++batchDepth_;
        code = RetryWithRoom(nullptr);
        --batchDepth_;
        if (code == SQLITE_DONE) code = commitNow();
    }
    batchWrites_.clear();
    if (code == SQLITE_DONE) {
        for (auto& [key, text] : batchWritten_)
            written_[key] = std::move(text);
        batchWritten_.clear();
        writeProblem_.clear();
        KeepJournalBounded();
        return true;
    }
    batchWritten_.clear();
    NoteFailure("commit a save", "", code);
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
