/*
 * Keeps the engine's process-wide state the same from test to test and drives its director by
 * hand. The constructor points the file source at the assets, and the state is reset with one seed
 * both before and after a test. Input helpers queue an event and then run one frame that delivers
 * it, so a test can check the effect as soon as they return.
 */
#include "support/headless_app.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "SoundEngine.h"
#include "engine/event.h"
#include "engine/file_source.h"
#include "engine/global_state.h"

namespace testing_support {

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay where it was built until the
    // destructor puts the previous sink back. Nested captures have to end in reverse order.
    _previous = engine::setLogSink([this](std::string_view line) { _lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    engine::setLogSink(std::move(_previous));
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& line : _lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

HeadlessTest::HeadlessTest() {
    // The real assets by default; a TempAssets member, built after this, swaps in its own.
    const char* assets = std::getenv("HEXHOP_ASSETS");
    engine::FileSource::instance().setRoot(assets ? assets : "assets");
    engine::FileSource::instance().setSearchPaths({});
}

void HeadlessTest::SetUp() {
    engine::resetGlobalState(kSeed);
    engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
}

void HeadlessTest::TearDown() {
    engine::resetGlobalState(kSeed);
}

engine::MemorySettingsStore& HeadlessTest::settings() {
    // The cast is unchecked: it holds only while the store installed by SetUp is still the current
    // one.
    return static_cast<engine::MemorySettingsStore&>(engine::Services::settings());
}

engine::RecordingAudio* HeadlessTest::recordAudio() {
    auto recording = std::make_unique<engine::RecordingAudio>();
    // Taken before the move, because the service owns the recorder afterwards; the caller must not
    // delete it.
    engine::RecordingAudio* audio = recording.get();
    engine::Services::setAudio(std::move(recording));
    SoundEngine::destroyInstance();
    return audio;
}

engine::Scene* HeadlessTest::runEmptyScene() {
    engine::Scene* scene = engine::Scene::create();
    director().runWithScene(scene);
    return scene;
}

void HeadlessTest::stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        director().mainLoop(dt);
}

void HeadlessTest::stepSeconds(float seconds) {
    // Rounding keeps 0.5 s at 30 frames even when the float division lands just under 30.
    stepFrames(static_cast<int>(std::lround(seconds / kFrame)));
}

void HeadlessTest::tap(float x, float y) {
    director().queueTouchBegan(0, {x, y});
    director().queueTouchEnded(0, {x, y});
    stepFrames(1);
}

void HeadlessTest::pressBack() {
    director().queueKeyReleased(static_cast<int>(engine::KeyCode::Back));
    stepFrames(1);
}

}  // namespace testing_support
