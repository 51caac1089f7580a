#include <gtest/gtest.h>

#include "common/owners.h"
#include "tests/test_world.h"

// The COM apartment is entered once for the whole run, on the thread that runs the tests.
int main(int argc, char** argv) {
    const standin::ComApartment apartment;
    testing::InitGoogleTest(&argc, argv);
    standin::test::DescribeTestServer();
    return RUN_ALL_TESTS();
}
