/*
 * Checks that a table declared with SPROUT_LAZY_TABLE is filled from a shared library on its first
 * Open and then reused, and that a missing library or function leaves the table empty and reports
 * the name that failed.
 */
#include "platform/os/LazyLibrary.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace sprout;

namespace {

// The X-macro lists the functions by name; the table type gets one member per name, and each is
// compared below with the direct call of the same function.
#define SPROUT_TEST_LIBC_FUNCTIONS(F) F(getpid) F(getppid)
SPROUT_LAZY_TABLE(TLibc, SPROUT_TEST_LIBC_FUNCTIONS)

} // namespace

TEST(LazyLibrary, ATableIsFilledFromTheLibraryAndCallsItsFunctions)
{
    // libc is used so that what each table member returns can be checked against the process's own
    // getpid and getppid.
    TLazyLibrary<TLibc> libc("libc.so.6");
    QString error;
    const TLibc *table = libc.Open(&error);
    ASSERT_NE(table, nullptr) << error.toStdString();
    EXPECT_EQ(table, &libc.Table());
    EXPECT_EQ(table->getpid(), ::getpid());
    EXPECT_EQ(table->getppid(), ::getppid());
    // Opened once: the next use finds the same table.
    EXPECT_EQ(libc.Open(), table);
}

TEST(LazyLibrary, AMissingLibraryOrFunctionFailsWithItsNameAndFillsNothing)
{
    TLazyLibrary<TLibc> missing("libsprouthold-no-such-library.so.1");
    QString error;
    for (int attempt = 0; attempt < 2; ++attempt) { // a failure is tried again, and fails the same way
        error.clear();
        EXPECT_EQ(missing.Open(&error), nullptr);
        EXPECT_TRUE(error.startsWith("libsprouthold-no-such-library.so.1 cannot be loaded: ")) << error.toStdString();
        // After a failed Open, the table's members stay null.
        EXPECT_EQ(missing.Table().getpid, nullptr);
    }

    void *found = nullptr, *absent = nullptr;
    // Filling is all or nothing: one absent name also leaves the pointer of the found getpid null,
    // as the two checks below show.
    EXPECT_FALSE(OpenLibraryFunctions("libc.so.6", {{"getpid", &found}, {"sprouthold_no_such_function", &absent}},
                                      &error));
    EXPECT_EQ(error, "libc.so.6 has no function sprouthold_no_such_function");
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(absent, nullptr);
}
