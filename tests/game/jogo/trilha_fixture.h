// A track node and template tile in a running scene, the atlas and the world catalogue, and
// every random stream seeded: what the track generator and the tiles need to be built headless.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "Configs.h"
#include "Jogo/Map_Controller.h"
#include "Jogo/Tile_Base.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "support/headless_app.h"

class TrilhaTest : public testing_support::HeadlessTest {
  protected:
    // The game layout's track node is wider than the grid; these are its sizes.
    static constexpr float kLarguraTrilha = 540.0f;
    static constexpr float kAlturaTrilha = 960.0f;

    void SetUp() override {
        HeadlessTest::SetUp();
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile("Imagens/Game.plist");
        Configs::SetaFases();
        Configs::SetaItens();
        semeia(1);
        engine::Scene* cena = runEmptyScene();
        trilha = engine::Node::create();
        trilha->setContentSize({kLarguraTrilha, kAlturaTrilha});
        cena->addChild(trilha);
        tileBase = engine::Sprite::createWithSpriteFrameName("Tile_Grama0000");
        tileBase->setAnchorPoint({0.5f, 0.5f});
        cena->addChild(tileBase);
    }

    // Fixes the engine's generator, the C library's and the shuffle's clock seed.
    static void semeia(uint32_t semente) {
        engine::seedRandom(semente);
        std::srand(semente);
        engine::setShuffleSeedSource([semente] { return semente * 2654435761u; });
    }

    engine::Node* trilha = nullptr;
    engine::Sprite* tileBase = nullptr;
};
