// The engine's debug log: printf-style lines to a replaceable sink (stderr by default).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink; an empty function restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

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
