#include "AppDelegate.h"

#include "Configs.h"
#include "SoundEngine.h"
#include "Telas/Tela_Splash.h"
#include "engine/director.h"
#include "engine/file_source.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"

// The catalogues live for the whole process; start-up fills them.
engine::ValueMap Ex_Idioma;
engine::ValueMap Ex_Skins;
engine::ValueMapIntKey Ex_Fases;
engine::ValueMapIntKey Ex_Itens;
engine::ValueMap Ex_Animacoes;

// Defined after the five maps, so within this file they are already constructed when it registers
// its function, which empties them all.
const engine::GlobalReset kZeraCatalogos([] {
    Ex_Idioma.clear();
    Ex_Skins.clear();
    Ex_Fases.clear();
    Ex_Itens.clear();
    Ex_Animacoes.clear();
});

namespace {

// Applied first and replaced at once by the screen's own shape.
constexpr float kLarguraPadrao = 320.0f;
constexpr float kAlturaPadrao = 480.0f;
constexpr double kIntervaloQuadro = 1.0 / 60.0;
constexpr const char* kAtlas = "Imagens/Game.plist";

}  // namespace

void AppDelegate::useAddresses(const std::string& servidorSuporte, const std::string& loja) {
    if (!servidorSuporte.empty())
        Configs::setServidorSuporte(servidorSuporte);
    if (!loja.empty())
        Configs::setEnderecoLoja(loja);
}

bool AppDelegate::launch() {
    engine::Director* director = engine::Director::getInstance();
    director->setDisplayStats(false);
    director->setAnimationInterval(kIntervaloQuadro);

    director->setDesignResolutionSize(kLarguraPadrao, kAlturaPadrao,
                                      engine::ResolutionPolicy::NoBorder);
    const engine::Size quadro = director->getFrameSize();
    // The height divides below, so a zero size must not get through. A 1080x1920 frame gives the
    // factor 960 / 1920 = 0.5 and a design area of 540x960.
    if (quadro.width > 0 && quadro.height > 0) {
        // In single precision, the factor first, as the phone's build computes it.
        const float fator = kAlturaDesign / quadro.height;
        director->setDesignResolutionSize(quadro.width * fator, kAlturaDesign,
                                          engine::ResolutionPolicy::NoBorder);
    } else {
        engine::log("AppDelegate: the screen has no size; the design area stays %gx%g",
                    static_cast<double>(kLarguraPadrao), static_cast<double>(kAlturaPadrao));
    }

    Configs::SetaSkins();
    Configs::SetaFases();
    Configs::SetaItens();
    Configs::SetaAnimacoes();
    Configs::SetaIdioma();

    // The search paths must be set before the atlas is loaded, because kAtlas is a relative name.
    engine::FileSource::instance().setSearchPaths({"Builder", "Builder/Imagens"});
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(kAtlas);

    Configs::suporte_Verifica();

    abrePrimeiraCena();
    return true;
}

void AppDelegate::abrePrimeiraCena() {
    mostraPrimeiraCena(Tela_Splash::createScene());
}

void AppDelegate::mostraPrimeiraCena(engine::Scene* cena) {
    engine::Director* director = engine::Director::getInstance();
    // Without a scene the current state is left as it is, and launch() still reports success.
    if (!cena) {
        engine::log("AppDelegate: no first scene to show");
        return;
    }
    if (director->getRunningScene())
        director->replaceScene(cena);
    else
        director->runWithScene(cena);
}

void AppDelegate::enterBackground() {
    // The system may end an app in the background without a word: what waits for a flush (a
    // boot used up or won, the version seen) is saved now.
    Configs::bd_setFlush();
    engine::Director::getInstance()->stopAnimation();
    SoundEngine::getInstance()->AudioPauseAll();
}

void AppDelegate::enterForeground() {
    engine::Director::getInstance()->startAnimation();
    SoundEngine::getInstance()->AudioResumeAll();
}
