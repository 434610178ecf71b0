/*
 * Opens each of the main menu's overlays by tapping, closes it again and checks that the menu ends
 * with as many children as it began with. A table drives the test: each case is a list of taps,
 * and each tap is followed by enough frames for the slide and the removal. A tap goes to a named
 * member or, when tags are given, to a node reached from the screen that topo finds.
 */
#include "Telas/Overlays.h"

#include <gtest/gtest.h>

#include <vector>

#include "Configs.h"
#include "menu_overlay_test.h"

namespace {

class OverlaysTest : public testing_support::MenuOverlayTest {
  protected:
    void SetUp() override {
        MenuOverlayTest::SetUp();
        // The menu shows its rating button only after more than 20 games.
        for (int jogo = 0; jogo < 21; ++jogo)
            Configs::bd_setQuantidadeJogadas();
    }
    // The screen on top of the menu, inside its holders when it has any.
    static TelaLayout* topo(Tela_Inicial* menu) {
        // Follows the last child at each level, passing through holders until a TelaLayout turns
        // up; a childless node that is not one ends the walk with null.
        engine::Node* no = menu->getChildren().back();
        while (no && !dynamic_cast<TelaLayout*>(no))
            no = no->getChildren().empty() ? nullptr : no->getChildren().back();
        return dynamic_cast<TelaLayout*>(no);
    }
};

TEST_F(OverlaysTest, AClosedOverlayLeavesTheMenuWithTheChildrenItHadBefore) {
    // A tap by name, or (with tags) on that button of the screen on top.
    struct Toque {
        const char* nome;
        std::vector<int> tags;
    };
    struct Caso {
        const char* overlay;
        std::vector<Toque> toques;
    };
    const Caso casos[] = {
        {"rating", {{"_btn_vote", {}}, {"close", {100, 222}}}},
        {"rating, then message",
         {{"_btn_vote", {}}, {"no", {100, 11}}, {"message", {300, 10}}, {"onFecharClicked", {}}}},
        {"options", {{"_btn_config", {}}, {"onFecharClicked", {}}}},
        {"credits", {{"_btn_config", {}}, {"onCreditosClicked", {}}, {"onFecharClicked", {}}}},
        {"languages", {{"_btn_config", {}}, {"onIdiomaClicked", {}}, {"close", {100, 222}}}},
        {"characters", {{"_btn_skins", {}}, {"close", {100, 222}}}},
        {"characters, next page",
         {{"_btn_skins", {}}, {"next", {100, 444}}, {"close", {100, 222}}}},
        {"boots", {{"_btn_itens", {}}, {"close", {100, 222}}}},
        {"achievements", {{"_btn_conquistas", {}}, {"onFecharClicked", {}}}},
        {"scoreboard", {{"_btn_placar", {}}, {"onFecharClicked", {}}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.overlay);
        Tela_Inicial* menu = openMenu();
        ASSERT_TRUE(menu);
        // Counted before the first tap, so a holder left behind by its screen shows up as one
        // child too many.
        const size_t antes = menu->getChildrenCount();
        for (const Toque& toque : caso.toques) {
            SCOPED_TRACE(toque.nome);
            if (toque.tags.empty()) {
                tapMember(toque.nome);
            } else {
                engine::Node* no = topo(menu);
                // Each tag goes one level down: {100, 222} is child 100 of the top screen, then
                // its child 222. A missing tag leaves null for the rest of the path.
                for (int tag : toque.tags)
                    no = no ? no->getChildByTag(tag) : nullptr;
                tapNode(no);
            }
            stepFrames(kSlideAndRemoval);
        }
        EXPECT_EQ(menu->getChildrenCount(), antes);
    }
}

}  // namespace
