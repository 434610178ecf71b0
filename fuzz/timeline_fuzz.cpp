// Feeds arbitrary bytes to the timeline reader and plays whatever loads: neither may crash,
// leak or read out of bounds, whatever the indices and numbers in the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/timeline_animation.h"

namespace {

class BytesLoader : public engine::TimelineLoader {
  public:
    explicit BytesLoader(std::string text) : _text(std::move(text)) {}
    // Ignores the path: whichever file the reader asks for, it gets the fuzz input, so one input
    // can stand for a file that names others.
    std::optional<std::string> readText(const std::string&) override { return _text; }

  private:
    std::string _text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;

    BytesLoader loader(std::string(reinterpret_cast<const char*>(data), size));
    engine::TimelineAsset* asset = engine::TimelineAsset::create("res/fuzz.gaf", nullptr, &loader);
    if (asset) {
        engine::RefPtr<engine::TimelineAnimation> animation(asset->createObjectAndRun(true));
        // At 1000 frames a second each 1/60 s step below spans about 16 frames, so playback jumps
        // over many frames at once.
        animation->setFps(1000);
        for (int i = 0; i < 4; ++i)
            animation->update(1.0f / 60.0f);
        for (const auto& sequence : asset->getSequences()) {
            animation->playSequence(sequence.name, true, true);
            animation->update(1.0f / 30.0f);
        }
        for (const auto& label : asset->getLabels())
            animation->goToAndStop(label.first);
        animation->showFrame(animation->getTotalFrameCount() - 1);
        engine::DrawList list;
        animation->visit(list, {});
    }
    // Comes after the block because asset is a plain pointer that the loops still use, and the
    // RefPtr has let go of the animation by then. It also runs when create gave null.
    engine::AutoreleasePool::instance().drain();
    return 0;
}
