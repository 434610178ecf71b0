/*
 * Opens the achievements and the scoreboard from their menu buttons and follows the panel as it
 * slides in from the left, shows its title and placeholder text, and slides back out.
 */
#include <gtest/gtest.h>

#include "Configs.h"
#include "Telas/Tela_Conquistas.h"
#include "Telas/Tela_Placar.h"
#include "menu_overlay_test.h"

namespace {

using engine::Vec2;

class TelaEmConstrucaoTest : public testing_support::MenuOverlayTest {};

TEST_F(TelaEmConstrucaoTest, AchievementsAndScoreboardComeAndGoOnTheLeft) {
    struct Caso {
        const char* titulo;
        const char* botao;
    };
    for (const Caso caso :
         {Caso{"CONQUI_TITULO", "_btn_conquistas"}, Caso{"PLACAR_TITULO", "_btn_placar"}}) {
        SCOPED_TRACE(caso.titulo);
        openMenu();
        tapMember(caso.botao);
        // The overlay just opened is the menu's last child.
        engine::Node* holder = Tela_Inicial::getInstance()->getChildren().back();
        // Holds the screen past its removal, so its parent can be read at the end.
        engine::RefPtr<TelaEmConstrucao> tela(screenIn<TelaEmConstrucao>(holder));
        ASSERT_TRUE(tela);
        engine::Node* painel = tela->getChildByTag(100);
        EXPECT_LT(painel->getPositionX(), 0.0f) << "it comes in from the left";
        stepFrames(kSlide);
        EXPECT_EQ(painel->getPosition(), (Vec2{270, 480}));
        EXPECT_EQ(dynamic_cast<engine::Label*>(painel->getChildByTag(1))->getString(),
                  Ex_Idioma[caso.titulo].asString());
        EXPECT_EQ(dynamic_cast<engine::Label*>(painel->getChildByTag(2))->getString(),
                  "Under construction");

        // Calling the handler without a sender must leave the screen open.
        tela->onFecharClicked(nullptr, engine::ControlEvent::TouchUpInside);
        stepFrames(kSlideAndRemoval);
        EXPECT_EQ(tela->getParent(), holder) << "only a button closes it";
        tapNode(painel->getChildren().back());
        // The slide ends first with the panel off to the left; the removal comes one frame later.
        stepFrames(kSlide);
        EXPECT_LT(painel->getPositionX(), 0.0f);
        stepFrames(1);
        EXPECT_FALSE(tela->getParent());
    }
}

}  // namespace
