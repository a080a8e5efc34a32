#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"
#include "platform/core/TextDecoder.h"

namespace pf {

class FolderItem;

// Reads a text file line by line. A line ends at CR, LF or CRLF; the line end is not returned; a
// last line without an end is a line; an empty file has no lines. Text is UTF-8 (invalid bytes
// become U+FFFD in ReadLine and ReadAll, untouched in ReadLineBytes); a leading UTF-8 byte-order
// mark is skipped. Reading past the end gives "". DecodeXml reads an XML text in the encoding
// it names instead.
class TextInputStream : public Object {
public:
    static Ref<TextInputStream> Open(const FolderItem& file);
    // Reads from an in-memory text (tests, embedded data).
    static Ref<TextInputStream> FromBytes(std::string bytes);
    ~TextInputStream() override;

    // A filter of the lines read: it takes the stream's own lines from `own` (its reads there
    // bypass the filter) and answers the next line to hand out, false at the end.
    using LineFilter = std::function<bool(TextInputStream& own, std::string& line)>;
    // From now on every read (ReadLine, ReadLineBytes, ReadAll, EndOfFile) goes through the
    // filter; ReadAll joins its lines with LF. The stream stays the one object, with its state.
    void SetLineFilter(LineFilter filter);

    // Before the first read: the text is an XML text, read in the encoding that its start names
    // (XmlEncoding: a byte-order mark, the form of "<?", the declaration) and handed out as UTF-8,
    // its declaration then naming UTF-8, standing first and well-formed (XmlEncoding::declareUtf8).
    // What is no character of the encoding is read as TextDecoder reads it (in UTF-8, as
    // windows-1252) and counted in Strays(). False when the text names an encoding that cannot be
    // read: the stream then holds nothing, and SourceEncoding() says which.
    bool DecodeXml();
    // The encoding DecodeXml found, as the text names it; "UTF-8" before it ran.
    const std::string& SourceEncoding() const { return sourceEncoding_; }
    // The encoding DecodeXml reads the text in; UTF-8 before it ran.
    TextDecoder::Encoding Decoding() const;
    // How many strays (TextDecoder) the text read so far held; 0 before DecodeXml ran.
    std::size_t Strays() const;

    String ReadLine();
    std::string ReadLineBytes();
    // The rest of the stream.
    String ReadAll();
    // True when nothing is left to read (also after a read that failed).
    bool EndOfFile();  // the platform layer's EOF (a C macro name)
    void Close();
    // The error code a read of the file failed with (EIO for a failing disk); 0 while none did.
    // What was read before it is returned as usual.
    int ErrorCode() const { return error_; }

private:
    TextInputStream() = default;
    bool fill();
    // fill() for a text that is decoded: at least one byte more, or false at the end.
    bool fillDecoded();
    // Reads up to `want` bytes of the file at `into`; an error or the end ends the file.
    std::size_t readFile(char* into, std::size_t want);
    // The line from pos_ to `end`; reading goes on at `next`.
    std::string takeLine(std::size_t end, std::size_t next);
    std::size_t findFrom(char c, std::size_t& cache, std::size_t from);
    void skipBom();
    // The filter's next line is in ahead_; false at its end.
    bool filteredAhead();
    std::FILE* file_ = nullptr;
    LineFilter filter_;
    // The filter runs: reads are the stream's own.
    bool filtering_ = false;
    bool filterEnded_ = false;
    std::string ahead_;
    bool haveAhead_ = false;
    std::string buf_;
    std::size_t pos_ = 0;
    // Next CR / LF at or after pos_, or how far the buffer was searched without finding one.
    std::size_t crScan_ = 0;
    std::size_t lfScan_ = 0;
    // Bytes of the file not read yet, as far as its size at opening tells.
    std::size_t fileLeft_ = 0;
    bool fileEnded_ = false;
    bool bomChecked_ = false;
    int error_ = 0;
    // A read fault made on purpose (FileFaults): the first read fails with it.
    int fault_ = 0;
    // Set by DecodeXml: UTF-8 is read into the buffer and decoded where it stands (fill), any
    // other encoding decoded into it (fillDecoded).
    std::optional<TextDecoder> decoder_;
    std::string sourceEncoding_ = "UTF-8";
};

}  // namespace pf
