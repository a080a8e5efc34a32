// What the preferences file says of the secret store: that it may hold another password than the
// field's whenever the store has not confirmed the field's own.
#include <gtest/gtest.h>

#include <functional>

#include "app/AppConfig.h"
#include "app/ProxyPasswordKeeper.h"
#include "tests/support/MemorySecretStore.h"

namespace {

using pf::testsupport::MemorySecretStore;

struct Keeping {
    std::shared_ptr<MemorySecretStore> store = MemorySecretStore::install();
    pf::String password;
    ProxyPasswordKeeper keeper{password, {.savePending = [] { return false; }, .changed = [] {}}};

    Keeping() { store->write(AppConfig::kSecretService, AppConfig::kProxyPasswordKey, "stored"); }
    // The user types in the field.
    void type(const char* text) {
        password = text;
        keeper.passwordChanged();
    }
    // The store answers later than the test looks.
    void storeAnswersLate() { store->writeAnswerAfterMs = MemorySecretStore::kNever; }
};

struct MayHoldAnotherCase {
    const char* name;
    std::function<void(Keeping&)> steps;
    bool mayHoldAnother;
};

TEST(ProxyPasswordKeeper, TheFileSaysTheStoreMayHoldAnotherUntilItConfirmsTheField) {
    const MayHoldAnotherCase cases[] = {
        {"no word in the file, the store unread, no edit",
         [](Keeping& r) { r.keeper.fileRead(false); }, false},
        {"the file's word, no edit",
         [](Keeping& r) {
             r.keeper.fileRead(true);
             r.keeper.read();
         },
         true},
        {"the store confirmed the field",
         [](Keeping& r) {
             r.keeper.fileRead(false);
             r.keeper.read();
             r.type("new");
             r.keeper.store();
         },
         false},
        {"its write under way",
         [](Keeping& r) {
             r.keeper.fileRead(false);
             r.keeper.read();
             r.storeAnswersLate();
             r.type("new");
             r.keeper.store();
         },
         true},
        {"its write refused",
         [](Keeping& r) {
             r.keeper.fileRead(false);
             r.keeper.read();
             r.store->available = false;
             r.type("new");
             r.keeper.store();
         },
         true},
        {"its write skipped (the display gone)",
         [](Keeping& r) {
             r.keeper.fileRead(false);
             r.keeper.read();
             r.type("new");
         },
         true},
        {"an edit, the store neither read nor written",
         [](Keeping& r) {
             r.keeper.fileRead(false);
             r.type("new");
         },
         true},
        {"typed back to the store's while another password is on its way",
         [](Keeping& r) {
             r.keeper.fileRead(false);
             r.keeper.read();
             r.storeAnswersLate();
             r.type("new");
             r.keeper.store();
             r.type("stored");
             r.keeper.store();
         },
         true},
        {"the file's word, an edit, its write under way",
         [](Keeping& r) {
             r.keeper.fileRead(true);
             r.keeper.read();
             r.storeAnswersLate();
             r.type("new");
             r.keeper.store();
         },
         true},
        {"the file's word, an edit the store confirmed",
         [](Keeping& r) {
             r.keeper.fileRead(true);
             r.keeper.read();
             r.storeAnswersLate();
             r.type("new");
             r.keeper.store();
             r.store->answerHeldWrites();
         },
         false},
    };
    for (const MayHoldAnotherCase& c : cases) {
        SCOPED_TRACE(c.name);
        Keeping run;
        c.steps(run);
        EXPECT_EQ(run.keeper.mayHoldAnother(), c.mayHoldAnother);
    }
}

}  // namespace
