/*
 * Checks the credits and the information screens with one set of steps, since both are a
 * TelaTextoLongo that scrolls a long text. A table holds what differs: how the screen is opened,
 * its texts, alignment, margins, bar width and side of entry. For each row the test opens the
 * screen, checks the layout once the slide is over, then closes it and checks that it leaves by
 * the side it came from.
 */
#include <gtest/gtest.h>

#include "Configs.h"
#include "Telas/Tela_Config.h"
#include "Telas/Tela_Creditos.h"
#include "Telas/Tela_Info.h"
#include "engine/scroll_view.h"
#include "menu_overlay_test.h"

namespace {

using engine::Vec2;

// The table's functions reach the fixture through a reference to this class, which a derived test
// class may not use for protected members. The using declarations make the three helpers public.
class TelaTextosLongosTest : public testing_support::MenuOverlayTest {
  public:
    using MenuOverlayTest::openFromMenu;
    using MenuOverlayTest::tapMember;
    using MenuOverlayTest::tapNode;
};

TEST_F(TelaTextosLongosTest, CreditsAndInformationScrollTheirTextWithTheBarAlwaysShown) {
    struct Caso {
        const char* nome;
        // Opens it as a player does.
        std::function<void(TelaTextosLongosTest&)> abre;
        const char* titulo;
        const char* texto;
        engine::TextHAlignment alinhamento;
        // How much narrower than the content the text wraps, and how far left of the middle.
        float recuo;
        float deslocamento;
        float barra;
        // The panel comes in from, and leaves to, this side of the screen.
        bool daEsquerda;
    };
    const Caso casos[] = {
        {"credits",
         [](TelaTextosLongosTest& t) {
             // The credits are reached through the options: the button in the row with tag 8 of
             // that screen's list opens them.
             engine::Node* opcoes = t.openFromMenu("_btn_config");
             engine::ScrollView* linhas =
                 listIn(findByTags(screenIn<Tela_Config>(opcoes), {100, 100}));
             ASSERT_TRUE(linhas);
             t.tapNode(buttonIn(linhas->getInnerContainer()->getChildByTag(8)));
         },
         "CREDITOS_TITULO", "CREDITOS_TEXTO", engine::TextHAlignment::Center, 51, 0, 15, false},
        {"information", [](TelaTextosLongosTest& t) { t.tapMember("onInfoClicked"); },
         "INFO_TITULO", "INFO_TEXTO", engine::TextHAlignment::Left, 16, 8, 16, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        openMenu();
        caso.abre(*this);
        // The information screen is the menu's newest child. The credits open from the options
        // screen, so they are found by their own instance.
        TelaTextoLongo* tela = caso.daEsquerda
                                   ? static_cast<TelaTextoLongo*>(screenIn<Tela_Info>(
                                         Tela_Inicial::getInstance()->getChildren().back()))
                                   : Tela_Creditos::getInstance();
        ASSERT_TRUE(tela);
        engine::RefPtr<TelaTextoLongo> mantida(tela);
        engine::Node* painel = tela->getChildByTag(100);
        // Read before any slide frame is stepped, while the panel is still off centre: negative x
        // for information, positive for credits.
        EXPECT_EQ(painel->getPositionX() < 0, caso.daEsquerda);
        stepFrames(kSlide);
        EXPECT_EQ(painel->getPosition(), (Vec2{270, 480}));
        EXPECT_EQ(dynamic_cast<engine::Label*>(painel->getChildByTag(1))->getString(),
                  Ex_Idioma[caso.titulo].asString());

        engine::Label* texto = tela->getTexto();
        ASSERT_TRUE(texto);
        EXPECT_EQ(texto->getString(), Ex_Idioma[caso.texto].asString());
        EXPECT_EQ(texto->getHorizontalAlignment(), caso.alinhamento);
        EXPECT_EQ(texto->getFontSize(), 25.0f);
        const engine::Size conteudo = painel->getChildByTag(100)->getContentSize();
        EXPECT_EQ(texto->getDimensions().width, conteudo.width - caso.recuo);
        auto* view = dynamic_cast<engine::ScrollView*>(texto->getParent()->getParent());
        ASSERT_TRUE(view);
        EXPECT_EQ(view->getViewSize(), conteudo);
        // The container is exactly as tall as the text, so a text centred at half its height fills
        // it from end to end.
        EXPECT_EQ(view->getInnerContainerSize().height, texto->getContentSize().height);
        EXPECT_EQ(texto->getPosition(), (Vec2{conteudo.width / 2 - caso.deslocamento,
                                              texto->getContentSize().height / 2}));
        EXPECT_EQ(view->getScrolledDistance(), 0.0f) << "the beginning shows first";
        EXPECT_TRUE(view->isScrollBarShown());
        EXPECT_EQ(view->getScrollBarWidth(), caso.barra);
        // The lines wrap inside the view and short of the bar.
        const float barra = conteudo.width - view->getScrollBarPositionFromCorner().x -
                            view->getScrollBarWidth() / 2;
        // For information the text is 16 narrower and 8 left of the middle, so it runs from 0 to
        // the width less 16. For credits it is centred with 25.5 free on each side.
        const float meia = texto->getDimensions().width / 2;
        EXPECT_GE(texto->getPositionX() - meia, 0.0f);
        EXPECT_LE(texto->getPositionX() + meia, barra);

        tapNode(painel->getChildren().back());
        stepFrames(kSlide - 1);
        EXPECT_EQ(painel->getPositionX() < 0, caso.daEsquerda);
        // One frame ends the slide and one more removes the screen.
        stepFrames(2);
        EXPECT_FALSE(tela->getParent());
    }
}

}  // namespace
