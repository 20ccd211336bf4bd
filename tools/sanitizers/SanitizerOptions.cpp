// The run-time options of the sanitizer builds: the suppressions of this folder, and a stop with a stack at
// the first report, without anything to set in the environment.

#define SPROUT_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char *

// The leak check's record of the thread-local blocks of libraries loaded later (kept by intercepting
// __tls_get_addr) goes wrong in this run-time (GCC 12's, on glibc 2.36) for a block reached through a TLS
// descriptor: the print plugin pulls in libcups, GnuTLS and p11-kit, and under a Russian LC_MESSAGES one of
// them fills its thread-local message buffer, recorded as 32 GiB at address 0x1863. The check's tracer dies
// scanning it ("LeakSanitizer has encountered a fatal error") and checks nothing. Those blocks are heap
// blocks that the thread's own block vector points to, so the check still sees what they hold.
SPROUT_SANITIZER_HOOK __asan_default_options() { return "intercept_tls_get_addr=0"; }

SPROUT_SANITIZER_HOOK __lsan_default_options() { return "suppressions=" SPROUT_SANITIZER_DIR "/lsan.supp"; }

SPROUT_SANITIZER_HOOK __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" SPROUT_SANITIZER_DIR "/ubsan.supp";
}

// die_after_fork=0: a program that has started a child process from one of its threads (the file-type
// registration runs update-mime-database through QProcess) is afterwards taken by this run-time for the child
// of a fork, and its next thread start would end it ("starting new threads after multi-threaded fork").
SPROUT_SANITIZER_HOOK __tsan_default_options()
{
    return "halt_on_error=1:die_after_fork=0:second_deadlock_stack=1:suppressions=" SPROUT_SANITIZER_DIR "/tsan.supp";
}
