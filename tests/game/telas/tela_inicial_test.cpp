/*
 * Drives the main menu through its real scene and checks its buttons and their tooltip, the
 * scrolling tips, the idling character and the ways in and out of the menu. Each test sets the
 * stored settings first, because the menu reads them as it opens, then calls openMenu and steps
 * frames by hand. Input goes either through queued touches, which need a frame to arrive, or
 * straight to the menu's handlers, which act at once. Settings outlive a reset of the director,
 * and some tests rely on that to open a second menu.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Telas/Tela_Comentario.h"
#include "Telas/Tela_Config.h"
#include "Telas/Tela_Info.h"
#include "Telas/Tela_Inicial.h"
#include "Telas/Tela_Level_Select.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/push_button.h"
#include "engine/timeline_animation.h"
#include "menu_fixture.h"

using namespace engine;

namespace {

// Opens the menu and finds its parts for the tests below. Members are looked up by name and the
// tooltip by tag, so a renamed member or a changed tag shows up as null.
class MenuTest : public menu_testing::TelasTest {
  protected:
    Tela_Inicial* openMenu() {
        Scene* scene = Tela_Inicial::get_Scene();
        // An ASSERT cannot be used in a function that returns a pointer, so the failure is
        // recorded here and null is returned by hand. Callers assert on the result.
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        EXPECT_EQ(scene->getTag(), kTagCenaMenu);
        director().runWithScene(scene);
        stepFrames(1);
        // The static instance and the menu in the running scene must be the same object before a
        // test works on either.
        EXPECT_EQ(Tela_Inicial::getInstance(), running<Tela_Inicial>());
        return Tela_Inicial::getInstance();
    }
    // Gives null both for an unknown name and for a member that is no PushButton.
    static PushButton* button(Tela_Inicial* menu, const std::string& name) {
        return dynamic_cast<PushButton*>(menu->getMembro(name));
    }

    // The tag 21 is used twice: for the tooltip among the menu's children and for the label inside
    // the tooltip.
    Label* tooltipLabel(Tela_Inicial* menu) {
        Node* tooltip = menu->getChildByTag(21);
        return tooltip ? dynamic_cast<Label*>(tooltip->getChildByTag(21)) : nullptr;
    }
    // Holds the middle of the button for the given frames and lets go at the same point. The last
    // frame is needed to deliver the queued release. At 60 frames a second, 6 frames are a tap of
    // 0.1 s and 40 a hold of about 0.67 s.
    void press(PushButton* b, int frames) {
        const Vec2 p = middleOf(b);
        director().queueTouchBegan(0, p);
        stepFrames(frames);
        director().queueTouchEnded(0, p);
        stepFrames(1);
    }
};

}  // namespace

TEST_F(MenuTest, AQuickTapOpensTheScreenAndALongPressOnlyShowsTheTitle) {
    // This version's information screen has been seen: nothing opens by itself.
    Configs::bd_ExibeInfo();
    Tela_Inicial* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    PushButton* options = button(menu, "_btn_config");
    ASSERT_NE(options, nullptr);
    Label* tip = tooltipLabel(menu);
    ASSERT_NE(tip, nullptr);
    // Counts instead of asking whether one is open, since the screen from the first tap stays for
    // the whole test and the number has to remain 1.
    const auto opened = [menu] { return count<Tela_Config>(menu); };

    press(options, 6);
    EXPECT_EQ(opened(), 1) << "a quick tap opens the options";
    EXPECT_EQ(tip->getString(), Ex_Idioma["CONFIG_TITULO"].asString());
    stepSeconds(0.6f);
    EXPECT_EQ(tip->getOpacity(), 0) << "and its tooltip fades out again";
    // Out of the way of the presses below.
    if (Tela_Config* config = find<Tela_Config>(menu))
        config->setVisible(false);

    press(options, 40);
    EXPECT_EQ(opened(), 1) << "a press held past the fade-in opens nothing";
    // Not compared with 255, because press runs one more frame after the release and the fade back
    // may have begun.
    EXPECT_GT(tip->getOpacity(), 240);
    stepSeconds(0.6f);
    EXPECT_EQ(tip->getOpacity(), 0);

    // A drag off the button clears the hold: the tooltip fades and the release opens nothing.
    const Vec2 on = middleOf(options);
    director().queueTouchBegan(0, on);
    stepFrames(10);
    // Moves 200 units sideways at the same height, which is off the button; the release then
    // happens there too.
    director().queueTouchMoved(0, {on.x + 200, on.y});
    stepFrames(20);
    director().queueTouchEnded(0, {on.x + 200, on.y});
    stepSeconds(0.6f);
    EXPECT_EQ(opened(), 1);
    EXPECT_EQ(tip->getOpacity(), 0);
}

TEST_F(MenuTest, APressOrAReleaseTakesOverFromTheTooltipsFadeStillRunning) {
    Configs::bd_ExibeInfo();
    Tela_Inicial* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    PushButton* options = button(menu, "_btn_config");
    Node* tooltip = menu->getChildByTag(21);
    ASSERT_NE(tooltip, nullptr);
    // Down, up outside the button and down again, each before the fade before it has ended.
    const struct {
        ControlEvent evento;
        // The opacity that the fade started by this event runs toward.
        uint8_t alvo;
    } kPassos[] = {{ControlEvent::TouchDown, 255},
                   {ControlEvent::TouchUpOutside, 0},
                   {ControlEvent::TouchDown, 255}};
    for (const auto& passo : kPassos) {
        // Converted to int because a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << "toward " << int{passo.alvo});
        const int antes = tooltipLabel(menu)->getOpacity();
        // Calls the handler directly, so the exact order of events is fixed and no touch has to
        // land on the button.
        menu->onConfigClicked(options, passo.evento);
        stepFrames(6);
        const int depois = tooltipLabel(menu)->getOpacity();
        // Comparing distances serves both directions: toward 0, going from 90 to 40 shrinks the
        // distance, and toward 255, going from 40 to 90 does. An old fade still pulling the other
        // way would spoil this.
        EXPECT_LT(std::abs(passo.alvo - depois), std::abs(passo.alvo - antes));
        // Both parts of the tooltip fade on their own, so each must have dropped its old action. A
        // fade added on top of a running one would count 2.
        for (int tag : {21, 22})
            EXPECT_EQ(tooltip->getChildByTag(tag)->getNumberOfRunningActions(), 1u)
                << "one fade at a time on part " << tag;
    }
    stepSeconds(0.5f);
    EXPECT_EQ(tooltipLabel(menu)->getOpacity(), 255);
    // None of the three events is a release inside the button, so no options screen may have
    // opened.
    EXPECT_EQ(count<Tela_Config>(menu), 0);
}

TEST_F(MenuTest, TheTooltipStandsBesideTheButtonTowardTheMiddle) {
    Tela_Inicial* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    Node* tooltip = menu->getChildByTag(21);
    ASSERT_NE(tooltip, nullptr);
    const float middle = director().getVisibleSize().width / 2;
    // Up to and including the middle the tooltip stands 50 to the right of the button and is
    // anchored at its left edge; past it, 50 to the left and anchored at its right edge. So 60
    // gives 110, and middle + 1 gives middle - 49.
    const struct {
        float x;
        Vec2 anchor;
        float at;
    } kCases[] = {{60, {0, 0.5f}, 110},
                  {middle, {0, 0.5f}, middle + 50},
                  {middle + 1, {1, 0.5f}, middle - 49}};
    for (const auto& c : kCases) {
        menu->exibeInfoBotao({c.x, 300}, "Options");
        EXPECT_EQ(tooltip->getAnchorPoint(), c.anchor) << c.x;
        EXPECT_FLOAT_EQ(tooltip->getPositionX(), c.at) << c.x;
    }
}

TEST_F(MenuTest, TheTipsLineShowsEveryTipOncePerFillingInANewOrder) {
    Tela_Inicial* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    auto* line = dynamic_cast<Label*>(menu->getChildByTag(20));
    ASSERT_NE(line, nullptr);
    const std::string prefix = Ex_Idioma["AVISO_DICA"].asString() + ": ";
    EXPECT_EQ(line->getString(), prefix + Ex_Idioma["DICA_A"].asString());

    // The first tip scrolls off at 100 units a second (one frame has run already), then the
    // next starts where it began.
    const Vec2 start = line->getPosition();
    // The tip is off the screen when it has moved by its starting x plus its own width. A start of
    // 400 and a width of 600 make 1000 units, or 10 s.
    const float distance = start.x + line->getContentSize().width;
    stepSeconds(distance / 100 - 0.1f);
    // Stopped 0.1 s early, the line has 10 units left to go. One frame moves it about 1.67 units,
    // so the tolerance of 2.5 covers one frame of rounding.
    EXPECT_NEAR(line->getPositionX(), start.x - distance + 10, 2.5f);
    stepSeconds(0.2f);
    // Of the 0.2 s, the first half finishes the old tip and the second moves the new one 10 units
    // from its start.
    EXPECT_NEAR(line->getPositionX(), start.x - 10, 2.5f) << "the next tip starts where it began";

    std::vector<std::string> all;
    for (const char* key :
         {"DICA_A", "AVISO_TUTORIAL", "AVISO_NORMAIS", "AVISO_TEMPO_1", "AVISO_TEMPO_2"})
        all.push_back(prefix + Ex_Idioma[key].asString());
    // Sorted so that a filling can be compared by content, whatever order it came in.
    std::sort(all.begin(), all.end());
    // The line above took the first tip of the first filling; four more end it.
    std::vector<std::string> shown{line->getString()};
    std::vector<std::vector<std::string>> fillings;
    for (int i = 0; i < 14; ++i) {
        // Asks for the next tip directly instead of waiting for the scroll. With the one already
        // on the line, 14 calls make 15 tips, three fillings of five.
        menu->actionInfinita(line, start);
        shown.push_back(line->getString());
        // Every new tip must begin from the same place, or the line would drift from tip to tip.
        EXPECT_EQ(line->getPosition(), start);
    }
    for (size_t first = 0; first + 5 <= shown.size(); first += 5) {
        std::vector<std::string> filling(shown.begin() + first, shown.begin() + first + 5);
        // Stored before the sort below, since the last check compares the orders themselves.
        fillings.push_back(filling);
        std::sort(filling.begin(), filling.end());
        EXPECT_EQ(filling, all) << "filling " << first / 5;
    }
    ASSERT_EQ(fillings.size(), 3u);
    // Two orders may agree by chance, so the test fails only if all three are the same.
    EXPECT_FALSE(fillings[0] == fillings[1] && fillings[1] == fillings[2]);
}

TEST_F(MenuTest, TheRatingButtonShowsFromTheTwentyFirstGame) {
    // The two sides of the limit: 20 games still hide the button, 21 show it.
    for (int games : {20, 21}) {
        SCOPED_TRACE(games);
        settings().setInt("JOGADAS", games);
        Tela_Inicial* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        PushButton* vote = button(menu, "_btn_vote");
        ASSERT_NE(vote, nullptr);
        EXPECT_EQ(vote->isVisible(), games > 20);
        // Ends this menu so that the next pass opens a new one, which reads the changed count.
        director().reset();
    }
}

TEST_F(MenuTest, TheInformationScreenOpensAtTheFirstMenuOfAVersionOnly) {
    Tela_Inicial* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(count<Tela_Info>(menu), 1);
    // Drops the scene but not the settings, where the first menu has left the mark that the
    // information screen was shown.
    director().reset();
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(count<Tela_Info>(menu), 0);
}

TEST_F(MenuTest, TheMessageButtonShowsItsBadgeWhileAnAnswerIsUnread) {
    for (bool unread : {false, true}) {
        SCOPED_TRACE(unread);
        Configs::bd_setMensagemNova(unread);
        Tela_Inicial* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(button(menu, "_btn_comentario_2")->isVisible(), unread);
        EXPECT_EQ(button(menu, "_btn_comentario_1")->isVisible(), !unread);
        Configs::bd_setMensagemNova(!unread);
        // The flag was flipped behind the menu's back; this call has to read it again and swap the
        // two buttons without a new menu.
        menu->atualizaBtnSuporte();
        EXPECT_EQ(button(menu, "_btn_comentario_2")->isVisible(), !unread);
        director().reset();
    }
}

TEST_F(MenuTest, TheCharacterIdlesFivePassesFirstThenFourOfEachSequence) {
    Tela_Inicial* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    TimelineAnimation* hero = menu->get_Gaf_Sprite();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getSequenceName(), "Start_1");
    EXPECT_TRUE(hero->isLooped());
    // The number of ends each sequence must report before the next one starts. Only the very first
    // run needs five: when Start_1 comes round again it needs four, like the others.
    const struct {
        int passes;
        const char* next;
    } kOrder[] = {{5, "Start_2"}, {4, "Start_3"}, {4, "Start_4"}, {4, "Start_1"}, {4, "Start_2"}};
    for (const auto& step : kOrder) {
        // Taken before the ends are reported, as the last of them changes the sequence.
        const std::string playing = hero->getSequenceName();
        for (int pass = 1; pass <= step.passes; ++pass) {
            EXPECT_EQ(hero->getSequenceName(), playing) << "pass " << pass;
            // Reports the end by hand instead of playing the sequence through. The name is checked
            // before each report, so a change that comes one pass too early is seen.
            menu->onSequenceEnded(hero, playing);
        }
        EXPECT_EQ(hero->getSequenceName(), step.next);
        EXPECT_EQ(hero->getFps(), static_cast<unsigned>(Ex_Animacoes[step.next].asInt()));
    }
}

TEST_F(MenuTest, TheCharacterMovesToAnotherScreenAndBackAliveAndIdling) {
    Tela_Inicial* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    TimelineAnimation* hero = menu->get_Gaf_Sprite();
    ASSERT_NE(hero, nullptr);
    // The character hangs in a holder node, and it is the holder that changes parents; the
    // character stays its child throughout.
    Node* holder = hero->getParent();
    Node* home = holder->getParent();
    Node* preview = Node::create();
    menu->addChild(preview);

    menu->Gaf_Muda_Parent(preview);
    stepFrames(2);
    EXPECT_EQ(holder->getParent(), preview);
    EXPECT_EQ(hero->getParent(), holder);
    EXPECT_FALSE(hero->isPlaying());

    // The skin and the colour are changed while the character is away. Coming back must apply the
    // chosen skin and restore plain white.
    Configs::bd_setPersonagemEscolhido(5);
    hero->setColor({10, 10, 10});
    menu->Gaf_Recupera_Parent_Original();
    stepFrames(2);
    EXPECT_EQ(holder->getParent(), home);
    EXPECT_TRUE(hero->isPlaying());
    EXPECT_EQ(hero->getSequenceName(), "Start_1");
    EXPECT_EQ(hero->getColor(), (Color3B{255, 255, 255}));
    // A skin is worn by giving the visible part the sprite frame of the part that Ex_Skins names
    // for it, so the two frames must be the same.
    EXPECT_EQ(hero->getPart("CABECA")->getSpriteFrame(),
              hero->getPart(Ex_Skins["5"]["CABECA"].asString())->getSpriteFrame());
    // It still advances: the move cleaned nothing up.
    const unsigned frame = hero->getCurrentFrameIndex();
    stepFrames(10);
    EXPECT_NE(hero->getCurrentFrameIndex(), frame);
}

TEST_F(MenuTest, TheOverlaysReachTheMenuOnScreenWhileARebuiltOneWaitsForItsFade) {
    Tela_Inicial* naTela = openMenu();
    ASSERT_TRUE(naTela);
    EXPECT_EQ(segueRota(rotas().menuRodando), naTela);
    director().replaceSceneWithFade(Tela_Inicial::get_Scene(), 0.5f);
    // Building the second scene already replaces the static instance, although the first menu is
    // still the one on screen. The route must therefore not rely on that instance during the fade.
    ASSERT_NE(Tela_Inicial::getInstance(), naTela);
    EXPECT_EQ(segueRota(rotas().menuRodando), naTela);
    // Longer than the 0.5 s fade, after which the new menu is the one on screen.
    stepSeconds(0.6f);
    EXPECT_EQ(segueRota(rotas().menuRodando), Tela_Inicial::getInstance());
}

TEST_F(MenuTest, TheMenuSilencesEverythingAndTheBackKeyEndsTheGame) {
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_EQ(countCalls("stopMusic"), 1);
    EXPECT_EQ(countCalls("stopAllEffects"), 1);
    // The menu key is the counterexample: it reaches the same handler and is logged, but must not
    // end the game as the back key does.
    director().queueKeyReleased(static_cast<int>(KeyCode::Menu));
    stepFrames(1);
    EXPECT_TRUE(logs.contains("Tela_Inicial::keyReleased KEY_MENU was pressed"));
    EXPECT_FALSE(director().isEnding());
    pressBack();
    EXPECT_TRUE(director().isEnding());
}

TEST_F(MenuTest, PlayOpensTheLevelSelectOverTheMenu) {
    // This version's information screen seen: nothing covers the menu.
    Configs::bd_ExibeInfo();
    Tela_Inicial* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    tapMember("_btn_play");
    Tela_Level_Select* select = find<Tela_Level_Select>(menu);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->getParent(), menu);
    EXPECT_EQ(select->getLocalZOrder(), 100);
}

TEST_F(MenuTest, TheResetEndsOnANewMenuWithoutAFade) {
    Tela_Inicial* first = openMenu();
    ASSERT_NE(first, nullptr);
    Scene* before = director().getRunningScene();
    Configs::bd_clearDados(true);
    // A single frame is enough because the scene is swapped without a transition; with a fade the
    // old one would still be running here.
    stepFrames(1);
    EXPECT_NE(director().getRunningScene(), before);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaMenu);
    EXPECT_NE(Tela_Inicial::getInstance(), nullptr);
    EXPECT_EQ(Tela_Inicial::getInstance(), running<Tela_Inicial>());
}

TEST_F(MenuTest, TheMessageScreenOpensFromTheBadgeAndClearsItWhenItCloses) {
    Configs::bd_ExibeInfo();
    Configs::bd_setMensagemNova(true);
    Tela_Inicial* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    // Three frames, 0.05 s, is short enough to count as a tap and not as a hold for the tooltip.
    press(button(menu, "_btn_comentario_2"), 3);
    auto* messages = find<Tela_Comentario>(menu);
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->getLocalZOrder(), 100);
    stepSeconds(0.6f);
    messages->onFecharClicked(nullptr, ControlEvent::TouchUpInside);
    // Closing the screen must clear the flag and refresh the buttons of the menu that is already
    // open.
    EXPECT_TRUE(button(menu, "_btn_comentario_1")->isVisible());
    EXPECT_FALSE(button(menu, "_btn_comentario_2")->isVisible());
}
