// The screens from launch to a phase run on the game's real layouts, atlas, animations and
// texts; the fixture loads those and records every sound asked for.
#pragma once

#include <string>

#include "Configs.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "support/screen_test.h"

namespace menu_testing {

class TelasTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        _audio = recordAudio();
        Configs::SetaSkins();
        Configs::SetaFases();
        Configs::SetaItens();
        Configs::SetaAnimacoes();
        Configs::SetaIdioma();
        engine::setShuffleSeedSource([] { return 7u; });
    }

    engine::RecordingAudio& audio() { return *_audio; }
    int countCalls(const std::string& call) const {
        int n = 0;
        for (const auto& c : _audio->calls())
            n += c.find(call) != std::string::npos;
        return n;
    }
    int countLogs(const std::string& text) const {
        int n = 0;
        for (const auto& line : logs.lines())
            n += line.find(text) != std::string::npos;
        return n;
    }

    static engine::Vec2 middleOf(const engine::Node* node) {
        const engine::Rect box = worldBox(node);
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }

    // The first node of that class in the subtree, drawing order, the root included.
    template <typename T>
    static T* find(engine::Node* root) {
        if (!root)
            return nullptr;
        if (auto* hit = dynamic_cast<T*>(root))
            return hit;
        for (engine::Node* child : root->getChildren()) {
            if (T* hit = find<T>(child))
                return hit;
        }
        return nullptr;
    }
    template <typename T>
    static int count(engine::Node* root) {
        if (!root)
            return 0;
        int n = dynamic_cast<T*>(root) ? 1 : 0;
        for (engine::Node* child : root->getChildren())
            n += count<T>(child);
        return n;
    }
    template <typename T>
    T* running() {
        return find<T>(director().getRunningScene());
    }

  private:
    engine::RecordingAudio* _audio = nullptr;
};

}  // namespace menu_testing
