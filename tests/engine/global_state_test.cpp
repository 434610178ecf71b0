/*
 * Checks that one seeded reset returns engine-wide state to a known start, so a replay draws the
 * same numbers and finds no leftovers. The first test gathers a sample from each random source
 * into one struct and compares samples taken after resets. The second fills the frame cache, audio
 * service, search paths and running scene, resets, and looks at what remains, while a callback
 * registered at start-up records when in the reset it ran.
 */
#include "engine/global_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/file_source.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/sprite_frame_cache.h"
#include "support/headless_app.h"

using namespace engine;

namespace {

// What a registered reset saw when it ran: whether a scene was still running.
std::vector<bool> g_sawScene;
const GlobalReset kWatch([] {
    g_sawScene.push_back(Director::getInstance()->getRunningScene() != nullptr);
});

class GlobalState : public testing_support::HeadlessTest {};

// Every draw a replay depends on: the engine's generator, the C library's, the shuffle's seed
// and where a new particle emitter puts its first particle.
struct Draws {
    std::vector<int> engine;
    std::vector<int> c;
    uint32_t shuffle = 0;
    size_t particles = 0;
    float particleX = 0;

    bool operator==(const Draws&) const = default;
};

// Needs a running scene to hold the emitter. It also uses up random numbers, so a second call
// without a reset starts further along the sequences.
Draws drawEverything() {
    Draws d;
    for (int i = 0; i < 5; ++i) {
        d.engine.push_back(randomInt(0, 1 << 20));
        d.c.push_back(std::rand());
    }
    d.shuffle = shuffleSeed();
    ParticleConfig config;
    // Only x varies and the speed is 0, so the particle's x comes from its random start alone.
    config.sourcePositionVariance = {100, 0};
    config.speed = 0;
    ParticleSystem* emitter = ParticleSystem::createWithConfig(config);
    Director::getInstance()->getRunningScene()->addChild(emitter);
    Director::getInstance()->mainLoop(1.0f / 60.0f);
    DrawList list;
    emitter->visit(list, {});
    d.particles = list.commands().size();
    if (d.particles > 0)
        d.particleX = list.commands().front().quad.corners[0].x;
    return d;
}

}  // namespace

TEST_F(GlobalState, TheSameSeedGivesTheSameDrawsWhateverRanBefore) {
    runEmptyScene();
    const Draws first = drawEverything();
    for (int i = 0; i < 3; ++i)
        drawEverything();

    resetGlobalState(kSeed);
    // The reset drops the running scene, and drawEverything needs one.
    runEmptyScene();
    EXPECT_EQ(drawEverything(), first);
    EXPECT_EQ(first.shuffle, kSeed);
    EXPECT_GT(first.particles, 0u);

    resetGlobalState(kSeed + 1);
    runEmptyScene();
    // A generator that ignored the seed would pass the equality above but not this.
    EXPECT_NE(drawEverything().engine, first.engine);
}

TEST_F(GlobalState, LeavesNothingOfTheLastRunAndThenRunsTheRegisteredResets) {
    runEmptyScene();
    SpriteFrameCache::instance().addSpriteFrame(
        SpriteFrame::create(Texture::create("x.png", {4, 4}), {0, 0, 4, 4}), "x");
    Services::setAudio(std::make_unique<RecordingAudio>());
    Services::audio().playMusic("res/a.mp3", true);
    FileSource::instance().setSearchPaths({"Builder"});
    const std::string root = FileSource::instance().getRoot();
    // Forgets earlier resets, so the single entry expected below belongs to this one.
    g_sawScene.clear();

    resetGlobalState(kSeed);

    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(SpriteFrameCache::instance().size(), 0u);
    EXPECT_FALSE(Services::audio().isMusicPlaying());
    EXPECT_TRUE(FileSource::instance().getSearchPaths().empty());
    EXPECT_EQ(FileSource::instance().getRoot(), root);
    EXPECT_EQ(g_sawScene, std::vector<bool>{false});
}
