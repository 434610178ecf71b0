#include <cstdio>

#include "desktop/command_line.h"
#include "desktop/demo_scene.h"
#include "desktop/shell.h"

int main(int argc, char** argv) {
    const desktop::ParsedCommandLine parsed = desktop::parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "hexhop: %s\nTry hexhop --help.\n", parsed.error.c_str());
        return desktop::kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(desktop::helpText().c_str(), stdout);
        return desktop::kExitOk;
    }
    // Until the game's own start-up exists, the demo stands in for it.
    auto app = desktop::createDemoApplication();
    return desktop::runShell(parsed.options, *app).exitCode;
}
