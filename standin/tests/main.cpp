#include <gtest/gtest.h>

#include "tests/test_world.h"
#include "windows/com_apartment.h"

// The COM apartment is entered once for the whole run, on the thread that runs the tests.
int main(int argc, char** argv) {
    const rss::win::ComApartment apartment;
    testing::InitGoogleTest(&argc, argv);
    standin::test::DescribeTestServer();
    return RUN_ALL_TESTS();
}
