// Feeds arbitrary bytes to the PNG decoder: it must neither crash nor leak, it must give either
// a whole picture or a reason, and a picture it gives must encode and decode back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::DecodedPng picture = engine::decodePngData(bytes);
    if (!picture) {
        if (!picture.pixels.empty() || picture.width != 0)
            std::abort();
        return 0;
    }
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height * 4)
        std::abort();
    std::string png, problem;
    if (!engine::encodePng(picture.width, picture.height, picture.pixels.data(), png, problem))
        std::abort();
    const engine::DecodedPng again = engine::decodePngData(png);
    if (!again || again.pixels != picture.pixels || again.opaque != picture.opaque)
        std::abort();
    return 0;
}
