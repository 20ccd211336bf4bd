// The run-time options of the sanitizer builds: the suppressions of this folder, and a stop with a stack at
// the first report, without anything to set in the environment.

#define SPROUT_SANITIZER_HOOK extern "C" __attribute__((visibility("default"), used)) const char *

SPROUT_SANITIZER_HOOK __lsan_default_options() { return "suppressions=" SPROUT_SANITIZER_DIR "/lsan.supp"; }

SPROUT_SANITIZER_HOOK __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" SPROUT_SANITIZER_DIR "/ubsan.supp";
}

SPROUT_SANITIZER_HOOK __tsan_default_options()
{
    return "halt_on_error=1:second_deadlock_stack=1:suppressions=" SPROUT_SANITIZER_DIR "/tsan.supp";
}
