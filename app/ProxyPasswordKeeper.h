#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/String.h"

// The proxy password between the options page's field, the desktop's secret store and what the
// preferences file says of the store: whether the store may hold another password than the one
// last given. The password itself is the application object's field, which the window edits;
// the keeper reads it and, with the store's answer, fills it.
//
// A start whose file says the store may hold another password leaves the store's entry alone:
// the field shows what the store answers (the best guess at the password last given), and the
// file keeps saying so, until the password is edited. The edit then goes to the store.
class ProxyPasswordKeeper {
public:
    // What this run knows of the store.
    enum class Store {
        Unasked,  // not read (a write may be under way)
        Reading,  // its one read of the run has not answered yet
        Holds,    // it answered a read or a write: held() is what it holds
        Failed,   // no answer in time, or a refusal: the password lives for this run only
    };
    // The write of the password (a removal when it is empty).
    enum class Write {
        None,
        UnderWay,  // within its time limit
        Late,      // past its time limit without an answer: it may still land
    };
    // What the options page says of the password.
    enum class Note {
        None,
        NoStore,            // no store keeps the password given
        StoreLate,          // its write is out past the time limit
        MayNotBeLastTyped,  // the store's password, not confirmed as the one last given
    };

    struct Hooks {
        // A save of the preferences file is waiting for a quiet time.
        std::function<bool()> savePending;
        // After an answer of the store or its time limit: what the file should say, or the
        // note, may have changed.
        std::function<void()> changed;
    };

    ProxyPasswordKeeper(pf::String& password, Hooks hooks);

    // The preferences file was read: what it says of the store. The password is the file's
    // (empty, or a clear one of an older file).
    void fileRead(bool storeMayHoldAnother);
    // The file was written, saying this of the store.
    void fileWritten(bool storeMayHoldAnother);
    // What the file says of the store now.
    bool fileSays() const { return fileSays_; }

    // Asks the store once a run; nothing waits for the answer.
    void read();
    // Runs `then` once the password is known: at once unless the read is under way; else at
    // its answer, or its time limit.
    void whenKnown(std::function<void()> then);
    // The password may have been edited. An edit ends what the file said at the start.
    void passwordChanged();
    // Starts a write (or a removal) of the password when it differs from what the store holds,
    // unless one is under way; then runs what waits for the store, once nothing keeps it.
    void store();
    // Runs `then` once the store has answered the writes asked for until now, or the write under
    // way is late (at once when none is under way and no save is waiting).
    void whenStored(std::function<void()> then);
    // Drops what waits for the store: nothing runs for an object that ends.
    void forgetWaiting();

    Store storeState() const { return store_; }
    Write writeState() const { return write_; }
    // What the store holds, when this run knows.
    const std::optional<pf::String>& held() const { return held_; }
    // The store may hold another password than the one given: what the file says then, so that
    // the next start leaves the store's entry alone until an edit.
    bool mayHoldAnother() const;
    // The store may not keep the password: none keeps it this run, or its write is late.
    bool notKept() const { return store_ == Store::Failed || write_ == Write::Late; }
    Note note() const;

private:
    void answered(int status, const pf::String& secret);
    void written(int status);
    void writeLate();
    void runWaitingForPassword();
    void runWaitingForStore();

    pf::String& password_;
    Hooks hooks_;
    Store store_ = Store::Unasked;
    std::optional<pf::String> held_;
    Write write_ = Write::None;
    pf::String writing_;
    // What the file says now, and what it said at the start while no edit has come since.
    bool fileSays_ = false;
    bool unconfirmed_ = false;
    // The password as the file or the store's answer gave it: another is an edit.
    pf::String given_;
    std::vector<std::function<void()>> waitingForPassword_;
    std::vector<std::function<void()>> waitingForStore_;
    // Lives as long as the object: answers that come later find it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};
