// A data file that another user owns (left by a single run as root) cannot be
// replaced by the folder's owner; the reason says whose it is.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/error.h"
#include "state/collectionfiles.h"
#include "tests/harness.h"

namespace bw {
namespace {

constexpr uid_t kOther = 65534; // nobody

TEST(Ownership, AFileOwnedByRootSaysSoInTheReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to leave files of another user";
    test::Harness h;
    h.startWith({"AbcDefGh|Bear||||||1.00|0.00|2.00|0|0|0|0|0|"});
    ASSERT_EQ(::chown(h.home.c_str(), kOther, kOther), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string said = "saved";
        if (::setgid(kOther) == 0 && ::setuid(kOther) == 0) {
            try {
                saveCollection(h.st);
            } catch (const PlatformError& e) {
                said = std::string(e.what()) + "\n" + e.reason();
            }
        } else {
            said = "setuid failed";
        }
        [[maybe_unused]] auto n = ::write(fds[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string said;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(said, "Cannot create file " + h.file("a3.pvd") + "\nPermission denied (owned by root)");
    EXPECT_EQ(h.read("a3.pvd"), "AbcDefGh|Bear||||||1.00|0.00|2.00|0|0|0|0|0|\r\n");
}

} // namespace
} // namespace bw
