// Feeds arbitrary bytes to a label as its text, with a wrap width and a look taken from the
// first bytes: laying out and drawing must neither crash nor leak, and the measured size must
// stay finite and never negative.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/file_source.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/ref.h"

namespace {

constexpr size_t kSettingsBytes = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        const char* assets = std::getenv("HEXHOP_ASSETS");
        engine::FileSource::instance().setRoot(assets ? assets : "assets");
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    if (size < kSettingsBytes)
        return 0;

    float width = 0.0f;
    std::memcpy(&width, data, sizeof width);
    const uint8_t look = data[4];
    const float fontSize = 4.0f + static_cast<float>(data[5] % 64);
    const std::string text(reinterpret_cast<const char*>(data + kSettingsBytes),
                           size - kSettingsBytes);

    auto* label = engine::Label::create(text, engine::Label::kDefaultFont, fontSize,
                                        {width, (look & 1) ? 40.0f : 0.0f},
                                        static_cast<engine::TextHAlignment>(look / 2 % 3),
                                        static_cast<engine::TextVAlignment>(look / 8 % 3));
    if (look & 0x20)
        label->enableOutline({68, 51, 19, 200}, look / 64);
    if (look & 0x40)
        label->enableShadow({68, 51, 19, 200}, {3, -3});
    const engine::Size measured = label->getContentSize();
    if (!std::isfinite(measured.width) || !std::isfinite(measured.height) ||
        measured.width < 0.0f || measured.height < 0.0f || label->getLineCount() < 0) {
        std::abort();
    }
    engine::DrawList list;
    label->draw(list, {});
    engine::AutoreleasePool::instance().drain();
    return 0;
}
