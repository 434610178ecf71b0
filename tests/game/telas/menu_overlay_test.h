// The fixture of the main menu's overlays: the catalogues and texts as the start-up builds them,
// a settings store that counts its flushes, the main menu running, and overlays opened on it.
#pragma once

#include <string>
#include <vector>

#include "Telas/Tela_Inicial.h"
#include "engine/scroll_view.h"
#include "support/screen_test.h"

namespace testing_support {

class CountingSettingsStore : public engine::MemorySettingsStore {
  public:
    bool flush() override {
        ++flushes;
        return true;
    }
    int flushes = 0;
};

class MenuOverlayTest : public ScreenTest {
  protected:
    // Frames of a 0.5 s slide, and one more for the removal at its end.
    static constexpr int kSlide = 30;
    static constexpr int kSlideAndRemoval = kSlide + 1;

    void SetUp() override;

    // A new main menu as the running scene, as the game shows it after the intro.
    Tela_Inicial* openMenu();
    // Taps the menu's button (its member name, or its handler's for the information button) as
    // a player would and lets the overlay slide in; the overlay the menu got, or null.
    engine::Node* openFromMenu(const std::string& button);

    CountingSettingsStore& store() { return static_cast<CountingSettingsStore&>(settings()); }
    // The holder's screen, or the overlay itself.
    template <typename Tela>
    static Tela* screenIn(engine::Node* overlay) {
        if (auto* tela = dynamic_cast<Tela*>(overlay))
            return tela;
        if (!overlay)
            return nullptr;
        for (engine::Node* child : overlay->getChildren()) {
            if (auto* tela = screenIn<Tela>(child))
                return tela;
        }
        return nullptr;
    }
    // Whether the node is somewhere in the running scene.
    static bool onStage(const engine::Node* node);
    // The first scroll view or push button among the node's children, or null.
    static engine::ScrollView* listIn(const engine::Node* node);
    static engine::PushButton* buttonIn(const engine::Node* node);
    struct Row {
        int tag;
        std::string caption;
    };
    // The list holds these rows from the top down, 100 apart, each with its caption (child 1).
    static void expectRows(const engine::ScrollView* list, const std::vector<Row>& rows);
};

}  // namespace testing_support
