#include "platform/io/TextInputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/core/Utf8.h"
#include "platform/core/XmlEncoding.h"
#include "platform/io/FileFaults.h"
#include "platform/io/FolderItem.h"

namespace pf {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
// Less room than this left in the buffer: it grows before the next read.
constexpr std::size_t kMinRead = 4 * 1024;
}  // namespace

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
    s->fileLeft_ = static_cast<std::size_t>(st.st_size);
    s->fault_ = FileFaults::errorFor(FileFaults::Operation::Read, file.AbsolutePath());
    return Ref<TextInputStream>(std::move(s));
}

Ref<TextInputStream> TextInputStream::FromBytes(std::string bytes) {
    auto s = std::shared_ptr<TextInputStream>(new TextInputStream());
    s->buf_ = std::move(bytes);
    s->fileEnded_ = true;
    return Ref<TextInputStream>(std::move(s));
}

void TextInputStream::SetLineFilter(LineFilter filter) {
    filter_ = std::move(filter);
    filterEnded_ = !filter_;
}

bool TextInputStream::filteredAhead() {
    if (!haveAhead_ && !filterEnded_) {
        filtering_ = true;
        haveAhead_ = filter_(*this, ahead_);
        filtering_ = false;
        filterEnded_ = !haveAhead_;
    }
    return haveAhead_;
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
    if (decoder_ && decoder_->encoding() != TextDecoder::Encoding::Utf8) return fillDecoded();
    const std::size_t old = buf_.size();
    const std::size_t room = buf_.capacity() - old;
    if (room == 0 || (room < kMinRead && fileLeft_ >= room)) {
        // A line longer than a chunk: room for the rest of the file at once, rather than a copy
        // of the line at each growth (and one byte more, to see the end without growing).
        const bool longLine = old >= kChunk && fileLeft_ > kChunk;
        buf_.reserve(old + (longLine ? fileLeft_ + 1 : kChunk));
    }
    // Reads into the room there is, so the buffer grows only when it is full.
    const std::size_t want = std::min(kChunk, buf_.capacity() - old);
    buf_.resize(old + want);
    const std::size_t n = readFile(buf_.data() + old, want);
    buf_.resize(old + n);
    // UTF-8 of DecodeXml: its strays read where they stand; a character cut at the end waits
    // for the next read.
    if (decoder_) decoder_->decodeInPlace(buf_, old, fileEnded_);
    return n > 0 || buf_.size() > old;
}

std::size_t TextInputStream::readFile(char* into, std::size_t want) {
    errno = 0;
    const std::size_t n = fault_ ? 0 : std::fread(into, 1, want, file_);
    fileLeft_ -= std::min(n, fileLeft_);
    if (fault_ || (n < want && std::ferror(file_))) {
        // What was read stays; the file ends here.
        error_ = fault_ ? fault_ : (errno ? errno : EIO);
        fileEnded_ = true;
    } else if (n == 0) {
        fileEnded_ = true;
    }
    return n;
}

bool TextInputStream::fillDecoded() {
    std::string raw;
    while (!fileEnded_ && file_) {
        raw.resize(kChunk);
        raw.resize(readFile(raw.data(), kChunk));
        const std::size_t before = buf_.size();
        buf_ += decoder_->decode(raw, fileEnded_);
        if (buf_.size() > before) return true;
    }
    fileEnded_ = true;
    return false;
}

bool TextInputStream::DecodeXml() {
    if (bomChecked_ || filter_) return true;  // reading has begun
    // The declaration stands in the first line; a chunk holds it.
    while (buf_.size() - pos_ < kChunk && fill()) {
    }
    bomChecked_ = true;
    const XmlEncoding start = XmlEncoding::of(std::string_view(buf_).substr(pos_));
    sourceEncoding_ = start.name;
    if (!start.encoding) {
        Close();
        return false;
    }
    pos_ += start.markSize;
    // UTF-8 too: its strays are read and counted.
    decoder_.emplace(*start.encoding);
    if (*start.encoding == TextDecoder::Encoding::Utf8) {
        buf_.erase(0, pos_);
        decoder_->decodeInPlace(buf_, 0, fileEnded_);
    } else {
        buf_ = decoder_->decode(std::string_view(buf_).substr(pos_), fileEnded_);
    }
    pos_ = 0;
    crScan_ = lfScan_ = 0;
    XmlEncoding::declareUtf8(buf_);
    return true;
}

TextDecoder::Encoding TextInputStream::Decoding() const {
    return decoder_ ? decoder_->encoding() : TextDecoder::Encoding::Utf8;
}

std::size_t TextInputStream::Strays() const {
    return decoder_ ? decoder_->strays() : 0;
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
    if (filter_ && !filtering_) {
        if (!filteredAhead()) return std::string();
        haveAhead_ = false;
        return std::move(ahead_);
    }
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
            std::size_t next = e + 1;
            if (buf_[e] == '\r' && next < buf_.size() && buf_[next] == '\n') ++next;
            return takeLine(e, next);
        }
        const std::size_t rel = buf_.size() - pos_;
        if (!fill()) return takeLine(buf_.size(), buf_.size());
        scan = pos_ + rel;
    }
}

std::string TextInputStream::takeLine(std::size_t end, std::size_t next) {
    if (end - pos_ < buf_.size() / 2) {
        std::string line(buf_, pos_, end - pos_);
        pos_ = next;
        return line;
    }
    // A line that is most of the buffer takes the buffer; what follows it is kept.
    std::string line = std::move(buf_);
    buf_.assign(line, next);
    line.resize(end);
    line.erase(0, pos_);
    pos_ = crScan_ = lfScan_ = 0;
    return line;
}

String TextInputStream::ReadLine() {
    return String(utf8::sanitized(ReadLineBytes()));
}

String TextInputStream::ReadAll() {
    if (filter_ && !filtering_) {
        std::string rest;
        for (bool first = true; filteredAhead(); first = false) {
            if (!first) rest += '\n';
            rest += ReadLineBytes();
        }
        return String(utf8::sanitized(std::move(rest)));
    }
    skipBom();
    while (fill()) {
    }
    std::string rest(buf_, pos_);
    pos_ = buf_.size();
    return String(utf8::sanitized(std::move(rest)));
}

bool TextInputStream::EndOfFile() {
    if (filter_ && !filtering_) return !filteredAhead();
    skipBom();
    if (pos_ < buf_.size()) return false;
    fill();
    return pos_ >= buf_.size();
}

void TextInputStream::Close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    fileEnded_ = true;
    if (!filtering_) filter_ = nullptr;
    filterEnded_ = true;
    haveAhead_ = false;
    std::string().swap(ahead_);
    std::string().swap(buf_);
    pos_ = crScan_ = lfScan_ = 0;
}

}  // namespace pf
