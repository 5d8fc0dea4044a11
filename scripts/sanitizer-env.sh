# Sourced by the scripts that run the sanitizer build: how the sanitizers report and stop.
# A leak, an address fault or an undefined behaviour stops the program with a non-zero exit and
# a stack; leaks inside system libraries are suppressed only as listed, with reasons, in
# scripts/lsan-suppressions.txt.
vorlan_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=${vorlan_root}/scripts/lsan-suppressions.txt:print_suppressions=0"
