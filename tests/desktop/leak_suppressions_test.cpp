// A sanitized game in a window exits well though the system's D-Bus library keeps blocks it
// never frees; a leak of anything else still fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

TEST(LeakSuppressions, PassOverTheSystemsDBusLibraryAndNothingElse) {
#ifndef HEXHOP_DBUS_LEAK
    GTEST_SKIP() << "only the sanitized build looks for leaks";
#else
    const std::string program = std::string("'") + HEXHOP_DBUS_LEAK + "'";
    const int dbusOnly = std::system((program + " 2>/dev/null").c_str());
    if (WIFEXITED(dbusOnly) && WEXITSTATUS(dbusOnly) == 77)
        GTEST_SKIP() << "no D-Bus library on this machine";
    EXPECT_TRUE(WIFEXITED(dbusOnly) && WEXITSTATUS(dbusOnly) == 0) << dbusOnly;
    const int ownToo = std::system((program + " own 2>/dev/null").c_str());
    EXPECT_FALSE(WIFEXITED(ownToo) && WEXITSTATUS(ownToo) == 0) << ownToo;
#endif
}
