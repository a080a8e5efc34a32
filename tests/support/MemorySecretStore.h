#pragma once

#include <map>
#include <memory>
#include <string>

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
    int reads = 0;
    int writes = 0;
    int removes = 0;

protected:
    void startRead(const String& service, const String& key, ReadDone done) override;

private:
    std::map<std::string, std::string> secrets_;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace pf::testsupport
