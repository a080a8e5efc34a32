#include "platform/io/TextInputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Utf8.h"
#include "platform/io/FolderItem.h"

namespace pf {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
}

Ref<TextInputStream> TextInputStream::Open(const FolderItem& file) {
    // Opened without waiting (a pipe would wait for a writer), and only a regular file is read.
    const int fd =
        ::open(file.AbsolutePath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        return nullptr;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);  // the stream buffers by itself
    auto s = std::shared_ptr<TextInputStream>(new TextInputStream());
    s->file_ = f;
    return Ref<TextInputStream>(std::move(s));
}

Ref<TextInputStream> TextInputStream::FromBytes(std::string bytes) {
    auto s = std::shared_ptr<TextInputStream>(new TextInputStream());
    s->buf_ = std::move(bytes);
    s->fileEnded_ = true;
    return Ref<TextInputStream>(std::move(s));
}

TextInputStream::~TextInputStream() {
    Close();
}

bool TextInputStream::fill() {
    if (fileEnded_ || !file_) {
        fileEnded_ = true;
        return false;
    }
    if (pos_ > 0) {
        buf_.erase(0, pos_);
        crScan_ = crScan_ > pos_ ? crScan_ - pos_ : 0;
        lfScan_ = lfScan_ > pos_ ? lfScan_ - pos_ : 0;
        pos_ = 0;
    }
    const std::size_t old = buf_.size();
    buf_.resize(old + kChunk);
    const std::size_t n = std::fread(buf_.data() + old, 1, kChunk, file_);
    buf_.resize(old + n);
    if (n == 0) {
        fileEnded_ = true;
        return false;
    }
    return true;
}

std::size_t TextInputStream::findFrom(char c, std::size_t& cache, std::size_t from) {
    if (cache < from) cache = from;
    const std::size_t size = buf_.size();
    if (cache < size && buf_[cache] == c) return cache;
    if (cache >= size) return size;
    const void* f = std::memchr(buf_.data() + cache, c, size - cache);
    cache = f ? static_cast<std::size_t>(static_cast<const char*>(f) - buf_.data()) : size;
    return cache;
}

void TextInputStream::skipBom() {
    if (bomChecked_) return;
    while (buf_.size() - pos_ < 3 && fill()) {
    }
    if (buf_.compare(pos_, 3, "\xEF\xBB\xBF") == 0) pos_ += 3;
    bomChecked_ = true;
}

std::string TextInputStream::ReadLineBytes() {
    skipBom();
    std::size_t scan = pos_;
    for (;;) {
        const std::size_t lf = findFrom('\n', lfScan_, scan);
        const std::size_t cr = findFrom('\r', crScan_, scan);
        const std::size_t e = lf < cr ? lf : cr;
        if (e < buf_.size()) {
            if (buf_[e] == '\r' && e + 1 == buf_.size() && !fileEnded_) {
                // A CR at the end of the buffer: look ahead for its LF.
                const std::size_t rel = e - pos_;
                fill();
                scan = pos_ + rel;
                continue;
            }
            std::string line(buf_, pos_, e - pos_);
            pos_ = e + 1;
            if (buf_[e] == '\r' && pos_ < buf_.size() && buf_[pos_] == '\n') ++pos_;
            return line;
        }
        const std::size_t rel = buf_.size() - pos_;
        if (!fill()) {
            std::string line(buf_, pos_);
            pos_ = buf_.size();
            return line;
        }
        scan = pos_ + rel;
    }
}

String TextInputStream::ReadLine() {
    return String(utf8::sanitized(ReadLineBytes()));
}

String TextInputStream::ReadAll() {
    skipBom();
    while (fill()) {
    }
    std::string rest(buf_, pos_);
    pos_ = buf_.size();
    return String(utf8::sanitized(std::move(rest)));
}

bool TextInputStream::EndOfFile() {
    skipBom();
    if (pos_ < buf_.size()) return false;
    fill();
    return pos_ >= buf_.size();
}

void TextInputStream::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    fileEnded_ = true;
    buf_.clear();
    pos_ = crScan_ = lfScan_ = 0;
}

}  // namespace pf
