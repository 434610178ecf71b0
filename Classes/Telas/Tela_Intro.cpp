/*
 * Plays a short story in which a stage animation and a character animation run side by side, the
 * character riding on one of the stage's parts. The end of a sequence moves the story on:
 * onSequenceEnded looks up its name and calls the step that starts the next one, from the cars to
 * the mountain. Jumps come in between, as custom events. The end of the mountain sequence and the
 * skip button both lead to vaiParaMenu, where _saindo lets a single scene change through.
 */
#include "Telas/Tela_Intro.h"

#include "Configs.h"
#include "MoveTelaEngine.h"
#include "SoundEngine.h"
#include "Telas/Rotas.h"
#include "VisibleArea.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/timeline_asset.h"
#include "engine/timeline_cache.h"
#include "engine/timeline_part.h"

namespace {

constexpr const char* kAnimacaoIntro = "res/Animacao-Inicial.gaf";
constexpr const char* kAnimacaoPersonagem = "res/Gaf-Personagem.gaf";
constexpr const char* kEventoPula = "Pula";
constexpr const char* kMarcador = "AnchorPoint";
// The shout goes with the jump whose event carries this text.
constexpr const char* kDadoHeim = "3";

constexpr int kTagSkip = 100;
constexpr int kTagSkipLabel = 1;
constexpr int kTagsTitulo[] = {1, 2, 3};
constexpr int kZAcima = 100;
// Outline and shadow of each title word.
constexpr struct { int contorno, sombra; } kEstiloTitulo[] = {{6, 7}, {4, 7}, {6, 7}};
// The intro stage is 640 wide; its left edge sits this far left of the visible centre.
constexpr float kMeioDoPalco = 320.0f;
constexpr float kEscalaNaMontanha = 0.3f;
constexpr float kFade = 0.5f;
// Label 1 starts at once, label 2 after a quarter second, label 3 after a sixth.
constexpr float kAtrasoTitulo[] = {0.0f, 0.25f, 1.0f / 6.0f};
// Multiples of the first word's x, used as starting places: with that x at 160, the words start at
// 480, -480 and 480.
constexpr float kLadoTitulo[] = {3.0f, -3.0f, 3.0f};

// Each sequence has its own rate in Ex_Animacoes, so callers set it right before they start that
// sequence; the still pose "Parado" is shown without one.
unsigned quadrosPorSegundo(const char* sequencia) {
    return static_cast<unsigned>(engine::valueAt(Ex_Animacoes, sequencia).asInt());
}

}  // namespace

const TelaTabela& Tela_Intro::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Intro::onSkipClicked>("onSkipClicked"),
    };
    static constexpr TelaTag kTags[] = {
        noPorTag<&Tela_Intro::_skip>({kTagSkip}),
        noPorTag<&Tela_Intro::_legendaSkip>({kTagSkip, kTagSkipLabel}),
    };
    // The three title words.
    static constexpr TelaParte kTitulo[] = {cadaItem<&Tela_Intro::_titulos>()};
    static constexpr TelaGrupo kGrupos[] = {{{{}, K::Layer}, kTagsTitulo, kTitulo}};
    static constexpr TelaTabela kTabela{
        "Tela_Intro", TipoTela::Cena, {}, kHandlers, kTags, &Tela_Intro_Loader::carregaNo, {},
        {},           kGrupos};
    return kTabela;
}

engine::Scene* Tela_Intro::get_Scene() {
    return abreNumaCena<Tela_Intro_Loader, Tela_Intro>(engine::Node::kNoTag, nullptr);
}

Tela_Intro::Tela_Intro() : TelaLayout(tabela()) {}

// The loops over the labels do not test them one by one, so a single missing word keeps all three
// from being styled, hidden or flown in.
bool Tela_Intro::titulosCompletos() const {
    return _titulos[0] && _titulos[1] && _titulos[2];
}

void Tela_Intro::onExit() {
    TelaLayout::onExit();
    // The story is shown once: its timeline and pictures are not needed again.
    engine::TimelineCache::instance().remove(kAnimacaoIntro);
    engine::Director::getInstance()->purgeCachedData();
}

void Tela_Intro::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    auto* director = engine::Director::getInstance();
    // Registered before the stage is created, so that its first event finds a listener. The
    // character does not exist yet at this point, which is why onCustomEvent tests for him.
    director->getEventDispatcher().addListener(
        engine::CustomListener::create(
            kEventoPula, [this](engine::EventCustom* evento) { onCustomEvent(evento); }),
        this);

    if (_skip) {
        _skip->setLocalZOrder(kZAcima);
        if (_legendaSkip) {
            _legendaSkip->setString(textoDe("SKIP"));
            Configs::SetaOutlineShadow(_legendaSkip, 2, 5);
        }
    }

    if (titulosCompletos()) {
        const auto& labels = _titulos;
        for (int i = 0; i < 3; ++i) {
            labels[i]->setVisible(false);
            // The stage is added further down with the default order; without this higher one it
            // would be drawn over the words.
            labels[i]->setLocalZOrder(kZAcima);
            Configs::SetaOutlineShadow(labels[i], kEstiloTitulo[i].contorno,
                                       kEstiloTitulo[i].sombra);
        }
    }

    engine::TimelineAsset* intro = engine::TimelineCache::instance().load(kAnimacaoIntro);
    _Gaf_Intro = intro ? intro->createObjectAndRun(false) : nullptr;
    if (!_Gaf_Intro)
        return;
    addChild(_Gaf_Intro);
    // Centres the 640-wide stage: a visible centre at 400 puts its left edge at 80, one at 320
    // puts it at 0.
    _Gaf_Intro->setPosition(VisibleArea::centre().x - kMeioDoPalco, VisibleArea::top().y);
    _Gaf_Intro->setSequenceDelegate(this);
    _Gaf_Intro->playSequence("Carros", false);
    SoundEngine::getInstance()->Play_SOM_INTRO();

    // Without the part he rides on the character has nowhere to stand: the story goes on
    // without him, and keeps no pointer to one that nothing holds.
    engine::TimelinePart* marcador = _Gaf_Intro->getPart(kMarcador);
    engine::TimelineAsset* personagem = engine::TimelineCache::instance().load(kAnimacaoPersonagem);
    _Gaf_Personagem = personagem && marcador ? personagem->createObject() : nullptr;
    if (!_Gaf_Personagem)
        return;
    _Gaf_Personagem->setSequenceDelegate(this);

    // A holder between the stage's part and the character, so that fimDoIntro2 can mirror him here
    // while his own scale is set separately.
    _suporte = engine::Node::create();
    marcador->addChild(_suporte);
    _suporte->addChild(_Gaf_Personagem);

    _Gaf_Personagem->start();
    // This is the character's own part, which merely shares its name with the stage's part he
    // hangs from.
    if (engine::TimelinePart* proprio = _Gaf_Personagem->getPart(kMarcador))
        proprio->setVisible(false);
    _Gaf_Personagem->showFrame(1);
    Configs::acertaAnchorPoint(_Gaf_Personagem, false);
    Configs::trocaSkinInteira(_Gaf_Personagem, Configs::bd_getPersonagemEscolhido());
    // He stands still on his first frame until the cars have passed.
    _Gaf_Personagem->setFps(quadrosPorSegundo("Intro_1"));
    _Gaf_Personagem->goToAndStop("Intro_1");
}

void Tela_Intro::onSequenceEnded(engine::TimelineAnimation*, const std::string& sequencia) {
    // Both animations report here; the sequence names tell them apart.
    static constexpr struct {
        const char* sequencia;
        void (Tela_Intro::*passo)();
    } kRoteiro[] = {
        {"Carros", &Tela_Intro::fimDosCarros},  {"Intro_1", &Tela_Intro::fimDoIntro1},
        {"Intro_2", &Tela_Intro::fimDoIntro2},  {"Pulando", &Tela_Intro::fimDoPulo},
        {"Montanha", &Tela_Intro::vaiParaMenu},
    };
    // A name that is not in the table is ignored. The stage's "Pula" is such a case: when it ends
    // nothing happens, and the stage waits for the character to finish "Intro_2" before "Montanha"
    // starts.
    for (const auto& passo : kRoteiro) {
        if (sequencia == passo.sequencia) {
            (this->*passo.passo)();
            return;
        }
    }
}

// Stage and character set off together here; without a character the stage plays "Pula" alone.
void Tela_Intro::fimDosCarros() {
    _Gaf_Intro->playSequence("Pula", false);
    if (!_Gaf_Personagem)
        return;
    _Gaf_Personagem->setFps(quadrosPorSegundo("Intro_1"));
    _Gaf_Personagem->playSequence("Intro_1", false);
}

// No null test is needed: "Intro_1" and "Intro_2" are played on the character alone, so their end
// means that he and his holder exist.
void Tela_Intro::fimDoIntro1() {
    _Gaf_Personagem->setFps(quadrosPorSegundo("Intro_2"));
    _Gaf_Personagem->playSequence("Intro_2", false);
}

void Tela_Intro::fimDoIntro2() {
    _Gaf_Personagem->setScale(kEscalaNaMontanha);
    _Gaf_Personagem->goToAndStop("Parado");
    // Turns him round through the holder: with his own scale of 0.3 he ends up at -0.3 across and
    // 0.3 up.
    _suporte->setScaleX(-1.0f);
    _Gaf_Intro->playSequence("Montanha", false);
    mostraLogo();
}

void Tela_Intro::fimDoPulo() {
    SoundEngine::getInstance()->Play_SOM_GRAMA();
}

void Tela_Intro::onCustomEvent(engine::EventCustom* evento) {
    // The cast is unchecked, so whoever sends this event must pass a TimelineAction or null as its
    // user data.
    const auto* acao = static_cast<const engine::TimelineAction*>(evento->getUserData());
    const std::string dado =
        acao ? acao->getParameter(engine::TimelineAction::kDataParameter) : std::string();
    // The shout comes before the character test, so it is heard even when there is nobody to jump.
    if (dado == kDadoHeim)
        SoundEngine::getInstance()->Play_SOM_HEIM();
    if (!_Gaf_Personagem)
        return;
    _Gaf_Personagem->setFps(quadrosPorSegundo("Pulando"));
    _Gaf_Personagem->playSequence("Pulando", false);
}

void Tela_Intro::mostraLogo() {
    if (!titulosCompletos())
        return;
    const auto& labels = _titulos;
    // Read before the loop, because the first pass moves label 0 and the other two starting places
    // depend on its layout position.
    const float x1 = labels[0]->getPositionX();
    for (int i = 0; i < 3; ++i) {
        // The layout position is the place to land on, so it has to be saved before the label is
        // moved aside.
        const engine::Vec2 casa = labels[i]->getPosition();
        labels[i]->setPositionX(kLadoTitulo[i] * x1);
        labels[i]->setVisible(true);
        engine::Action* volta = MoveTelaEngine::Deslizamento(casa);
        if (kAtrasoTitulo[i] > 0.0f)
            volta = engine::sequence({engine::delay(kAtrasoTitulo[i]), volta});
        labels[i]->runAction(volta);
    }
}

void Tela_Intro::onSkipClicked(engine::Ref*, engine::ControlEvent) {
    engine::log("===> Tela_Intro::onSkipClicked();");
    SoundEngine::getInstance()->AudioStopAll();
    vaiParaMenu();
}

void Tela_Intro::vaiParaMenu() {
    // The intro keeps running during the half-second fade, so a skip and the end of the story can
    // both arrive here.
    if (_saindo)
        return;
    engine::Scene* menu = segueRota(rotas().menu);
    if (!menu)
        return;
    // Set once the menu scene exists: if it could not be made, a later press of skip may try
    // again.
    _saindo = true;
    engine::Director::getInstance()->replaceSceneWithFade(menu, kFade);
}
