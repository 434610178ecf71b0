/*
 * Runs one phase from the loading of its layout to its stored result. get_Scene writes the phase
 * into the globals and loads the layout, whose callback builds the map and the character. Each
 * frame then moves the character and compares the points with the goal, while taps become hops. A
 * few flags decide what may still happen: _parado stops movement, _esperaPlay reserves the resume
 * for Play, and _terminado lets the first end win. Storing the result and showing the end panel
 * are separate steps, each guarded by its own flag, so leaving early still keeps a decided end.
 */
#include "Telas/Tela_Game.h"

#include <algorithm>
#include <vector>

#include "Configs.h"
#include "Fase.h"
#include "Jogo/Map_Controller.h"
#include "Jogo/Player.h"
#include "MoveTelaEngine.h"
#include "SoundEngine.h"
#include "VisibleArea.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/global_state.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/progress_bar.h"
#include "engine/random.h"
#include "engine/sprite.h"

int _Game_Nivel = 0;
int _Game_Fase = 0;
int _Game_Numero_Botao = 0;
// The game itself goes with its scene; what outlives it starts afresh.
const engine::GlobalReset kZeraJogo([] {
    _Game_Nivel = 0;
    _Game_Fase = 0;
    _Game_Numero_Botao = 0;
});

namespace {

constexpr engine::Color4B kCorEstilo{68, 51, 19, 200};
constexpr int kLarguraContorno = 3;
constexpr engine::Vec2 kSombra{5.0f, -5.0f};

constexpr float kDuracaoFade = 0.5f;
constexpr float kDuracaoContagem = 0.3f;
constexpr float kDuracaoBarra = 0.2f;
constexpr float kEsperaFim = 1.0f;
constexpr float kDuracaoGelo = 0.5f;
constexpr float kDuracaoTroca = 0.5f;
constexpr int kToquesParaDescolar = 3;
constexpr int kPontosEstrela = 10;
constexpr int kPontosPresente = 30;

constexpr int kZBarra = 401;
constexpr const char* kNomeBarra = "TIMERBAR";

constexpr int kTagDicaEsquerda = 200;
constexpr int kTagDicaDireita = 201;
constexpr int kTagDicaFilho = 1;
constexpr float kPulsoDica = 1.02f;
constexpr float kDuracaoPulso = 0.5f;
constexpr float kSaidaDica = 1000.0f;

constexpr int kTagsNuvens[] = {500, 501, 502, 503};
constexpr int kNuvemMin = 30;
constexpr int kNuvemMax = 50;

struct LogDoTipo {
    Fase::Tipo tipo;
    const char* log;
};
constexpr LogDoTipo kLogsDosTipos[] = {
    {Fase::kTutorial, "ESTOU EM UM TUTORIAL"},
    {Fase::kNormal, "ESTOU EM NORMAL"},
    {Fase::kEndless, "ESTOU EM UM ENDLESS"},
    {Fase::kBonus, "ESTOU EM BONUS"},
};

void estiloPlacar(engine::Label* label) {
    label->enableOutline(kCorEstilo, kLarguraContorno);
    label->enableShadow(kCorEstilo, kSombra, 0);
}

}  // namespace

Tela_Game::Tela_Game() : TelaLayout(tabela()) {}

// During a fade the old game can be destroyed after the new one has become the newest instance, so
// the pointer is cleared only when it still names this object.
Tela_Game::~Tela_Game() {
    // The newest game is read by overlays: it never names a game that is gone.
    if (_mySingleton == this)
        _mySingleton = nullptr;
}

const TelaTabela& Tela_Game::tabela() {
    using K = engine::LayoutKind;
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_Game::_label_1>("_label_1"),
        membro<&Tela_Game::_tile_base>("_tile_base"),
        membro<&Tela_Game::_node_1>("_node_1"),
        membro<&Tela_Game::_btn_pause>("_btn_pause"),
        membro<&Tela_Game::_btn_play>("_btn_play"),
        membro<&Tela_Game::_btn_restart>("_btn_restart"),
        membro<&Tela_Game::_btn_menu>("_btn_menu"),
        membro<&Tela_Game::_progress_base>("_progress_base"),
        membro<&Tela_Game::_progress_fundo>("_progress_fundo"),
        membro<&Tela_Game::_progress_frente>("_progress_frente"),
    };
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Game::onPauseClicked>("onPauseClicked"),
        handler<&Tela_Game::onPlayClicked>("onPlayClicked"),
        handler<&Tela_Game::onRestartClicked>("onRestartClicked"),
        handler<&Tela_Game::onMenuClicked>("onMenuClicked"),
    };
    using T = Tela_Game;
    // Each entry is a path of child tags from the root. The left hint's label, for example, is
    // reached through 200, then 1, then 1, with a colour layer at the middle step.
    static constexpr TelaTag kTags[] = {
        noPorTag<&T::_dicaEsquerda>({kTagDicaEsquerda}),
        {{kTagDicaEsquerda, kTagDicaFilho}, K::ColorLayer},
        noPorTag<&T::_textoDicaEsquerda>({kTagDicaEsquerda, kTagDicaFilho, kTagDicaFilho}),
        noPorTag<&T::_dicaDireita>({kTagDicaDireita}),
        {{kTagDicaDireita, kTagDicaFilho}, K::ColorLayer},
        noPorTag<&T::_textoDicaDireita>({kTagDicaDireita, kTagDicaFilho, kTagDicaFilho}),
    };
    static constexpr TelaParte kNuvem[] = {cadaItem<&T::_nuvens>()};
    // Four layers tagged 500 to 503 share one description, and each contributes one sprite to
    // _nuvens.
    static constexpr TelaGrupo kGrupos[] = {{{{}, K::Layer}, kTagsNuvens, kNuvem}};
    static constexpr TelaTabela kTabela{
        "Tela_Game", TipoTela::Cena, kMembros, kHandlers, kTags, &Tela_Game_Loader::carregaNo, {},
        {},          kGrupos};
    return kTabela;
}

// Asks the running scene instead of the newest instance, because a game just built may still be
// waiting for its scene to run.
Tela_Game* Tela_Game::jogoRodando() {
    return telaDaCenaAtual<Tela_Game>(kTagCenaJogo);
}

engine::TimelineAnimation* Tela_Game::personagemDoJogo() {
    Tela_Game* jogo = jogoRodando();
    return jogo ? jogo->get_Gaf_Sprite() : nullptr;
}

engine::Scene* Tela_Game::get_Scene(int nivel, int fase, int botao) {
    // A new game takes over the shared track: the one still running stops first.
    if (Tela_Game* antigo = jogoRodando())
        antigo->encerraJogo();
    // These must be set before the layout loads: decideTipoFase reads them from onNodeLoaded to
    // build the phase. They also outlive the scene, which lets a restart ask for the same phase
    // again.
    _Game_Nivel = nivel;
    _Game_Fase = fase;
    _Game_Numero_Botao = botao;
    return abreNumaCena<Tela_Game_Loader>(kTagCenaJogo, &_mySingleton);
}

void Tela_Game::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaLayout::onNodeLoaded(raiz, loader);
    if (_label_1)
        estiloPlacar(_label_1);

    auto* toque = engine::TouchListener::create();
    toque->setSwallowTouches(true);
    // Every touch is accepted at its start and acted on only at its end, so a hop happens when the
    // finger lifts.
    toque->onTouchBegan = [](engine::Touch*) { return true; };
    toque->onTouchEnded = [this](engine::Touch* t) { toca(t->getLocation()); };
    auto* teclas = engine::KeyListener::create();
    teclas->onKeyReleased = [this](int tecla) { teclaSolta(tecla); };
    auto& eventos = engine::Director::getInstance()->getEventDispatcher();
    eventos.addListener(toque, this);
    eventos.addListener(teclas, this);

    // The phase has to be known before the map is created below, since the map receives _fase.
    decideTipoFase();
    Configs::bd_setQuantidadeJogadas();
    Configs::bd_setFlush();
    Configs::AnalyticsSetScreenName("Tela Game");
    Ex_Ads_Count += 1;
    // The tile points and the reversed controls are globals that still hold the last game's
    // values. Left alone, old points could fill the goal bar on the first frame.
    Ex_Pontos_Tiles = 0;
    Ex_Reverse = false;
    _totalMostrado = 0;
    _pontosBonus = 0;
    SoundEngine::getInstance()->AudioPlayBGM(true);
    if (_label_1)
        _label_1->setString("0");
    _parado = _congelado = _colado = false;
    _toquesColado = 0;
    if (_btn_play)
        _btn_play->setVisible(false);

    // Without the track node both _mapa and _player stay null; the methods that use them check for
    // that, so the scene still opens with its buttons.
    if (_node_1) {
        _mapa = Map_Controller::create(_node_1, _tile_base, _fase, this);
        _player = Player::create(_node_1, 0.0f, Configs::bd_getPersonagemEscolhido(), *this);
        if (_player)
            _player->posicaoInicial();
    } else {
        engine::log("Tela_Game: the layout has no track node _node_1");
    }

    // The layout's front sprite serves as the model for the real bar, which takes over its anchor
    // and position and grows along the horizontal axis only. Those values are read before the
    // sprite leaves its parent.
    if (_progress_frente && _progress_frente->getParent()) {
        _barra = engine::ProgressBar::create(_progress_frente);
        if (_barra) {
            _barra->setMidpoint({0.0f, 0.0f});
            _barra->setBarChangeRate({1.0f, 0.0f});
            _barra->setAnchorPoint(_progress_frente->getAnchorPoint());
            _barra->setPosition(_progress_frente->getPosition());
            _barra->setPercentage(0.0f);
            _progress_frente->getParent()->addChild(_barra, kZBarra, kNomeBarra);
        }
        _progress_frente->removeFromParent();
    }

    configuraNuvens();
    AnimaTouchTela();
}

// Builds _fase once from the globals. Later decisions about goal, prizes and storage use this
// copy, so they keep to this game's phase even after get_Scene has written another one.
void Tela_Game::decideTipoFase() {
    _fase = Fase::de(_Game_Nivel, _Game_Fase, _Game_Numero_Botao);
    for (const LogDoTipo& entrada : kLogsDosTipos) {
        if (entrada.tipo == _fase.tipo)
            engine::log("%s", entrada.log);
    }
}

void Tela_Game::onEnter() {
    TelaLayout::onEnter();
    Configs::AdsShowPreLoadedFullscreenAd();
    // A game already closed by encerraJogo does not start its frame updates again if its scene is
    // entered once more.
    if (!_terminado)
        scheduleUpdate();
}

// Calling the store here is harmless after encerraJogo or exibeFimJogo, as _fimGuardado lets it
// run only once.
void Tela_Game::onExit() {
    // Quitting the game between an end and its panel ends the scene with nothing after it: the
    // end decided is the player's all the same.
    if (_terminado)
        guardaFimJogo();
    TelaLayout::onExit();
}

void Tela_Game::update(float dt) {
    if (!_parado && _player)
        _player->UpdateFunction(dt);
    // The score is refreshed even while the game is stopped, so stars won from a present, or
    // points from the last hop, still reach the label and the goal check.
    atualizaPlacar();
}

// Works only when the total has changed since the last call. The shown total includes bonus
// points, but the goal counts tile points alone: 50 tile points and 30 bonus points show 80, while
// the bar is computed from 50.
void Tela_Game::atualizaPlacar() {
    const int total = _pontosBonus + Ex_Pontos_Tiles;
    if (total == _totalMostrado)
        return;
    if (_label_1) {
        // A step of one point is written directly; a larger one counts up. Going from 42 to 43 is
        // immediate, while 42 to 72 runs through the numbers in 0.3 seconds.
        if (total - _totalMostrado <= 1) {
            _label_1->setString(engine::format("%d", total));
        } else {
            engine::Label* label = _label_1;
            _label_1->runAction(engine::tweenCount(
                kDuracaoContagem, _totalMostrado, total,
                [label](int valor) { label->setString(engine::format("%d", valor)); }));
        }
    }
    // Takes the final value at once, though the label may still be counting. guardaFimJogo and the
    // end panel read this field, so they never get a half-counted number.
    _totalMostrado = total;

    // The goal fires once per game: the bar then stays full and a bonus phase opens its
    // presents only once.
    if (_metaAtingida)
        return;
    const float meta = Configs::getPontosPassarDeFase(_fase.numero);
    // A phase without a positive goal leaves here, before the division, so its bar stays empty and
    // the goal never ends the game.
    if (meta <= 0.0f) {
        engine::log("Tela_Game: phase %d has no goal", _fase.numero);
        return;
    }
    // With a goal of 60, 45 tile points give 75 percent, and 80 points would give 133 but are
    // capped at 100.
    const float porcentagem = std::min(static_cast<float>(Ex_Pontos_Tiles) / meta * 100.0f, 100.0f);
    if (_barra)
        _barra->runAction(engine::progressTo(kDuracaoBarra, porcentagem));
    // The exact comparison works because the cap returns the literal 100 itself once the goal is
    // passed.
    if (porcentagem != 100.0f)
        return;

    engine::log("GANHOU! Pontos: %d", _totalMostrado);
    _metaAtingida = true;
    switch (_fase.tipo) {
        case kNormal:
        case kTutorial:
            // If a fall or burn has already asked for the end, the request is refused and no
            // second panel is scheduled. Otherwise the panel follows after one second, and until
            // then _terminado is true while _fimExibido is false.
            if (pedeFimJogo())
                runAction(engine::sequence(
                    {engine::delay(kEsperaFim), engine::callback([this] { exibeFimJogo(); })}));
            break;
        // A bonus phase does not end at its goal: the presents open and play goes on.
        case kBonus:
            criaBlocoPresenteMapa();
            break;
        default:
            break;
    }
}

// Any tap sends the hints away, even one that is then ignored because the game is stopped, the
// character is frozen or Player has not released it yet.
void Tela_Game::toca(engine::Vec2 ponto) {
    RemoveTouchTela();
    if (_parado || _congelado || !_player || !_player->get_player_liberado())
        return;
    // While stuck, taps do not hop. The first two only struggle; the third struggles too, then
    // clears the state and frees the character, so the next hop needs a fourth tap.
    if (_colado) {
        _toquesColado += 1;
        _player->tentaDescolar();
        if (_toquesColado >= kToquesParaDescolar) {
            _toquesColado = 0;
            _colado = false;
            _player->descola();
        }
        return;
    }
    // The screen splits at half the right edge's x. If that edge is at 640, a tap at 500 hops
    // right normally and left when Ex_Reverse is set; a tap at 100 does the opposite.
    const bool direita = ponto.x > VisibleArea::right().x / 2.0f;
    if (direita != Ex_Reverse)
        _player->moveToRight();
    else
        _player->moveToLeft();
}

void Tela_Game::teclaSolta(int tecla) {
    engine::log("===> Tela_Game::keyReleased();");
    if (tecla == static_cast<int>(engine::KeyCode::Back)) {
        // The menu scene is obtained before this game is closed, so when there is none the key
        // does nothing and play continues.
        if (engine::Scene* menu = telas().menu ? telas().menu() : nullptr) {
            encerraJogo();
            engine::Director::getInstance()->replaceSceneWithFade(menu, kDuracaoFade);
        }
    } else if (tecla == static_cast<int>(engine::KeyCode::Menu)) {
        engine::log("Tela_Game::keyReleased KEY_MENU was pressed");
    }
}

void Tela_Game::onPauseClicked(engine::Ref*, engine::ControlEvent) {
    _parado = true;
    // A pause holds until Play, as its button says: a hop in flight that lands on a present or a
    // notice does not resume the game, nor do their closes.
    _esperaPlay = true;
    if (_btn_pause)
        _btn_pause->setVisible(false);
    if (_btn_play)
        _btn_play->setVisible(true);
}

void Tela_Game::onPlayClicked(engine::Ref*, engine::ControlEvent) {
    // Once the game has ended nothing brings it back.
    if (_terminado)
        return;
    _esperaPlay = false;
    _parado = false;
    if (_btn_pause)
        _btn_pause->setVisible(true);
    if (_btn_play)
        _btn_play->setVisible(false);
}

// A pause made here counts as the player's own, so a later setPause(false) does not undo it. What
// setPause(false) can lift is the stop set by a notice or a present, which touch _parado without
// setting _esperaPlay.
void Tela_Game::setPause(bool pausado) {
    if (pausado)
        onPauseClicked(nullptr, engine::ControlEvent::TouchUpInside);
    else if (!_esperaPlay)
        onPlayClicked(nullptr, engine::ControlEvent::TouchUpInside);
}

// The order matters: a decided end is stored first, and only then do the flags block every later
// store and panel. Stopping the actions also cancels an end panel still waiting out its delay and
// a pending thaw.
void Tela_Game::encerraJogo() {
    // An end already asked for is the player's and is stored, though its panel never opens; a
    // game left in play stores nothing, now or later.
    if (_terminado)
        guardaFimJogo();
    _fimGuardado = true;
    _terminado = true;
    _fimExibido = true;
    _parado = true;
    unscheduleUpdate();
    stopAllActions();
    if (_player)
        _player->para();
}

// Callers go on to their own animation only when this returns true, so a fall right after the
// goal, for instance, changes nothing.
bool Tela_Game::pedeFimJogo() {
    if (_terminado)
        return false;
    _terminado = true;
    _parado = true;
    return true;
}

void Tela_Game::onRestartClicked(engine::Ref*, engine::ControlEvent) {
    encerraJogo();
    if (engine::Scene* cena = get_Scene(_Game_Nivel, _Game_Fase, _Game_Numero_Botao))
        engine::Director::getInstance()->replaceSceneWithFade(cena, kDuracaoFade);
}

void Tela_Game::onMenuClicked(engine::Ref*, engine::ControlEvent) {
    // Between the end and its panel the level select waits for the panel's own buttons.
    if (_terminado && !_fimExibido)
        return;
    onPauseClicked(nullptr, engine::ControlEvent::TouchUpInside);
    // The current overlay gives up its tag before the level select takes it. In the reverse order
    // the search, which starts from the newest child, would push the level select itself aside.
    remove_Layer_Old();
    if (telas().levelSelect)
        abreOverlay(telas().levelSelect(true, 0, false), kTagOverlayAtual);
}

void Tela_Game::onNextClicked(engine::Ref* sender, engine::ControlEvent event) {
    onMenuClicked(sender, event);
}

// A null overlay is ignored, so a screen that could not be built leaves the game as it was. kNoTag
// means the overlay keeps its own tag and takes no part in the push aside and return.
void Tela_Game::abreOverlay(engine::Node* overlay, int tag) {
    if (!overlay)
        return;
    addChild(overlay, kZOverlay);
    if (tag != engine::Node::kNoTag)
        overlay->setTag(tag);
}

// The panel's x is multiplied by -3, which takes one at 320 to -960, off the left side at the same
// height. retorna_Layer_Old brings it back to the centre.
void Tela_Game::remove_Layer_Old() {
    moveOverlay(kTagOverlayAtual, kTagOverlayAfastado, [](const engine::Node* painel) {
        return engine::Vec2{-3.0f * painel->getPositionX(), painel->getPositionY()};
    });
}

void Tela_Game::retorna_Layer_Old() {
    moveOverlay(kTagOverlayAfastado, kTagOverlayAtual,
                [](const engine::Node*) { return VisibleArea::centre(); });
}

void Tela_Game::moveOverlay(int tagDe, int tagPara, engine::Vec2 (*destino)(const engine::Node*)) {
    // Overlays are pushed aside in the order they opened: the latest is the one to come back.
    const auto& filhos = getChildren();
    const auto achado =
        std::find_if(filhos.rbegin(), filhos.rend(),
                     [tagDe](const engine::Node* n) { return n->getTag() == tagDe; });
    auto* overlay = achado == filhos.rend() ? nullptr : dynamic_cast<engine::Layer*>(*achado);
    if (!overlay)
        return;
    // The tag changes at once, before the slide has finished, so the next search already sees the
    // overlay in its new role.
    overlay->setTag(tagPara);
    engine::Node* painel = overlay->getChildByTag(kTagPainel);
    if (!painel)
        return;
    if (auto* mascara = dynamic_cast<engine::LayerColor*>(getChildByTag(kTagMascara)))
        MoveTelaEngine::Mascara_Some(mascara);
    MoveTelaEngine::Desliza(painel, destino(painel), nullptr);
}

void Tela_Game::trocaPersonagem() {
    if (_player)
        _player->trocaPersonagem();
}

engine::TimelineAnimation* Tela_Game::get_Gaf_Sprite() {
    return _player ? _player->get_Gaf_Sprite() : nullptr;
}

void Tela_Game::exibeAviso(const std::string& titulo, const std::string& texto,
                           engine::Node* imagem) {
    // Only _parado is set, not _esperaPlay, so closing the notice may resume a game the player had
    // not paused.
    _parado = true;
    engine::Node* aviso = telas().aviso ? telas().aviso(titulo, texto, imagem) : nullptr;
    _aviso = aviso;
    // Over the menu's level select (a hop that landed after the menu button) the tip shows on
    // top but the level select stays the current overlay.
    abreOverlay(aviso, getChildByTag(kTagOverlayAtual) ? engine::Node::kNoTag : kTagOverlayAtual);
}

void Tela_Game::playerCaindo() {
    if (!pedeFimJogo())
        return;
    if (_player)
        _player->cai();
}

void Tela_Game::playerQueimando() {
    if (!pedeFimJogo())
        return;
    if (_player)
        _player->queima();
}

void Tela_Game::playerColando() {
    _colado = true;
    // Each time the character sticks the count starts again, so three new taps are needed whatever
    // came before.
    _toquesColado = 0;
    if (_player)
        _player->cola();
}

void Tela_Game::playerCongelando() {
    // Taps are refused while this is set. The callback uses _player without a check because the
    // return below has already excluded a null one.
    _congelado = true;
    if (!_player)
        return;
    _player->congela();
    runAction(engine::sequence({engine::delay(kDuracaoGelo), engine::callback([this] {
                                    _player->descongela();
                                    _congelado = false;
                                })}));
}

void Tela_Game::pegaEstrela() {
    _pontosBonus += kPontosEstrela;
}

void Tela_Game::exibePresente() {
    _parado = true;
    // A draw of 1 gives a character, 2 to 4 an item, and the rest stars. Outside bonus phases the
    // draw starts at 2, which rules the character out.
    const int sorteio = engine::randomInt(_fase.isBonus() ? 1 : 2, 5);
    if (sorteio == 1)
        GanhaPersonagem();
    else if (sorteio <= 4)
        GanhaItemAleatorio();
    else
        GanhaEstrelas();
}

void Tela_Game::GanhaPersonagem() {
    const engine::Value premios = engine::valueAt(Ex_Fases, _fase.mundo)["PREMIOS"];
    // The prize table uses two keys per prize: for index 2, "2" holds the kind and "2_V" the
    // character's number. A character already unlocked turns into stars as well.
    const int indice = _fase.indicePremio();
    // Characters are the only prize kind; anything else gives the points instead.
    if (premios[engine::format("%d", indice)].asString() != "SKIN") {
        GanhaEstrelas();
        return;
    }
    const int personagem = premios[engine::format("%d_V", indice)].asInt();
    if (Configs::bd_getPersonagemLiberado(personagem)) {
        GanhaEstrelas();
        return;
    }
    const std::string titulo = textoDe("AVISO_PERSONAGEM");
    const std::string corpo = textoDe("AVISO_PERSON_01");
    // The unlock is stored and flushed before the overlay opens, so the prize does not depend on
    // that screen.
    Configs::bd_setPersonagemLiberado(personagem);
    Configs::bd_setFlush();
    if (telas().novoPersonagem)
        abreOverlay(telas().novoPersonagem(personagem, titulo, corpo), engine::Node::kNoTag);
}

void Tela_Game::GanhaItemAleatorio() {
    // Index 0 is left out of the draw; guardaFimJogo likewise treats a chosen boot of 0 as no
    // boot.
    const int item = engine::randomInt(1, static_cast<int>(Ex_Itens.size()) - 1);
    const int quantidade =
        Configs::somaLimitada(engine::valueAt(Ex_Itens, item)["QUANTIDADE"].asInt(), 1);
    // The stored quantity and the one in Ex_Itens change together, because guardaFimJogo counts
    // down from Ex_Itens.
    Configs::bd_setBotaQuantidade(item, quantidade);
    Ex_Itens[item].asValueMap()["QUANTIDADE"] = quantidade;
    if (telas().novoItem)
        abreOverlay(telas().novoItem(item), engine::Node::kNoTag);
}

// This prize opens no overlay that could resume the game later, so it lifts the present's stop
// itself, unless the game has ended or the player is holding the pause.
void Tela_Game::GanhaEstrelas() {
    _pontosBonus += kPontosPresente;
    if (!_terminado && !_esperaPlay)
        _parado = false;
}

void Tela_Game::criaBlocoLinhaAleatorioMapa() {
    if (_mapa)
        _mapa->criaBlocoLinhaAleatorio();
}

void Tela_Game::criaBlocoPresenteMapa() {
    engine::log("_Game_Fase %d, _Game_Nivel %d", _fase.numero, _fase.mundo);
    if (!_mapa)
        return;
    // World 0 gets this extra call; the special blocks are released in every world.
    if (_fase.mundo == 0)
        _mapa->LiberaBlocoPresenteUnico();
    _mapa->LiberaBlocosEspeciais();
}

// Stars are stored for every kind of phase, but the phase's own score only outside bonus phases.
// The chosen boot then loses one use: a quantity of 1 becomes 0 and the choice returns to 0, while
// 3 becomes 2 and the boot stays chosen.
void Tela_Game::guardaFimJogo() {
    if (_fimGuardado)
        return;
    _fimGuardado = true;
    const int pontos = _totalMostrado;
    if (_fase.isBonus()) {
        engine::log("ESTOU EM BONUS, NÃO SALVA NO BD A VITORIA DA FASE, MAS SALVA OS PONTOS");
        Configs::bd_setEstrelas(pontos);
    } else {
        engine::log("Tela_Game::exibeFimJogo()! Pontos: %d", pontos);
        Configs::bd_setEstrelas(pontos);
        Configs::bd_setPontosFase(_fase.numero, pontos);
    }
    Configs::bd_setFlush();

    const int bota = Configs::bd_getBotaEscolhida();
    if (bota > 0) {
        const int quantidade = engine::valueAt(Ex_Itens, bota)["QUANTIDADE"].asInt() - 1;
        Ex_Itens[bota].asValueMap()["QUANTIDADE"] = quantidade;
        Configs::bd_setBotaQuantidade(bota, quantidade);
        if (quantidade < 1)
            Configs::bd_setBotaEscolhida(0);
        // The boot is gone now, not at the next game: the player may quit from the panel.
        Configs::bd_setFlush();
    }
}

void Tela_Game::exibeFimJogo() {
    if (_fimExibido)
        return;
    _fimExibido = true;
    _terminado = true;
    _parado = true;
    guardaFimJogo();

    // An open notice or level select goes for good: neither may come back over the ended game.
    if (_aviso && _aviso->getParent() == this)
        _aviso->removeFromParent();
    _aviso = nullptr;
    // The level selects are gathered first and removed afterwards, since removing a child while
    // walking the child list would upset the loop.
    std::vector<engine::Node*> selecoes;
    for (engine::Node* filho : getChildren()) {
        if (telas().ehLevelSelect && telas().ehLevelSelect(filho))
            selecoes.push_back(filho);
    }
    for (engine::Node* selecao : selecoes)
        selecao->removeFromParent();
    // Pushes aside whatever still holds the current-overlay tag, leaving it for the end panel
    // opened below.
    remove_Layer_Old();

    // The texts are replaced only for a win; after a loss both globals keep what they already
    // held.
    if (_metaAtingida) {
        Ex_GameOver_Titulo = textoDe("WIN_TITULO");
        Ex_GameOver_Label = textoDe(_fase.tipo == kTutorial ? "AVISO_FIM" : "WIN_TEXTO1");
    }
    if (telas().gameOver)
        abreOverlay(telas().gameOver(_metaAtingida, _totalMostrado), kTagOverlayAtual);
}

// Sends each cloud back and forth for ever between points a full cloud width beyond the screen's
// sides: with edges at 0 and 640 and a width of 100, from -100 to 740. The two durations and the
// first direction are drawn once per cloud, so the clouds drift out of step.
void Tela_Game::configuraNuvens() {
    const float esquerda = VisibleArea::left().x;
    const float direita = VisibleArea::right().x;
    for (engine::Sprite* nuvem : _nuvens) {
        if (!nuvem)
            continue;
        const float largura = nuvem->getContentSize().width;
        const float y = nuvem->getPositionY();
        const float a = static_cast<float>(engine::randomInt(kNuvemMin, kNuvemMax));
        engine::Action* paraEsquerda = engine::moveTo(a, {-(esquerda + largura), y});
        const float c = static_cast<float>(engine::randomInt(kNuvemMin, kNuvemMax));
        engine::Action* paraDireita = engine::moveTo(c, {direita + largura, y});
        const bool esquerdaPrimeiro = engine::randomInt(1, 2) == 1;
        nuvem->runAction(engine::repeatForever(
            esquerdaPrimeiro ? engine::sequence({paraEsquerda, paraDireita})
                             : engine::sequence({paraDireita, paraEsquerda})));
    }
}

// Both hints are needed, since RemoveTouchTela moves and removes them as a pair; a missing label
// only leaves its hint without text.
void Tela_Game::AnimaTouchTela() {
    if (!_dicaEsquerda || !_dicaDireita)
        return;
    const struct {
        engine::Node* dica;
        engine::Label* label;
        const char* chave;
    } dicas[] = {{_dicaEsquerda, _textoDicaEsquerda, "TOUCH_ESQUERDA"},
                 {_dicaDireita, _textoDicaDireita, "TOUCH_DIREITA"}};
    for (const auto& [dica, label, chave] : dicas) {
        if (label) {
            label->setString(textoDe(chave));
            estiloPlacar(label);
        }
        dica->runAction(engine::repeatForever(engine::sequence(
            {engine::scaleTo(kDuracaoPulso, kPulsoDica), engine::scaleTo(kDuracaoPulso, 1.0f)})));
    }
}

void Tela_Game::RemoveTouchTela() {
    if (!_dicaEsquerda || !_dicaDireita)
        return;
    // The pulse repeats for ever and has to be stopped before the hints slide out.
    _dicaEsquerda->stopAllActions();
    _dicaDireita->stopAllActions();
    _dicaDireita->runAction(engine::moveBy(kDuracaoTroca, {kSaidaDica, 0.0f}));
    // Only the left hint carries the callback, which removes both, as the two slides last equally
    // long. The pointers then become null, so later taps return at the check above instead of
    // reaching removed nodes.
    _dicaEsquerda->runAction(engine::sequence(
        {engine::moveBy(kDuracaoTroca, {-kSaidaDica, 0.0f}), engine::callback([this] {
             removeChildByTag(kTagDicaDireita);
             removeChildByTag(kTagDicaEsquerda);
             // Gone for the rest of the game.
             _dicaEsquerda = nullptr;
             _dicaDireita = nullptr;
         })}));
}
