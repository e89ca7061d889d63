#include "engine/store/store_file.h"

#include "engine/core/log.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr std::string_view Magic = "korvend-store";
constexpr std::size_t MaxHeaderBytes = 200;

std::string_view KindName(StoreKind kind) { return kind == StoreKind::Save ? "save" : "int"; }

std::string Quote(const fs::path& path)
{
    std::string out;
    out.reserve(path.native().size() + 2);
    out += '"';
    out += path.native();
    out += '"';
    return out;
}

std::string QuoteKey(std::string_view key)
{
    return Json(std::string(key)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ErrorText(int err) { return std::strerror(err); }

std::string Hex64(std::uint64_t value)
{
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// ---- values -> JSON and back ----

Json FloatToJson(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The shortest decimal of the float, held as the double it reads as, so that the JSON shows "0.1" and
    // not "0.10000000149011612"; where that double would not round back to the same float, the exact one.
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0;
    std::from_chars(buffer, written.ptr, shortest);
    if (std::bit_cast<std::uint32_t>(static_cast<float>(shortest)) != std::bit_cast<std::uint32_t>(value))
        shortest = value;
    return shortest;
}

bool FloatFromJson(const Json& json, float& out)
{
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (text == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (text == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    if (!json.is_number())
        return false;
    double value = json.get<double>();
    // Values up to half a step above the largest float round to it (the shortest decimal of FLT_MAX is above it).
    constexpr float largest = std::numeric_limits<float>::max();
    const double limit = std::ldexp(2.0 - std::ldexp(1.0, -24), 127);
    if (!std::isfinite(value) || std::fabs(value) >= limit)
        return false;
    out = std::fabs(value) > largest ? std::copysign(largest, float(value > 0 ? 1 : -1)) : static_cast<float>(value);
    return true;
}

bool IntFromJson(const Json& json, std::int32_t& out)
{
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (value > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
            return false;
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

// ---- POSIX helpers; each returns 0 or an errno value ----

struct ReadOutcome {
    enum Status { Ok, Missing, Unreadable, Damaged } status = Missing;
    std::string problem; // Unreadable / Damaged: what is wrong
    StoreValues values;
};

ReadOutcome ReadStore(const fs::path& path, StoreKind kind)
{
    ReadOutcome outcome;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT)
            return outcome;
        outcome.status = ReadOutcome::Unreadable;
        outcome.problem = ErrorText(err);
        return outcome;
    }
    struct stat info {};
    std::string bytes;
    int err = 0;
    if (::fstat(fd, &info) != 0) {
        err = errno;
    } else if (!S_ISREG(info.st_mode)) {
        outcome.status = ReadOutcome::Unreadable;
        outcome.problem = "not a regular file";
    } else if (std::uintmax_t(info.st_size) > StoreFile::MaxFileBytes) {
        outcome.status = ReadOutcome::Damaged;
        outcome.problem = "too large: " + std::to_string(info.st_size) + " bytes";
    } else {
        bytes.resize(std::size_t(info.st_size) + 1);
        std::size_t used = 0;
        for (;;) {
            if (used == bytes.size())
                bytes.resize(bytes.size() * 2);
            ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                err = errno;
                break;
            }
            if (got == 0)
                break;
            used += std::size_t(got);
            if (used > StoreFile::MaxFileBytes)
                break;
        }
        bytes.resize(used);
    }
    ::close(fd); // read-only: nothing to lose
    if (err != 0) {
        outcome.status = ReadOutcome::Unreadable;
        outcome.problem = ErrorText(err);
        return outcome;
    }
    if (outcome.status != ReadOutcome::Missing)
        return outcome;
    StoreDecodeResult decoded = DecodeStoreFile(kind, bytes);
    if (!decoded.ok) {
        outcome.status = ReadOutcome::Damaged;
        outcome.problem = std::move(decoded.error);
        return outcome;
    }
    outcome.status = ReadOutcome::Ok;
    outcome.values = std::move(decoded.values);
    return outcome;
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return errno;
        bytes.remove_prefix(std::size_t(put));
    }
    return 0;
}

int SyncFolder(const fs::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) // EINVAL: this file system does not sync folders
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    return err;
}

// Renames `file` to `file.damaged-N`, N the first free number; never replaces an existing file.
int SetAside(const fs::path& file, fs::path& target)
{
    for (int n = 1; n < 100000; ++n) {
        target = file;
        target += ".damaged-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        int err = errno;
        if (err == EEXIST)
            continue;
        if (err != EINVAL && err != ENOSYS && err != ENOTSUP)
            return err;
        // No RENAME_NOREPLACE on this file system: a hard link never replaces either.
        if (::link(file.c_str(), target.c_str()) != 0) {
            err = errno;
            if (err == EEXIST)
                continue;
            return err;
        }
        if (::unlink(file.c_str()) != 0) {
            err = errno;
            ::unlink(target.c_str()); // undo; the damaged file stays where it was
            return err;
        }
        return 0;
    }
    return EEXIST;
}

bool LinkUnsupported(int err)
{
    return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS;
}

} // namespace

bool SameStoreValue(const StoreValue& a, const StoreValue& b)
{
    if (a.index() != b.index())
        return false;
    if (auto* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

bool IsValidStoreKey(std::string_view key)
{
    std::size_t i = 0;
    while (i < key.size()) {
        auto c = static_cast<unsigned char>(key[i]);
        std::size_t extra;
        std::uint32_t point;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1, point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2, point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3, point = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= key.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(key[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        bool overlong = (extra == 2 && point < 0x800) || (extra == 3 && point < 0x10000);
        if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::uint64_t Fnv1a64(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string EncodeStoreFile(StoreKind kind, const StoreValues& values)
{
    Json root = Json::object();
    Json& ints = root["int"] = Json::object();
    Json* bools = nullptr;
    Json* floats = nullptr;
    if (kind == StoreKind::Save) {
        bools = &(root["bool"] = Json::object());
        floats = &(root["float"] = Json::object());
    }
    for (const auto& [key, value] : values) {
        if (auto* i = std::get_if<std::int32_t>(&value))
            ints[key] = *i;
        else if (auto* b = std::get_if<bool>(&value); b && bools)
            (*bools)[key] = *b;
        else if (auto* f = std::get_if<float>(&value); f && floats)
            (*floats)[key] = FloatToJson(*f);
    }
    // Keys were checked by the stores; `replace` only guards against a caller that skipped the check.
    std::string payload = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    std::string file;
    file.reserve(payload.size() + 80);
    file += Magic;
    file += ' ';
    file += std::to_string(StoreFile::FormatVersion);
    file += ' ';
    file += KindName(kind);
    file += " bytes=" + std::to_string(payload.size());
    file += " fnv1a64=" + Hex64(Fnv1a64(payload));
    file += '\n';
    file += payload;
    return file;
}

StoreDecodeResult DecodeStoreFile(StoreKind kind, std::string_view bytes)
{
    StoreDecodeResult result;
    auto fail = [&](std::string error) {
        result.ok = false;
        result.error = std::move(error);
        result.values.clear();
        return result;
    };
    if (bytes.empty())
        return fail("empty file (0 bytes)");

    std::size_t newline = bytes.find('\n');
    if (newline == std::string_view::npos || newline > MaxHeaderBytes) {
        std::size_t n = std::min(bytes.size(), Magic.size());
        bool ours = bytes.substr(0, n) == Magic.substr(0, n);
        if (ours && newline == std::string_view::npos)
            return fail("truncated inside the header line (" + std::to_string(bytes.size()) + " bytes in all)");
        return fail("not a Korvend store file (no header line)");
    }
    std::string_view header = bytes.substr(0, newline);
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start <= header.size();) {
        std::size_t space = header.find(' ', start);
        if (space == std::string_view::npos)
            space = header.size();
        fields.push_back(header.substr(start, space - start));
        start = space + 1;
    }
    if (fields[0] != Magic)
        return fail("not a Korvend store file (the first line does not start with \"korvend-store\")");
    if (fields.size() != 5)
        return fail("malformed header line");

    auto parseNumber = [](std::string_view text, auto& out, int base) {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
        return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    };
    unsigned version = 0;
    if (!parseNumber(fields[1], version, 10))
        return fail("malformed header line (format version \"" + std::string(fields[1]) + "\")");
    if (version != unsigned(StoreFile::FormatVersion))
        return fail("format version " + std::to_string(version) + ", this build reads version " +
                    std::to_string(StoreFile::FormatVersion));
    if (fields[2] != "save" && fields[2] != "int")
        return fail("malformed header line (kind \"" + std::string(fields[2]) + "\")");
    if (fields[2] != KindName(kind))
        return fail("it holds a " + std::string(fields[2]) + " store, not a " + std::string(KindName(kind)) +
                    " store");
    std::size_t size = 0;
    std::uint64_t sum = 0;
    constexpr std::string_view sizeTag = "bytes=", sumTag = "fnv1a64=";
    if (!fields[3].starts_with(sizeTag) || !parseNumber(fields[3].substr(sizeTag.size()), size, 10))
        return fail("malformed header line (payload size)");
    std::string_view sumText = fields[4].substr(std::min(fields[4].size(), sumTag.size()));
    bool lowerHex = sumText.size() == 16 && sumText.find_first_not_of("0123456789abcdef") == std::string_view::npos;
    if (!fields[4].starts_with(sumTag) || !lowerHex || !parseNumber(sumText, sum, 16))
        return fail("malformed header line (checksum)");

    std::string_view payload = bytes.substr(newline + 1);
    if (payload.size() < size)
        return fail("truncated: the payload has " + std::to_string(payload.size()) + " of " + std::to_string(size) +
                    " bytes");
    if (payload.size() > size)
        return fail(std::to_string(payload.size() - size) + " unexpected bytes after the payload");
    std::uint64_t actual = Fnv1a64(payload);
    if (actual != sum)
        return fail("checksum mismatch: the header says fnv1a64=" + Hex64(sum) + ", the payload gives " + Hex64(actual));

    Json root;
    try {
        root = Json::parse(payload);
    } catch (const Json::exception& e) {
        return fail(std::string("the payload is not valid JSON (") + e.what() + ")");
    }
    if (!root.is_object())
        return fail("the payload is not a JSON object");
    for (const auto& [section, entries] : root.items()) {
        int type = section == "bool" ? 0 : section == "int" ? 1 : section == "float" ? 2 : -1;
        if (type < 0 || (kind == StoreKind::Int && type != 1))
            return fail("unexpected section " + QuoteKey(section) + " in the payload");
        if (!entries.is_object())
            return fail("section \"" + section + "\" is not a JSON object");
        for (const auto& [key, json] : entries.items()) {
            StoreValue value;
            bool good = false;
            if (type == 0) {
                good = json.is_boolean();
                if (good)
                    value = json.get<bool>();
            } else if (type == 1) {
                std::int32_t i = 0;
                good = IntFromJson(json, i);
                value = i;
            } else {
                float f = 0;
                good = FloatFromJson(json, f);
                value = f;
            }
            if (!good)
                return fail("the value of " + QuoteKey(key) + " under \"" + section + "\" is not a valid " + section);
            if (!result.values.emplace(key, value).second)
                return fail("key " + QuoteKey(key) + " appears under two types");
        }
    }
    result.ok = true;
    return result;
}

// ---- StoreFile ----

StoreFile::StoreFile(std::filesystem::path path, StoreKind kind, StoreFileOptions options)
    : _path(std::move(path))
    , _folder(_path.has_parent_path() ? _path.parent_path() : fs::path("."))
    , _kind(kind)
    , _options(options)
{
}

std::filesystem::path StoreFile::BackupPath() const
{
    fs::path p = _path;
    p += ".bak";
    return p;
}

std::filesystem::path StoreFile::TempPath() const
{
    fs::path p = _path;
    p += ".tmp";
    return p;
}

std::string_view StoreFile::Name() const { return _kind == StoreKind::Save ? "save store" : "integer store"; }

void StoreFile::KeepToMemory(std::string_view warning)
{
    if (!_writable)
        return;
    _writable = false;
    Log::Warning(std::string(Name()) + ": " + std::string(warning) +
                 "; progress is kept in memory only for the rest of this run");
}

void StoreFile::Fail(std::string_view step, const std::filesystem::path& file, int err)
{
    KeepToMemory("cannot save " + Quote(_path) + " (" + std::string(step) + " " + Quote(file) + ": " +
                 ErrorText(err) + ")");
}

StoreFile::LoadResult StoreFile::Load()
{
    std::error_code ec;
    fs::create_directories(_folder, ec);
    if (ec || !fs::is_directory(_folder, ec)) {
        KeepToMemory("cannot create the folder " + Quote(_folder) + " (" +
                     (ec ? ec.message() : std::string("a file of that name is in the way")) + ")");
        return {};
    }

    const std::string name(Name());
    ReadOutcome current = ReadStore(_path, _kind);
    if (current.status == ReadOutcome::Ok)
        return {std::move(current.values), false};
    if (current.status == ReadOutcome::Unreadable) {
        KeepToMemory("cannot read " + Quote(_path) + " (" + current.problem + "); the file is left untouched");
        return {};
    }

    const fs::path backupPath = BackupPath();
    ReadOutcome backup = ReadStore(backupPath, _kind);
    const std::string defaults = "starting from the defaults (empty)";
    std::string instead;
    switch (backup.status) {
    case ReadOutcome::Ok: instead = "using the previous copy " + Quote(backupPath); break;
    case ReadOutcome::Missing: instead = "no previous copy, " + defaults; break;
    case ReadOutcome::Damaged: instead = "the previous copy is damaged too, " + defaults; break;
    case ReadOutcome::Unreadable: instead = "the previous copy cannot be read, " + defaults; break;
    }

    bool movedAny = false;
    auto setAside = [&](const fs::path& file, const std::string& problem, const std::string& outcome) {
        fs::path target;
        int err = SetAside(file, target);
        std::string line = name + ": " + Quote(file) + " is damaged (" + problem + "); ";
        if (err == 0) {
            line += "set aside as " + Quote(target) + "; " + outcome;
            movedAny = true;
        } else {
            // Never write over a damaged file we could not move: keep to memory (no separate warning).
            line += "it could not be set aside (" + ErrorText(err) + ") and is left in place; " + outcome +
                    "; progress is kept in memory only for the rest of this run";
            _writable = false;
        }
        Log::Error(line);
    };

    if (current.status == ReadOutcome::Damaged)
        setAside(_path, current.problem, instead);
    else if (backup.status == ReadOutcome::Ok)
        Log::Warning(name + ": " + Quote(_path) + " is missing; " + instead);

    LoadResult result;
    if (backup.status == ReadOutcome::Ok) {
        result.values = std::move(backup.values);
        result.recovered = true;
    } else if (backup.status == ReadOutcome::Damaged) {
        setAside(backupPath, backup.problem, defaults);
    } else if (backup.status == ReadOutcome::Unreadable) {
        KeepToMemory("cannot read the previous copy " + Quote(backupPath) + " (" + backup.problem +
                     "); the file is left untouched, " + defaults);
    }
    if (movedAny && _writable) {
        if (int err = SyncFolder(_folder); err != 0)
            KeepToMemory("cannot sync the folder " + Quote(_folder) + " (" + ErrorText(err) + ")");
    }
    return result;
}

bool StoreFile::KeepPreviousCopy()
{
    const fs::path backupPath = BackupPath();
    if (_options.linkBackup) {
        // The current copy stays in place: .bak becomes a second name of it, the older .bak goes.
        if (::unlink(backupPath.c_str()) != 0 && errno != ENOENT) {
            Fail("remove", backupPath, errno);
            return false;
        }
        if (::link(_path.c_str(), backupPath.c_str()) == 0)
            return true;
        int err = errno;
        if (err == ENOENT) // no current copy yet
            return true;
        if (!LinkUnsupported(err)) {
            Fail("link", backupPath, err);
            return false;
        }
        _options.linkBackup = false;
        Log::Info(std::string(Name()) + ": the file system of " + Quote(_folder) +
                  " refuses hard links; the previous copy is kept by renaming");
    }
    if (::rename(_path.c_str(), backupPath.c_str()) != 0 && errno != ENOENT) {
        Fail("rename", _path, errno);
        return false;
    }
    return true;
}

bool StoreFile::Save(const StoreValues& values)
{
    if (!_writable)
        return false;
    const std::string bytes = EncodeStoreFile(_kind, values);
    const fs::path temp = TempPath();

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("create", temp, errno);
        return false;
    }
    const char* step = nullptr;
    int err = WriteAll(fd, bytes);
    if (err != 0)
        step = "write";
    else if (::fsync(fd) != 0)
        step = "sync", err = errno;
    if (::close(fd) != 0 && err == 0)
        step = "close", err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        Fail(step, temp, err);
        return false;
    }
    if (!KeepPreviousCopy()) {
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        Fail("rename", temp, err);
        return false;
    }
    if (err = SyncFolder(_folder); err != 0) {
        Fail("sync the folder", _folder, err);
        return false;
    }
    return true;
}

} // namespace Engine
