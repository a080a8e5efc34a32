/*
 * Holds secrets in a map keyed by service and key, and counts reads, writes and removes. The
 * waiting calls read, write and remove answer directly. write and remove may first spin a local
 * event loop to imitate a slow store. The started calls answer at once, after a timer, or never
 * for reads; with kNever, writes and removes are held until answerHeldWrites. Timer callbacks
 * check a weak copy of alive_, so nothing runs after the store is destroyed.
 */
#include "tests/support/MemorySecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/secrets/KeychainSecretStore.h"

namespace pf::testsupport {

namespace {
// The newline keeps service "a" with key "bc" apart from service "ab" with key "c", as long as a
// service holds no newline.
std::string slot(const std::string& service, const std::string& key) {
    return service + '\n' + key;
}
}  // namespace

std::shared_ptr<MemorySecretStore> MemorySecretStore::install() {
    auto store = std::make_shared<MemorySecretStore>();
    SecretStore::install(store);
    return store;
}

SecretStore::Status MemorySecretStore::read(const String& service, const String& key,
                                            String& secret) {
    // A call is counted even when the store is unavailable.
    ++reads;
    if (!available) return Status::Unavailable;
    auto it = secrets_.find(slot(service.str(), key.str()));
    if (it == secrets_.end()) return Status::NotFound;
    secret = String(it->second);
    return Status::Ok;
}

SecretStore::Status MemorySecretStore::write(const String& service, const String& key,
                                             const String& secret) {
    ++writes;
    // With kNever the wait lasts the keychain's timeout and then gives Unavailable without storing
    // anything.
    if (!waitForAnswer()) return Status::Unavailable;
    return put(service, key, secret);
}

SecretStore::Status MemorySecretStore::remove(const String& service, const String& key) {
    ++removes;
    if (!waitForAnswer()) return Status::Unavailable;
    return erase(service, key);
}

SecretStore::Status MemorySecretStore::put(const String& service, const String& key,
                                           const String& secret) {
    if (!available) return Status::Unavailable;
    secrets_[slot(service.str(), key.str())] = secret.str();
    return Status::Ok;
}

SecretStore::Status MemorySecretStore::erase(const String& service, const String& key) {
    if (!available) return Status::Unavailable;
    return secrets_.erase(slot(service.str(), key.str())) ? Status::Ok : Status::NotFound;
}

bool MemorySecretStore::waitForAnswer() const {
    if (writeAnswerAfterMs == 0) return true;
    QEventLoop loop;
    const int ms =
        writeAnswerAfterMs == kNever ? KeychainSecretStore::kTimeoutMs : writeAnswerAfterMs;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Timers and other events are handled during the wait, while user input is held back until it
    // ends.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // A real delay ends in an answer; only kNever counts as no answer at all.
    return writeAnswerAfterMs != kNever;
}

void MemorySecretStore::startRead(const String& service, const String& key, ReadDone done) {
    if (answerAfterMs == 0) {
        // With no delay the base class's startRead handles the read.
        SecretStore::startRead(service, key, std::move(done));
        return;
    }
    if (answerAfterMs == kNever) {
        // The read is counted, but done is never called.
        ++reads;
        return;
    }
    // Read when the answer comes, as a slow store does.
    std::weak_ptr<int> alive = alive_;
    QTimer::singleShot(answerAfterMs, QCoreApplication::instance(), [=, this] {
        if (alive.expired()) return;
        String secret;
        // read counts the call here, when the timer fires, not when the read was started.
        const Status s = read(service, key, secret);
        done(s, secret);
    });
}

void MemorySecretStore::answerLater(std::function<void()> change) {
    // A write counts as under way until its change runs; held writes stay counted until
    // answerHeldWrites.
    ++writesUnderWay;
    if (writeAnswerAfterMs == kNever) {
        held_.push_back(std::move(change));
        return;
    }
    std::weak_ptr<int> alive = alive_;
    QTimer::singleShot(writeAnswerAfterMs, QCoreApplication::instance(), [=, this] {
        if (alive.expired()) return;
        --writesUnderWay;
        change();
    });
}

void MemorySecretStore::answerHeldWrites() {
    std::vector<std::function<void()>> held;
    // Swapping first means a change that starts another held write adds it to held_ for a later
    // call, instead of to this pass.
    held.swap(held_);
    for (auto& change : held) {
        --writesUnderWay;
        change();
    }
}

void MemorySecretStore::startWrite(const String& service, const String& key, const String& secret,
                                   Done done) {
    ++writes;
    if (writeAnswerAfterMs == 0) {
        // put checks available when the answer comes, so changing available during a delay changes
        // a delayed write's result.
        done(put(service, key, secret));
        return;
    }
    answerLater([=, this] { done(put(service, key, secret)); });
}

void MemorySecretStore::startRemove(const String& service, const String& key, Done done) {
    ++removes;
    if (writeAnswerAfterMs == 0) {
        done(erase(service, key));
        return;
    }
    answerLater([=, this] { done(erase(service, key)); });
}

std::string MemorySecretStore::secret(const std::string& service, const std::string& key) const {
    auto it = secrets_.find(slot(service, key));
    // A missing secret and a stored empty one both give an empty string; has tells them apart.
    return it == secrets_.end() ? std::string() : it->second;
}

bool MemorySecretStore::has(const std::string& service, const std::string& key) const {
    return secrets_.count(slot(service, key)) > 0;
}

}  // namespace pf::testsupport
