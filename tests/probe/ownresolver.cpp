// Starts the web helper with a resolv.conf of the test's own in place of the machine's,
// which it must not touch: in a mount namespace of its own (which takes root), the file
// KORVELIN_TEST_RESOLV_CONF is bound over /etc/resolv.conf, then it becomes the helper
// (same process, same parent). Used by test_confinement in place of the helper to look a
// name up on a DNS server of its own. Exit status 2: the namespace could not be made.
#include <cstdlib>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    (void)argc;
    const char *conf = std::getenv("KORVELIN_TEST_RESOLV_CONF");
    if (!conf || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount(conf, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
        return 2;
    argv[0] = const_cast<char *>(KV_WEB_HELPER);
    ::execv(KV_WEB_HELPER, argv);
    return 1;
}
