// What LeakSanitizer leaves out of a sanitized build of the game: blocks that the system's D-Bus
// library keeps for the life of the process and never frees (SDL talks to it in a window). Every
// leak of the game's own, or of the libraries it builds on, is still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
