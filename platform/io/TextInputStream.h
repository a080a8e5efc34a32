#pragma once

#include <cstdio>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"

namespace pf {

class FolderItem;

// Reads a text file line by line. A line ends at CR, LF or CRLF; the line end is not returned; a
// last line without an end is a line; an empty file has no lines. Text is UTF-8 (invalid bytes
// become U+FFFD in ReadLine, untouched in ReadLineBytes).
class TextInputStream : public Object {
public:
    static Ref<TextInputStream> Open(const FolderItem& file);
    // Reads from an in-memory text (tests, embedded data).
    static Ref<TextInputStream> FromBytes(std::string bytes);
    ~TextInputStream() override;

    String ReadLine();
    std::string ReadLineBytes();
    // The rest of the stream.
    String ReadAll();
    // True when nothing is left to read.
    bool EndOfFile();  // the framework's EOF (a C macro name)
    void Close();

private:
    TextInputStream() = default;
    bool fill();
    std::FILE* file_ = nullptr;
    std::string buf_;
    std::size_t pos_ = 0;
    bool fileEnded_ = false;
};

}  // namespace pf
