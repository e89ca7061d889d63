#pragma once
// StoreFile: the one durable file behind a store (the save store and the engine's integer store share it).
// Linux/POSIX only. One owner per path: two stores must not share a file. Main thread only.
//
// FILE FORMAT (version 1). A header line, then the payload, then nothing (payload shown compacted; the
// writer indents by two spaces, one key per line):
//
//   korvend-store 1 save bytes=87 fnv1a64=5f1c0a3e9d2b4c71\n
//   {
//     "bool": { "SaveItemKeyBoolMusic": true },
//     "float": { "SaveItemKeyFloatVolume": 0.5 },
//     "int": { "CurrentLevelKey": 3 }
//   }
//
// - header fields, separated by one space: magic "korvend-store", format version, kind ("save" or "int"),
//   the payload size in bytes, the 64-bit FNV-1a of the payload bytes as 16 lower-case hex digits.
// - payload: JSON, one object per type; a "save" file has "bool", "float" and "int", an "int" file only "int".
//   Floats are written as the shortest decimal that reads back to the same float; NaN and the infinities as
//   the strings "NaN", "Infinity", "-Infinity". Ints must fit 32 bits. A key appears under one type only.
// - a file is damaged when any of this does not hold: wrong magic, other version, other kind, payload
//   shorter (truncated) or longer than the header says, checksum mismatch, invalid JSON, unknown section,
//   value of the wrong JSON type or out of range, a key under two types. FNV-1a changes its result for any
//   change confined to one byte, so every single-bit flip is detected; truncation is caught by the size.
//   Hand-editing a file therefore makes it "damaged" (it is set aside, never lost).
//
// FILES beside `path` ("save.store" here):
//   save.store            the current copy
//   save.store.bak        the previous good copy (the current copy before the last completed flush)
//   save.store.tmp        a flush in progress; never read
//   save.store.damaged-N  a damaged file set aside (N = 1, 2, ...: the first free number, never reused)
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

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One stored value; the alternative held is the key's type.
using StoreValue = std::variant<bool, std::int32_t, float>;
// Keys in byte order; lookups by string_view.
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

// What a file may hold: Save = bool, int and float; Int = ints only.
enum class StoreKind { Save, Int };

// Same type and the same bits (so a NaN equals itself and -0 differs from +0).
bool SameStoreValue(const StoreValue& a, const StoreValue& b);
// Keys must be valid UTF-8 (they are written as JSON strings).
bool IsValidStoreKey(std::string_view key);

// 64-bit FNV-1a.
std::uint64_t Fnv1a64(std::string_view bytes);

struct StoreDecodeResult {
    bool ok = false;
    std::string error; // what is wrong, when !ok (e.g. "truncated: the payload has 12 of 87 bytes")
    StoreValues values;
};

// The whole file as bytes, and back. Pure functions, for the stores, tests and tools.
std::string EncodeStoreFile(StoreKind kind, const StoreValues& values);
StoreDecodeResult DecodeStoreFile(StoreKind kind, std::string_view bytes);

struct StoreFileOptions {
    // Keep the previous copy by hard link (see FLUSH above). False forces the rename fallback (tests).
    bool linkBackup = true;
};

class StoreFile {
public:
    static constexpr int FormatVersion = 1;
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20; // larger files are reported as damaged

    StoreFile(std::filesystem::path path, StoreKind kind, StoreFileOptions options = {});

    struct LoadResult {
        StoreValues values;       // empty when starting from the defaults
        bool recovered = false;   // values came from the previous copy: the current copy should be rewritten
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
