// Feeds arbitrary bytes to the settings store as its file: loading must neither crash nor leak,
// and whatever it loads must come back the same after a flush and a second load.
#include <stdlib.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "engine/file_settings_store.h"
#include "engine/log.h"

namespace {

namespace fs = std::filesystem;

// Bit for bit, so a NaN equals itself.
bool same(const engine::MemorySettingsStore::Stored& a,
          const engine::MemorySettingsStore::Stored& b) {
    if (a.index() != b.index())
        return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

const fs::path& folder() {
    static const fs::path made = [] {
        // Memory-backed where there is one: every load and flush syncs.
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "settings-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        engine::setLogSink([](std::string_view) {});
        return fs::path(pattern);
    }();
    return made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = folder();
    for (const auto& entry : fs::directory_iterator(dir))
        fs::remove_all(entry.path());
    const fs::path file = dir / "settings.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::FileSettingsStore store(file.string());
    const auto loaded = store.values();
    if (!store.flush())
        std::abort();
    const engine::FileSettingsStore again(file.string());
    if (again.values().size() != loaded.size())
        std::abort();
    for (const auto& [key, value] : loaded) {
        const auto found = again.values().find(key);
        if (found == again.values().end() || !same(found->second, value))
            std::abort();
    }
    return 0;
}
