// Linked into every test executable that may start a JVM. HotSpot takes
// SIGSEGV on purpose (implicit null checks, safepoint polls), so AddressSanitizer
// must leave that signal to the JVM's handler; and the JVM, which is never
// destroyed, keeps allocations that look leaked at exit, so LeakSanitizer skips
// stacks through the JVM's own libraries. ASAN_OPTIONS / LSAN_OPTIONS in the
// environment still add to these or override them.
extern "C" const char* __asan_default_options() { return "handle_segv=0"; }
extern "C" const char* __lsan_default_options() { return "suppressions=" TM_SOURCE_DIR "/tests/hosts/lsan.supp"; }
