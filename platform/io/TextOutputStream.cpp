#include "platform/io/TextOutputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>

#include "platform/io/FolderItem.h"

namespace pf {

struct TextOutputStream::Impl {
    std::unique_ptr<QFileDevice> device;
    bool atomic = false;
};

namespace {

// A regular file opened for writing with these extra flags, never through a link and without
// waiting (a pipe would wait for a reader); emptied when `truncate`. Nil when impossible.
std::unique_ptr<QFileDevice> openPlain(const FolderItem& file, int flags, bool truncate) {
    const int fd =
        ::open(file.AbsolutePath().c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags, 0666);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (truncate && ::ftruncate(fd, 0) != 0) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    auto f = std::make_unique<QFile>(QString::fromStdString(file.AbsolutePath().str()));
    if (!f->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return f;
}

}  // namespace

Ref<TextOutputStream> TextOutputStream::Create(const FolderItem& file, bool atomic) {
    std::unique_ptr<QFileDevice> device;
    if (atomic) {
        auto f = std::make_unique<QSaveFile>(QString::fromStdString(file.AbsolutePath().str()));
        if (!f->open(QIODevice::WriteOnly)) return nullptr;
        device = std::move(f);
    } else {
        device = openPlain(file, 0, true);
        if (!device) return nullptr;
    }
    return fromImpl(std::make_unique<Impl>(Impl{std::move(device), atomic}));
}

Ref<TextOutputStream> TextOutputStream::CreateNew(const FolderItem& file) {
    struct stat st;
    if (::lstat(file.AbsolutePath().c_str(), &st) == 0 &&
        (!S_ISREG(st.st_mode) || ::unlink(file.AbsolutePath().c_str()) != 0))
        return nullptr;
    std::unique_ptr<QFileDevice> device = openPlain(file, O_EXCL, false);
    if (!device) return nullptr;
    return fromImpl(std::make_unique<Impl>(Impl{std::move(device), false}));
}

Ref<TextOutputStream> TextOutputStream::fromImpl(std::unique_ptr<Impl> impl) {
    auto s = std::shared_ptr<TextOutputStream>(new TextOutputStream());
    s->impl_ = std::move(impl);
    return Ref<TextOutputStream>(std::move(s));
}

TextOutputStream::~TextOutputStream() {
    Close();
}

void TextOutputStream::WriteBytes(std::string_view bytes) {
    if (closed_ || failed_ || !impl_) {
        failed_ = true;
        return;
    }
    const auto n = static_cast<qint64>(bytes.size());
    if (n > 0 && impl_->device->write(bytes.data(), n) != n) failed_ = true;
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
    QFileDevice& d = *impl_->device;
    if (impl_->atomic) {
        auto& save = static_cast<QSaveFile&>(d);
        // commit() does not see a write that fails while the buffer is flushed: flush first.
        if (!failed_ && (!d.flush() || d.error() != QFileDevice::NoError)) failed_ = true;
        if (failed_) save.cancelWriting();
        if (!save.commit()) failed_ = true;
    } else {
        if (!d.flush() || d.error() != QFileDevice::NoError) failed_ = true;
        d.close();
        if (d.error() != QFileDevice::NoError) failed_ = true;
    }
    return !failed_;
}

void TextOutputStream::Discard() {
    if (closed_ || !impl_) return;
    closed_ = true;
    if (impl_->atomic) {
        auto& save = static_cast<QSaveFile&>(*impl_->device);
        save.cancelWriting();
        save.commit();
    } else {
        impl_->device->close();
    }
}

}  // namespace pf
