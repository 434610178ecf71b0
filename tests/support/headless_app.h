// The fixture every engine and gameplay test stands on: global state reset and seeded, services
// with an in-memory store, a log capture and a frame stepper at exactly 1/60 s per frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/services.h"

namespace testing_support {

// Captures every log line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& text) const;
    void clear() { _lines.clear(); }

  private:
    std::vector<std::string> _lines;
    engine::LogSink _previous;
};

class HeadlessTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // Every test starts from the same global state and random draws, whatever ran before.
    static constexpr uint32_t kSeed = 1;

    HeadlessTest();
    void SetUp() override;
    void TearDown() override;

    engine::MemorySettingsStore& settings();
    // Installs an audio service that records what it is asked, with a fresh sound singleton.
    engine::RecordingAudio* recordAudio();
    engine::Director& director() { return *engine::Director::getInstance(); }

    // Runs a new empty scene and returns it.
    engine::Scene* runEmptyScene();
    void stepFrames(int frames, float dt = kFrame);
    // As many whole frames as fit in the given time, rounded to the nearest frame.
    void stepSeconds(float seconds);
    // A finger down and up at a point in design units, delivered in the next frame.
    void tap(float x, float y);
    void pressBack();

    LogCapture logs;
};

}  // namespace testing_support
