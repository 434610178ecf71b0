/*
 * Exercises the screen where a player writes a question and reads earlier answers, first alone and
 * then over the real main menu. Requests end in a fake HTTP client, whose pending list shows what
 * was asked and where a test can make a request fail. Panels are reached by tag: 100 holds the
 * text field, 300 the history, and 200 takes the centre after a send. Slides are timed by stepping
 * frames, so a test lets one finish before it taps or compares positions.
 */
#include "Telas/Tela_Comentario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Configs.h"
#include "Telas/Tela_Inicial.h"
#include "engine/http_client.h"
#include "engine/scroll_view.h"
#include "engine/services.h"
#include "engine/text_field.h"
#include "menu_fixture.h"
#include "support/screen_test.h"

namespace {

// Half a second at 60 frames per second.
constexpr int kSlideFrames = 30;
// A panel at rest is centred at x = 240; one that has left to the left stands at -240, a full
// width away.
constexpr float kWidth = 480;

class TelaComentarioTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto fake = std::make_unique<engine::FakeHttpClient>();
        // The pointer is taken before ownership moves to Services, and it stays valid only while
        // this client is the installed one.
        http = fake.get();
        engine::Services::setHttp(std::move(fake));
        Configs::SetaIdioma();
        setDesignWidth(kWidth);
    }

    // EXPECT_TRUE does not stop the test, so null can be returned and each caller asserts on the
    // result.
    Tela_Comentario* abre() {
        auto* tela = dynamic_cast<Tela_Comentario*>(openScreen(Tela_Comentario::tabela()));
        EXPECT_TRUE(tela);
        return tela;
    }
    static engine::Node* painel(Tela_Comentario* tela, int tag) { return tela->getChildByTag(tag); }
    static engine::TextField* campo(Tela_Comentario* tela) {
        engine::Node* area = findByTags(tela, {100, 88});
        return area && !area->getChildren().empty()
                   ? dynamic_cast<engine::TextField*>(area->getChildren().front())
                   : nullptr;
    }
    // Returns the text of the first node in the list, or a marker in angle brackets, so a failed
    // comparison tells a missing history from a wrong one.
    static std::string historico(Tela_Comentario* tela) {
        auto* lista = dynamic_cast<engine::ScrollView*>(
            findByTags(tela, {300, 88}) ? findByTags(tela, {300, 88})->getChildren().front()
                                        : nullptr);
        if (!lista || lista->getInnerContainer()->getChildren().empty())
            return "<no history>";
        auto* label =
            dynamic_cast<engine::Label*>(lista->getInnerContainer()->getChildren().front());
        return label ? label->getString() : "<no label>";
    }
    // ASSERT_TRUE returns without a value, so this helper has to be void; after a failure here the
    // calling test carries on.
    void escreve(Tela_Comentario* tela, const std::string& texto) {
        engine::TextField* field = campo(tela);
        ASSERT_TRUE(field);
        field->setString(texto);
    }
    // Counts by tag, so other kinds of request in the pending list do not matter.
    size_t posts() const {
        size_t count = 0;
        for (const auto& request : http->pending())
            count += request.tag == "POSTAGEM";
        return count;
    }

    engine::FakeHttpClient* http = nullptr;
};

TEST_F(TelaComentarioTest, TheHistoryListsNewestFirstWithKeptAndUnansweredQuestionsAsDots) {
    // Both the empty answer and the answer "k" count as unanswered: they are shown as dots and
    // asked for again. Only 15 has a real answer, which leaves 12 and 17 in the poll's body.
    Configs::bd_setIDSuporte(12, "first question", "");
    Configs::bd_setIDSuporte(15, "second question", "Yes, it works now");
    Configs::bd_setIDSuporte(17, "third question", "k");
    Configs::bd_setMensagemNova(true);
    // A question whose post failed earlier, still waiting for the server.
    Configs::suporte_Postagem("kept question", "");
    // Fails the post of the kept question before the screen opens, so the single request found at
    // the end can only come from the opening.
    http->fail(0, "offline");
    stepFrames(2);

    Tela_Comentario* tela = abre();
    ASSERT_TRUE(tela);
    EXPECT_FALSE(Configs::bd_getMensagemNova()) << "cleared as soon as the screen opens";
    const std::string linha = "------------------------\n";
    // The kept question comes first, then 17, 15 and 12. The ruler closes every entry, the last
    // one included, and five line breaks end the text.
    EXPECT_EQ(historico(tela), "Question: kept question\nAnswer: ...\n" + linha +
                                   "Question: third question\nAnswer: ...\n" + linha +
                                   "Question: second question\nAnswer: Yes, it works now\n" +
                                   linha + "Question: first question\nAnswer: ...\n" + linha +
                                   "\n\n\n\n\n");
    // The kept question went once this start: the opening poll only asks for answers.
    ASSERT_EQ(http->pending().size(), 1u);
    EXPECT_EQ(http->pending()[0].body, "ID=12;17;");
}

TEST_F(TelaComentarioTest, WithNothingStoredTheHistoryIsFiveEmptyLinesAndNothingIsAsked) {
    Tela_Comentario* tela = abre();
    ASSERT_TRUE(tela);
    EXPECT_EQ(historico(tela), "\n\n\n\n\n");
    EXPECT_TRUE(http->pending().empty());
}

TEST_F(TelaComentarioTest, SendPostsOnlyTextsLongerThanTenBytesAndOnlyOnce) {
    Tela_Comentario* tela = abre();
    ASSERT_TRUE(tela);
    stepFrames(kSlideFrames);
    tapMember("onNewClicked");
    stepFrames(kSlideFrames);
    engine::Node* escrita = painel(tela, 100);
    ASSERT_EQ(escrita->getPosition(), (engine::Vec2{kWidth / 2, 480}));

    // Exactly ten bytes, the longest text that is still refused.
    escreve(tela, "0123456789");
    tapMember("onEnviarClicked");
    stepFrames(kSlideFrames);
    EXPECT_EQ(posts(), 0u);
    EXPECT_EQ(escrita->getPosition(), (engine::Vec2{kWidth / 2, 480})) << "no move either";

    // Six two-byte letters are twelve bytes.
    escreve(tela, "ãããããã");
    tapMember("onEnviarClicked");
    tapMember("onEnviarClicked");
    EXPECT_EQ(posts(), 1u) << "a second tap during the slide posts nothing";
    EXPECT_EQ(campo(tela)->getString(), "ãããããã");
    stepFrames(kSlideFrames);
    // Panel 200 has taken the centre, while the writing panel has moved one width to the left: 240
    // - 480 = -240.
    EXPECT_EQ(painel(tela, 200)->getPosition(), (engine::Vec2{kWidth / 2, 480}));
    EXPECT_EQ(escrita->getPosition(), (engine::Vec2{-kWidth / 2, 480}));
}

TEST_F(TelaComentarioTest, TheFieldTakesAtMostTwoHundredFiftyCharacters) {
    Tela_Comentario* tela = abre();
    ASSERT_TRUE(tela);
    engine::TextField* field = campo(tela);
    ASSERT_TRUE(field);
    // One insertion of 300 must be cut to 250, not refused as a whole. The letter takes one byte,
    // so size() equals the number of characters here.
    field->insertText(std::string(300, 'a'));
    EXPECT_EQ(field->getString().size(), 250u);
    EXPECT_EQ(field->getPlaceholder(), engine::valueAt(Ex_Idioma, "COMEN_TEXTO_2").asString());
}

TEST_F(TelaComentarioTest, SendWhileTheKeyboardGoesDownFinishesThatFirstInHalfTheTime) {
    Tela_Comentario* tela = abre();
    ASSERT_TRUE(tela);
    stepFrames(kSlideFrames);
    tapMember("onNewClicked");
    stepFrames(kSlideFrames);
    engine::TextField* field = campo(tela);
    ASSERT_TRUE(field);
    field->attachKeyboard();
    stepFrames(kSlideFrames);
    engine::Node* escrita = painel(tela, 100);
    // The keyboard lifts the writing panel from 480 to 800.
    EXPECT_EQ(escrita->getPositionY(), 800);

    field->detachKeyboard();
    // Stops partway through the descent, so the send arrives while the panel is still moving.
    stepFrames(5);
    escreve(tela, "a question long enough");
    tela->onEnviarClicked(nullptr, engine::ControlEvent::TouchUpInside);
    // The first 15 frames finish the descent and the next 15 carry the panel sideways, so both
    // moves together take no longer than one ordinary slide.
    stepFrames(kSlideFrames / 2);
    EXPECT_FLOAT_EQ(escrita->getPositionY(), 480) << "back at its height after 0.25 s";
    stepFrames(kSlideFrames / 2);
    EXPECT_EQ(escrita->getPosition(), (engine::Vec2{-kWidth / 2, 480}));
}

TEST_F(TelaComentarioTest, CloseLiftsEveryPanelFadesTheDimmerAndRemovesTheScreen) {
    Tela_Comentario* tela = abre();
    ASSERT_TRUE(tela);
    stepFrames(kSlideFrames);
    engine::Scene* cena = director().getRunningScene();
    tapMember("onFecharClicked");
    // Two frames before the slide ends the screen must still be attached, with its history panel
    // already above the resting height of 480.
    stepFrames(kSlideFrames - 2);
    ASSERT_EQ(tela->getParent(), cena);
    EXPECT_GT(painel(tela, 300)->getPositionY(), 480);
    stepFrames(2);
    // The screen was opened as the scene's child, so an empty scene means it was removed and left
    // nothing behind.
    EXPECT_TRUE(cena->getChildren().empty());
}

// The real main menu runs here, so the fixture is the one that loads skins, phases, items and
// animations besides the texts.
class ComentarioDoMenuTest : public menu_testing::TelasTest {};

// The menu's message button opens the screen over the menu; the badge goes with the opening
// and the menu's button shows plain again once the screen closes.
TEST_F(ComentarioDoMenuTest, TheMenusBadgeGoesWhenTheScreenOpensAndTheButtonIsPlainAfterIt) {
    engine::Services::setHttp(std::make_unique<engine::FakeHttpClient>());
    // Set before the menu is built, so that it comes up showing the badge.
    Configs::bd_setMensagemNova(true);
    // This version's information screen has been seen, so nothing covers the menu.
    Configs::bd_ExibeInfo();
    engine::Scene* cena = Tela_Inicial::get_Scene();
    ASSERT_NE(cena, nullptr);
    director().runWithScene(cena);
    stepFrames(1);
    Tela_Inicial* menu = Tela_Inicial::getInstance();
    ASSERT_NE(menu, nullptr);
    engine::Node* plain = menu->getMembro("_btn_comentario_1");
    engine::Node* badge = menu->getMembro("_btn_comentario_2");
    // Two buttons stand for one action and one of them shows at a time: the badge while a new
    // message waits, the plain one otherwise.
    ASSERT_TRUE(plain && badge);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_FALSE(plain->isVisible());

    tapMember("_btn_comentario_2");
    Tela_Comentario* tela = running<Tela_Comentario>();
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(tela->getParent(), menu);
    EXPECT_EQ(tela->getLocalZOrder(), kZOverlay);
    EXPECT_FALSE(Configs::bd_getMensagemNova());

    stepFrames(30);
    tapMember("onFecharClicked");
    // Thirty frames for the slide and one for the removal.
    stepFrames(31);
    EXPECT_EQ(running<Tela_Comentario>(), nullptr);
    EXPECT_TRUE(plain->isVisible());
    EXPECT_FALSE(badge->isVisible());
}

// A player typing a question who presses Escape only puts the keyboard away: the menu, whose
// back key quits, never hears it, and the question stays in the field.
TEST_F(ComentarioDoMenuTest, TheBackKeyWhileTypingKeepsTheGameAndTheText) {
    engine::Services::setHttp(std::make_unique<engine::FakeHttpClient>());
    Configs::bd_ExibeInfo();
    director().runWithScene(Tela_Inicial::get_Scene());
    stepFrames(1);
    // No new message is set in this test, so the plain button is the visible one.
    tapMember("_btn_comentario_1");
    stepFrames(30);
    tapMember("onNewClicked");
    stepFrames(30);
    Tela_Comentario* tela = running<Tela_Comentario>();
    ASSERT_NE(tela, nullptr);
    engine::Node* area = findByTags(tela, {100, 88});
    ASSERT_TRUE(area && !area->getChildren().empty());
    auto* field = dynamic_cast<engine::TextField*>(area->getChildren().front());
    ASSERT_NE(field, nullptr);
    engine::Node* compose = tela->getChildByTag(100);
    // Taken after the slide and before the keyboard rises, so it is the height the panel must
    // return to.
    const float home = compose->getPositionY();
    field->attachKeyboard();
    field->insertText("Where is world two?");
    stepFrames(30);
    EXPECT_EQ(compose->getPositionY(), 800.0f);

    pressBack();
    stepFrames(30);
    EXPECT_FALSE(director().isEnding());
    EXPECT_EQ(running<Tela_Comentario>(), tela);
    EXPECT_EQ(field->getString(), "Where is world two?");
    EXPECT_EQ(engine::TextField::focused(), nullptr);
    EXPECT_EQ(compose->getPositionY(), home) << "the panels come down with the keyboard";

    // With no field focused any more, the same key now reaches the menu and ends the game,
    // although the question screen is still open. This shows that it was the typing that held back
    // the first press.
    pressBack();
    EXPECT_TRUE(director().isEnding());
}

}  // namespace
