#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/secrets/SecretStore.h"

namespace pf::testsupport {

// A secret store for tests: secrets in memory, calls counted; with `available` false it answers
// as a desktop without a store does.
class MemorySecretStore : public SecretStore {
public:
    // Makes one and installs it as the current store.
    static std::shared_ptr<MemorySecretStore> install();

    Status read(const String& service, const String& key, String& secret) override;
    Status write(const String& service, const String& key, const String& secret) override;
    Status remove(const String& service, const String& key) override;

    // The secret under service and key; empty when none.
    std::string secret(const std::string& service, const std::string& key) const;
    bool has(const std::string& service, const std::string& key) const;

    bool available = true;
    // A read through readWithin answers after this many milliseconds (0: at once); kNever: it
    // never answers.
    static constexpr int kNever = -1;
    int answerAfterMs = 0;
    // The same for writes and removes through writeWithin and removeWithin (kNever: until
    // answerHeldWrites). write() and remove() wait for their answer in a loop of their own, as a
    // desktop store's waiting calls do (with kNever until the desktop's limit, then Unavailable).
    int writeAnswerAfterMs = 0;
    // Answers the writes and removes that wait with kNever, now.
    void answerHeldWrites();
    int reads = 0;
    int writes = 0;
    int removes = 0;
    // Writes and removes started and not answered yet.
    int writesUnderWay = 0;

protected:
    void startRead(const String& service, const String& key, ReadDone done) override;
    void startWrite(const String& service, const String& key, const String& secret,
                    Done done) override;
    void startRemove(const String& service, const String& key, Done done) override;

private:
    Status put(const String& service, const String& key, const String& secret);
    Status erase(const String& service, const String& key);
    // Waits for the write's answer as a desktop store's waiting call does; false when none came.
    bool waitForAnswer() const;
    // `change` when the write's answer comes; counted as under way until then.
    void answerLater(std::function<void()> change);

    std::map<std::string, std::string> secrets_;
    std::vector<std::function<void()>> held_;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace pf::testsupport
