/*
 * Parses the command line, then reports an error, prints the help or runs the game in the shell,
 * whose exit code becomes the process's own.
 */
#include <cstdio>

#include "AppDelegate.h"
#include "desktop/command_line.h"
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
    AppDelegate app;
    return desktop::runShell(parsed.options, app).exitCode;
}
