#include "Telas/Tela_Splash.h"

#include "Telas/Rotas.h"
#include "VisibleArea.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/timeline_cache.h"

namespace {

constexpr const char* kImagem = "Splash-Vertical.png";
constexpr float kDuracao = 2.0f;
constexpr float kFade = 0.5f;
// The character's timeline is read halfway through the splash, which only waits: the frame
// that builds the intro then reads the intro's own alone.
constexpr const char* kAnimacaoPersonagem = "res/Gaf-Personagem.gaf";
constexpr float kLeituraPersonagem = 1.0f;

}  // namespace

engine::Scene* Tela_Splash::createScene() {
    engine::Scene* scene = engine::Scene::create();
    Tela_Splash* layer = create();
    if (scene && layer)
        scene->addChild(layer);
    return scene;
}

Tela_Splash* Tela_Splash::create() {
    return engine::createAutoreleased<Tela_Splash>();
}

bool Tela_Splash::init() {
    if (!engine::Layer::init())
        return false;
    if (engine::Sprite* imagem = engine::Sprite::createWithFile(kImagem)) {
        imagem->setPosition(VisibleArea::centre());
        addChild(imagem, 0);
    } else {
        engine::log("Tela_Splash: no picture %s", kImagem);
    }
    scheduleOnce([](float) { engine::TimelineCache::instance().load(kAnimacaoPersonagem); },
                 kLeituraPersonagem, "lePersonagem");
    scheduleOnce([this](float dt) { finishSplash(dt); }, kDuracao, "finishSplash");
    return true;
}

void Tela_Splash::finishSplash(float) {
    engine::Scene* proxima = segueRota(rotas().intro);
    // Without its layout the intro has nothing to show: go on to the menu.
    if (!proxima)
        proxima = segueRota(rotas().menu);
    if (proxima)
        engine::Director::getInstance()->replaceSceneWithFade(proxima, kFade);
}
