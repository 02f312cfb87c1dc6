#pragma once
// The key-value save store: one SQLite file holding table kv(key TEXT PRIMARY KEY NOT NULL,
// value TEXT NOT NULL), every value JSON text. Outside tools (the `sugarworks save` command, the
// sqlite3 shell) read the same file, so the format is fixed: see docs/save-store.md.
//
// Usage rules
// - Open() never fails for a bad file: a corrupt or foreign file is kept aside as
//   FILE.corrupt-<timestamp>, FILE.bak is restored when it is sound, otherwise the store starts
//   empty. Recovery() says which happened. Only a place where no file can be made at all gives a
//   store with IsOpen() == false; its writes log and return false, its reads return defaults.
// - Absent keys are never an error. A stored value that is not JSON, or not of the shape the
//   caller asks for, reads as absent with one log line.
// - A write the disk refuses (full, read-only, I/O error) returns false; the store stays usable
//   and later writes try again. A full disk or a write error first checkpoints the journal into
//   the file (truncating it) and tries once more. Each kind of failure is logged once per run, not
//   once per save; WriteProblem() says what is wrong while writes keep failing.
// - Opened with a lock (SaveStoreOptions::lockWait), the store refuses a file that another
//   locked store, in this process or another, holds: IsOpen() is false and OpenProblem() says so.
// - Batch groups writes into one transaction (one game-manager save = one Batch). Nested batches
//   join the outermost; the transaction commits when the outermost one ends. When a write of a
//   batch fails, the whole batch is discarded (one log line) and its later writes return false.
// - The journal is folded into the file only at quiet moments, never inside a save: by
//   CreateBackup() (the game backs up at level start, pause and quit), by CheckpointIfLarge() at
//   a moment the caller knows to be quiet, and when the store closes. A commit checkpoints only
//   when the journal has passed SaveStoreOptions::journalHardLimit, which play never reaches
//   between two quiet moments; it keeps the journal bounded in a game that never pauses.
// - A locked store also holds the file exclusively: no other connection (the sqlite3 shell
//   included) can read or write it until the store closes.
// - One thread at a time. A Batch must not outlive its store.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/save/SaveLock.h"
#include "platform/scene/FieldCodec.h"

struct sqlite3;

namespace sw::platform {

// $XDG_DATA_HOME/sugarworks/save.db, else ~/.local/share/sugarworks/save.db. The folders are made
// when the store is opened, not here.
[[nodiscard]] std::filesystem::path DefaultSaveFile();

enum class SaveRecoveryKind {
    None,                // the file was sound (or new)
    RestoredFromBackup,  // the file was refused; FILE.bak was sound and is now the save
    StartedFresh,        // the file was refused and no sound backup existed: the store is empty
};
[[nodiscard]] std::string_view SaveRecoveryKindName(SaveRecoveryKind kind);

// What Open() had to do; the runner reports it as `saveRecovered`.
struct SaveRecovery {
    SaveRecoveryKind kind = SaveRecoveryKind::None;
    std::string reason;               // what was wrong with the file, e.g. "is not a database"
    std::filesystem::path keptAside;  // where the refused file now lies
    std::string backupProblem;        // why FILE.bak was not used, when it was not
    std::string backupTime;           // when the restored backup was made, "2026-12-24 21:05 UTC"

    [[nodiscard]] bool Happened() const { return kind != SaveRecoveryKind::None; }
    // {"kind": "restoredFromBackup", "reason": ..., "keptAside": ...}; {"kind": "none"} otherwise.
    [[nodiscard]] nlohmann::json ToJson() const;
};

// The JSON shape a caller expects of a stored value.
enum class JsonShape { Object, Array, String, Boolean, Number, Integer };
[[nodiscard]] std::string_view JsonShapeName(JsonShape shape);
[[nodiscard]] bool HasShape(const nlohmann::json& value, JsonShape shape);

struct SaveStoreOptions {
    // Flush the journal to storage at every commit (synchronous=FULL) rather than only at
    // checkpoints (NORMAL, the default; see the comment in SaveStore.cpp for why).
    bool syncEveryCommit = false;
    // Lock the file for this store's lifetime (one running game per save), waiting this long for
    // another holder to let go; none: no lock (readers, tools and tests that look alongside).
    // With a lock the file is also held exclusively (see SaveStore's usage rules), which spares
    // every transaction its file-locking calls.
    std::optional<std::chrono::milliseconds> lockWait = std::nullopt;
    // CheckpointIfLarge() folds the journal in once it has grown past this many bytes.
    std::int64_t journalSoftLimit = 4 << 20;
    // A commit that leaves the journal past this many bytes folds it in at once: the bound for a
    // game that never gives the store a quiet moment.
    std::int64_t journalHardLimit = 16 << 20;
};

class SaveStore {
  public:
    static std::unique_ptr<SaveStore> Open(const std::filesystem::path& file,
                                           const SaveStoreOptions& options = {});
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    [[nodiscard]] bool IsOpen() const { return db_ != nullptr; }
    [[nodiscard]] const std::filesystem::path& File() const { return file_; }
    [[nodiscard]] const SaveRecovery& Recovery() const { return recovery_; }
    // Why the store is not open ("... is in use by another running game"); empty when it is.
    [[nodiscard]] const std::string& OpenProblem() const { return openProblem_; }
    // The file could only be opened for reading: nothing of this run will be kept.
    [[nodiscard]] bool IsReadOnly() const { return readOnly_; }
    // What stopped the last write or save from reaching the file ("the disk is full"); empty once
    // one succeeds again.
    [[nodiscard]] const std::string& WriteProblem() const { return writeProblem_; }
    // What stopped the most recent write or save that failed, kept after later ones succeed: a
    // quit's save may fail and a write after it go through. Empty when none has failed.
    [[nodiscard]] const std::string& LastFailure() const { return lastFailure_; }
    // How many writes and saves did not reach the file in this store's lifetime.
    [[nodiscard]] std::size_t FailedWrites() const { return failedWrites_; }

    // Stores the value under the key, replacing any value there. Inside a batch, true means the
    // write is part of the transaction; the batch's Commit() says whether it reached the file.
    bool SaveJson(std::string_view key, const nlohmann::json& value);
    // Stores a value as its field codec writes it (the same text as SaveJson(key,
    // FieldCodec<T>::Write(value)) stores), without building the JSON value first.
    template <typename T>
    bool SaveValue(std::string_view key, const T& value) {
        std::string text;
        AppendJsonText(text, value);
        return SaveText(key, std::move(text));
    }
    // The stored value; nullopt when absent or not JSON (logged).
    [[nodiscard]] std::optional<nlohmann::json> LoadJson(std::string_view key) const;
    // The stored value when it has the shape; nullopt when absent, or not of that shape (logged).
    [[nodiscard]] std::optional<nlohmann::json> LoadShaped(std::string_view key, JsonShape shape) const;
    // The stored 32-bit integer; the fallback when absent, or when the value is not a whole number
    // in the 32-bit range (logged).
    [[nodiscard]] std::int32_t LoadInt(std::string_view key, std::int32_t fallback) const;

    // Stores a JSON object holding exactly the listed registered fields of the object (a behaviour
    // saved by its listed members, such as a facility's "mainData").
    bool SaveMembers(std::string_view key, const Object& object, const std::vector<std::string>& members);
    // Writes the stored members into the live object; members the stored object lacks, and the
    // object's other fields, stay as they are. A member that does not fit, or that the object does
    // not have, is left alone (logged). False when the key is absent or its value is not an object.
    bool LoadInto(std::string_view key, Object& object) const;

    [[nodiscard]] bool HasKey(std::string_view key) const;
    // Deleting an absent key is harmless and returns true; false only when the disk refused.
    bool Delete(std::string_view key);
    // Every key, sorted.
    [[nodiscard]] std::vector<std::string> Keys() const;

    // Copies the committed state to FILE.bak with SQLite's online backup, through a temporary file
    // renamed over the old backup, so a failure leaves the previous backup whole. Not inside a
    // batch (its writes are not committed yet): that logs an error and returns false.
    // Folds the journal into the file first, so the backup and the file agree and the journal
    // starts empty.
    bool CreateBackup();
    [[nodiscard]] std::filesystem::path BackupFile() const;

    // Folds the journal into the file and truncates it (two fsyncs: milliseconds). For quiet
    // moments only, not inside a batch (that logs an error and returns false). True when the
    // journal is empty afterwards; a store with no journal (read-only, closed) has nothing to do.
    bool Checkpoint();
    // Checkpoint() when the journal has passed SaveStoreOptions::journalSoftLimit; true when it
    // had nothing to do or succeeded.
    bool CheckpointIfLarge();
    // The journal's size as of the last commit or checkpoint, in bytes.
    [[nodiscard]] std::int64_t JournalBytes() const { return journalFrames_ * pageSize_; }
    // How many checkpoints this store has made (quiet moments, the hard limit, and the retries
    // of a full disk).
    [[nodiscard]] std::size_t Checkpoints() const { return checkpoints_; }
    // The file is held exclusively (a locked store whose file took the exclusive mode).
    [[nodiscard]] bool IsExclusive() const { return exclusive_; }

    class Batch {
      public:
        explicit Batch(SaveStore& store);
        // Commits unless Commit() or Rollback() already ended it (or an exception is unwinding,
        // which rolls back).
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Ends this batch. The outermost one commits the transaction and returns whether every
        // write of it reached the file; an inner one returns whether the transaction is still good.
        bool Commit();
        // Discards the writes. Since nested batches share one transaction, an inner rollback
        // discards the whole transaction and the outermost Commit() then returns false.
        void Rollback();

      private:
        SaveStore* store_;
        bool ended_ = false;
        int uncaught_;
    };

  private:
    struct Statements;
    // One write as the batch made it, kept so that the batch can be done again after the journal
    // has been checkpointed to make room.
    struct PendingWrite {
        bool remove = false;
        std::string key;
        std::string text;
    };

    SaveStore(std::filesystem::path file, SaveStoreOptions options);
    // Stores JSON text the caller has written (compact, as SaveJson dumps it).
    bool SaveText(std::string_view key, std::string text);
    bool Write(std::string_view what, PendingWrite write);
    int Apply(const PendingWrite& write);
    int RetryWithRoom(const PendingWrite* current);
    void NoteFailure(std::string_view what, std::string_view key, int code);
    bool BeginBatch();
    bool EndBatch(bool commit);
    void FailBatch();
    [[nodiscard]] std::optional<std::string> LoadText(std::string_view key) const;
    bool PrepareStatements();
    void Close();
    static int OnJournalCommit(void* self, sqlite3* db, const char* schema, int frames);
    // After a commit: the journal's bound.
    void KeepJournalBounded();

    std::filesystem::path file_;
    SaveStoreOptions options_;
    SaveRecovery recovery_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    int batchDepth_ = 0;
    bool batchFailed_ = false;
    std::vector<PendingWrite> batchWrites_;
    std::optional<SaveLock> lock_;
    std::string openProblem_;
    bool readOnly_ = false;
    std::string writeProblem_;
    std::string lastFailure_;
    std::size_t failedWrites_ = 0;
    std::set<int> loggedFailures_;  // primary result codes already logged
    bool backupFailureLogged_ = false;  // since the last backup that worked
    // The text this store last wrote under each key and knows the file to hold: a whole-manager
    // save rewrites every record, and most are unchanged, so those writes are skipped. Writes of
    // an open batch join it only when the batch commits.
    std::unordered_map<std::string, std::string> written_;
    std::unordered_map<std::string, std::string> batchWritten_;
    std::int64_t dataVersion_ = -1;
    bool exclusive_ = false;
    std::int64_t journalFrames_ = 0;
    std::int64_t pageSize_ = 4096;
    std::size_t checkpoints_ = 0;
    bool checkpointFailureLogged_ = false;
    [[nodiscard]] bool HoldsAlready(const PendingWrite& write) const;
    // Forgets what the file holds when another connection (a tool, a test) has written to it.
    void ForgetIfChangedElsewhere();
};

}  // namespace sw::platform
