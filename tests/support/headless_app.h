// The fixture every gameplay test stands on: fresh headless services and an in-memory store.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    void SetUp() override;
    void TearDown() override;

    engine::MemorySettingsStore& settings();
    LogCapture logs;
};

}  // namespace testing_support
