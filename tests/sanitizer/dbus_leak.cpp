// Leaves one block of the system's D-Bus library unfreed, as SDL's connection does in a window,
// and with an argument one block of its own: the first the game's leak suppressions pass over,
// the second they must still report. Exits 77 where there is no D-Bus library to load.
#include <dlfcn.h>

#include <cstdlib>

namespace {

// Kept here until main ends, so the blocks are lost only at exit.
void* volatile held[2];

}  // namespace

int main(int argc, char**) {
    void* dbus = ::dlopen("libdbus-1.so.3", RTLD_NOW);
    void* symbol = dbus ? ::dlsym(dbus, "dbus_message_new_method_call") : nullptr;
    if (!symbol)
        return 77;
    using NewCall = void* (*)(const char*, const char*, const char*, const char*);
    const auto newCall = reinterpret_cast<NewCall>(symbol);
    held[0] = newCall("org.example.Game", "/org/example/Game", "org.example.Game", "Hop");
    if (argc > 1)
        held[1] = std::malloc(64);
    held[0] = nullptr;
    held[1] = nullptr;
    return 0;
}
