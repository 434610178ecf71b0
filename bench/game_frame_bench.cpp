// What a whole frame of play costs without drawing: Director::mainLoop as a headless run steps
// it (the input queued for the frame, timers, actions with the hop's curve, the game's frame and
// the character's, the track a hop asks for, the autorelease drain), while a seeded player goes
// from the main menu through the level select into a phase of world 0, hops until the game ends,
// and restarts it, picks the next phase in the game or goes home. Every frame is timed; frames
// are reported by kind as median, p99 and maximum, in microseconds:
//   steady  frames of play that carry no tap (the one that opens the game-over panel among them);
//   tap     frames of play that carry a hop's tap;
//   scene   the frame that builds the next scene (a button's handler) and the one that swaps it
//           in at the middle of the fade;
//   menu    every other frame: the menus, their overlays and the fades.
// Goals: steady p99 <= 100 us, tap frames <= 150 us, scene-change frames <= 8 ms.
// PlayedPhaseFramesDrawn plays the same road drawn in software, each frame timed with its
// drawing: every frame, scene changes included, must fit in the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Configs.h"
#include "Telas/TelaLayout.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/node_query.h"
#include "engine/sdl/display.h"
#include "engine/sdl/renderer.h"
#include "game_bot.h"

namespace {

using namespace game_bot;
using Clock = std::chrono::steady_clock;

// Ten minutes of play; drawn, two. HEXHOP_BENCH_FRAMES sets fewer for a run under callgrind.
constexpr int kQuadros = 36000;
constexpr int kQuadrosDesenhados = 7200;
constexpr int kLargura = 540;
constexpr uint32_t kSemente = 1;
constexpr int kDedo = 0;
// A menu's panel slides in for half a second; the player taps once it has settled.
constexpr int kEsperaNoMenu = 40;
// The phases of world 0 played in turn: normal ones that end at their goal, and an endless one.
constexpr int kBotoes[] = {2, 7, 3, 4};
// How often the player hops without looking, so that games end by a fall too.
constexpr double kDescuido = 0.15;

int quadros(int quantos) {
    const char* pedidos = std::getenv("HEXHOP_BENCH_FRAMES");
    return pedidos && std::atoi(pedidos) > 0 ? std::atoi(pedidos) : quantos;
}

enum Tipo { kParado, kToque, kCena, kMenu, kTipos };
constexpr const char* kNomes[kTipos] = {"steady", "tap", "scene", "menu"};

// The topmost screen the player sees (the class its layout made it as), "" when none.
std::string telaNoTopo(const engine::Node* node) {
    if (!node->isVisible())
        return "";
    const auto& filhos = node->getChildren();
    size_t negativos = 0;
    while (negativos < filhos.size() && filhos[negativos]->getLocalZOrder() < 0)
        ++negativos;
    for (size_t i = filhos.size(); i > negativos; --i) {
        if (std::string tela = telaNoTopo(filhos[i - 1]); !tela.empty())
            return tela;
    }
    if (node->getLayoutNames().className.rfind("Tela_", 0) == 0)
        return node->getLayoutNames().className;
    for (size_t i = negativos; i > 0; --i) {
        if (std::string tela = telaNoTopo(filhos[i - 1]); !tela.empty())
            return tela;
    }
    return "";
}

class Jogador {
  public:
    explicit Jogador(uint32_t semente) : _sorte(semente) {}

    // Looks at the screen before a frame, queues what the player does in it and says what kind
    // of frame that makes (a scene change is told afterwards).
    Tipo age() {
        engine::Scene* cena = director().getRunningScene();
        if (!cena || director().isInTransition())
            return kMenu;
        const std::string tela = telaNoTopo(cena);
        if (tela != _tela) {
            _tela = tela;
            _espera = kEsperaNoMenu;
        }
        if (tela == "Tela_Game")
            return salta() ? kToque : kParado;
        if (--_espera > 0)
            return kMenu;
        _espera = kEsperaNoMenu;
        if (tela == "Tela_Intro") {
            toca("onSkipClicked");
        } else if (tela == "Tela_Inicial") {
            toca("onPlayClicked");
        } else if (tela == "Tela_Level_Select") {
            escolheFase(cena);
        } else if (tela == "Tela_GameOver") {
            // Mostly once more, now and then the next phase from the level select or home.
            const int escolha = sorteia(0, 5);
            if (escolha >= 2)
                _botao = kBotoes[++_vez % std::size(kBotoes)];
            toca(escolha == 0   ? "onHomeClicked"
                 : escolha == 1 ? "onRestartClicked"
                                : "onMenuClicked");
        } else if (cena->getTag() == kTagCenaJogo) {
            // A prize or a notice over the game.
            toca("onFecharClicked");
        }
        return kMenu;
    }

  private:
    static engine::Director& director() { return *engine::Director::getInstance(); }
    int sorteia(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(_sorte); }

    static engine::Vec2 centro(const engine::Node* node) {
        const engine::Rect caixa = engine::worldBox(node);
        return {caixa.origin.x + caixa.size.width / 2.0f,
                caixa.origin.y + caixa.size.height / 2.0f};
    }

    void toca(engine::Vec2 ponto) {
        director().queueTouchBegan(kDedo, ponto);
        director().queueTouchEnded(kDedo, ponto);
    }

    // The topmost button with that handler that shows on the screen: a panel waiting beside
    // it shows none of its buttons.
    static engine::Node* botaoNaTela(const char* handler) {
        engine::NodeSelector seletor;
        seletor.name = handler;
        const engine::Size area = director().getVisibleSize();
        for (engine::Node* botao :
             engine::findVisibleNodes(director().getRunningScene(), seletor)) {
            const engine::Vec2 c = centro(botao);
            if (c.x >= 0 && c.x <= area.width && c.y >= 0 && c.y <= area.height)
                return botao;
        }
        return nullptr;
    }

    void toca(const char* handler) {
        if (engine::Node* botao = botaoNaTela(handler))
            toca(centro(botao));
    }

    void escolheFase(engine::Scene* cena) {
        if (botaoNaTela("onConfirmaClicked")) {
            toca("onConfirmaClicked");
            return;
        }
        // The page's slot of the phase, tagged by its button number.
        engine::NodeSelector fase;
        fase.tags = {100, 19 + _botao, _botao};
        if (engine::Node* botao = engine::findVisibleNode(cena, fase)) {
            toca(centro(botao));
        }
    }

    bool salta() {
        const Tela_Game* jogo = Tela_Game::getInstance();
        Player* player = jogo ? jogo->getPlayer() : nullptr;
        if (!player || jogo->isParado() || !player->isPronto() || !player->get_player_liberado())
            return false;
        // A player taps a few frames after he lands, not at once.
        if (_espera > 0) {
            --_espera;
            return false;
        }
        _espera = sorteia(2, 8);
        const Tile_Base* aDireita = destino(*player, true);
        const Tile_Base* aEsquerda = destino(*player, false);
        if (!(aDireita && aDireita->isAndavel()) && !(aEsquerda && aEsquerda->isAndavel())) {
            // A dead end: only a restart gets him out.
            toca("onRestartClicked");
            return false;
        }
        bool direita = chaoBom(aDireita) || !chaoBom(aEsquerda);
        if (std::bernoulli_distribution(kDescuido)(_sorte))
            direita = sorteia(0, 1) == 1;
        const engine::Size area = director().getVisibleSize();
        toca(
            engine::Vec2{(direita != Ex_Reverse ? 0.75f : 0.25f) * area.width, 0.4f * area.height});
        return true;
    }

    std::mt19937 _sorte;
    std::string _tela;
    int _espera = 0;
    int _botao = kBotoes[0];
    size_t _vez = 0;
};

void reporta(benchmark::State& state, std::vector<double> (&tempos)[kTipos]) {
    for (int tipo = 0; tipo < kTipos; ++tipo) {
        std::vector<double>& us = tempos[tipo];
        const std::string nome = kNomes[tipo];
        state.counters[nome + "_frames"] = static_cast<double>(us.size());
        if (us.empty())
            continue;
        std::sort(us.begin(), us.end());
        const auto em = [&](double fracao) {
            return us[std::min(us.size() - 1, static_cast<size_t>(fracao * us.size()))];
        };
        state.counters[nome + "_median_us"] = em(0.5);
        state.counters[nome + "_p99_us"] = em(0.99);
        state.counters[nome + "_max_us"] = us.back();
    }
}

// Plays the road; with a surface, every frame is drawn too and timed with its drawing.
void joga(benchmark::State& state, engine::SdlRenderer* desenho) {
    engine::Director& director = *engine::Director::getInstance();
    engine::Services::setSettings(std::make_unique<engine::MemorySettingsStore>());
    // Every phase of world 0 open, and this version's information screen already seen.
    for (int fase = 1; fase < 8; ++fase)
        Configs::bd_setPontosFase(fase, static_cast<int>(Configs::getPontosPassarDeFase(fase)));
    Configs::bd_ExibeInfo();
    director.setFrameSize(kLargura, AppDelegate::kAlturaDesign);
    AppDelegate app;
    if (!app.launch()) {
        state.SkipWithError("the game did not start");
        return;
    }

    Jogador jogador(kSemente);
    std::vector<double> tempos[kTipos];
    for (auto _ : state) {
        Tipo tipo = jogador.age();
        const engine::Scene* antes = director.getRunningScene();
        const bool emTransicao = director.isInTransition();
        const auto inicio = Clock::now();
        director.mainLoop(kQuadro);
        if (desenho)
            desenho->drawFrame(director);
        const double segundos = std::chrono::duration<double>(Clock::now() - inicio).count();
        state.SetIterationTime(segundos);

        const engine::Scene* cena = director.getRunningScene();
        if (cena != antes || (!emTransicao && director.isInTransition()))
            tipo = kCena;
        tempos[tipo].push_back(segundos * 1e6);
    }
    reporta(state, tempos);
}

void comeca() {
    engine::resetGlobalState(kSemente);
    engine::setLogSink([](std::string_view) {});
    engine::FileSource::instance().setRoot(desktop::assetRoot());
}

void termina() {
    engine::resetGlobalState(kSemente);
    engine::setLogSink({});
}

void PlayedPhaseFrames(benchmark::State& state) {
    comeca();
    joga(state, nullptr);
    termina();
}
BENCHMARK(PlayedPhaseFrames)
    ->Iterations(quadros(kQuadros))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The same road drawn at a phone's 540x960 on a surface in memory.
void PlayedPhaseFramesDrawn(benchmark::State& state) {
    comeca();
    {
        const std::unique_ptr<engine::SdlDisplay> tela = engine::SdlDisplay::openHeadless(
            kLargura, static_cast<int>(AppDelegate::kAlturaDesign));
        if (!tela) {
            state.SkipWithError("no surface to draw into");
            return;
        }
        engine::SdlRenderer desenho(tela->renderer());
        joga(state, &desenho);
        engine::Director::getInstance()->reset();
    }
    termina();
}
BENCHMARK(PlayedPhaseFramesDrawn)
    ->Iterations(quadros(kQuadrosDesenhados))
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
