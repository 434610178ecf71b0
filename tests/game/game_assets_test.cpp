/*
 * Loads the shipped particle effects and the splash picture through the engine, and runs the
 * effects long enough to tell endless ones from bursts that stop.
 */
#include <gtest/gtest.h>

#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "support/headless_app.h"

using engine::ParticleSystem;

class GameAssets : public testing_support::HeadlessTest {};

TEST_F(GameAssets, EffectsLoadAndTheBurstsEndByThemselves) {
    struct Case {
        const char* file;
        bool finishes;
    };
    const Case cases[] = {{"res/Particula-Lava.plist", false},
                          {"res/Particula-Gelo.plist", false},
                          {"res/Particula-Parabens.plist", true},
                          {"res/Particula-Compra.plist", true}};
    engine::Scene* scene = runEmptyScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ParticleSystem* effect = ParticleSystem::create(c.file);
        ASSERT_NE(effect, nullptr);
        // A finished effect leaves the scene by itself, so the child count further down shows
        // whether it ended.
        effect->setAutoRemoveOnFinish(true);
        scene->addChild(effect);
        // Particles must be alive after one second; by four seconds in total the bursts must be
        // gone and the endless effects still there.
        stepSeconds(1.0f);
        EXPECT_GT(effect->getParticleCount(), 0u);
        stepSeconds(3.0f);
        EXPECT_EQ(scene->getChildrenCount() == 0, c.finishes);
        scene->removeAllChildren();
    }
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(GameAssets, TheSplashIsAPortraitPicture) {
    engine::Sprite* splash = engine::Sprite::createWithFile("Splash-Vertical.png");
    ASSERT_NE(splash, nullptr);
    EXPECT_GT(splash->getContentSize().height, splash->getContentSize().width);
}
