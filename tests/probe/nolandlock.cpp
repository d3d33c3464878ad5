// Starts the web helper as it would run on a kernel without Landlock: a filter of its
// own makes every Landlock call fail with ENOSYS, as such a kernel answers, then it
// becomes the helper (same process, same parent), which confines itself with what is
// left. Used by test_confinement in place of the helper.
#include <cerrno>
#include <initializer_list>
#include <seccomp.h>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    (void)argc;
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    if (!filter || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return 1;
    for (int call :
         {SCMP_SYS(landlock_create_ruleset), SCMP_SYS(landlock_add_rule), SCMP_SYS(landlock_restrict_self)})
        if (seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), call, 0) != 0)
            return 1;
    if (seccomp_load(filter) != 0)
        return 1;
    seccomp_release(filter);
    argv[0] = const_cast<char *>(KV_WEB_HELPER);
    ::execv(KV_WEB_HELPER, argv);
    return 1;
}
