#include "support/headless_app.h"

#include <memory>

namespace testing_support {

LogCapture::LogCapture() {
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

void HeadlessTest::SetUp() {
    engine::Services::reset();
    engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
}

void HeadlessTest::TearDown() {
    engine::Services::reset();
}

engine::MemorySettingsStore& HeadlessTest::settings() {
    return static_cast<engine::MemorySettingsStore&>(engine::Services::settings());
}

}  // namespace testing_support
