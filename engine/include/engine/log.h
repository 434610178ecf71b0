// The debug log: printf-style lines to a replaceable sink (stderr by default). The game's own
// lines go out exactly as the game writes them; an engine line says how bad, where and what,
// as in: [error] Atlas: cannot read "Imagens/Game.plist"
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink; an empty function restores stderr. Returns the previous sink. Any thread
// may log: the sink takes one line at a time, and must not log itself.
LogSink setLogSink(LogSink sink);

// Info is what a run did; a warning is bad input or a fallback the run carries on with; an
// error is something asked for that was not done.
enum class LogLevel { Info, Warning, Error };

// A line as given: the game's own.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An engine line, "[<level>] <source>: <message>".
void log(LogLevel level, const char* source, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Records a failed check with where it happened; never stops the program.
void logAssert(const char* message, const char* file, const char* function, int line);

// printf into a std::string.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine

#define ENGINE_CHECK(cond, message)                                       \
    do {                                                                  \
        if (!(cond))                                                      \
            ::engine::logAssert((message), __FILE__, __func__, __LINE__); \
    } while (false)
