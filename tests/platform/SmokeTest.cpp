/*
 * Checks the pinned test environment: the UTC zone and a set data home.
 */
#include <gtest/gtest.h>

#include <cstdlib>

TEST(Environment, IsPinned) {
    EXPECT_STREQ(std::getenv("TZ"), "UTC");
    EXPECT_NE(std::getenv("XDG_DATA_HOME"), nullptr);
}
