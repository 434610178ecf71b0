#include "Telas/Tela_Splash.h"

#include "Telas/Rotas.h"
#include "VisibleArea.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/timeline_cache.h"

namespace {

constexpr const char* kImagem = "Splash-Vertical.png";
constexpr float kDuracao = 2.0f;
constexpr float kFade = 0.5f;
// The timelines the intro plays are read while the splash only waits, each in a frame of its
// own, so the frame that builds the intro reads neither.
struct Leitura {
    const char* arquivo;
    float aos;
    const char* nome;
};
constexpr Leitura kLeituras[] = {{"res/Gaf-Personagem.gaf", 1.0f, "lePersonagem"},
                                 {"res/Animacao-Inicial.gaf", 1.5f, "leIntro"}};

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
    for (const Leitura& leitura : kLeituras) {
        const char* arquivo = leitura.arquivo;
        scheduleOnce([arquivo](float) { engine::TimelineCache::instance().load(arquivo); },
                     leitura.aos, leitura.nome);
    }
    scheduleOnce([this](float dt) { finishSplash(dt); }, kDuracao, "finishSplash");
    return true;
}

void Tela_Splash::onEnter() {
    engine::Layer::onEnter();
    engine::TextureCache::instance().preload(*this);
}

void Tela_Splash::finishSplash(float) {
    engine::Scene* proxima = segueRota(rotas().intro);
    // Without its layout the intro has nothing to show: go on to the menu.
    if (!proxima)
        proxima = segueRota(rotas().menu);
    if (proxima)
        engine::Director::getInstance()->replaceSceneWithFade(proxima, kFade);
}
