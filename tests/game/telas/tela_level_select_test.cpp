/*
 * Drives the level select screen through real scenes, once over the main menu and once over a
 * finished game. The tests set scores and prizes in the settings, open a page, and read the result
 * from the node tree by tag: which slots show, which are enabled, what the information panel says.
 * Panels and pages slide for half a second, so time has to be stepped before positions are read or
 * a closed screen is expected to be gone. Over the game, the tests also follow the tag that marks
 * the one current overlay as it passes between the game-over panel and the pages.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ENGLISH.h"
#include "PORTUGUESE.h"
#include "SPANISH.h"
#include "Telas/Tela_Game.h"
#include "Telas/Tela_GameOver.h"
#include "Telas/Tela_Inicial.h"
#include "Telas/Tela_Level_Select.h"
#include "VisibleArea.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/push_button.h"
#include "engine/sprite.h"
#include "menu_fixture.h"

using namespace engine;

namespace {

// The two panels of the screen. Under the page sit the eight phase slots 20 to 27, the prize slots
// 28 to 30, the back and forward arrows 333 and 334, and the home button 444.
constexpr int kPagina = 100;
constexpr int kInformacao = 200;

// Gives null when the tagged node is not a button, but the page and the node themselves have to
// exist.
PushButton* pageButton(Tela_Level_Select* s, int tag) {
    return dynamic_cast<PushButton*>(s->getChildByTag(kPagina)->getChildByTag(tag));
}

class LevelSelectTest : public menu_testing::TelasTest {
  protected:
    void SetUp() override {
        TelasTest::SetUp();
        Scene* scene = Tela_Inicial::get_Scene();
        ASSERT_NE(scene, nullptr);
        // The menu has to be in a running scene before a test opens the level select on top of it.
        director().runWithScene(scene);
        stepFrames(1);
        menu = Tela_Inicial::getInstance();
    }
    // Adds the screen to the menu and returns it at rest. A failed open is recorded and gives null
    // without ending the test, so callers assert the result.
    Tela_Level_Select* open(bool automatic, int page = 0, bool fromLeft = false) {
        Node* select = Tela_Level_Select::get_Layer(automatic, page, fromLeft);
        EXPECT_NE(select, nullptr);
        if (!select)
            return nullptr;
        menu->addChild(select, 100);
        // Slightly longer than the half-second slide, so taps and position checks meet a page that
        // has stopped.
        stepSeconds(0.6f);
        return dynamic_cast<Tela_Level_Select*>(select);
    }
    // Gives phases 1 to last exactly the points they need, the lowest score that passes; 0 changes
    // nothing.
    static void passPhases(int last) {
        for (int fase = 1; fase <= last; ++fase)
            Configs::bd_setPontosFase(fase, static_cast<int>(Configs::getPontosPassarDeFase(fase)));
    }
    // The keys are the prize characters in world order, so 3 frees 2, 3 and 4, the prizes of
    // worlds 0 to 2, and leaves world 3's locked. 7 frees them all.
    static void unlockPrizes(int worlds) {
        for (const char* key : {"2", "3", "4", "9", "10", "11", "12"}) {
            if (worlds-- <= 0)
                break;
            Configs::bd_setPersonagemLiberado(std::stoi(key));
        }
    }
    // The slot's tag is its place on the page. The button inside has a tag of its own, so it is
    // found by type.
    static PushButton* levelButton(Tela_Level_Select* s, int slot) {
        Node* slotNode = s->getChildByTag(kPagina)->getChildByTag(slot);
        return slotNode ? find<PushButton>(slotNode) : nullptr;
    }
    // Used with tag 11 for a prize's picture and 13 for the mark shown once a phase is passed or a
    // prize won.
    static Node* slotChild(Tela_Level_Select* s, int slot, int tag) {
        return s->getChildByTag(kPagina)->getChildByTag(slot)->getChildByTag(tag);
    }
    // On the information panel, tag 1 is the title, 3 the kind and 4 the text; 2 is expected to be
    // empty.
    std::string infoLabel(Tela_Level_Select* s, int tag) {
        return dynamic_cast<Label*>(s->getChildByTag(kInformacao)->getChildByTag(tag))->getString();
    }
    // Reads the language table in force, so expected texts follow the language instead of being
    // spelled out.
    std::string text(const char* key) { return Ex_Idioma[key].asString(); }

    Tela_Inicial* menu = nullptr;
};

}  // namespace

TEST_F(LevelSelectTest, TheAutomaticPageAndTheLocksFollowTheStoredScores) {
    // A page holds eight phases. With 12 passed, four belong to page 1 and the next one is open,
    // hence 5 open and 4 passed. With 8 passed, the prize decides: locked keeps page 0, won moves
    // on to page 1 with a single open phase. 56 phases fill seven worlds, and the choice stops at
    // page 6.
    const struct {
        const char* name;
        // Phases 1 to passedUpTo reach their points exactly; then the scores listed.
        int passedUpTo;
        std::map<int, int> scores;
        int prizesUnlocked;
        int page;
        // On that page: how many of its eight phases are open and how many are passed.
        int open, passed;
    } kCases[] = {
        {"nothing played", 0, {}, 0, 0, 1, 0},
        {"phase 1 one short", 0, {{1, 19}}, 0, 0, 1, 0},
        {"phase 1 just passed", 1, {}, 0, 0, 2, 1},
        {"phase 3 scored past a gap: phase 4 opens", 0, {{1, 25}, {3, 40}}, 0, 0, 3, 1},
        {"world 0 done, its prize locked", 8, {}, 0, 0, 8, 8},
        {"world 0 done, its prize won", 8, {}, 1, 1, 1, 0},
        {"world 1 half done", 12, {}, 1, 1, 5, 4},
        {"every world done", 56, {}, 7, 6, 8, 8},
        {"every world done, world 3's prize locked", 56, {}, 3, 3, 8, 8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new empty store for each row; otherwise the scores and prizes of earlier rows would
        // carry over. It has to be in place before any score is written.
        Services::setSettings(std::make_unique<MemorySettingsStore>());
        Configs::SetaSkins();
        passPhases(c.passedUpTo);
        for (const auto& [fase, pontos] : c.scores)
            Configs::bd_setPontosFase(fase, pontos);
        unlockPrizes(c.prizesUnlocked);

        // true lets the screen choose its page from the stored progress.
        Tela_Level_Select* select = open(true);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->getPagina(), c.page);
        int open = 0, passed = 0;
        // Each bool adds 0 or 1, giving the number of open and of passed phases among the eight
        // slots.
        for (int slot = 20; slot < 28; ++slot) {
            open += levelButton(select, slot)->isEnabled();
            passed += slotChild(select, slot, 13)->isVisible();
        }
        EXPECT_EQ(open, c.open);
        EXPECT_EQ(passed, c.passed);
        // Leaves the menu without a level select before the next row opens its own.
        select->removeFromParent();
    }
}

TEST_F(LevelSelectTest, ScoresEditedPastTheCatalogueShowTheLastPage) {
    // 70 phases at eight a page lead to page 8 (70 / 8 = 8, remainder 6), past the last page, 6.
    // The screen has to fall back to 6 and log both numbers.
    passPhases(70);
    unlockPrizes(7);
    Tela_Level_Select* select = open(true);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->getPagina(), 6);
    EXPECT_TRUE(logs.contains("page 8 does not exist, showing page 6"));
    EXPECT_FALSE(pageButton(select, 334)->isEnabled());
}

TEST_F(LevelSelectTest, ThePageEndsHaveGreyDisabledArrowsAndNoHomeOverTheMenu) {
    // The first page, one in the middle and the last: each arrow is off at its own end alone.
    for (int page : {0, 3, 6}) {
        SCOPED_TRACE(page);
        Tela_Level_Select* select = open(false, page);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(pageButton(select, 333)->isEnabled(), page != 0);
        EXPECT_EQ(pageButton(select, 334)->isEnabled(), page != 6);
        if (page == 0) {
            EXPECT_EQ(pageButton(select, 333)->getBackgroundColorForState(ControlState::Disabled),
                      (Color3B{140, 140, 140}));
        }
        // Home is hidden over the menu; the game fixture further down checks that it shows over a
        // game.
        EXPECT_FALSE(pageButton(select, 444)->isVisible());
        EXPECT_EQ(
            dynamic_cast<Label*>(select->getChildByTag(kPagina)->getChildByTag(2))->getString(),
            text("SELECT_PREMIOS"));
        select->removeFromParent();
    }
}

TEST_F(LevelSelectTest, APrizeShowsItsCharacterDarkUntilWonAndOpensOnceTheWorldIsDone) {
    const struct {
        const char* name;
        // Two separate conditions: finishing the world enables the prize's button, winning the
        // character lights its picture. The middle row has the first without the second, so the
        // button works while the picture is still dark.
        bool worldDone, characterWon;
    } kCases[] = {{"nothing", false, false}, {"world done", true, false}, {"both", true, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Services::setSettings(std::make_unique<MemorySettingsStore>());
        Configs::SetaSkins();
        if (c.worldDone)
            passPhases(8);
        if (c.characterWon)
            unlockPrizes(1);
        Tela_Level_Select* select = open(false, 0);
        ASSERT_NE(select, nullptr);
        // World 0 has one prize: the middle slot.
        Node* page = select->getChildByTag(kPagina);
        EXPECT_FALSE(page->getChildByTag(28)->isVisible());
        EXPECT_FALSE(page->getChildByTag(30)->isVisible());
        PushButton* prize = levelButton(select, 29);
        ASSERT_NE(prize, nullptr);
        // Prize tags continue after the page's eight phases, so the first is 9.
        EXPECT_EQ(prize->getTag(), 9);
        EXPECT_EQ(prize->isEnabled(), c.worldDone);
        Node* picture = slotChild(select, 29, 11);
        // Asserted first because the colour check below indexes the children.
        ASSERT_EQ(picture->getChildrenCount(), 2u) << "the head and the body";
        const Color3B dark{10, 10, 10};
        // Compares two bools, so it fails both when a locked character is bright and when a won
        // one is dark.
        EXPECT_EQ(picture->getChildren()[0]->getColor() == dark, !c.characterWon);
        EXPECT_EQ(slotChild(select, 29, 13)->isVisible(), c.characterWon);
        select->removeFromParent();
    }
}

TEST_F(LevelSelectTest, PrizesTakeTheMiddleSlotAloneAndTheOuterOnesAsAPair) {
    const struct {
        int prizes;
        bool shown[3];
        int tags[3];
    } kCases[] = {
        {0, {false, false, false}, {0, 0, 0}},
        {1, {false, true, false}, {0, 9, 0}},
        {2, {true, false, true}, {9, 0, 10}},
        {3, {true, true, true}, {9, 10, 11}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.prizes);
        // Each prize takes two entries, a kind under its number and a value under the number with
        // "_V". Two prizes give "1", "1_V" = "2", "2" and "2_V" = "3".
        ValueMap premios;
        for (int k = 1; k <= c.prizes; ++k) {
            premios[std::to_string(k)] = "SKIN";
            premios[std::to_string(k) + "_V"] = std::to_string(k + 1);
        }
        // Replaces world 0's prizes in the shared catalogue, before the page that shows them is
        // opened.
        Ex_Fases[0].asValueMap()["PREMIOS"] = premios;
        Tela_Level_Select* select = open(false, 0);
        ASSERT_NE(select, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(select->getChildByTag(kPagina)->getChildByTag(28 + i)->isVisible(),
                      c.shown[i])
                << "slot " << 28 + i;
            // Tags run over the shown slots from left to right, so a pair puts 9 in slot 28 and 10
            // in slot 30. The zeros in the table stand for hidden slots and are not compared.
            if (c.shown[i]) {
                EXPECT_EQ(levelButton(select, 28 + i)->getTag(), c.tags[i]);
            }
        }
        select->removeFromParent();
    }
}

TEST_F(LevelSelectTest, TheInformationPanelTellsTheKindAndThePointsNeeded) {
    Configs::bd_setPontosFase(1, 30);
    passPhases(8);
    Tela_Level_Select* select = open(false, 0);
    ASSERT_NE(select, nullptr);
    // The texts carry a %d where the panel puts the points needed: 24 for phase 2 and 47 for phase
    // 7. replaceString changes the string in place.
    std::string normal = text("AVISO_PONTOS_1");
    Configs::replaceString(normal, "%d", "24");
    std::string endless = text("AVISO_PONTOS_2");
    Configs::replaceString(endless, "%d", "47");
    // Slot 20 is phase 1, so 21 is phase 2 and 26 is phase 7. Slot 29 is the prize, whose title
    // has a word in place of a number.
    const struct {
        int slot;
        std::string title, kind, body;
    } kCases[] = {
        {20, text("AVISO_TITULO") + " 1", text("AVISO_TIPO_TUTORIAL"), text("AVISO_TUTORIAL_1")},
        {21, text("AVISO_TITULO") + " 2", text("AVISO_TIPO_NORMAL"), normal},
        {26, text("AVISO_TITULO") + " 7", text("AVISO_TIPO_ENDLESS"), endless},
        {29, text("AVISO_TITULO") + " " + text("AVISO_TIPO_BONUS"), text("AVISO_TIPO_ENDLESS"),
         text("AVISO_BONUS_1")},
    };
    Node* page = select->getChildByTag(kPagina);
    Node* info = select->getChildByTag(kInformacao);
    // Taken while the page is at rest, as the reference for both panels.
    const Vec2 home = page->getPosition();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.slot);
        tapNode(levelButton(select, c.slot));
        stepSeconds(0.6f);
        EXPECT_EQ(infoLabel(select, 1), c.title);
        EXPECT_EQ(infoLabel(select, 2), "");
        EXPECT_EQ(infoLabel(select, 3), c.kind);
        EXPECT_EQ(infoLabel(select, 4), c.body);
        EXPECT_EQ(info->getPosition(), home) << "the information takes the page's place";
        // The panels trade places: the one not in use waits at three times home's x, and going
        // back reverses it.
        EXPECT_FLOAT_EQ(page->getPositionX(), 3 * home.x);
        select->onVoltarClicked(nullptr, ControlEvent::TouchUpInside);
        stepSeconds(0.6f);
        EXPECT_EQ(page->getPosition(), home);
        EXPECT_FLOAT_EQ(info->getPositionX(), 3 * home.x);
    }
    // The choice outlives going back from the panel; the last slot tapped was 29, whose button has
    // tag 9.
    EXPECT_EQ(select->getFaseEscolhida(), 9) << "the prize button plays phase 9";
}

TEST_F(LevelSelectTest, ConfirmBeforeALevelIsChosenStartsNothing) {
    Tela_Level_Select* select = open(false, 0);
    ASSERT_NE(select, nullptr);
    // Keeps the screen readable below even if the confirm were to close it.
    RefPtr<Tela_Level_Select> held(select);
    // The information panel's confirm, reached while the panel is still out of sight.
    select->onConfirmaClicked(nullptr, ControlEvent::TouchUpInside);
    // Time enough for a scene change or a slide to show itself, had the confirm started one.
    stepSeconds(1.0f);
    EXPECT_EQ(director().getRunningScene()->getTag(), 996);
    EXPECT_EQ(select->getParent(), menu) << "the level select stays open";
    EXPECT_TRUE(logs.contains("nenhuma fase escolhida"));
}

TEST_F(LevelSelectTest, TheInformationPanelsTextsStayInsideItsFrameInEveryLanguage) {
    // The panel pictures' frame is 24 of their pixels on every side.
    constexpr float kMoldura = 24.0f;
    passPhases(8);
    // Each language is reached through the function that builds its table.
    const struct {
        const char* nome;
        ValueMap (*tabela)();
    } kIdiomas[] = {{"English", &ENGLISH::get_idioma},
                    {"Portuguese", &PORTUGUESE::get_idioma},
                    {"Spanish", &SPANISH::get_idioma}};
    for (const auto& idioma : kIdiomas) {
        // Has to be set before the screen is opened, since its labels take their texts from this
        // global table.
        Ex_Idioma = idioma.tabela();
        Tela_Level_Select* select = open(false, 0);
        ASSERT_NE(select, nullptr);
        Node* info = select->getChildByTag(kInformacao);
        const Sprite* figura = find<Sprite>(info);
        ASSERT_NE(figura, nullptr);
        // A bounding box is given in the parent's coordinates, so it can be measured before the
        // panel slides in and still serve afterwards.
        const Rect caixa = figura->getBoundingBox();
        // The picture is drawn scaled, so the frame's 24 pixels are scaled along with it. At a
        // scale of 0.5 the margin would be 12.
        const float moldura = kMoldura * figura->getScaleX();
        const float esquerda = caixa.origin.x + moldura;
        const float direita = caixa.origin.x + caixa.size.width - moldura;
        // A normal, an endless and the bonus phase.
        for (int slot : {21, 26, 29}) {
            SCOPED_TRACE(testing::Message() << idioma.nome << ", slot " << slot);
            tapNode(levelButton(select, slot));
            stepSeconds(0.6f);
            // Title, kind and text, each inside the frame and below the one before.
            float acima = caixa.origin.y + caixa.size.height - moldura;
            // Label 2 is left out because the panel keeps it empty.
            for (int tag : {1, 3, 4}) {
                const Rect texto = info->getChildByTag(tag)->getBoundingBox();
                EXPECT_GE(texto.origin.x, esquerda) << tag;
                EXPECT_LE(texto.origin.x + texto.size.width, direita) << tag;
                EXPECT_LE(texto.origin.y + texto.size.height, acima) << tag;
                // The bottom of this text becomes the ceiling for the next, so overlapping texts
                // fail as well as ones that leave the frame.
                acima = texto.origin.y;
            }
            select->onVoltarClicked(nullptr, ControlEvent::TouchUpInside);
            stepSeconds(0.6f);
        }
        select->removeFromParent();
    }
}

TEST_F(LevelSelectTest, TurningThePageLeavesOneScreenOfTheNewPage) {
    // From page 3, arrow 333 leads back to page 2, which comes in from the left, and 334 on to
    // page 4 from the right.
    const struct {
        int arrow;
        int page;
        bool fromTheLeft;
    } cases[] = {{333, 2, true}, {334, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrow);
        Tela_Level_Select* third = open(false, 3);
        ASSERT_NE(third, nullptr);
        const Vec2 home = third->getChildByTag(kPagina)->getPosition();
        tapNode(pageButton(third, c.arrow));
        // Counted before time is stepped, while the old page is still on its way out.
        EXPECT_EQ(count<Tela_Level_Select>(menu), 2) << "both slide for half a second";
        Tela_Level_Select* next = nullptr;
        // The new page is the level select that is not the one opened here; count and find cannot
        // tell them apart.
        for (Node* child : menu->getChildren()) {
            if (auto* s = dynamic_cast<Tela_Level_Select*>(child); s && s != third)
                next = s;
        }
        ASSERT_NE(next, nullptr);
        // Read at the start of the slide, when the new page is still beyond the edge it comes
        // from.
        const float x = next->getChildByTag(kPagina)->getPositionX();
        if (c.fromTheLeft) {
            EXPECT_LT(x, 0) << "it enters from the left";
        } else {
            EXPECT_GT(x, VisibleArea::right().x) << "it enters from the right";
        }
        stepSeconds(0.6f);
        // The old page has left the menu and third may point to a destroyed node, so the remaining
        // screen is looked up again.
        ASSERT_EQ(count<Tela_Level_Select>(menu), 1);
        EXPECT_EQ(find<Tela_Level_Select>(menu)->getPagina(), c.page);
        EXPECT_EQ(find<Tela_Level_Select>(menu)->getChildByTag(kPagina)->getPosition(), home);
        find<Tela_Level_Select>(menu)->removeFromParent();
    }
}

TEST_F(LevelSelectTest, ClosingOverTheMenuSlidesOutAndLeaves) {
    Tela_Level_Select* select = open(true);
    ASSERT_NE(select, nullptr);
    select->onFecharClicked(nullptr, ControlEvent::TouchUpInside);
    // Two steps around the half-second slide: at 0.3 seconds the page is still there, at 0.6 it
    // has gone.
    stepSeconds(0.3f);
    EXPECT_EQ(count<Tela_Level_Select>(menu), 1);
    stepSeconds(0.3f);
    EXPECT_EQ(count<Tela_Level_Select>(menu), 0);
    // Closing takes away the overlay and leaves the menu's scene running.
    EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaMenu);
}

namespace {

// The level select the game-over panel's menu button opens inside a finished game.
class LevelSelectOverGameTest : public menu_testing::TelasTest {
  protected:
    void SetUp() override {
        TelasTest::SetUp();
        Scene* scene = Tela_Game::get_Scene(0, 2, 2);
        ASSERT_NE(scene, nullptr);
        director().runWithScene(scene);
        stepSeconds(1.0f);
        game = Tela_Game::getInstance();
        ASSERT_NE(game, nullptr);
        // The game has to accept the request to end before its result is shown; the assertion
        // stops the setup if it refuses.
        ASSERT_TRUE(game->pedeFimJogo());
        game->exibeFimJogo();
        stepSeconds(0.6f);
        panel = find<Tela_GameOver>(game);
        ASSERT_NE(panel, nullptr);
        // The panel is the current overlay at this point. Opening the level select from it hands
        // that tag on, which the tests below depend on.
        ASSERT_EQ(panel->getTag(), kTagOverlayAtual);
        tapMember("onMenuClicked");
        // Lets the level select finish sliding in before a test acts on it.
        stepSeconds(0.6f);
        select = find<Tela_Level_Select>(game);
        ASSERT_NE(select, nullptr);
    }

    // The game layer's current overlays.
    int current() const {
        int n = 0;
        for (Node* child : game->getChildren())
            n += child->getTag() == kTagOverlayAtual;
        return n;
    }

    // Plain pointers into the running scene, which own nothing. select must not be used once its
    // page has slid out after a turn or a close.
    Tela_Game* game = nullptr;
    Tela_GameOver* panel = nullptr;
    Tela_Level_Select* select = nullptr;
};

}  // namespace

// A page turned over the game takes the old page's place as the one current overlay, and its
// close brings the panel back.
TEST_F(LevelSelectOverGameTest, ATurnedPageIsTheCurrentOverlay) {
    select->onDireitaClicked(nullptr, ControlEvent::TouchUpInside);
    Tela_Level_Select* next = nullptr;
    // The turned page is already a child of the game when the click returns, so it can be found
    // without stepping time.
    for (Node* child : game->getChildren()) {
        if (auto* s = dynamic_cast<Tela_Level_Select*>(child); s && s != select)
            next = s;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getTag(), kTagOverlayAtual);
    // Checked with both pages still in the tree, so the old one has to give up the tag at the
    // click and not at the end of its slide.
    EXPECT_EQ(current(), 1) << "the old page leaves as no overlay of the game";
    stepSeconds(0.6f);
    EXPECT_EQ(count<Tela_Level_Select>(game), 1);
    // Closed from the second page, so the way back to the panel has to survive the page turn.
    next->onFecharClicked(nullptr, ControlEvent::TouchUpInside);
    EXPECT_EQ(panel->getTag(), kTagOverlayAtual);
    EXPECT_EQ(current(), 1);
}

TEST_F(LevelSelectOverGameTest, ClosingBringsTheGameOverPanelBack) {
    EXPECT_EQ(select->getTag(), kTagOverlayAtual);
    // The panel stays in the tree under another tag, which is how it can be brought back instead
    // of built again.
    EXPECT_EQ(panel->getTag(), kTagOverlayAfastado);
    EXPECT_TRUE(pageButton(select, 444)->isVisible()) << "home shows over the game";
    select->onFecharClicked(nullptr, ControlEvent::TouchUpInside);
    EXPECT_TRUE(logs.contains("=====  Tela_Game::getInstance()->retorna_Layer_Old();"));
    // The tags change within the click, with no time stepped in between.
    EXPECT_EQ(current(), 1) << "while the page slides out, the panel alone is current";
    EXPECT_EQ(panel->getTag(), kTagOverlayAtual);
    stepSeconds(0.6f);
    EXPECT_EQ(find<Tela_Level_Select>(game), nullptr);
    // The panel's content is back at the centre once the slide is over.
    EXPECT_EQ(panel->getChildByTag(kTagPainel)->getPosition(), VisibleArea::centre());
    EXPECT_EQ(current(), 1);
}
