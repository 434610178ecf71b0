/*
 * Runs particle emitters frame by frame and checks how many particles live, when an emitter ends,
 * and whether particles follow a moving parent. The first three cases build their settings in code
 * from one short burst and change what they need. The last writes property list files to temporary
 * assets and loads them by path, covering both values that fall back to defaults and files that
 * are refused outright. Positions are read from the draw list, so they are what would be seen on
 * screen.
 */
#include "engine/particle_system.h"

#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/scene.h"
#include "support/headless_app.h"
#include "support/temp_assets.h"

using namespace engine;

namespace {

class Particles : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runEmptyScene();
    }
    // At 100 particles a second for 0.2 s this emits 20, below the cap of 30. Zero speed keeps
    // each particle where it was born, so position checks need not allow for drift.
    ParticleConfig burst() {
        ParticleConfig c;
        c.maxParticles = 30;
        c.duration = 0.2f;
        c.emissionRate = 100;
        c.life = 0.5f;
        c.speed = 0;
        return c;
    }
    Scene* scene = nullptr;
    testing_support::TempAssets assets;
};

// Averages two opposite corners of the first textured quad. Quads without a texture are passed
// over, and (-1, -1) means that nothing suitable was drawn.
Vec2 firstParticleCentre(const Node* root) {
    DrawList list;
    root->visit(list, {});
    for (const auto& command : list.commands()) {
        if (command.kind == DrawList::Command::Kind::Quad && command.quad.texture) {
            const auto& c = command.quad.corners;
            return {(c[0].x + c[3].x) / 2, (c[0].y + c[3].y) / 2};
        }
    }
    return {-1, -1};
}

}  // namespace

TEST_F(Particles, AFiniteBurstEndsAndRemovesItself) {
    ParticleSystem* confetti = ParticleSystem::createWithConfig(burst());
    confetti->setAutoRemoveOnFinish(true);
    scene->addChild(confetti, 9990);
    // Twelve frames are 0.2 s, the whole emitting time. The emitter is then inactive, but its 20
    // particles still have life left, so it stays in the scene.
    stepFrames(12);
    EXPECT_EQ(confetti->getParticleCount(), 20u);
    EXPECT_FALSE(confetti->isActive());
    // Another 0.5 s outlasts the youngest particle, and the emitter leaves the scene by itself.
    // The confetti pointer must not be used from here on.
    stepFrames(30);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Particles, AContinuousEmitterStaysWithinItsMaximum) {
    ParticleConfig c = burst();
    // A duration of -1 means emit without end. With a life of 100 s nothing dies during the 10 s
    // run, so about 1000 particles would appear if the maximum of 30 did not hold them back.
    c.duration = -1;
    c.life = 100;
    ParticleSystem* lava = ParticleSystem::createWithConfig(c);
    scene->addChild(lava);
    // Fading to zero opacity hides the emitter without finishing it, so a continuous one has to be
    // removed explicitly.
    lava->runAction(fadeOut(0.5f));
    stepFrames(600);
    EXPECT_EQ(lava->getParticleCount(), 30u);
    EXPECT_FALSE(lava->isFinished());
    EXPECT_EQ(lava->getOpacity(), 0);
    lava->removeFromParentAndCleanup(true);
}

TEST_F(Particles, FreeParticlesStayBehindAndGroupedOnesFollow) {
    for (auto type : {ParticleConfig::PositionType::Free, ParticleConfig::PositionType::Grouped}) {
        ParticleConfig c = burst();
        // With a single particle, the first quad found is bound to be the one being followed.
        c.maxParticles = 1;
        c.positionType = type;
        Node* track = Node::create();
        scene->addChild(track);
        ParticleSystem* emitter = ParticleSystem::createWithConfig(c);
        emitter->setPosition(100, 100);
        track->addChild(emitter);
        stepFrames(1);
        // The parent moves after the particle is born and no frame follows. A free particle stays
        // at y 100, while a grouped one is carried up to 150.
        track->setPositionY(50);
        const Vec2 seen = firstParticleCentre(track);
        EXPECT_EQ(seen,
                  type == ParticleConfig::PositionType::Free ? Vec2(100, 100) : Vec2(100, 150));
        track->removeFromParent();
    }
}

TEST_F(Particles, FilesAreReadWithTheirKeysAndBadOnesRefused) {
    // Good and bad entries are mixed on purpose: whole numbers where fractions are allowed, an end
    // colour with one component instead of four, and an unknown position type. One bad key must
    // not spoil the others.
    assets.write("res/Particula-Parabens.plist",
                 "<plist version=\"1.0\"><dict>"
                 "<key>maxParticles</key><integer>80</integer>"
                 "<key>duration</key><real>0.3</real>"
                 "<key>gravityY</key><integer>-300</integer>"
                 "<key>startColor</key><array><real>1</real><real>0.5</real><real>0</real>"
                 "<real>1</real></array>"
                 "<key>endColor</key><array><real>1</real></array>"
                 "<key>positionType</key><string>sideways</string>"
                 "<key>blendAdditive</key><true/>"
                 "</dict></plist>");
    assets.write("res/Particula-Lava.plist", "<plist><array/></plist>");
    ParticleSystem* confetti = ParticleSystem::create("res/Particula-Parabens.plist");
    ASSERT_NE(confetti, nullptr);
    const ParticleConfig& c = confetti->getConfig();
    EXPECT_EQ(c.maxParticles, 80);
    EXPECT_FLOAT_EQ(c.duration, 0.3f);
    // The file has no gravityX, so x keeps its default of 0.
    EXPECT_EQ(c.gravity, Vec2(0, -300));
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0.0f) << "a bad colour keeps the default";
    // An unknown word falls back to Free, and the log names it so that the mistake can be found.
    EXPECT_EQ(c.positionType, ParticleConfig::PositionType::Free);
    EXPECT_TRUE(c.additive);
    EXPECT_TRUE(logs.contains("sideways"));
    EXPECT_TRUE(logs.contains("endColor"));

    // This file parses, but its top level is an array rather than a dictionary of keys. The next
    // one was never written to the assets. Both give null instead of an emitter with default
    // settings.
    EXPECT_EQ(ParticleSystem::create("res/Particula-Lava.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("res/Particula-Gelo.plist"), nullptr);
}
