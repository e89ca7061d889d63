#pragma once
// StoreFile: the one durable file behind a store (the save store and the engine's integer store share it).
// Linux/POSIX only. One owner per path: two stores must not share a file. Main thread only.
//
// What the bytes say is engine/store/store_codec.h's; this is where they go, how they get there safely, and
// what happens to a file that is damaged.
//
// FILES beside `path` ("save.store" here):
//   save.store            the current copy
//   save.store.bak        the previous good copy (the current copy before the last completed flush)
//   save.store.tmp        a flush in progress; never read
//   save.store.damaged-N  a damaged file set aside (N = 1, 2, ...: the first free number, never reused)
//
// SET ASIDE: a rename that cannot replace a file (renameat2 RENAME_NOREPLACE, else a hard link and an
// unlink). Where the platform has neither but promises that nothing else touches the folder
// (StoreFileOptions::privateFolder), a plain rename once the new name is seen to be free.
//
// FLUSH (Save): write save.store.tmp, fsync it; hard-link save.store to save.store.bak (replacing the older
// .bak); rename save.store.tmp over save.store; fsync the folder. Every call's result is checked. The current
// copy exists and is complete at every instant, so a crash at any point leaves either the old or the new
// generation in save.store, and the one before in .bak. Where the file system refuses hard links (or with
// StoreFileOptions::linkBackup = false) the old file is renamed to .bak instead; for the instant between the
// two renames only .bak (old generation, complete) and .tmp (new, complete) exist, and loading uses .bak.
//
// LOAD (recovery rules):
//   1. save.store loads  -> use it (silently).
//   2. save.store damaged -> ONE error line naming the file, what is wrong, its new name and what is used
//      instead; it is renamed to save.store.damaged-N (never overwriting an earlier one); go to 4.
//   3. save.store missing -> go to 4 (when the .bak loads, one warning: "missing; using the previous copy");
//      with no .bak either, start empty without a word (a first run).
//   4. save.store.bak loads -> use it (and the store is marked dirty so the next flush rewrites save.store);
//      damaged -> one error line, set aside as save.store.bak.damaged-N, start empty (the defaults).
//   The .bak is only read when save.store cannot be used; each completed flush replaces it with the copy
//   that was current before. A leftover .tmp (a flush that never completed) is never read, and overwritten.
//   A file that cannot be read (permissions, I/O error, not a regular file) or a folder that cannot be
//   created gives ONE warning, and a damaged file that cannot be set aside says so in its one error line; in
//   these cases the store keeps to memory for the rest of the run: it never writes over a file it could not
//   read or move. A failing flush likewise gives ONE warning and switches the
//   store to memory for the rest of the run (later Save calls return false at once, without I/O or logs).

#include "engine/store/store_codec.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Engine {

struct StoreFileOptions {
    // Keep the previous copy by hard link (see FLUSH above). False forces the rename fallback (tests).
    bool linkBackup = true;
    // Nothing but this store touches the folder (a single-threaded file system of the program's own), so
    // a name seen free stays free until the rename that follows: see SET ASIDE.
    bool privateFolder = false;
};

class StoreFile {
public:
    static constexpr int FormatVersion = StoreFormatVersion;
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20; // larger files are reported as damaged

    StoreFile(std::filesystem::path path, StoreKind kind, StoreFileOptions options = {});

    struct LoadResult {
        StoreValues values;     // empty when starting from the defaults
        bool recovered = false; // values came from the previous copy: the current copy should be rewritten
    };
    // Creates the folder if needed and loads by the recovery rules above. Call once, before Save.
    LoadResult Load();

    // Durable write of the whole store (FLUSH above). False when it failed or the store keeps to memory.
    bool Save(const StoreValues& values);

    // False once the store keeps to memory for the rest of the run.
    bool IsWritable() const { return _writable; }

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path TempPath() const;
    // "save store" or "integer store": the prefix of every log line.
    std::string_view Name() const;

private:
    void KeepToMemory(std::string_view warning);
    void Fail(std::string_view step, const std::filesystem::path& file, int err);
    bool KeepPreviousCopy();

    std::filesystem::path _path;
    std::filesystem::path _folder;
    StoreKind _kind;
    StoreFileOptions _options;
    bool _writable = true;
};

} // namespace Engine
