#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"

namespace pf {

class FolderItem;

// Writes a text file as UTF-8 (no byte-order mark). WriteLine adds the platform's line end ("\n").
// A stream created atomic writes to a fresh file beside the target (FolderItem::CreateFreshFile;
// for a link, beside the file it names) and replaces the target only when Close has put it on the
// disk whole; a failed write, Discard, an interruption, or an end without Close leaves the old
// file intact. A folder, or a file this user may not write, is not replaced. A plain stream
// writes into a regular file at the name, never through a link.
class TextOutputStream : public Object {
public:
    static Ref<TextOutputStream> Create(const FolderItem& file, bool atomic = false);
    // A new regular file at the name, created exclusively: a regular file that stands there is
    // removed first (its content is never written over); anything else there, a link included
    // (dangling or not), a folder or a pipe, is left alone and the answer is nil.
    static Ref<TextOutputStream> CreateNew(const FolderItem& file);
    // What a write of a whole file came to: the system's code of the failure (0: the file is in
    // place, whole) and, for a file in place, that of a new name the disk did not confirm
    // (unconfirmedError).
    struct Outcome {
        int error = 0;
        int unconfirmedError = 0;
    };
    // Writes `bytes` as the whole file through an atomic stream, with owner-only permissions
    // after when `ownerOnly` (FolderItem::SetOwnerOnly).
    static Outcome WriteWhole(const FolderItem& file, std::string_view bytes, bool ownerOnly);
    // The same on the disk worker, after the work asked for before it; `done` gets the outcome on
    // the event loop's thread.
    static void WriteWholeLater(const Ref<FolderItem>& file, std::string bytes, bool ownerOnly,
                                std::function<void(const Outcome&)> done);

    // Closes a plain stream as Close does; discards an atomic one that was not closed.
    ~TextOutputStream() override;

    void WriteLine(const String& text);
    void Write(const String& text);
    void WriteBytes(std::string_view bytes);
    // Flushes and closes (commits an atomic stream). True when the file is in place, whole; false
    // when any write or the commit failed (an atomic stream's target then stays as it was).
    bool Close();
    // The system's code of the first write, flush or commit that failed; 0 while none has.
    int ErrorCode() const { return error_; }
    // After a Close that put an atomic stream's file in place: the system's code when its folder
    // could not be synced after the rename (the new file stands, but a power cut may bring the
    // old one back); 0 otherwise.
    int unconfirmedError() const { return unconfirmedError_; }
    // Drops what was written to an atomic stream (the target stays as it was) and closes. A plain
    // stream is only closed.
    void Discard();
    bool failed() const { return failed_; }

private:
    TextOutputStream() = default;
    struct Impl;
    static Ref<TextOutputStream> fromImpl(std::unique_ptr<Impl> impl);
    // Marks the stream failed; the first failure's code is the one kept.
    void fail(int code);
    std::unique_ptr<Impl> impl_;
    bool failed_ = false;
    bool closed_ = false;
    int error_ = 0;
    int unconfirmedError_ = 0;
};

}  // namespace pf
