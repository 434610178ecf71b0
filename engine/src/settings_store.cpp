/*
 * Reads typed settings from a map held in memory. A missing key gives the caller's default, and so
 * does a value that cannot be read as the wanted type.
 */
#include "engine/settings_store.h"

#include <cmath>

namespace engine {
namespace {

// A number stored under another numeric kind still reads as a number; text never does.
template <typename T>
T readNumber(const MemorySettingsStore::Stored& stored, T fallback) {
    if (const auto* b = std::get_if<bool>(&stored))
        return static_cast<T>(*b ? 1 : 0);
    if (const auto* i = std::get_if<int>(&stored))
        return static_cast<T>(*i);
    if (const auto* f = std::get_if<float>(&stored)) {
        if constexpr (std::is_same_v<T, int>) {
            // Converting a float outside the range of int is undefined. The constant rounds to
            // 2147483648 as a float, so the largest float let through is 2147483520.
            if (!std::isfinite(*f) || std::fabs(*f) >= 2147483647.0f)
                return fallback;
        }
        // For int this cuts towards zero: 2.9 reads as 2.
        return static_cast<T>(*f);
    }
    return fallback;
}

}  // namespace

bool MemorySettingsStore::getBool(const std::string& key, bool defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    if (const auto* b = std::get_if<bool>(&it->second))
        return *b;
    // Other numbers go through int, so 0.5 reads as false; text gives the default.
    return readNumber<int>(it->second, defaultValue ? 1 : 0) != 0;
}

int MemorySettingsStore::getInt(const std::string& key, int defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : readNumber<int>(it->second, defaultValue);
}

float MemorySettingsStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : readNumber<float>(it->second, defaultValue);
}

std::string MemorySettingsStore::getString(const std::string& key,
                                           const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    // Numbers are not turned into text; they give the default.
    if (const auto* s = std::get_if<std::string>(&it->second))
        return *s;
    return defaultValue;
}

}  // namespace engine
