#include <gtest/gtest.h>

#include "platform/gui/ImplicitInstance.h"
#include "platform/gui/Window.h"

namespace {

class Single : public pf::Window {
public:
    Single() { ++made; }
    static int made;
    // What the accessor answered while this window was closing.
    pf::Ref<Single> seenWhileClosing;

protected:
    void Event_Open() override { opened = true; }
    void Event_Close() override { seenWhileClosing = pf::ImplicitInstance<Single>::get(); }

public:
    bool opened = false;
};
int Single::made = 0;

// Closes the instance an earlier test left open, so that the next use makes a new one.
void closeAnyInstance() {
    if (auto open = pf::ImplicitInstance<Single>::existing()) {
        open->Close();
        open->seenWhileClosing = nullptr;
    }
}

TEST(ImplicitInstance, MadeAndOpenedOnFirstUseThenTheSameWindow) {
    closeAnyInstance();
    const int before = Single::made;
    auto first = pf::ImplicitInstance<Single>::get();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->opened);
    EXPECT_FALSE(first->Visible());
    EXPECT_EQ(pf::ImplicitInstance<Single>::get(), first);
    EXPECT_EQ(Single::made, before + 1);
    closeAnyInstance();
}

TEST(ImplicitInstance, WhileClosingTheClosingWindowAfterwardsANewOne) {
    auto first = pf::ImplicitInstance<Single>::get();
    first->Close();
    EXPECT_EQ(first->seenWhileClosing, first);
    first->seenWhileClosing = nullptr;  // break the cycle made by the recording
    EXPECT_TRUE(pf::ImplicitInstance<Single>::existing().isNil());

    auto second = pf::ImplicitInstance<Single>::get();
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->isClosed());
    EXPECT_TRUE(second->opened);
    EXPECT_EQ(pf::ImplicitInstance<Single>::existing(), second);
    closeAnyInstance();
}

}  // namespace
