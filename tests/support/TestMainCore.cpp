/*
 * Pins the environment before gmock parses its flags and before every test runs.
 */
#include <gmock/gmock.h>

#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
    svtest::pinEnvironment();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
