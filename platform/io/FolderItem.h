#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/String.h"

namespace pf {

class TextInputStream;
class TextOutputStream;

// A file or folder, by absolute path. Every query resolves the path afresh; the item may or may not
// exist. Operations that fail leave LastErrorCode non-zero and never raise.
class FolderItem : public Object {
public:
    explicit FolderItem(String absolutePath);
    static Ref<FolderItem> fromPath(const String& absolutePath);

    // The item `name` inside this folder. Nil for a name that is empty, ".", "..", or holds "/" or
    // NUL: a child never leaves its folder.
    Ref<FolderItem> Child(const String& name) const;
    // The folder holding this item; nil at the root.
    Ref<FolderItem> Parent() const;

    String Name() const;
    String AbsolutePath() const { return path_; }
    // The path as a shell command line takes it (a backslash before each special character),
    // for display only: never run.
    String ShellPath() const;

    bool Exists() const;
    bool Directory() const;
    // A regular file (links followed): no folder, device, pipe or socket.
    bool IsRegularFile() const;
    // A symbolic link stands at the name, whether what it names exists or not.
    bool IsSymbolicLink() const;
    // A present item that this user may write; for a missing item, whether its folder is writeable.
    bool IsWriteable() const;
    int64_t Length() const;

    // Creates this folder (its parent must exist). True on success or when it exists as a folder.
    bool CreateAsFolder();
    // Deletes a file or an empty folder; false when it failed (nothing raised).
    bool Delete();
    // Copies this file to `dest`: into it when `dest` is a folder, else to that path. Never
    // overwrites an existing file.
    bool CopyFileTo(const Ref<FolderItem>& dest);
    // Moves this file to `dest` (into it when it is a folder), never overwriting; across file
    // systems it copies, then deletes the original. The item keeps naming the old path.
    bool MoveFileTo(const Ref<FolderItem>& dest);
    // Renames this file over `target` in one atomic step, replacing it if present (same file
    // system). The previous target stays intact when it fails.
    bool ReplaceFile(const Ref<FolderItem>& target);
    // Renames this item to `target` in one step, never replacing what stands there (LastErrorCode
    // EEXIST then). Same file system only. Where the file system has neither such a rename nor
    // hard links (some FUSE, SSH and SMB mounts), it renames once nothing is seen at the name.
    bool RenameWithoutReplacing(const Ref<FolderItem>& target);
    // Creates a new regular file beside this item, with a fresh name (FreshName), never one that
    // exists (whatever stands at this item's own name), with the permission bits `mode` less the
    // process's umask. With `reserveBytes`, that much room is taken on the disk for it first. Nil
    // when impossible, with LastErrorCode telling why (ENOSPC when the disk is full).
    Ref<FolderItem> CreateFreshFile(int64_t reserveBytes = 0, unsigned mode = 0600);
    // A fresh name made from `name`: the name, a part no user would choose and six random letters
    // or digits ("results.xml.sv-work-a1B2c3").
    static String FreshName(const String& name);
    // Whether `candidate` is a fresh name made from `name`.
    static bool IsFreshName(const String& candidate, const String& name);
    // Names of the items in this folder, in no order; empty for anything but a folder.
    std::vector<String> ChildNames() const;
    // A short text for an error code (as LastErrorCode gives).
    static String ErrorText(int code);

    // Owner-only permissions: 0600 for a file, 0700 for a folder. A link is followed: what it names
    // gets them.
    bool SetOwnerOnly();
    // Hiding an item by a flag is a no-op here.
    void setVisible(bool) {}

    // Nil when the file cannot be opened.
    Ref<TextInputStream> OpenAsTextFile() const;
    // Creates or empties the regular file at the name, never through a link; nil when impossible.
    Ref<TextOutputStream> CreateTextFile() const;
    // Creates or replaces the file atomically: the old content stays until Close succeeds.
    Ref<TextOutputStream> CreateTextFileAtomic() const;

    int LastErrorCode() const { return lastError_; }

private:
    String path_;
    mutable int lastError_ = 0;
};

}  // namespace pf
