#include "platform/io/TextOutputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/io/DiskSync.h"
#include "platform/io/DiskWorker.h"
#include "platform/io/FileFaults.h"
#include "platform/io/FolderItem.h"

namespace pf {

namespace {

// Links followed from a target before it is taken as it stands.
constexpr int kMaxLinkDepth = 40;

// The file an atomic write replaces: the target, or what its chain of links names (a user's link
// stays a link, and its file is replaced). A relative link is joined to the path of the folder
// that holds it and left to the system to resolve: read as text, ".." after a folder that is
// itself a link would lead elsewhere.
std::string finalTarget(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path p = path;
    std::error_code ec;
    for (int depth = 0; depth < kMaxLinkDepth && fs::is_symlink(fs::symlink_status(p, ec));
         ++depth) {
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) break;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return p.string();
}

// A regular file opened for writing, on an open descriptor; nil when it cannot be.
std::unique_ptr<QFile> fileOnDescriptor(int fd, const std::string& path) {
    auto f = std::make_unique<QFile>(QString::fromStdString(path));
    if (!f->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return f;
}

// Empties the open file; false with errno set when it fails.
bool empty(int fd, const String& path) {
    if (const int fault = FileFaults::errorFor(FileFaults::Operation::Truncate, path)) {
        errno = fault;
        return false;
    }
    return ::ftruncate(fd, 0) == 0;
}

// A regular file opened for writing with these extra flags, never through a link and without
// waiting (a pipe would wait for a reader); emptied when `truncate` (a file that is empty already
// is left alone: emptying it may wait long on a busy disk). Nil when impossible.
std::unique_ptr<QFile> openPlain(const FolderItem& file, int flags, bool truncate) {
    if (const int fault =
            FileFaults::errorFor(FileFaults::Operation::Create, file.AbsolutePath())) {
        errno = fault;
        return nullptr;
    }
    const int fd =
        ::open(file.AbsolutePath().c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        (truncate && st.st_size != 0 && !empty(fd, file.AbsolutePath())) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    return fileOnDescriptor(fd, file.AbsolutePath().str());
}

}  // namespace

struct TextOutputStream::Impl {
    std::unique_ptr<QFile> device;
    bool atomic = false;
    // An atomic stream's fresh file beside the file it replaces.
    std::string temp;
    std::string target;
    // A write fault made on purpose (FileFaults): every write fails with it.
    int fault = 0;
};

Ref<TextOutputStream> TextOutputStream::Create(const FolderItem& file, bool atomic) {
    auto impl = std::make_unique<Impl>();
    impl->atomic = atomic;
    if (atomic) {
        // A fresh file beside the file replaced, which stays as it is until Close succeeds.
        impl->target = finalTarget(file.AbsolutePath().str());
        struct stat st;
        const bool exists = ::stat(impl->target.c_str(), &st) == 0;
        // A folder is not replaced, nor a file this user may not write.
        if (exists && (S_ISDIR(st.st_mode) || ::access(impl->target.c_str(), W_OK) != 0))
            return nullptr;
        const Ref<FolderItem> fresh =
            FolderItem::fromPath(String(impl->target))->CreateFreshFile(0, exists ? 0600 : 0666);
        if (!fresh) return nullptr;
        impl->temp = fresh->AbsolutePath().str();
        const int fd = ::open(impl->temp.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
        // The file replaced keeps its permissions.
        if (fd < 0 || (exists && ::fchmod(fd, st.st_mode & 0777) != 0)) {
            if (fd >= 0) ::close(fd);
            ::unlink(impl->temp.c_str());
            return nullptr;
        }
        impl->device = fileOnDescriptor(fd, impl->temp);
        if (!impl->device) {
            ::unlink(impl->temp.c_str());
            return nullptr;
        }
    } else {
        impl->device = openPlain(file, 0, true);
        if (!impl->device) return nullptr;
    }
    impl->fault = FileFaults::errorFor(FileFaults::Operation::Write, file.AbsolutePath());
    return fromImpl(std::move(impl));
}

Ref<TextOutputStream> TextOutputStream::CreateNew(const FolderItem& file) {
    struct stat st;
    if (::lstat(file.AbsolutePath().c_str(), &st) == 0 &&
        (!S_ISREG(st.st_mode) || ::unlink(file.AbsolutePath().c_str()) != 0))
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->device = openPlain(file, O_EXCL, false);
    if (!impl->device) return nullptr;
    impl->fault = FileFaults::errorFor(FileFaults::Operation::Write, file.AbsolutePath());
    return fromImpl(std::move(impl));
}

Ref<TextOutputStream> TextOutputStream::fromImpl(std::unique_ptr<Impl> impl) {
    auto s = std::shared_ptr<TextOutputStream>(new TextOutputStream());
    s->impl_ = std::move(impl);
    return Ref<TextOutputStream>(std::move(s));
}

TextOutputStream::Outcome TextOutputStream::WriteWhole(const FolderItem& file,
                                                       std::string_view bytes, bool ownerOnly) {
    Outcome outcome;
    errno = 0;
    const Ref<TextOutputStream> out = Create(file, true);
    if (!out) {
        outcome.error = errno ? errno : EIO;
        return outcome;
    }
    out->WriteBytes(bytes);
    if (!out->Close()) {
        outcome.error = out->ErrorCode();
        return outcome;
    }
    outcome.unconfirmedError = out->unconfirmedError();
    if (ownerOnly) FolderItem(file.AbsolutePath()).SetOwnerOnly();
    return outcome;
}

void TextOutputStream::WriteWholeLater(const Ref<FolderItem>& file, std::string bytes,
                                       bool ownerOnly, std::function<void(const Outcome&)> done) {
    auto outcome = std::make_shared<Outcome>();
    // The worker's own item: the caller's may be used meanwhile.
    DiskWorker::post(
        [path = file ? file->AbsolutePath() : String(), bytes = std::move(bytes), ownerOnly,
         outcome] {
            if (path.isEmpty())
                outcome->error = ENOENT;
            else
                *outcome = WriteWhole(FolderItem(path), bytes, ownerOnly);
        },
        [outcome, done = std::move(done)] {
            if (done) done(*outcome);
        });
}

TextOutputStream::~TextOutputStream() {
    // An atomic stream left without Close (a save abandoned by an exception) replaces nothing.
    if (impl_ && impl_->atomic)
        Discard();
    else
        Close();
}

void TextOutputStream::fail(int code) {
    if (!failed_) error_ = code ? code : EIO;
    failed_ = true;
}

void TextOutputStream::WriteBytes(std::string_view bytes) {
    if (failed_) return;
    if (closed_ || !impl_) return fail(EBADF);
    const auto n = static_cast<qint64>(bytes.size());
    if (n > 0 && impl_->fault) return fail(impl_->fault);
    // Past the buffer a write reaches the file, and its failure leaves the cause in errno.
    errno = 0;
    if (n > 0 && impl_->device->write(bytes.data(), n) != n) fail(errno);
}

void TextOutputStream::Write(const String& text) {
    WriteBytes(text.view());
}

void TextOutputStream::WriteLine(const String& text) {
    WriteBytes(text.view());
    WriteBytes(EndOfLine().view());
}

bool TextOutputStream::Close() {
    if (closed_ || !impl_) return !failed_;
    closed_ = true;
    QFile& d = *impl_->device;
    errno = 0;
    if (!d.flush() || d.error() != QFileDevice::NoError) fail(errno);
    errno = 0;
    d.close();
    if (d.error() != QFileDevice::NoError) fail(errno);
    if (impl_->atomic) {
        const FolderItem temp{String(impl_->temp)};
        // On the disk before it takes the place of the old file, and its new name kept after.
        int error = 0;
        if (!failed_ && !DiskSync::file(temp, &error)) fail(error);
        if (!failed_) {
            const int fault =
                FileFaults::errorFor(FileFaults::Operation::Rename, String(impl_->temp));
            if (fault || ::rename(impl_->temp.c_str(), impl_->target.c_str()) != 0)
                fail(fault ? fault : errno);
        }
        if (failed_) {
            ::unlink(impl_->temp.c_str());
        } else {
            // The rename stands, whatever comes next; a folder that cannot be synced may lose it.
            const Ref<FolderItem> folder = FolderItem(String(impl_->target)).Parent();
            if (!folder)
                unconfirmedError_ = EINVAL;
            else
                DiskSync::folder(*folder, &unconfirmedError_);
        }
    }
    return !failed_;
}

void TextOutputStream::Discard() {
    if (closed_ || !impl_) return;
    closed_ = true;
    impl_->device->close();
    if (impl_->atomic) ::unlink(impl_->temp.c_str());
}

}  // namespace pf
