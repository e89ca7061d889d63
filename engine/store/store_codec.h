#pragma once
// The stores' file format: a store's values as bytes, and back. Pure functions, for the stores, tests
// and tools; the file handling and its recovery rules are in engine/store/store_file.h.
//
// FORMAT (version 1). A header line, then the payload, then nothing (payload shown compacted; the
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

#include <cstdint>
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

// The type a value is held under; each is one section of the payload.
enum class StoreType { Bool, Int, Float };
StoreType TypeOfValue(const StoreValue& value);

// What a file may hold: Save = bool, int and float; Int = ints only.
enum class StoreKind { Save, Int };

inline constexpr int StoreFormatVersion = 1;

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

// The whole file as bytes, and back. Values of a type the kind does not hold are not written.
std::string EncodeStoreFile(StoreKind kind, const StoreValues& values);
StoreDecodeResult DecodeStoreFile(StoreKind kind, std::string_view bytes);

} // namespace Engine
