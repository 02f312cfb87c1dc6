#pragma once
// File-level work of the save store, apart from its key-value operations: opening a file and
// judging whether it is a sound save, keeping a refused file aside, and whole-database copies
// through SQLite's online backup. Private to platform/save.

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace sw::platform {
struct SaveRecovery;
}

namespace sw::platform::savefile {

struct CloseDatabase {
    void operator()(sqlite3* db) const;
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

// The sidecar files SQLite keeps beside a database.
[[nodiscard]] std::filesystem::path Sidecar(const std::filesystem::path& file, std::string_view suffix);

enum class Verdict {
    Sound,    // a save store, or an empty database that becomes one
    Refused,  // not a database, corrupt, or some other program's database: keep it aside
    Failed,   // could not be judged (cannot open, locked, I/O error): leave it alone
};

struct Checked {
    Verdict verdict = Verdict::Failed;
    std::string reason;  // for Refused and Failed, phrased to follow the file name
    Database db;         // open for Sound
    bool empty = false;  // Sound and without the kv table yet
};

// Whether every -wal and -shm beside FILE may be written (true when there are none). SQLite
// opens a read-only journal read-only and then refuses every write, however writable FILE is.
[[nodiscard]] bool SidecarsWritable(const std::filesystem::path& file);

// A run on a read-only FILE leaves the -wal and -shm that SQLite made for it, with FILE's
// permissions of the time. When FILE is writable now, gives such read-only sidecars FILE's present
// permissions (best effort: only their owner can), so that they do not keep it read-only for good.
void MatchSidecarPermissions(const std::filesystem::path& file);

// How a connection shares its file. Exclusive holds SQLite's file locks from the first read until
// the connection closes: no locking calls per transaction, no shared-memory index beside the file,
// and no other connection can read or write meanwhile.
enum class Sharing { Shared, Exclusive };

// Opens the file (read-write, created when missing, unless readOnly) and judges it with SQLite's
// integrity check and a look at its schema.
[[nodiscard]] Checked OpenChecked(const std::filesystem::path& file, bool readOnly,
                                  Sharing sharing = Sharing::Shared);

// Opens FILE as a sound save store, recovering from a refused file as the store promises: keep
// it aside, restore `backup` when that is sound, else start empty. Fills `recovery` and logs one
// line for it. The result holds no database when no file could be had at all (logged too).
// `sharing` applies to the connection handed back (the file is judged on it too).
[[nodiscard]] Checked OpenRecovering(const std::filesystem::path& file, const std::filesystem::path& backup,
                                     SaveRecovery& recovery, Sharing sharing = Sharing::Shared);

// Closes a refused database without the checkpoint SQLite does on close, so what is kept aside
// is the file as it was found.
void CloseUntouched(Database db);

// Moves FILE (and its -wal and -journal) to FILE.corrupt-<stamp>[-n] and drops its -shm. Returns
// the new name of FILE, or empty with the reason in `error`.
[[nodiscard]] std::filesystem::path KeepAside(const std::filesystem::path& file, std::string& error);

// The stamp of a kept-aside file: the active clock's UTC time as yyyymmddThhmmssZ.
[[nodiscard]] std::string CorruptStamp();

// Copies every page of `from` into `to` with the online backup API. False with the reason.
bool CopyDatabase(sqlite3* from, sqlite3* to, std::string& error);

// Makes a rename in the folder durable; best effort.
void SyncFolder(const std::filesystem::path& folder);

// Flushes a file's contents to storage. False with the reason when it cannot.
bool SyncFile(const std::filesystem::path& file, std::string& error);

// "database is locked (5)" style text for a result code on a connection (db may be null).
[[nodiscard]] std::string Describe(sqlite3* db, int code);

}  // namespace sw::platform::savefile
