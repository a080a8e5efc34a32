#include "platform/secrets/SecretStore.h"

#include <QCoreApplication>
#include <QTimer>

#include "platform/secrets/KeychainSecretStore.h"

namespace pf {

namespace {
std::shared_ptr<SecretStore>& installed() {
    static std::shared_ptr<SecretStore> store;
    return store;
}
}  // namespace

void SecretStore::install(std::shared_ptr<SecretStore> store) {
    installed() = std::move(store);
}

void SecretStore::startRead(const String& service, const String& key, ReadDone done) {
    String secret;
    const Status s = read(service, key, secret);
    done(s, secret);
}

void SecretStore::readWithin(const String& service, const String& key, int limitMs, ReadDone done) {
    // Whichever comes first, the answer or the time limit, is the only one given.
    auto once = std::make_shared<ReadDone>(std::move(done));
    auto answer = [once](Status s, const String& secret) {
        if (!*once) return;
        ReadDone fn = std::move(*once);
        *once = nullptr;
        fn(s, secret);
    };
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(limitMs, app, [answer] { answer(Status::Unavailable, String()); });
    startRead(service, key, answer);
}

SecretStore& SecretStore::current() {
    if (!installed()) installed() = std::make_shared<KeychainSecretStore>();
    return *installed();
}

}  // namespace pf
