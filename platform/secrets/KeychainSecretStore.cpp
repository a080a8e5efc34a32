/*
 * Keeps secrets in the desktop keychain through QtKeychain jobs, one new job per call, with the
 * service as the job's service name and the key as its key. The waiting calls read, write and
 * remove give their job to run, which spins a local event loop until the job finishes or
 * kTimeoutMs passes. The start calls give theirs to start, which answers through a callback
 * whenever the job finishes. NoError maps to Ok and EntryNotFound to NotFound; any other error, a
 * missing application object or a timeout gives Unavailable.
 */
#include "platform/secrets/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace pf {

namespace {

// The explicit byte size converts the whole UTF-8 text, zero bytes included, instead of stopping
// at the first one.
QString q(const String& s) {
    return QString::fromUtf8(s.c_str(), static_cast<qsizetype>(s.byteSize()));
}

// Runs the job to its end or to the time limit. The job deletes itself once it has finished,
// also when that happens after the limit.
SecretStore::Status run(QKeychain::Job* job, const std::function<void(QKeychain::Job&)>& onOk) {
    // The job stays alive after finishing, so run alone decides below when it is deleted.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    QEventLoop loop;
    // Set when finished arrives, even during job->start(); a quit before exec would be lost, and
    // the loop would then wait the full limit.
    bool finished = false;
    SecretStore::Status status = SecretStore::Status::Unavailable;
    // The lambda writes this frame's locals by reference, so it must never run after run returns.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* j) {
        finished = true;
        if (j->error() == QKeychain::NoError) {
            status = SecretStore::Status::Ok;
            onOk(*j);
        } else if (j->error() == QKeychain::EntryNotFound) {
            status = SecretStore::Status::NotFound;
        }
        loop.quit();
    });
    // Tied to the loop, so a timer still pending when run returns goes with the loop.
    QTimer::singleShot(KeychainSecretStore::kTimeoutMs, &loop, &QEventLoop::quit);
    job->start();
    // User input waits: only the store's answer and the toolkit's own events run meanwhile.
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (finished) {
        job->deleteLater();
    } else {
        // On timeout, the lambda that refers to this frame is cut off; a late finish only deletes
        // the job.
        QObject::disconnect(job, nullptr, &loop, nullptr);
        QObject::connect(job, &QKeychain::Job::finished, job, &QObject::deleteLater);
    }
    return status;
}

// The same mapping as run's, for jobs answered through start.
SecretStore::Status statusOf(const QKeychain::Job& job) {
    if (job.error() == QKeychain::NoError) return SecretStore::Status::Ok;
    if (job.error() == QKeychain::EntryNotFound) return SecretStore::Status::NotFound;
    return SecretStore::Status::Unavailable;
}

// Starts the job; `answer` gets it once it has finished, however late. No loop waits for it, and
// it deletes itself afterwards.
void start(QKeychain::Job* job, std::function<void(QKeychain::Job&)> answer) {
    job->setInsecureFallback(false);
    // QtKeychain deletes the job after its finished signal, so nothing here keeps or deletes it.
    job->setAutoDelete(true);
    QObject::connect(job, &QKeychain::Job::finished, job,
                     [answer = std::move(answer)](QKeychain::Job* j) { answer(*j); });
    job->start();
}

}  // namespace

SecretStore::Status KeychainSecretStore::read(const String& service, const String& key,
                                              String& secret) {
    // Without an application object no job is made, and the call answers Unavailable at once.
    if (!QCoreApplication::instance()) return Status::Unavailable;
    auto* job = new QKeychain::ReadPasswordJob(q(service));
    job->setKey(q(key));
    // secret is assigned only on NoError; on any other answer or a timeout it keeps what the
    // caller passed in.
    return run(job, [&](QKeychain::Job& j) {
        secret = String(static_cast<QKeychain::ReadPasswordJob&>(j).textData().toStdString());
    });
}

void KeychainSecretStore::startRead(const String& service, const String& key, ReadDone done) {
    // done runs here, synchronously, before startRead returns.
    if (!QCoreApplication::instance()) {
        done(Status::Unavailable, String());
        return;
    }
    auto* job = new QKeychain::ReadPasswordJob(q(service));
    job->setKey(q(key));
    start(job, [done](QKeychain::Job& j) {
        const Status s = statusOf(j);
        // The secret passed on is empty unless the status is Ok.
        done(s, s == Status::Ok
                    ? String(static_cast<QKeychain::ReadPasswordJob&>(j).textData().toStdString())
                    : String());
    });
}

void KeychainSecretStore::startWrite(const String& service, const String& key, const String& secret,
                                     Done done) {
    if (!QCoreApplication::instance()) {
        done(Status::Unavailable);
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(q(service));
    job->setKey(q(key));
    job->setTextData(q(secret));
    start(job, [done](QKeychain::Job& j) { done(statusOf(j)); });
}

void KeychainSecretStore::startRemove(const String& service, const String& key, Done done) {
    if (!QCoreApplication::instance()) {
        done(Status::Unavailable);
        return;
    }
    auto* job = new QKeychain::DeletePasswordJob(q(service));
    job->setKey(q(key));
    start(job, [done](QKeychain::Job& j) { done(statusOf(j)); });
}

SecretStore::Status KeychainSecretStore::write(const String& service, const String& key,
                                               const String& secret) {
    if (!QCoreApplication::instance()) return Status::Unavailable;
    auto* job = new QKeychain::WritePasswordJob(q(service));
    job->setKey(q(key));
    job->setTextData(q(secret));
    // A write gives only a status, so there is nothing to take from the job.
    return run(job, [](QKeychain::Job&) {});
}

SecretStore::Status KeychainSecretStore::remove(const String& service, const String& key) {
    if (!QCoreApplication::instance()) return Status::Unavailable;
    auto* job = new QKeychain::DeletePasswordJob(q(service));
    job->setKey(q(key));
    const Status s = run(job, [](QKeychain::Job&) {});
    return s;
}

}  // namespace pf
