/*
 * Formats printf-style messages and delivers them one at a time to a shared sink, or to stderr
 * while none is set. The logging calls build their whole text before taking the mutex, so only
 * delivery is serialised. Swapping the sink takes the same mutex.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

LogSink& sink() {
    static LogSink current;
    return current;
}

// Workers log too (the settings writer): one line at a time reaches the sink, and the sink is
// never swapped under a line.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// Measures with a first vsnprintf, then writes into a string of that size. The first pass uses up
// its va_list, hence the copy. A formatting error gives an empty string.
__attribute__((format(printf, 1, 0))) std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (size <= 0)
        return {};
    std::string out(static_cast<size_t>(size), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

// The sink runs with the non-recursive mutex held, so it must not log or call setLogSink itself.
// It gets the line without a line feed.
void emit(std::string_view line) {
    const std::lock_guard lock(sinkMutex());
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace

// Hands back the previous sink so a caller can restore it; an empty one brings stderr back.
LogSink setLogSink(LogSink newSink) {
    const std::lock_guard lock(sinkMutex());
    return std::exchange(sink(), std::move(newSink));
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    const std::string line = vformat(fmt, args);
    va_end(args);
    emit(line);
}

void log(LogLevel level, const char* source, const char* fmt, ...) {
    // Indexed by the level's numeric value, so the order must follow LogLevel.
    static constexpr const char* kLevelNames[] = {"info", "warning", "error"};
    va_list args;
    va_start(args, fmt);
    const std::string message = vformat(fmt, args);
    va_end(args);
    emit(std::string("[") + kLevelNames[static_cast<int>(level)] + "] " + source + ": " + message);
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

void logAssert(const char* message, const char* file, const char* function, int line) {
    log(LogLevel::Error, "check", "Assert failed: %s\n  in %s, function %s, line %d",
        message ? message : "", file, function, line);
}

}  // namespace engine
