/*
 * Wraps an absolute path, stored without trailing slashes, and offers stat-based queries plus file
 * operations that record the failing errno in lastError_ and answer false or nullptr. Before
 * creating, removing, renaming, linking or truncating, each operation asks FileFaults for an
 * injected error, so tests can make any step fail as a disk would. Moves that must not replace go
 * through renameNoReplace, which falls back from an exclusive rename to a hard link and then to a
 * checked plain rename. Fresh files get a name made of this path, a marker and random characters,
 * and are created exclusively.
 */
#include "platform/io/FolderItem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "platform/io/FileFaults.h"
#include "platform/io/TextInputStream.h"
#include "platform/io/TextOutputStream.h"

namespace pf {

namespace fs = std::filesystem;

namespace {

// The path without trailing slashes (the root stays "/").
std::string trimmed(std::string p) {
    // "/a/b//" becomes "/a/b"; "///" stops at "/" because the loop needs more than one character.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

bool statOf(const std::string& path, struct stat& st) {
    return ::stat(path.c_str(), &st) == 0;
}

// Whether link()'s error says that this file system makes no hard link (EPERM on FUSE and SMB
// mounts, EOPNOTSUPP or ENOSYS elsewhere), or none more for this item (EMLINK). Such an error says
// nothing about what stands at the new name, and a rename does not meet it.
bool noHardLink(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// Renames without ever replacing an existing item; false with errno set when it fails.
bool renameNoReplace(const std::string& from, const std::string& to) {
    // A Rename fault is keyed by the source path and fails before any step, as in ReplaceFile.
    if (const int fault = FileFaults::errorFor(FileFaults::Operation::Rename, String(from))) {
        errno = fault;
        return false;
    }
    int error = FileFaults::errorFor(FileFaults::Operation::RenameNoReplace, String(to));
    if (!error) {
        // RENAME_NOREPLACE fails with EEXIST when anything stands at the target.
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
            return true;
        error = errno;
    }
    // Only EINVAL or ENOSYS (no exclusive rename on this file system) goes on to the hard link;
    // any other error, EEXIST included, is the answer.
    if (error != EINVAL && error != ENOSYS) {
        errno = error;
        return false;
    }
    // The file system cannot rename exclusively: a hard link fails on an existing target.
    error = FileFaults::errorFor(FileFaults::Operation::Link, String(to));
    if (!error) {
        // link fails with EEXIST on an existing target, so nothing is replaced; unlinking the old
        // name then completes the move.
        if (::link(from.c_str(), to.c_str()) == 0) {
            if (::unlink(from.c_str()) == 0) return true;
            // The old name could not go: the new link is removed, and errno keeps the first
            // unlink's code.
            error = errno;
            ::unlink(to.c_str());  // one name, as before
            errno = error;
            return false;
        }
        error = errno;
    }
    // Any other link error, EEXIST among them, is the answer as it stands.
    if (!noHardLink(error)) {
        errno = error;
        return false;
    }
    // Neither: a plain rename where nothing stands. Only another program could put an item at
    // the name in between; this one's own writes are ordered on its disk worker, and one program
    // runs on a data folder at a time.
    struct stat st;
    // lstat, so a dangling link at the target also counts as standing there.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    // Any lstat error but ENOENT (a folder that cannot be searched, say) fails with that errno.
    if (errno != ENOENT) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// The part of a fresh name between the name and its random characters, and their count.
constexpr std::string_view kFreshMarker = ".sv-work-";
constexpr std::size_t kFreshRandomLength = 6;
// Names tried before a fresh file is given up (each taken by another file).
constexpr int kFreshTries = 100;

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

FolderItem::FolderItem(String absolutePath) : path_(trimmed(absolutePath.str())) {}

Ref<FolderItem> FolderItem::fromPath(const String& absolutePath) {
    return make<FolderItem>(absolutePath);
}

Ref<FolderItem> FolderItem::Child(const String& name) const {
    const std::string& n = name.str();
    // A name that is empty, "." or "..", or holds a slash or NUL would leave the folder or cut the
    // path short: no child.
    if (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos ||
        n.find('\0') != std::string::npos)
        return nullptr;
    // A NUL would end the path early at every system call.
    if (path_.str().find('\0') != std::string::npos) return nullptr;
    // Under the root the child is "/name", not "//name".
    return make<FolderItem>(path_.str() == "/" ? "/" + n : path_.str() + "/" + n);
}

Ref<FolderItem> FolderItem::Parent() const {
    const std::string& p = path_.str();
    // The root has no parent, nor has a path without any slash.
    if (p == "/" || p.empty()) return nullptr;
    const std::size_t slash = p.rfind('/');
    if (slash == std::string::npos) return nullptr;
    // "/a" has the parent "/"; "/a/b" has "/a".
    return make<FolderItem>(slash == 0 ? std::string("/") : p.substr(0, slash));
}

String FolderItem::Name() const {
    const std::string& p = path_.str();
    const std::size_t slash = p.rfind('/');
    // The root's name is empty, the text after its one slash.
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

String FolderItem::ShellPath() const {
    std::string out;
    for (char c : path_.str()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 0x80 ||
                           std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
        if (!plain) out += '\\';
        out += c;
    }
    return String(std::move(out));
}

bool FolderItem::Exists() const {
    struct stat st;
    return statOf(path_.str(), st);
}

bool FolderItem::Directory() const {
    struct stat st;
    return statOf(path_.str(), st) && S_ISDIR(st.st_mode);
}

bool FolderItem::IsRegularFile() const {
    struct stat st;
    return statOf(path_.str(), st) && S_ISREG(st.st_mode);
}

bool FolderItem::IsSymbolicLink() const {
    struct stat st;
    // lstat, so the link itself is tested, not its target.
    return ::lstat(path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool FolderItem::IsWriteable() const {
    // A missing item is writeable when its parent is a folder the process may write into.
    if (Exists()) return ::access(path_.c_str(), W_OK) == 0;
    const auto parent = Parent();
    return parent && parent->Directory() && ::access(parent->path_.c_str(), W_OK) == 0;
}

String FolderItem::FreshName(const String& name) {
    static constexpr std::string_view kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Seeded once for each thread, so threads share no generator state.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    // "a" gives "a.sv-work-" and six characters drawn from the 62 letters and digits, 16
    // characters in all.
    std::string fresh = name.str();
    fresh += kFreshMarker;
    for (std::size_t i = 0; i < kFreshRandomLength; ++i)
        fresh += kChars[pick(random)];
    return String(std::move(fresh));
}

bool FolderItem::IsFreshName(const String& candidate, const String& name) {
    const std::string_view c = candidate.view();
    const std::string_view n = name.view();
    // "a.sv-work-Q3x9Zb" against "a" passes: 16 is 1 + 9 + 6, the prefix and marker match.
    if (c.size() != n.size() + kFreshMarker.size() + kFreshRandomLength ||
        c.substr(0, n.size()) != n || c.substr(n.size(), kFreshMarker.size()) != kFreshMarker)
        return false;
    const std::string_view random = c.substr(n.size() + kFreshMarker.size());
    // Only ASCII letters and digits, the characters FreshName draws from.
    return std::all_of(random.begin(), random.end(), isAsciiAlnum);
}

Ref<FolderItem> FolderItem::CreateFreshFile(int64_t reserveBytes, unsigned mode) {
    std::string name;
    int fd = -1;
    // At most 100 names are tried; only EEXIST moves on to the next.
    for (int i = 0; i < kFreshTries && fd < 0; ++i) {
        // Built from the whole path, so the fresh file sits beside this item in its folder: "/d/a"
        // gives "/d/a.sv-work-" and six characters.
        name = FreshName(path_).str();  // the path's last part is the name
        // A Create fault ends the attempt at once, with no further name tried.
        if (const int fault = FileFaults::errorFor(FileFaults::Operation::Create, String(name))) {
            lastError_ = fault;
            return nullptr;
        }
        // Never through a link, never over anything that stands at the name.
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY,
                    static_cast<mode_t>(mode));
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        // After 100 taken names this is EEXIST from the last open.
        lastError_ = errno ? errno : EIO;
        return nullptr;
    }
    int error = 0;
    // The space is reserved, then the file is emptied again; a disk short of that many bytes fails
    // the creation here, with ENOSPC for one.
    if (reserveBytes > 0) {
        error = ::posix_fallocate(fd, 0, static_cast<off_t>(reserveBytes));
        // posix_fallocate returns its error instead of setting errno.
        if (error == EOPNOTSUPP || error == EINVAL) {
            // No reservation on this file system: the bytes are written instead.
            error = 0;
            const std::string zeros(64 * 1024, '\0');
            for (int64_t left = reserveBytes; left > 0 && !error;) {
                const auto n = static_cast<std::size_t>(std::min<int64_t>(left, 64 * 1024));
                const ssize_t w = ::write(fd, zeros.data(), n);
                if (w < 0) error = errno;
                // Each write lowers `left` by what it wrote: 100000 bytes take one write of 65536
                // and one of 34464.
                left -= w > 0 ? w : 0;
            }
            // A failing fsync fails the creation as a failing write does.
            if (!error && ::fsync(fd) != 0) error = errno;
        }
        if (!error) error = FileFaults::errorFor(FileFaults::Operation::Truncate, String(name));
        if (!error && ::ftruncate(fd, 0) != 0) error = errno;
    }
    // A close error counts only when nothing failed before it.
    if (::close(fd) != 0 && !error) error = errno;
    // On any error the half-made file is unlinked, so no fresh name is left behind.
    if (error) {
        ::unlink(name.c_str());
        lastError_ = error;
        return nullptr;
    }
    lastError_ = 0;
    return fromPath(String(std::move(name)));
}

std::vector<String> FolderItem::ChildNames() const {
    std::vector<String> names;
    std::error_code ec;
    // Stops at the first error and returns the names read so far; a missing or unreadable folder
    // gives an empty list, in no fixed order.
    for (std::filesystem::directory_iterator it(path_.str(), ec), end; !ec && it != end;
         it.increment(ec))
        names.emplace_back(it->path().filename().string());
    return names;
}

String FolderItem::ErrorText(int code) {
    return String(std::strerror(code));
}

int64_t FolderItem::Length() const {
    struct stat st;
    // A missing item, a folder or any non-regular file reports 0, as an empty file does.
    if (!statOf(path_.str(), st) || !S_ISREG(st.st_mode)) return 0;
    return static_cast<int64_t>(st.st_size);
}

bool FolderItem::CreateAsFolder() {
    lastError_ = FileFaults::errorFor(FileFaults::Operation::CreateFolder, path_);
    if (lastError_) return false;
    // The umask narrows 0777.
    if (::mkdir(path_.c_str(), 0777) == 0) return true;
    const int err = errno;
    // A folder already at the path counts as made; anything else there keeps EEXIST.
    if (err == EEXIST && Directory()) return true;
    lastError_ = err;
    return false;
}

bool FolderItem::Delete() {
    lastError_ = 0;
    struct stat st;
    // lstat, so a link is removed itself and never its target.
    if (::lstat(path_.c_str(), &st) != 0) {
        lastError_ = errno;
        return false;
    }
    if (const int fault = FileFaults::errorFor(FileFaults::Operation::Remove, path_)) {
        lastError_ = fault;
        return false;
    }
    // rmdir fails on a folder that is not empty.
    const int rc = S_ISDIR(st.st_mode) ? ::rmdir(path_.c_str()) : ::unlink(path_.c_str());
    if (rc != 0) lastError_ = errno;
    return rc == 0;
}

bool FolderItem::CopyFileTo(const Ref<FolderItem>& dest) {
    lastError_ = 0;
    if (!dest) {
        lastError_ = EINVAL;
        return false;
    }
    if (Directory()) {
        lastError_ = EISDIR;
        return false;
    }
    // A folder as destination takes the file under its own name; copy_options::none fails when the
    // target exists.
    const Ref<FolderItem> target = dest->Directory() ? dest->Child(Name()) : dest;
    if (!target) {
        lastError_ = EINVAL;
        return false;
    }
    std::error_code ec;
    if (!fs::copy_file(path_.str(), target->path_.str(), fs::copy_options::none, ec)) {
        // A false answer without a code is taken as an existing target.
        lastError_ = ec ? ec.value() : EEXIST;
        return false;
    }
    return true;
}

bool FolderItem::MoveFileTo(const Ref<FolderItem>& dest) {
    lastError_ = 0;
    if (!dest) {
        lastError_ = EINVAL;
        return false;
    }
    const Ref<FolderItem> target = dest->Directory() ? dest->Child(Name()) : dest;
    if (!target) {
        lastError_ = EINVAL;
        return false;
    }
    // Never replaces: an item at the target fails with EEXIST.
    if (renameNoReplace(path_.str(), target->path_.str())) return true;
    // EXDEV: source and target are on different file systems, which rename cannot cross.
    if (errno != EXDEV) {
        lastError_ = errno;
        return false;
    }
    // Another file system: copy, then remove the original.
    if (!CopyFileTo(target)) return false;
    // If the original cannot be unlinked, both copies remain and lastError_ holds that code.
    if (::unlink(path_.c_str()) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool FolderItem::RenameWithoutReplacing(const Ref<FolderItem>& target) {
    lastError_ = 0;
    if (!target) {
        lastError_ = EINVAL;
        return false;
    }
    if (renameNoReplace(path_.str(), target->path_.str())) return true;
    lastError_ = errno ? errno : EIO;
    return false;
}

bool FolderItem::ReplaceFile(const Ref<FolderItem>& target) {
    lastError_ = 0;
    if (!target) {
        lastError_ = EINVAL;
        return false;
    }
    lastError_ = FileFaults::errorFor(FileFaults::Operation::Rename, path_);
    if (lastError_) return false;
    // Replaces in one step whatever stands at the target.
    if (::rename(path_.c_str(), target->path_.c_str()) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool FolderItem::SetOwnerOnly() {
    lastError_ = 0;
    // 0700 keeps a folder searchable by its owner; 0600 for anything else.
    const mode_t mode = Directory() ? 0700 : 0600;
    if (::chmod(path_.c_str(), mode) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

Ref<TextInputStream> FolderItem::OpenAsTextFile() const {
    auto s = TextInputStream::Open(*this);
    // A failed open with errno still 0 is reported as EIO.
    lastError_ = s ? 0 : (errno ? errno : EIO);
    return s;
}

Ref<TextOutputStream> FolderItem::CreateTextFile() const {
    auto s = TextOutputStream::Create(*this, false);
    // Create leaves no code here, so every failure is reported as EIO.
    lastError_ = s ? 0 : EIO;
    return s;
}

Ref<TextOutputStream> FolderItem::CreateTextFileAtomic() const {
    auto s = TextOutputStream::Create(*this, true);
    lastError_ = s ? 0 : EIO;
    return s;
}

}  // namespace pf
