// Loaded into a windowed program with LD_PRELOAD, it notes the time of every SDL_RenderPresent
// and, at exit, writes one line to the file named by HEXHOP_PRESENT_LOG: when the first frame
// was shown (milliseconds since HEXHOP_LAUNCHED_AT, the launch's CLOCK_REALTIME in
// nanoseconds, when given) and the intervals between presents (count, median, p99 and
// maximum). The game and the trivial SDL2 program are measured by the very same code.
// HEXHOP_PRESENT_INTERVALS names a file for every interval, one a line in milliseconds, so a
// slow frame can be found by its number.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using Present = void (*)(SDL_Renderer*);

double nowMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Presents {
    double firstShownMs = -1;
    std::vector<double> times;

    ~Presents() {
        const char* path = std::getenv("HEXHOP_PRESENT_LOG");
        FILE* out = path ? std::fopen(path, "a") : nullptr;
        if (!out)
            return;
        std::vector<double> intervals;
        for (size_t i = 1; i < times.size(); ++i)
            intervals.push_back(times[i] - times[i - 1]);
        if (const char* each = std::getenv("HEXHOP_PRESENT_INTERVALS")) {
            if (FILE* list = std::fopen(each, "w")) {
                for (double interval : intervals)
                    std::fprintf(list, "%.3f\n", interval);
                std::fclose(list);
            }
        }
        std::sort(intervals.begin(), intervals.end());
        const auto at = [&](double q) {
            return intervals.empty()
                       ? 0.0
                       : intervals[std::min(
                             intervals.size() - 1,
                             static_cast<size_t>(q * static_cast<double>(intervals.size())))];
        };
        std::fprintf(out,
                     "first_shown_ms=%.3f presents=%zu interval_median_ms=%.3f "
                     "interval_p99_ms=%.3f interval_max_ms=%.3f\n",
                     firstShownMs, times.size(), at(0.5), at(0.99),
                     intervals.empty() ? 0.0 : intervals.back());
        std::fclose(out);
    }
};

Presents presents;

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    presents.times.push_back(nowMs(CLOCK_MONOTONIC));
    if (presents.firstShownMs < 0) {
        const char* launched = std::getenv("HEXHOP_LAUNCHED_AT");
        presents.firstShownMs =
            launched ? nowMs(CLOCK_REALTIME) - std::strtod(launched, nullptr) / 1e6 : 0.0;
    }
}
