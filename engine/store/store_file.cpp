/*
 * Keeps one store on disk as a current file and a previous copy, and decides what to do when
 * either cannot be used. Load tries the current file, then the previous copy, and renames damaged
 * files out of the way; Save writes a temporary file and moves it into place by renaming. Both
 * share _writable, which starts true and only ever turns false, after which Save does nothing. The
 * free functions report errno values, and the members turn those into log lines. Load has to run
 * before Save, because Save replaces the current file without looking at its contents.
 */
#include "engine/store/store_file.h"

#include "engine/core/log.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

std::string Quote(const fs::path& path)
{
    // The path's bytes go in without escaping, so the log shows the name as the file system has
    // it.
    std::string out;
    out.reserve(path.native().size() + 2);
    out += '"';
    out += path.native();
    out += '"';
    return out;
}

// Returning a std::string copies the text at once; strerror may reuse its buffer on the next call.
std::string ErrorText(int err) { return std::strerror(err); }

// ---- POSIX helpers; each returns 0 or an errno value ----

struct ReadOutcome {
    // Missing is the starting value, and ReadStore also reads it as "no verdict yet" until the
    // bytes are decoded.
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
        // Only ENOENT counts as missing. Other errors, such as EACCES, mean a file may be there,
        // and Load must then not let Save write over it.
        if (err == ENOENT) return outcome;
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
        // A folder can be opened for reading as well, so the type is checked on the open
        // descriptor.
        outcome.status = ReadOutcome::Unreadable;
        outcome.problem = "not a regular file";
    } else if (std::uintmax_t(info.st_size) > StoreFile::MaxFileBytes) {
        outcome.status = ReadOutcome::Damaged;
        outcome.problem = "too large: " + std::to_string(info.st_size) + " bytes";
    } else {
        // The spare byte leaves room for the read that finds the end: for 87 bytes the buffer has
        // 88, the first read fills 87 and the next returns 0. A full buffer would make read ask
        // for 0 bytes and look like the end of the file, which is why the loop grows it first.
        bytes.resize(std::size_t(info.st_size) + 1);
        std::size_t used = 0;
        for (;;) {
            if (used == bytes.size()) bytes.resize(bytes.size() * 2);
            ssize_t got = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                err = errno;
                break;
            }
            if (got == 0) break;
            used += std::size_t(got);
            // The file may have grown since fstat; this keeps the loop from following it without
            // bound.
            if (used > StoreFile::MaxFileBytes) break;
        }
        bytes.resize(used);
    }
    ::close(fd); // read-only: nothing to lose
    if (err != 0) {
        outcome.status = ReadOutcome::Unreadable;
        outcome.problem = ErrorText(err);
        return outcome;
    }
    // Anything but Missing was decided above, as not a regular file or too large, and there are no
    // bytes to decode.
    if (outcome.status != ReadOutcome::Missing) return outcome;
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
    // write may take fewer bytes than asked: if it takes 60 of 100, the next round offers the
    // other 40.
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        bytes.remove_prefix(std::size_t(put));
    }
    return 0;
}

int SyncFolder(const fs::path& folder)
{
    // A rename changes the folder, not the file, so syncing the file alone does not make its new
    // name durable.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0 && errno != EINVAL) // EINVAL: this file system does not sync folders
        err = errno;
    // The descriptor is closed in either case, but its error counts only when fsync reported none,
    // so the first cause is returned.
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

// Moves `file` to `target` only if nothing is there; EEXIST when something is. Sound only where no one
// else can make that name between the look and the rename.
int RenameIfFree(const fs::path& file, const fs::path& target)
{
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0) return EEXIST; // a dangling link counts as taken too
    // ENOENT is the answer hoped for. Any other error leaves it unknown whether the name is free,
    // so nothing is renamed.
    if (errno != ENOENT) return errno;
    return ::rename(file.c_str(), target.c_str()) == 0 ? 0 : errno;
}

// Moves `file` to `target` without ever replacing a file there; EEXIST when the name is taken.
int RenameNoReplace(const fs::path& file, const fs::path& target)
{
#ifdef RENAME_NOREPLACE // a C library without it (Emscripten's) goes straight to the hard link
    // With this flag the kernel checks the name and renames in one step, so no other process can
    // create it in between.
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These three codes mean the flag is not supported here, and the link below is tried. Others,
    // EEXIST among them, are real answers and go to the caller.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // No RENAME_NOREPLACE on this file system: a hard link never replaces either.
    if (::link(file.c_str(), target.c_str()) != 0) return errno;
    // Between link and unlink the file has both names, so it is reachable throughout. The error is
    // saved before the undo, which may change errno.
    if (::unlink(file.c_str()) != 0) {
        int err = errno;
        ::unlink(target.c_str()); // undo; the damaged file stays where it was
        return err;
    }
    return 0;
}

// Renames `file` to `file.damaged-N`, N the first free number; never replaces an existing file.
int SetAside(const fs::path& file, fs::path& target, bool privateFolder)
{
    // Only a taken name moves on to the next number; any other error ends the search. With -1 and
    // -2 present the file becomes .damaged-3. `target` keeps the last name tried, for the caller's
    // log line.
    for (int n = 1; n < 100000; ++n) {
        // Starts again from `file` each round; otherwise the suffixes would pile up.
        target = file;
        target += ".damaged-" + std::to_string(n);
        int err = privateFolder ? RenameIfFree(file, target) : RenameNoReplace(file, target);
        if (err != EEXIST) return err;
    }
    return EEXIST;
}

bool LinkUnsupported(int err)
{
    // Errors that renaming can get around; Linux gives EPERM where a file system has no hard
    // links. Others, such as EACCES or ENOSPC, make KeepPreviousCopy fail.
    return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == EXDEV || err == EMLINK || err == ENOSYS;
}

} // namespace

// ---- StoreFile ----

StoreFile::StoreFile(std::filesystem::path path, StoreKind kind, StoreFileOptions options)
    : _path(std::move(path)), _folder(_path.has_parent_path() ? _path.parent_path() : fs::path(".")), _kind(kind),
      _options(options)
{
}

std::filesystem::path StoreFile::BackupPath() const
{
    fs::path p = _path;
    // += appends to the file name: save.store becomes save.store.bak, where replace_extension
    // would lose ".store".
    p += ".bak";
    return p;
}

std::filesystem::path StoreFile::TempPath() const
{
    // Staying in the folder of _path keeps the final rename within one directory, where it can
    // replace the target in one step; rename does not work across file systems.
    fs::path p = _path;
    p += ".tmp";
    return p;
}

std::string_view StoreFile::Name() const { return _kind == StoreKind::Save ? "save store" : "integer store"; }

void StoreFile::KeepToMemory(std::string_view warning)
{
    // Only the first cause is logged. Later calls find the store already in memory mode and stay
    // silent.
    if (!_writable) return;
    _writable = false;
    Log::Warning(std::string(Name()) + ": " + std::string(warning) +
                 "; progress is kept in memory only for the rest of this run");
}

void StoreFile::Fail(std::string_view step, const std::filesystem::path& file, int err)
{
    // The errno comes in as an argument because callers may run unlink before this, and that can
    // overwrite it.
    KeepToMemory("cannot save " + Quote(_path) + " (" + std::string(step) + " " + Quote(file) + ": " + ErrorText(err) +
                 ")");
}

StoreFile::LoadResult StoreFile::Load()
{
    std::error_code ec;
    fs::create_directories(_folder, ec);
    // create_directories reports through ec, and is_directory then sets it anew. If ec is clear
    // but the path is no folder, something else holds the name.
    if (ec || !fs::is_directory(_folder, ec)) {
        KeepToMemory("cannot create the folder " + Quote(_folder) + " (" +
                     (ec ? ec.message() : std::string("a file of that name is in the way")) + ")");
        return {};
    }

    const std::string name(Name());
    ReadOutcome current = ReadStore(_path, _kind);
    if (current.status == ReadOutcome::Ok) return {std::move(current.values), false};
    // No fallback to the previous copy here: the current file may be perfectly good, so the run
    // starts empty and Save is switched off to leave it alone.
    if (current.status == ReadOutcome::Unreadable) {
        KeepToMemory("cannot read " + Quote(_path) + " (" + current.problem + "); the file is left untouched");
        return {};
    }

    const fs::path backupPath = BackupPath();
    // Read before anything is moved, so the single error line about the current file can already
    // say what is used instead.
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
        int err = SetAside(file, target, _options.privateFolder);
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

    // With both files missing neither branch logs, which is the silent first run.
    if (current.status == ReadOutcome::Damaged) setAside(_path, current.problem, instead);
    else if (backup.status == ReadOutcome::Ok) Log::Warning(name + ": " + Quote(_path) + " is missing; " + instead);

    LoadResult result;
    if (backup.status == ReadOutcome::Ok) {
        result.values = std::move(backup.values);
        result.recovered = true;
    } else if (backup.status == ReadOutcome::Damaged) {
        // Reached whether the current file was missing or damaged; in the latter case this adds a
        // second error line, for the second file.
        setAside(backupPath, backup.problem, defaults);
    } else if (backup.status == ReadOutcome::Unreadable) {
        // Stays silent if setting the current file aside has already switched the store to memory.
        KeepToMemory("cannot read the previous copy " + Quote(backupPath) + " (" + backup.problem +
                     "); the file is left untouched, " + defaults);
    }
    // Makes the set-aside names durable before a later Save reuses the old ones. Without writes to
    // come there is no need.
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
        // link refuses an existing name, which is why the older .bak is removed first.
        if (::link(_path.c_str(), backupPath.c_str()) == 0) return true;
        int err = errno;
        if (err == ENOENT) // no current copy yet
            return true;
        if (!LinkUnsupported(err)) {
            Fail("link", backupPath, err);
            return false;
        }
        // Remembered for the life of this object, so later flushes rename directly and the notice
        // is logged once.
        _options.linkBackup = false;
        Log::Info(std::string(Name()) + ": the file system of " + Quote(_folder) +
                  " refuses hard links; the previous copy is kept by renaming");
    }
    // Replaces an older .bak in one step. ENOENT means there is no current copy to keep, which is
    // not an error.
    if (::rename(_path.c_str(), backupPath.c_str()) != 0 && errno != ENOENT) {
        Fail("rename", _path, errno);
        return false;
    }
    return true;
}

bool StoreFile::Save(const StoreValues& values)
{
    if (!_writable) return false;
    const std::string bytes = EncodeStoreFile(_kind, values);
    const fs::path temp = TempPath();

    // O_TRUNC discards what an unfinished flush may have left under this name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("create", temp, errno);
        return false;
    }
    // Names the step that failed first and stays null exactly as long as err is 0, so Fail below
    // gets a real text.
    const char* step = nullptr;
    // The bytes must be synced before the rename. Otherwise the new name could reach the disk
    // ahead of the contents, and a power cut could leave a partial file as the current copy.
    int err = WriteAll(fd, bytes);
    if (err != 0) step = "write";
    else if (::fsync(fd) != 0) step = "sync", err = errno;
    // Runs after a failed write or sync too, so the descriptor is not leaked, but does not replace
    // the earlier error.
    if (::close(fd) != 0 && err == 0) step = "close", err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        Fail(step, temp, err);
        return false;
    }
    // Called only once the temporary file is complete. A failure has already been logged in there,
    // so only the clean-up is left.
    if (!KeepPreviousCopy()) {
        ::unlink(temp.c_str());
        return false;
    }
    // If this fails after the current file was renamed to .bak, that copy is what the next Load
    // falls back on.
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        Fail("rename", temp, err);
        return false;
    }
    // Makes the changes of name durable. A failure returns false although the new file is already
    // in place, because it might not survive a power cut.
    if (err = SyncFolder(_folder); err != 0) {
        Fail("sync the folder", _folder, err);
        return false;
    }
    return true;
}

} // namespace Engine
