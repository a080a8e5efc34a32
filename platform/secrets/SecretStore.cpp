#include "platform/secrets/SecretStore.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

namespace pf {

namespace {
// `done`, run once: by the first call of the answer made here, or with `late` after `limitMs`.
template <class Done, class... Late>
auto answerWithin(int limitMs, Done done, Late... late) {
    auto once = std::make_shared<Done>(std::move(done));
    auto answer = [once](auto&&... args) {
        if (!*once) return;
        Done fn = std::move(*once);
        *once = nullptr;
        fn(std::forward<decltype(args)>(args)...);
    };
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(limitMs, app, [answer, late...] { answer(late...); });
    return answer;
}

// `done` with the answer made here; when none came within `limitMs`, with Pending first.
SecretStore::Done answerOrPending(int limitMs, SecretStore::Done done) {
    struct State {
        SecretStore::Done done;
        bool answered = false;
    };
    auto state = std::make_shared<State>(State{std::move(done)});
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QTimer::singleShot(limitMs, app, [state] {
            if (!state->answered) state->done(SecretStore::Status::Pending);
        });
    }
    return [state](SecretStore::Status s) {
        if (state->answered) return;
        state->answered = true;
        state->done(s);
    };
}
}  // namespace

void SecretStore::startRead(const String& service, const String& key, ReadDone done) {
    String secret;
    const Status s = read(service, key, secret);
    done(s, secret);
}

void SecretStore::startWrite(const String& service, const String& key, const String& secret,
                             Done done) {
    done(write(service, key, secret));
}

void SecretStore::startRemove(const String& service, const String& key, Done done) {
    done(remove(service, key));
}

void SecretStore::readWithin(const String& service, const String& key, int limitMs, ReadDone done) {
    // Whichever comes first, the answer or the time limit, is the only one given.
    startRead(service, key, answerWithin(limitMs, std::move(done), Status::Unavailable, String()));
}

void SecretStore::writeWithin(const String& service, const String& key, const String& secret,
                              int limitMs, Done done) {
    startWrite(service, key, secret, answerOrPending(limitMs, std::move(done)));
}

void SecretStore::removeWithin(const String& service, const String& key, int limitMs, Done done) {
    startRemove(service, key, answerOrPending(limitMs, std::move(done)));
}

}  // namespace pf
