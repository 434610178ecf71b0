/*
 * Drives the screen that asks for a rating: a question in panel 100, thanks with a store button in
 * panel 200 and an offer to send a message in panel 300. The fixture installs a headless device
 * that records opened addresses and counts enough games for the menu to offer the rating button.
 * The tests answer the question, wait for the panel that follows and then leave by the store, by
 * the message screen or by a close button. What the screen reports is read from the log.
 */
#include "Telas/Tela_Voto.h"

#include <gtest/gtest.h>

#include "Configs.h"
#include "Telas/Tela_Comentario.h"
#include "engine/device.h"
#include "menu_overlay_test.h"

namespace {

using engine::Vec2;

class TelaVotoTest : public testing_support::MenuOverlayTest {
  protected:
    void SetUp() override {
        MenuOverlayTest::SetUp();
        auto aparelho = std::make_unique<engine::HeadlessDevice>();
        // The pointer is taken before the move hands ownership to Services, so it is valid for as
        // long as Services keeps this device.
        device = aparelho.get();
        engine::Services::setDevice(std::move(aparelho));
        // The menu shows its rating button only after more than 20 games.
        for (int jogo = 0; jogo < 21; ++jogo)
            Configs::bd_setQuantidadeJogadas();
    }
    void TearDown() override {
        // The store address is global, so it is put back for the tests that follow.
        Configs::setEnderecoLoja(loja);
        MenuOverlayTest::TearDown();
    }
    Tela_Voto* abre() {
        // Only the tap: the screen is caught as it begins to drop in.
        openMenu();
        tapMember("_btn_vote");
        holder = Tela_Inicial::getInstance()->getChildren().back();
        return screenIn<Tela_Voto>(holder);
    }
    static engine::Node* botao(Tela_Voto* tela, int painel, int tag) {
        return findByTags(tela, {painel, tag});
    }
    bool reportou(const std::string& nome) const {
        return logs.contains("Ads: screen 1.11 - " + nome);
    }

    // Read when the fixture is constructed, before a test body can change the address.
    const std::string loja = Configs::getEnderecoLoja();
    engine::HeadlessDevice* device = nullptr;
    engine::Node* holder = nullptr;
};

TEST_F(TelaVotoTest, TheQuestionDropsInThenEachAnswerBringsItsPanel) {
    struct Caso {
        const char* nome;
        int botao;
        const char* relato;
        // The panel that comes in to the question's place.
        int painel;
    };
    const Caso casos[] = {
        {"yes", 10, "Voto 5 Estrelas", 200},
        {"no", 11, "Voto 0 Estrelas", 300},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        Tela_Voto* tela = abre();
        ASSERT_TRUE(tela);
        EXPECT_TRUE(reportou("Tela Voto"));
        engine::Node* pergunta = tela->getChildByTag(100);
        // From three times its height, the dimmer from nothing.
        EXPECT_GT(pergunta->getPositionY(), 480 * 3 - 10);
        EXPECT_LT(tela->getChildByTag(55)->getOpacity(), 10);
        EXPECT_EQ(tela->getChildByTag(300)->getPosition(), tela->getChildByTag(200)->getPosition())
            << "the message panel waits where the thanks panel does";
        stepFrames(kSlide);
        EXPECT_EQ(pergunta->getPosition(), (Vec2{270, 480}));
        EXPECT_EQ(tela->getChildByTag(55)->getOpacity(), 100);

        tapNode(botao(tela, 100, caso.botao));
        EXPECT_TRUE(reportou(caso.relato));
        stepFrames(kSlide);
        // The question moves left by a full 540, from 270 to -270, while the answer's panel takes
        // its place.
        EXPECT_EQ(pergunta->getPosition(), (Vec2{-270, 480}));
        EXPECT_EQ(tela->getChildByTag(caso.painel)->getPosition(), (Vec2{270, 480}));
        // The two answer panels are 200 and 300, so 500 less one gives the other. That one must
        // still wait beyond the right edge.
        EXPECT_GT(tela->getChildByTag(500 - caso.painel)->getPositionX(), 540.0f);
    }
}

TEST_F(TelaVotoTest, TheStoreButtonOpensTheConfiguredPageAndTheScreenLeaves) {
    Configs::setEnderecoLoja("https://store.test/apps/details?id=com.example.hexhop");
    // The screen removes itself on leaving, so a reference is held for the parent check at the
    // end.
    engine::RefPtr<Tela_Voto> tela(abre());
    ASSERT_TRUE(tela);
    stepFrames(kSlide);
    tapNode(botao(tela.get(), 100, 10));
    stepFrames(kSlide);
    tapNode(botao(tela.get(), 200, 10));
    EXPECT_TRUE(reportou("Indo a Loja"));
    // Exactly one address: the tap must open the page once, not again while the screen slides out.
    ASSERT_EQ(device->openedUrls().size(), 1u);
    EXPECT_EQ(device->openedUrls()[0], "https://store.test/apps/details?id=com.example.hexhop");
    engine::RefPtr<engine::Node> seuHolder(holder);
    stepFrames(kSlideAndRemoval);
    EXPECT_FALSE(tela->getParent());
    EXPECT_FALSE(seuHolder->getParent()) << "the holder goes with it";
}

TEST_F(TelaVotoTest, TheMessageButtonAsksTheMenuForTheMessageScreenAndLeaves) {
    engine::RefPtr<Tela_Voto> tela(abre());
    ASSERT_TRUE(tela);
    stepFrames(kSlide);
    tapNode(botao(tela.get(), 100, 11));
    stepFrames(kSlide);
    tapNode(botao(tela.get(), 300, 10));
    // On the menu at z 100, after the rating screen's holder: drawn above it while it leaves.
    Tela_Inicial* menu = Tela_Inicial::getInstance();
    auto* mensagens = dynamic_cast<Tela_Comentario*>(menu->getChildren().back());
    ASSERT_TRUE(mensagens);
    EXPECT_EQ(mensagens->getLocalZOrder(), kZOverlay);
    stepFrames(kSlideAndRemoval);
    EXPECT_FALSE(tela->getParent());
    // The message screen hangs directly on the menu, not in the rating screen's holder, and so it
    // stays when that holder goes.
    EXPECT_EQ(mensagens->getParent(), menu);
}

TEST_F(TelaVotoTest, EachCloseLeavesFromItsPanelAndTheNextOpeningAsksAgain) {
    struct Caso {
        // The answer given first (0: none), then the close button's panel and tag.
        int resposta;
        int painel;
        int tag;
    };
    for (const Caso caso : {Caso{0, 100, 222}, Caso{10, 200, 223}, Caso{11, 300, 224}}) {
        SCOPED_TRACE(caso.tag);
        engine::RefPtr<Tela_Voto> tela(abre());
        ASSERT_TRUE(tela);
        stepFrames(kSlide);
        // Without an answer the question's own close button is used; otherwise the answer's panel
        // must slide in first to be tapped.
        if (caso.resposta) {
            tapNode(botao(tela.get(), 100, caso.resposta));
            stepFrames(kSlide);
        }
        tapNode(botao(tela.get(), caso.painel, caso.tag));
        stepFrames(kSlide);
        // Leaving from the centre ends at 270 times -3. The screen is still attached at that point
        // and goes on the next frame.
        EXPECT_EQ(tela->getChildByTag(caso.painel)->getPosition(), (Vec2{-810, 480}));
        stepFrames(1);
        EXPECT_FALSE(tela->getParent());
        // Closing is not a vote for the store, not even from the thanks panel.
        EXPECT_TRUE(device->openedUrls().empty());
    }
}

}  // namespace
