/*
 * Follows the start of the game from the splash through the intro to the main menu, by stepping
 * frames and reading the recorded sounds, logs and scenes. The intro can end in two ways, by its
 * own animation or by a skip, and both must lead to exactly one menu, which the tests count
 * through the line the menu logs when it loads. Two animations are nested: the intro's own one
 * holds the character inside one of its parts. Tests that depend on the moment of the end first
 * measure it in a separate run.
 */
#include <gtest/gtest.h>

#include <set>

#include "AppDelegate.h"
#include "Telas/Tela_Inicial.h"
#include "Telas/Tela_Intro.h"
#include "Telas/Tela_Splash.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/push_button.h"
#include "engine/texture_cache.h"
#include "engine/timeline_animation.h"
#include "engine/timeline_cache.h"
#include "menu_fixture.h"

using namespace engine;

namespace {

// These three stop after the file name, so a recorded call is found whatever arguments follow it.
constexpr const char* kSomHeim = "playEffect(res/Som-Heim.mp3";
constexpr const char* kSomGrama = "playEffect(res/Som-Grama.mp3";
constexpr const char* kSomIntro = "playEffect(res/Som-Intro.mp3";

// Starts the intro on its own, without the splash, and finds its two animations by what they
// contain, since neither is looked up by name or tag.
class IntroTest : public menu_testing::TelasTest {
  protected:
    Tela_Intro* startIntro() {
        Scene* scene = Tela_Intro::get_Scene();
        EXPECT_NE(scene, nullptr);
        director().runWithScene(scene);
        stepFrames(1);
        return running<Tela_Intro>();
    }
    // The intro's own animation is the one with the "Carros" sequence.
    TimelineAnimation* introAnimation(Tela_Intro* intro) {
        for (Node* child : intro->getChildren()) {
            auto* anim = dynamic_cast<TimelineAnimation*>(child);
            if (anim && anim->getAsset()->findSequence("Carros"))
                return anim;
        }
        return nullptr;
    }
    // The character is the animation hung inside the part "AnchorPoint" of the intro's animation,
    // so that one has to be found first.
    TimelineAnimation* character(Tela_Intro* intro) {
        TimelineAnimation* stage = introAnimation(intro);
        return stage ? find<TimelineAnimation>(stage->getPart("AnchorPoint")) : nullptr;
    }
    // The frames from a new intro's first frame to the one its mountain ends on, when the fade
    // to the menu starts; the director is reset afterwards.
    int framesToTheMountainsEnd() {
        // Counting begins after the one frame that startIntro runs. The tests that replay the
        // number start the same way, so their frames line up with these.
        startIntro();
        int frames = 0;
        // The limit of 1800 frames, 30 s, keeps the loop finite if the fade never comes.
        while (!director().isInTransition() && frames < 30 * 60) {
            stepFrames(1);
            ++frames;
        }
        director().reset();
        return frames;
    }
    // Steps until the running scene is a new one, at most `seconds`; the frames it took.
    int stepUntilSceneChanges(float seconds) {
        Scene* before = director().getRunningScene();
        const int limit = static_cast<int>(seconds * 60);
        for (int frame = 1; frame <= limit; ++frame) {
            stepFrames(1);
            if (director().getRunningScene() != before)
                return frame;
        }
        return -1;
    }
};

}  // namespace

TEST_F(IntroTest, TheSplashReplacesItselfOnceAfterTwoSecondsWithAFade) {
    // Empties the list of names left by earlier work, so that the next call returns only what the
    // splash asked for.
    TextureCache::instance().takePreloads();
    director().runWithScene(Tela_Splash::createScene());
    // Named as it enters, before any frame, so that a window can read it while it opens.
    const std::vector<std::string> named = TextureCache::instance().takePreloads();
    ASSERT_EQ(named.size(), 1u);
    EXPECT_TRUE(named[0].ends_with("Splash-Vertical.png")) << named[0];
    stepFrames(1);
    Scene* splash = director().getRunningScene();
    ASSERT_NE(find<Tela_Splash>(splash), nullptr);
    // With the frame already run this makes 119 of the 120 frames in two seconds, one short of the
    // change. The two frames stepped below then cross it.
    stepSeconds(2.0f - 2 * kFrame);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(TimelineCache::instance().size(), 2u)
        << "the character's and the intro's timelines are read while the splash waits";
    // And their atlases named, so that a window makes them while the splash only waits.
    const std::vector<std::string> atlases = TextureCache::instance().takePreloads();
    // Exactly two, because the splash's own picture was taken from the list above and must not be
    // named again.
    ASSERT_EQ(atlases.size(), 2u);
    EXPECT_TRUE(atlases[0].ends_with("Gaf-Personagem.png")) << atlases[0];
    EXPECT_TRUE(atlases[1].ends_with("Animacao-Inicial.png")) << atlases[1];
    stepFrames(2);
    EXPECT_TRUE(director().isInTransition()) << "the fade to the intro starts at 2.0 s";

    // A set keeps each scene once, however many frames it runs. The splash and one intro make 2;
    // an intro opened a second time would make 3.
    std::set<Scene*> scenes{splash};
    for (int i = 0; i < 8 * 60; ++i) {
        stepFrames(1);
        scenes.insert(director().getRunningScene());
    }
    EXPECT_EQ(scenes.size(), 2u) << "the splash opens one intro and nothing else";
    EXPECT_NE(running<Tela_Intro>(), nullptr);
}

TEST_F(IntroTest, TheStoryRunsToTheMenuOnItsOwnWithItsJumpsAndOneShout) {
    Tela_Intro* intro = startIntro();
    ASSERT_NE(intro, nullptr);
    TimelineAnimation* hero = character(intro);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(countCalls(kSomIntro), 1);
    // His animation is loaded but must not run until an event of the intro's animation sets it
    // going.
    EXPECT_FALSE(hero->isPlaying()) << "he waits for the cars on his first frame";

    Label* title = dynamic_cast<Label*>(intro->getChildByTag(1));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisible());

    // Leaves the loop on the first frame of the fade, so the sounds are counted up to the end of
    // the story and no further.
    for (int frame = 0; frame < 30 * 60 && !director().isInTransition(); ++frame)
        stepFrames(1);
    ASSERT_TRUE(director().isInTransition()) << "the end of the mountain fades to the menu";
    // Makes sure the story ended by itself and was not skipped.
    EXPECT_FALSE(logs.contains("onSkipClicked"));
    EXPECT_EQ(countCalls(kSomHeim), 1);
    EXPECT_EQ(countCalls(kSomGrama), 3) << "one grass step at the end of each of the three jumps";
    EXPECT_EQ(countCalls("stopMusic"), 0) << "the natural end leaves the sound alone";

    stepSeconds(0.6f);
    ASSERT_NE(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaMenu);
    EXPECT_FALSE(director().isInTransition());
    // The menu logs this line when it loads, so a count of 1 means that only one was built.
    EXPECT_EQ(countLogs("===> Tela_Inicial::onNodeLoaded();"), 1);
}

TEST_F(IntroTest, SkipStopsTheSoundAtOnceAndLeadsToOneMenuFromAnyMoment) {
    // During the cars, during the mountain, and on the very frame the mountain ends.
    const int end = framesToTheMountainsEnd();
    // The case named "mountain" skips after 480 frames, which must lie before the measured end or
    // it would test nothing new.
    ASSERT_GT(end, 8 * 60);
    const struct {
        const char* when;
        int frames;
    } kCases[] = {{"cars", 60}, {"mountain", 8 * 60}, {"the mountain's end", end}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.when);
        // Clears the lines of the measuring run and of the earlier cases, so the count of loaded
        // menus belongs to this case alone.
        logs.clear();
        Tela_Intro* intro = startIntro();
        ASSERT_NE(intro, nullptr);
        stepFrames(c.frames);
        // Done after the wait and just before the skip, so both stops counted below come from the
        // skip.
        audio().clearCalls();
        intro->onSkipClicked(nullptr, ControlEvent::TouchUpInside);
        EXPECT_EQ(countCalls("stopAllEffects"), 1);
        EXPECT_EQ(countCalls("stopMusic"), 1);
        EXPECT_TRUE(logs.contains("===> Tela_Intro::onSkipClicked();"));
        stepSeconds(1.0f);
        EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaMenu);
        EXPECT_EQ(countLogs("===> Tela_Inicial::onNodeLoaded();"), 1);
        director().reset();
    }
}

TEST_F(IntroTest, SkipAndTheNaturalEndTogetherBuildOneMenu) {
    const int end = framesToTheMountainsEnd();
    // The measuring run has itself started a fade to the menu, and what it logged must not be
    // counted here.
    logs.clear();

    // Skip a few frames before the mountain ends: its end comes while the fade still shows
    // the intro.
    Tela_Intro* intro = startIntro();
    // Five frames before the end, far less than the fade lasts, so the mountain ends while the
    // intro is still showing.
    stepFrames(end - 5);
    intro->onSkipClicked(nullptr, ControlEvent::TouchUpInside);
    stepSeconds(2.0f);
    EXPECT_EQ(countLogs("===> Tela_Inicial::onNodeLoaded();"), 1);
    EXPECT_EQ(director().getRunningScene()->getTag(), kTagCenaMenu);
}

TEST_F(IntroTest, EveryPulaEventMakesHimJumpAndOnlyTheThirdShouts) {
    Tela_Intro* intro = startIntro();
    ASSERT_NE(intro, nullptr);
    TimelineAnimation* hero = character(intro);
    ASSERT_NE(hero, nullptr);
    // "30" starts like "3" but must stay silent: the whole text is compared, not its first
    // character.
    for (const char* data : {"", "1", "30", "3"}) {
        SCOPED_TRACE(data);
        audio().clearCalls();
        // Built like an action read from a timeline, with the event's name first and its data as
        // the last entry.
        TimelineAction action("Pula", {"Pula", "false", "false", data});
        // The action lives on the stack and no frame is stepped before the checks, so the listener
        // has to do its work during this call.
        director().getEventDispatcher().dispatchCustomEvent("Pula", &action);
        EXPECT_EQ(hero->getSequenceName(), "Pulando");
        EXPECT_TRUE(hero->isPlaying());
        EXPECT_EQ(hero->getFps(), static_cast<unsigned>(Ex_Animacoes["Pulando"].asInt()));
        EXPECT_EQ(countCalls(kSomHeim), std::string(data) == "3" ? 1 : 0);
    }
}

TEST_F(IntroTest, TheTitleWordsFlyInFromThreeTimesTheFirstWordsPlace) {
    Tela_Intro* intro = startIntro();
    ASSERT_NE(intro, nullptr);
    Label* labels[3];
    Vec2 home[3];
    for (int i = 0; i < 3; ++i) {
        labels[i] = dynamic_cast<Label*>(intro->getChildByTag(i + 1));
        ASSERT_NE(labels[i], nullptr);
        // Read before mostraLogo, which moves the words away from these places.
        home[i] = labels[i]->getPosition();
    }
    intro->mostraLogo();
    // All three starting points come from the first word's x, not from each word's own. With x1 at
    // 100 they are 300, -300 and 300, so the second word comes from the other side.
    const float x1 = home[0].x;
    EXPECT_FLOAT_EQ(labels[0]->getPositionX(), 3 * x1);
    EXPECT_FLOAT_EQ(labels[1]->getPositionX(), -3 * x1);
    EXPECT_FLOAT_EQ(labels[2]->getPositionX(), 3 * x1);
    stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(labels[1]->getPositionX(), -3 * x1) << "the second word waits 0.25 s";
    stepSeconds(0.6f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(labels[i]->isVisible());
        // After 0.8 s in all, the words must stand exactly where the layout had put them.
        EXPECT_EQ(labels[i]->getPosition(), home[i]);
    }
}

TEST_F(IntroTest, TheEndOfItsOwnJumpSequenceChangesNothing) {
    Tela_Intro* intro = startIntro();
    ASSERT_NE(intro, nullptr);
    TimelineAnimation* stage = introAnimation(intro);
    TimelineAnimation* hero = character(intro);
    const std::string playing = stage->getSequenceName();
    // Leaves only the sounds of the call below, which must make none.
    audio().clearCalls();
    // The intro's own animation has a sequence with the same name as the event that makes him
    // jump. Its end must neither start him nor change what the intro is playing.
    intro->onSequenceEnded(stage, "Pula");
    EXPECT_EQ(stage->getSequenceName(), playing);
    EXPECT_FALSE(hero->isPlaying());
    EXPECT_TRUE(audio().calls().empty());
}

// Goes through the real application start instead of building a scene, so it covers the choice of
// the first screen.
TEST_F(IntroTest, TheGameStartsOnTheSplash) {
    AppDelegate app;
    ASSERT_TRUE(app.launch());
    stepFrames(1);
    EXPECT_NE(running<Tela_Splash>(), nullptr);
}
