#include "app/ProxyPasswordKeeper.h"

#include <utility>

#include "app/AppConfig.h"
#include "platform/secrets/SecretStore.h"

namespace {
using Status = pf::SecretStore::Status;
}  // namespace

ProxyPasswordKeeper::ProxyPasswordKeeper(pf::String& password, Hooks hooks)
    : password_(password), hooks_(std::move(hooks)) {}

void ProxyPasswordKeeper::fileRead(bool storeMayHoldAnother) {
    fileSays_ = storeMayHoldAnother;
    unconfirmed_ = storeMayHoldAnother;
    // A clear password of an older file is one given: it goes to the store.
    given_ = pf::String();
    passwordChanged();
}

void ProxyPasswordKeeper::fileWritten(bool storeMayHoldAnother) {
    fileSays_ = storeMayHoldAnother;
}

void ProxyPasswordKeeper::read() {
    if (store_ != Store::Unasked) return;
    store_ = Store::Reading;
    std::weak_ptr<int> alive = alive_;
    pf::SecretStore::current().readWithin(AppConfig::kSecretService, AppConfig::kProxyPasswordKey,
                                          AppConfig::kSecretStoreWaitMs,
                                          [this, alive](Status s, const pf::String& secret) {
                                              if (!alive.expired())
                                                  answered(static_cast<int>(s), secret);
                                          });
}

void ProxyPasswordKeeper::whenKnown(std::function<void()> then) {
    if (store_ != Store::Reading) {
        then();
        return;
    }
    waitingForPassword_.push_back(std::move(then));
}

void ProxyPasswordKeeper::passwordChanged() {
    if (unconfirmed_ && !password_.equalsExact(given_)) unconfirmed_ = false;
}

void ProxyPasswordKeeper::answered(int status, const pf::String& secret) {
    // A write answered first: it knows better what the store holds.
    if (store_ != Store::Reading) return;
    passwordChanged();
    Store next = Store::Holds;
    if (write_ != Write::None) {
        // One under way knows better too: its answer tells.
        next = Store::Unasked;
    } else {
        switch (static_cast<Status>(status)) {
            case Status::Ok:
                // A password given meanwhile wins; it replaces the stored one at the next save.
                if (password_.isEmpty()) {
                    password_ = secret;
                    given_ = secret;
                }
                held_ = secret;
                break;
            case Status::NotFound:
                held_ = pf::String();
                break;
            case Status::Unavailable:
            case Status::Pending:
                next = Store::Failed;
                break;
        }
    }
    store_ = next;
    if (next != Store::Unasked) hooks_.changed();
    runWaitingForPassword();
}

void ProxyPasswordKeeper::runWaitingForPassword() {
    std::vector<std::function<void()>> waiting;
    waiting.swap(waitingForPassword_);
    for (auto& then : waiting)
        then();
}

void ProxyPasswordKeeper::store() {
    passwordChanged();
    // One write at a time: its answer starts the next one when the password changed meanwhile.
    // Unread, the store may hold a password: an empty field does not remove it. Unconfirmed,
    // its entry stays until an edit.
    const bool differs = held_ ? !password_.equalsExact(*held_) : !password_.isEmpty();
    if (write_ == Write::None && store_ != Store::Failed && !unconfirmed_ && differs) {
        write_ = Write::UnderWay;
        writing_ = password_;
        std::weak_ptr<int> alive = alive_;
        auto done = [this, alive](Status s) {
            if (alive.expired()) return;
            if (s == Status::Pending)
                writeLate();
            else
                written(static_cast<int>(s));
        };
        pf::SecretStore& secrets = pf::SecretStore::current();
        if (writing_.isEmpty())
            secrets.removeWithin(AppConfig::kSecretService, AppConfig::kProxyPasswordKey,
                                 AppConfig::kSecretStoreWaitMs, done);
        else
            secrets.writeWithin(AppConfig::kSecretService, AppConfig::kProxyPasswordKey, writing_,
                                AppConfig::kSecretStoreWaitMs, done);
    }
    runWaitingForStore();
}

void ProxyPasswordKeeper::runWaitingForStore() {
    // A write past its limit is not waited for: the quit waits no longer than that.
    if (write_ == Write::UnderWay || hooks_.savePending()) return;
    std::vector<std::function<void()>> waiting;
    waiting.swap(waitingForStore_);
    for (auto& then : waiting)
        then();
}

void ProxyPasswordKeeper::whenStored(std::function<void()> then) {
    if (write_ != Write::UnderWay && !hooks_.savePending()) {
        then();
        return;
    }
    waitingForStore_.push_back(std::move(then));
}

void ProxyPasswordKeeper::forgetWaiting() {
    waitingForStore_.clear();
    waitingForPassword_.clear();
}

void ProxyPasswordKeeper::written(int status) {
    const auto s = static_cast<Status>(status);
    // However late, the store's answer says what it holds.
    write_ = Write::None;
    const bool wasReading = store_ == Store::Reading;
    if (s == Status::Ok || (writing_.isEmpty() && s == Status::NotFound)) {
        held_ = writing_;
        store_ = Store::Holds;
    } else {
        store_ = Store::Failed;
    }
    hooks_.changed();
    // The password is known: what waits for the read goes on.
    if (wasReading) runWaitingForPassword();
    // The newest password, if it changed meanwhile; else what waits for the store goes on.
    store();
}

void ProxyPasswordKeeper::writeLate() {
    // The write may still land: it stays the one under way, and its answer starts the next.
    write_ = Write::Late;
    hooks_.changed();
    // What waits for the store goes on (after the save that says so).
    store();
}

bool ProxyPasswordKeeper::mayHoldAnother() const {
    // The start's word holds until an edit; a write under way, or out past its limit, may land
    // or not.
    if (unconfirmed_ || write_ != Write::None) return true;
    // What the store last confirmed, against the field: a write refused or skipped leaves the
    // store's entry behind.
    if (held_) return !password_.equalsExact(*held_);
    // Neither read nor written this run: as the file says, unless the field was edited.
    return fileSays_ || !password_.equalsExact(given_);
}

ProxyPasswordKeeper::Note ProxyPasswordKeeper::note() const {
    if (write_ == Write::Late) return Note::StoreLate;
    // Also for an empty field: the store's password is not there to show or send.
    if (store_ == Store::Failed) return Note::NoStore;
    if (unconfirmed_) return Note::MayNotBeLastTyped;
    return Note::None;
}
