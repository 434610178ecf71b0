/*
 * Opens the options screen from the menu, taps its rows and checks the settings store, the buttons
 * shown and the screen that follows. The fixture's helpers build on one another: abre yields the
 * screen, lista its scroll view, linha a row inside that view's container and botao a button
 * inside that row. Rows are found by tag, not by position: 7 is the language, 2, 5 and 6 are the
 * switches, 8 the credits and 1 the reset. In a switch row, button 3 means on and button 2 means
 * off, and only one of them is visible at a time.
 */
#include "Telas/Tela_Config.h"

#include <gtest/gtest.h>

#include "Configs.h"
#include "PORTUGUESE.h"
#include "Telas/Tela_Creditos.h"
#include "Telas/Tela_Idiomas.h"
#include "engine/scroll_view.h"
#include "engine/sprite_frame_cache.h"
#include "menu_overlay_test.h"

namespace {

using engine::Vec2;

class TelaConfigTest : public testing_support::MenuOverlayTest {
  protected:
    Tela_Config* abre() { return screenIn<Tela_Config>(openFromMenu("_btn_config")); }
    static engine::ScrollView* lista(Tela_Config* tela) {
        return listIn(findByTags(tela, {100, 100}));
    }
    // The rows hang from the scroll view's inner container, not from the view itself, so the
    // lookup goes through it. A missing list gives null instead of a crash.
    static engine::Node* linha(Tela_Config* tela, int tag) {
        engine::ScrollView* view = lista(tela);
        return view ? view->getInnerContainer()->getChildByTag(tag) : nullptr;
    }
    // The result is also null when the tagged node is not a PushButton, so a caller that needs the
    // button has to check before using it.
    static engine::PushButton* botao(Tela_Config* tela, int linhaTag, int tag) {
        return dynamic_cast<engine::PushButton*>(findByTags(linha(tela, linhaTag), {tag}));
    }
};

TEST_F(TelaConfigTest, TheListOpensAtTheTopInItsOrderWithTheFlagOfTheLanguageInUse) {
    // The expected title and row texts are read from this same table, so the test holds for
    // whatever strings get_idioma returns.
    Ex_Idioma = PORTUGUESE::get_idioma();
    openMenu();
    Tela_Config* tela = abre();
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->getChildByTag(100)->getPosition(), (Vec2{270, 480}));
    EXPECT_EQ(dynamic_cast<engine::Label*>(tela->getMembro("_label_1"))->getString(),
              Ex_Idioma["CONFIG_TITULO"].asString());

    engine::ScrollView* view = lista(tela);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getViewSize(), findByTags(tela, {100, 100})->getContentSize());
    auto texto = [](const char* chave) { return Ex_Idioma[chave].asString(); };
    // The order of this list is the order expected from top to bottom. It does not follow the
    // tags, which run 7, 2, 5, 6, 8, 1.
    expectRows(view, {{7, texto("CONFIG_IDIOMA")},
                      {2, texto("CONFIG_MONTANHA")},
                      {5, texto("CONFIG_FX")},
                      {6, texto("CONFIG_BGM")},
                      {8, texto("CONFIG_CREDITOS")},
                      {1, texto("CONFIG_LIMPAR")}});
    EXPECT_FALSE(findByTags(tela, {100, 100, 3}));
    EXPECT_FALSE(findByTags(tela, {100, 100, 4}));

    engine::PushButton* bandeira = botao(tela, 7, 2);
    auto* portugues =
        engine::SpriteFrameCache::instance().getSpriteFrameByName("btn_portugues0000");
    // A button has a frame for each state, so a flag set for Normal alone would change picture
    // while pressed or highlighted.
    for (auto estado : {engine::ControlState::Normal, engine::ControlState::Selected,
                        engine::ControlState::Highlighted})
        EXPECT_EQ(bandeira->getBackgroundSpriteFrameForState(estado), portugues);
}

TEST_F(TelaConfigTest, EachSwitchShowsItsValueAndEveryTapStoresAndFlushes) {
    // Pairs the tag of a switch row with the getter that reads its stored value.
    struct Chave {
        int linha;
        bool (*le)();
    };
    const Chave chaves[] = {{2, &Configs::bd_getMontanhaDerruba},
                            {5, &Configs::bd_getFxLigado},
                            {6, &Configs::bd_getBgmLigado}};
    openMenu();
    Tela_Config* tela = abre();
    ASSERT_TRUE(tela);
    for (const Chave& chave : chaves) {
        SCOPED_TRACE(chave.linha);
        engine::PushButton* ligado = botao(tela, chave.linha, 3);
        engine::PushButton* desligado = botao(tela, chave.linha, 2);
        ASSERT_TRUE(ligado && desligado);
        // Nothing stored: every option is on.
        EXPECT_TRUE(ligado->isVisible());
        EXPECT_FALSE(desligado->isVisible());

        // The counter runs on across taps and rows, so each tap is measured against a fresh
        // reading: starting from 4, the first tap must leave 5 and the second 6.
        int flushes = store().flushes;
        tapNode(ligado);
        EXPECT_FALSE(chave.le());
        EXPECT_FALSE(ligado->isVisible());
        EXPECT_TRUE(desligado->isVisible());
        EXPECT_EQ(store().flushes, flushes + 1);

        flushes = store().flushes;
        tapNode(desligado);
        EXPECT_TRUE(chave.le());
        EXPECT_TRUE(ligado->isVisible());
        EXPECT_EQ(store().flushes, flushes + 1);
    }

    // A stored off shows the off button when the screen opens again.
    Configs::bd_setFxLigado(false);
    openMenu();
    tela = abre();
    EXPECT_TRUE(botao(tela, 5, 2)->isVisible());
    EXPECT_FALSE(botao(tela, 5, 3)->isVisible());
}

TEST_F(TelaConfigTest, ADragOnTheSwitchesScrollsTheListWithoutTurningOne) {
    openMenu();
    Tela_Config* tela = abre();
    ASSERT_TRUE(tela);
    engine::PushButton* fx = botao(tela, 5, 3);
    // The drag starts at the centre of the on button, where a plain tap would switch the option
    // off.
    const engine::Rect caixa = worldBox(fx);
    const Vec2 de{caixa.origin.x + caixa.size.width / 2, caixa.origin.y + caixa.size.height / 2};
    // Queued touches wait for the next step, so the whole gesture, 60 units upwards in two moves,
    // is handled within one frame.
    director().queueTouchBegan(0, de);
    director().queueTouchMoved(0, {de.x, de.y + 30});
    director().queueTouchMoved(0, {de.x, de.y + 60});
    director().queueTouchEnded(0, {de.x, de.y + 60});
    stepFrames(1);
    EXPECT_GT(lista(tela)->getScrolledDistance(), 0.0f);
    EXPECT_TRUE(Configs::bd_getFxLigado());
    EXPECT_TRUE(fx->isVisible());
}

TEST_F(TelaConfigTest, TheLanguageAndCreditsRowsLeaveForTheirScreenOverTheBareMenu) {
    struct Caso {
        int linha;
        bool (*aberta)();
    };
    const Caso casos[] = {
        {7, [] { return onStage(Tela_Idiomas::getInstance()); }},
        {8, [] { return onStage(Tela_Creditos::getInstance()); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.linha);
        Tela_Inicial* menu = openMenu();
        // This reference keeps the screen alive after it leaves the menu, so its parent can still
        // be read below.
        engine::RefPtr<Tela_Config> tela(abre());
        ASSERT_TRUE(tela);
        tapNode(buttonIn(linha(tela.get(), caso.linha)));
        EXPECT_TRUE(caso.aberta());
        stepFrames(kSlideAndRemoval);
        EXPECT_FALSE(tela->getParent()) << "the options are gone";
        EXPECT_TRUE(caso.aberta());
        // The last child of the menu must be an overlay, here the one of the screen just opened.
        ASSERT_TRUE(menu->getChildren().back()->getLocalZOrder() == kZOverlay);
    }
    // Closing the credits leaves the bare menu.
    engine::RefPtr<Tela_Creditos> creditos(Tela_Creditos::getInstance());
    // The credits are still open because their row is the last case of the loop; reordering the
    // cases would break this step.
    tapNode(buttonIn(creditos->getChildByTag(100)));
    stepFrames(kSlideAndRemoval);
    EXPECT_FALSE(creditos->getParent());
}

TEST_F(TelaConfigTest, TheResetRowWipesTheProgressAtOnceButKeepsTheLanguage) {
    // These values differ from what an empty store gives, so the wipe shows in each of them, while
    // the language has to come through unchanged.
    Configs::bd_setIdioma(11);
    Configs::bd_setEstrelas(500);
    Configs::bd_setPersonagemLiberado(5);
    Configs::bd_setFxLigado(false);
    openMenu();
    engine::Scene* antes = director().getRunningScene();
    Tela_Config* tela = abre();
    ASSERT_TRUE(tela);
    // The reset row is the last: the list scrolls to it.
    lista(tela)->jumpToBottom();
    // Read after the setup writes and the scroll, so that only the reset counts. The check asks
    // for more flushes, not for an exact number.
    const int flushes = store().flushes;
    tapNode(buttonIn(linha(tela, 1)));
    EXPECT_GT(store().flushes, flushes);
    EXPECT_EQ(Configs::bd_getEstrelas(), 0);
    EXPECT_FALSE(Configs::bd_getPersonagemLiberado(5));
    // The effects were stored as off; on is what the getter gives once nothing is stored.
    EXPECT_TRUE(Configs::bd_getFxLigado());
    EXPECT_EQ(Configs::bd_getIdioma(), 11);
    // No question and no fade: a new menu on the next frame.
    stepFrames(1);
    EXPECT_NE(director().getRunningScene(), antes);
    EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaMenu);
    EXPECT_FALSE(director().isInTransition());
}

}  // namespace
