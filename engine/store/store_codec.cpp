/*
 * Turns a map of typed values into one self-checking byte string and reads it back. Encoding
 * builds the JSON payload first, because the header placed before it carries the payload's size
 * and hash. Decoding goes the other way: the header must match the bytes after it before the JSON
 * parser sees them, and the first problem found ends the decode with an error text and no values.
 * Both directions use the same section names and the same rule for which types a kind holds. No
 * state is kept between calls.
 */
#include "engine/store/store_codec.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

namespace Engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view Magic = "korvend-store";
// Bounds how far in the first newline may lie. A written header stays far below it: a save header
// with bytes=87 has 54 characters before its newline.
constexpr std::size_t MaxHeaderBytes = 200;
// Drives both the sections EncodePayload creates and the names SectionType knows. With Bool left
// out, for example, bools would still be written but their section refused on reading.
constexpr StoreType AllTypes[] = {StoreType::Bool, StoreType::Int, StoreType::Float};

std::string_view KindName(StoreKind kind) { return kind == StoreKind::Save ? "save" : "int"; }

std::string_view SectionName(StoreType type)
{
    switch (type) {
    case StoreType::Bool: return "bool";
    case StoreType::Int: return "int";
    case StoreType::Float: return "float";
    }
    return "int";
}

// Searches through SectionName, so each name is spelled in one place. A name such as "string"
// gives nullopt, which makes DecodePayload refuse the file.
std::optional<StoreType> SectionType(std::string_view name)
{
    for (StoreType type : AllTypes)
        if (SectionName(type) == name) return type;
    return std::nullopt;
}

bool KindHolds(StoreKind kind, StoreType type) { return kind == StoreKind::Save || type == StoreType::Int; }

std::string QuoteKey(std::string_view key)
{
    // Dumping the key as JSON escapes control characters, so a key with a line break stays on one
    // line of an error text. With `replace`, invalid UTF-8 does not make dump throw.
    return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Hex64(std::uint64_t value)
{
    // 16 digits and the terminating zero. The padding matters: 0xab becomes "00000000000000ab",
    // and CheckHeader refuses a checksum of any other length.
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

StoreDecodeResult Failure(std::string error)
{
    // Starting from a fresh result leaves ok false and drops values decoded before the error, so a
    // caller never gets half a store.
    StoreDecodeResult result;
    result.error = std::move(error);
    return result;
}

// ---- values -> JSON and back ----

Json FloatToJson(float value)
{
    // JSON numbers cannot express NaN or infinity, and the library would dump them as null, which
    // FloatFromJson refuses. The sign and payload bits of a NaN are not kept.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal of the float, held as the double it reads as, so that the JSON shows "0.1" and
    // not "0.10000000149011612"; where that double would not round back to the same float, the exact one.
    char buffer[64];
    // to_chars writes no terminating zero, so written.ptr marks the end for from_chars. For 0.1f
    // the buffer holds "0.1", and reading that as a double gives the number the JSON library
    // prints as 0.1.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    // Comparing bits rather than values keeps -0 apart from +0.
    if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) != std::bit_cast<std::uint32_t>(value))
        shortest = value;
    return shortest;
}

bool FloatFromJson(const Json& json, float& out)
{
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "NaN") out = std::numeric_limits<float>::quiet_NaN();
        else if (text == "Infinity") out = std::numeric_limits<float>::infinity();
        else if (text == "-Infinity") out = -std::numeric_limits<float>::infinity();
        else return false;
        return true;
    }
    // A whole number is accepted too: 1 under "float" reads as 1.0.
    if (!json.is_number()) return false;
    double value = json.get<double>();
    // Values up to half a step above the largest float round to it (the shortest decimal of FLT_MAX is above it).
    constexpr float largest = std::numeric_limits<float>::max();
    // This is 2^128 - 2^103. The largest float is 2^128 - 2^104 and the step there is 2^104, so
    // the limit lies exactly half a step above it. A tie would round to infinity, hence >= in the
    // test.
    const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    if (!std::isfinite(value) || std::fabs(value) >= limit) return false;
    // Values between the largest float and the limit are clamped by hand, because converting a
    // double outside float's range is not defined by the language.
    out = std::fabs(value) > largest ? std::copysign(largest, float(value > 0 ? 1 : -1)) : static_cast<float>(value);
    return true;
}

bool IntFromJson(const Json& json, std::int32_t& out)
{
    // Must come before the signed test, since is_number_integer is also true for unsigned numbers.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range check.
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }
    return false;
}

// Types are not converted into each other, apart from whole numbers read as floats: 1 is no bool
// and 3.0 is no int. On failure `out` may hold a 0, which DecodePayload drops with the rest of the
// result.
bool ValueFromJson(StoreType type, const Json& json, StoreValue& out)
{
    switch (type) {
    case StoreType::Bool:
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    case StoreType::Int: {
        std::int32_t i = 0;
        bool good = IntFromJson(json, i);
        out = i;
        return good;
    }
    case StoreType::Float: {
        float f = 0;
        bool good = FloatFromJson(json, f);
        out = f;
        return good;
    }
    }
    return false;
}

// ---- payload ----

std::string EncodePayload(StoreKind kind, const StoreValues& values)
{
    // The library keeps object keys sorted, so equal values give equal bytes whatever order the
    // sections are created in.
    Json root = Json::object();
    // Creates the sections up front, so an empty int store still writes an empty "int" object.
    for (StoreType type : AllTypes)
        if (KindHolds(kind, type)) root[std::string(SectionName(type))] = Json::object();
    for (const auto& [key, value] : values) {
        StoreType type = TypeOfValue(value);
        // Values the kind does not hold are skipped without an error: a float handed to an Int
        // store is not in the file.
        if (!KindHolds(kind, type)) continue;
        Json& entry = root[std::string(SectionName(type))][key];
        switch (type) {
        case StoreType::Bool: entry = std::get<bool>(value); break;
        case StoreType::Int: entry = std::get<std::int32_t>(value); break;
        case StoreType::Float: entry = FloatToJson(std::get<float>(value)); break;
        }
    }
    // Keys were checked by the stores; `replace` only guards against a caller that skipped the check.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

StoreDecodeResult DecodePayload(StoreKind kind, std::string_view payload)
{
    Json root;
    // The parser reports bad syntax and invalid UTF-8 by throwing; here that becomes an ordinary
    // failure result.
    try {
        root = Json::parse(payload);
    } catch (const Json::exception& e) {
        return Failure(std::string("the payload is not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object()) return Failure("the payload is not a JSON object");
    StoreDecodeResult result;
    for (const auto& [section, entries] : root.items()) {
        // An absent section just leaves that type without keys, while an unknown one, or "bool" in
        // an int file, fails the whole decode.
        std::optional<StoreType> type = SectionType(section);
        if (!type || !KindHolds(kind, *type))
            return Failure("unexpected section " + QuoteKey(section) + " in the payload");
        if (!entries.is_object()) return Failure("section \"" + section + "\" is not a JSON object");
        for (const auto& [key, json] : entries.items()) {
            StoreValue value;
            if (!ValueFromJson(*type, json, value))
                return Failure("the value of " + QuoteKey(key) + " under \"" + section + "\" is not a valid " +
                               section);
            // The parser has already merged repeats within one object, so a failed emplace means
            // the key came from another section.
            if (!result.values.emplace(key, value).second)
                return Failure("key " + QuoteKey(key) + " appears under two types");
        }
    }
    result.ok = true;
    return result;
}

// ---- header ----

std::string EncodeHeader(StoreKind kind, std::string_view payload)
{
    // CheckHeader splits at single spaces and demands five fields, so a doubled space or an added
    // field makes the file malformed to it.
    std::string header;
    header += Magic;
    header += ' ';
    header += std::to_string(StoreFormatVersion);
    header += ' ';
    header += KindName(kind);
    header += " bytes=" + std::to_string(payload.size());
    header += " fnv1a64=" + Hex64(Fnv1a64(payload));
    header += '\n';
    return header;
}

// Checks the header line against the bytes after it; gives what is wrong, or an empty text and the payload.
std::string CheckHeader(StoreKind kind, std::string_view bytes, std::string_view& payload)
{
    // The checks go from the outside in, so the text names the nearest cause: a file of another
    // version is reported as that, not as a checksum mismatch.
    if (bytes.empty()) return "empty file (0 bytes)";

    std::size_t newline = bytes.find('\n');
    if (newline == std::string_view::npos || newline > MaxHeaderBytes) {
        // Compares only as many bytes as there are. A file holding just "korv" matches the start
        // of the magic and is reported as truncated, not as foreign.
        std::size_t n = std::min(bytes.size(), Magic.size());
        bool ours = bytes.substr(0, n) == Magic.substr(0, n);
        if (ours && newline == std::string_view::npos)
            return "truncated inside the header line (" + std::to_string(bytes.size()) + " bytes in all)";
        return "not a Korvend store file (no header line)";
    }
    std::string_view header = bytes.substr(0, newline);
    std::vector<std::string_view> fields;
    // The <= lets a trailing space yield an empty last field, and lets an empty header yield one
    // empty field, so fields[0] exists. For "a b", start goes 0, 2, 4 and the loop ends.
    for (std::size_t start = 0; start <= header.size();) {
        std::size_t space = header.find(' ', start);
        if (space == std::string_view::npos) space = header.size();
        fields.push_back(header.substr(start, space - start));
        start = space + 1;
    }
    if (fields[0] != Magic) return "not a Korvend store file (the first line does not start with \"korvend-store\")";
    if (fields.size() != 5) return "malformed header line";

    // from_chars stops at the first character it cannot use, so the end must be checked as well:
    // "12x" is refused. Numbers too large for `out` come back as an error code.
    auto parseNumber = [](std::string_view text, auto& out, int base) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
        return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    };
    unsigned version = 0;
    if (!parseNumber(fields[1], version, 10))
        return "malformed header line (format version \"" + std::string(fields[1]) + "\")";
    if (version != unsigned(StoreFormatVersion))
        return "format version " + std::to_string(version) + ", this build reads version " +
               std::to_string(StoreFormatVersion);
    // A kind that is no kind at all is kept apart from a valid kind of the wrong store, so the two
    // get different texts.
    if (fields[2] != "save" && fields[2] != "int")
        return "malformed header line (kind \"" + std::string(fields[2]) + "\")";
    if (fields[2] != KindName(kind))
        return "it holds a " + std::string(fields[2]) + " store, not a " + std::string(KindName(kind)) + " store";
    std::size_t size = 0;
    std::uint64_t sum = 0;
    constexpr std::string_view sizeTag = "bytes=", sumTag = "fnv1a64=";
    if (!fields[3].starts_with(sizeTag) || !parseNumber(fields[3].substr(sizeTag.size()), size, 10))
        return "malformed header line (payload size)";
    // The min keeps substr from throwing when the field is shorter than the tag; the text is then
    // empty and fails the length test.
    std::string_view sumText = fields[4].substr(std::min(fields[4].size(), sumTag.size()));
    // from_chars alone would also take upper-case or fewer digits. This leaves one accepted
    // spelling for each checksum.
    bool lowerHex = sumText.size() == 16 && sumText.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    if (!fields[4].starts_with(sumTag) || !lowerHex || !parseNumber(sumText, sum, 16))
        return "malformed header line (checksum)";

    payload = bytes.substr(newline + 1);
    // Size comes before the hash, so a cut file is reported as "12 of 87 bytes" and not as a
    // mismatch.
    if (payload.size() < size)
        return "truncated: the payload has " + std::to_string(payload.size()) + " of " + std::to_string(size) +
               " bytes";
    if (payload.size() > size) return std::to_string(payload.size() - size) + " unexpected bytes after the payload";
    std::uint64_t actual = Fnv1a64(payload);
    if (actual != sum)
        return "checksum mismatch: the header says fnv1a64=" + Hex64(sum) + ", the payload gives " + Hex64(actual);
    return {};
}

} // namespace

StoreType TypeOfValue(const StoreValue& value)
{
    if (std::holds_alternative<bool>(value)) return StoreType::Bool;
    if (std::holds_alternative<std::int32_t>(value)) return StoreType::Int;
    // Whatever is neither bool nor int counts as float, so a further alternative in StoreValue
    // needs its own test here.
    return StoreType::Float;
}

bool SameStoreValue(const StoreValue& a, const StoreValue& b)
{
    // Different alternatives never match, so int 1 is not float 1.0. It also makes
    // std::get<float>(b) below valid once `a` holds a float.
    if (a.index() != b.index()) return false;
    if (auto* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

bool IsValidStoreKey(std::string_view key)
{
    // Each round consumes one code point. An empty key passes, and so do ASCII control characters.
    std::size_t i = 0;
    while (i < key.size()) {
        auto c = static_cast<unsigned char>(key[i]);
        std::size_t extra;
        std::uint32_t point;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // `extra` counts the continuation bytes still due, and `point` starts with the lead
            // byte's own bits. For C3 A9, point goes from 0x03 to 0xE9. Leads C0 and C1 could only
            // encode ASCII the long way, so they are refused.
            extra = 1, point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, point = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte must lie inside the key: E2 82 at the very end needs index 2
        // of 2 bytes and is refused.
        if (i + extra >= key.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(key[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Two-byte forms need no test here, as their lead range rules out overlong ones. E0 80 AF
        // gives 0x2F, below 0x800, so it is overlong; F4 90 80 80 gives 0x110000, past the last
        // code point.
        bool overlong = (extra == 2 && point < 0x800) || (extra == 3 && point < 0x10000);
        if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

std::uint64_t Fnv1a64(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        // XOR first, then multiply: the other order is FNV-1 and would fail the checksum of
        // existing files. The cast stops bytes from 0x80 up being sign-extended where char is
        // signed. The product wraps modulo 2^64.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string EncodeStoreFile(StoreKind kind, const StoreValues& values)
{
    std::string payload = EncodePayload(kind, values);
    std::string file = EncodeHeader(kind, payload);
    file.reserve(file.size() + payload.size());
    file += payload;
    return file;
}

StoreDecodeResult DecodeStoreFile(StoreKind kind, std::string_view bytes)
{
    // Becomes a view into `bytes`, not a copy. It is only used when CheckHeader returns an empty
    // text.
    std::string_view payload;
    if (std::string error = CheckHeader(kind, bytes, payload); !error.empty()) return Failure(std::move(error));
    return DecodePayload(kind, payload);
}

} // namespace Engine
