// A seeded bot that plays the whole game as a player would: it launches the game on a screen of
// some width, skips or watches the intro, opens the level select from the main menu, turns the
// pages to the phase it wants, starts it, hops with taps on either half of the screen, pauses
// and resumes, closes the notices and the menu's screens, answers the won overlays and leaves
// each game-over panel by one of its buttons, every phase kind of every world in turn. Buttons
// are found by their layout names among the nodes the screen shows and tapped at their centres.
//
//     soak_bot [--games N] [--seconds S] [--first K] [--progress FILE]
//
// Launch k plays one to three games seeded by k alone, so `--first K --games 3` replays it.
// Between an end and its panel, and with a hop in flight onto a notice or a present, it now and
// then presses the menu, restart, home or back. After every frame of a game it checks what the
// player would be stuck with: one current overlay at most, no scrolling under a level select or a
// notice, nothing pushed aside behind the game-over panel; a failed check ends the launch as a
// crash would. Prints one line per fault (a failed check, a game that never reaches its
// game-over panel) and a summary with the memory after the first launch past 100 games and at
// the end; exits 1 on any fault. The sanitizers report on their own.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AppDelegate.h"
#include "Configs.h"
#include "Jogo/Map_Controller.h"
#include "Jogo/Player.h"
#include "Jogo/Tile_Aviso_Areia.h"
#include "Jogo/Tile_Aviso_Buraco.h"
#include "Jogo/Tile_Aviso_Cola.h"
#include "Jogo/Tile_Aviso_Estrela.h"
#include "Jogo/Tile_Aviso_Gelo.h"
#include "Jogo/Tile_Aviso_Lava.h"
#include "Jogo/Tile_Aviso_Normais.h"
#include "Jogo/Tile_Aviso_Presente.h"
#include "Jogo/Tile_Aviso_Reverse.h"
#include "Jogo/Tile_Aviso_Tempo.h"
#include "Jogo/Tile_Base.h"
#include "Jogo/Tile_Buraco.h"
#include "Jogo/Tile_Lava.h"
#include "Jogo/Tile_Presente.h"
#include "Telas/Tela_Avisos.h"
#include "Telas/Tela_Game.h"
#include "Telas/Tela_GameOver.h"
#include "Telas/Tela_Level_Select.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/file_source.h"
#include "engine/global_state.h"
#include "engine/log.h"
#include "engine/node_query.h"
#include "engine/push_button.h"
#include "engine/scene.h"
#include "engine/services.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFinger = 0;
constexpr int kMundos = 7;
constexpr int kFasesPorMundo = 8;
// The prize button of every world: its only prize.
constexpr int kBotaoPremio = kFasesPorMundo + 1;
// A game that has not reached its game-over panel after this long is stuck: the slowest endless
// phase with the luckiest hops ends well before.
constexpr int kQuadrosPorJogo = 60 * 60 * 10;
constexpr int kMemoriaDepoisDe = 100;

// The screen widths the game is launched at (the height is always 960).
constexpr float kLarguras[] = {480.0f, 540.0f, 640.0f, 720.0f};

enum class Tipo { Tutorial, Normal, Endless, Bonus };
constexpr const char* kNomesTipos[] = {"tutorial", "normal", "endless", "bonus"};

struct Alvo {
    int mundo = 0;
    int botao = 1;
    int fase() const { return mundo * kFasesPorMundo + botao; }
};

Tipo tipoDe(const Alvo& alvo) {
    if (alvo.botao > kFasesPorMundo)
        return Tipo::Bonus;
    const std::string tipo =
        engine::valueAt(Ex_Fases, alvo.mundo)[std::to_string(alvo.botao)].asString();
    return tipo == "TUTORIAL" ? Tipo::Tutorial : tipo == "ENDLESS" ? Tipo::Endless : Tipo::Normal;
}

// What the sanitizers' allocator offers, when it is linked in: its exact count of live bytes, and
// handing its free memory and quarantine back so the resident figure is no cache. The C library
// has no such count (its own caches of freed blocks pass for memory in use).
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));
extern "C" void __sanitizer_purge_allocator() __attribute__((weak));

struct Memoria {
    long residenteKb = 0;
    // The bytes the program has allocated and not freed; -1 where it cannot be told.
    long vivaKb = -1;
};

Memoria memoria() {
    Memoria m;
    if (__sanitizer_purge_allocator && __sanitizer_get_current_allocated_bytes) {
        __sanitizer_purge_allocator();
        m.vivaKb = static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
    } else {
        malloc_trim(0);
    }
    std::ifstream statm("/proc/self/statm");
    long total = 0;
    long residente = 0;
    statm >> total >> residente;
    m.residenteKb = residente * (sysconf(_SC_PAGESIZE) / 1024);
    return m;
}

// The last lines the game logged, for the report of a fault.
class UltimasLinhas {
  public:
    void add(std::string_view line) {
        if (_linhas.size() == kQuantas)
            _linhas.pop_front();
        _linhas.emplace_back(line);
    }
    void print() const {
        for (const std::string& linha : _linhas)
            std::fprintf(stderr, "    | %s\n", linha.c_str());
    }
    void clear() { _linhas.clear(); }

  private:
    static constexpr size_t kQuantas = 30;
    std::deque<std::string> _linhas;
};

// What the screen shows: the visible nodes, topmost first.
void visiveis(engine::Node* node, std::vector<engine::Node*>& desenhados) {
    if (!node->isVisible())
        return;
    const std::vector<engine::Node*>& filhos = node->getChildren();
    size_t i = 0;
    for (; i < filhos.size() && filhos[i]->getLocalZOrder() < 0; ++i)
        visiveis(filhos[i], desenhados);
    desenhados.push_back(node);
    for (; i < filhos.size(); ++i)
        visiveis(filhos[i], desenhados);
}

struct Tela {
    // The class of the topmost screen ("" when none shows yet).
    std::string classe;
    engine::Node* raiz = nullptr;
    // Its enabled buttons that have a handler, topmost first.
    std::vector<engine::PushButton*> botoes;

    engine::PushButton* botao(std::string_view handler) const {
        for (engine::PushButton* b : botoes) {
            if (b->getLayoutNames().handler == handler)
                return b;
        }
        return nullptr;
    }
};

bool dentro(const engine::Node* node, const engine::Node* raiz) {
    for (; node; node = node->getParent()) {
        if (node == raiz)
            return true;
    }
    return false;
}

engine::Vec2 centro(const engine::Node* node) {
    const engine::Rect caixa = engine::worldBox(node);
    return {caixa.origin.x + caixa.size.width / 2.0f, caixa.origin.y + caixa.size.height / 2.0f};
}

// A panel waiting beside the screen shows none of its buttons.
bool naTela(const engine::Node* node) {
    const engine::Vec2 c = centro(node);
    const engine::Size area = engine::Director::getInstance()->getVisibleSize();
    return c.x >= 0 && c.x <= area.width && c.y >= 0 && c.y <= area.height;
}

Tela olha(engine::Scene* cena) {
    Tela tela;
    if (!cena)
        return tela;
    std::vector<engine::Node*> desenhados;
    visiveis(cena, desenhados);
    for (auto it = desenhados.rbegin(); it != desenhados.rend() && !tela.raiz; ++it) {
        if ((*it)->getLayoutNames().className.rfind("Tela_", 0) == 0) {
            tela.raiz = *it;
            tela.classe = (*it)->getLayoutNames().className;
        }
    }
    for (auto it = desenhados.rbegin(); it != desenhados.rend(); ++it) {
        auto* botao = dynamic_cast<engine::PushButton*>(*it);
        if (botao && botao->isEnabled() && !botao->getLayoutNames().handler.empty() &&
            (!tela.raiz || dentro(botao, tela.raiz)) && naTela(botao))
            tela.botoes.push_back(botao);
    }
    return tela;
}

template <typename T>
bool temFilho(const engine::Node* pai) {
    for (const engine::Node* filho : pai->getChildren()) {
        if (dynamic_cast<const T*>(filho))
            return true;
    }
    return false;
}

template <typename... Tipos>
bool umDe(const Tile_Base* tile) {
    return (dynamic_cast<const Tipos*>(tile) || ...);
}

// A landing that opens something over the game: a notice of any kind, or a present.
bool abreAlgo(const Tile_Base* tile) {
    return umDe<Tile_Presente, Tile_Aviso_Areia, Tile_Aviso_Buraco, Tile_Aviso_Cola,
                Tile_Aviso_Estrela, Tile_Aviso_Gelo, Tile_Aviso_Lava, Tile_Aviso_Normais,
                Tile_Aviso_Presente, Tile_Aviso_Reverse, Tile_Aviso_Tempo>(tile);
}

// What a player of the running game would be stuck with, checked after every frame: "" when
// nothing, else what is wrong.
class Verificacao {
  public:
    std::string depoisDoQuadro() {
        Tela_Game* jogo = Tela_Game::jogoRodando();
        const Tela_Game* anterior = std::exchange(_jogo, jogo);
        const bool parouAntes = std::exchange(_sobOverlay, false);
        if (!jogo)
            return "";
        int atuais = 0;
        int afastados = 0;
        const engine::Node* atual = nullptr;
        for (const engine::Node* filho : jogo->getChildren()) {
            if (filho->getTag() == kTagOverlayAtual) {
                ++atuais;
                atual = filho;
            }
            afastados += filho->getTag() == kTagOverlayAfastado ? 1 : 0;
        }
        if (atuais > 1)
            return std::to_string(atuais) + " overlays tagged 999 on the game layer";
        if (dynamic_cast<const Tela_GameOver*>(atual) && afastados > 0)
            return "an overlay pushed aside behind the game-over panel";

        const float trilha = jogo->getTrilho() ? jogo->getTrilho()->getPositionY() : 0.0f;
        const float trilhaAntes = std::exchange(_trilha, trilha);
        _sobOverlay =
            temFilho<Tela_Level_Select>(jogo) || dynamic_cast<const Tela_Avisos*>(atual) != nullptr;
        if (_sobOverlay && parouAntes && anterior == jogo && trilha != trilhaAntes)
            return "the track scrolled under a level select or a notice";
        return "";
    }

  private:
    const Tela_Game* _jogo = nullptr;
    bool _sobOverlay = false;
    float _trilha = 0.0f;
};

struct Contagem {
    long jogos = 0;
    long lancamentos = 0;
    long quadros = 0;
    long toques = 0;
    long porTipo[4] = {};
    long falhas = 0;
    long verificacoesFalhas = 0;
    // Games whose chosen phase was still locked on its page.
    long trancadas = 0;
    std::map<std::string, long> telas;
    Memoria memoriaInicio;
    long jogosNaMedida = 0;
};

// One launch of the game, played until it has finished `jogos` games or is stuck.
class Jogador {
  public:
    Jogador(uint32_t semente, Contagem& contagem, UltimasLinhas& log)
        : _sorte(semente), _semente(semente), _contagem(contagem), _log(log) {
        _habilidade = kHabilidades[semente / 4 % std::size(kHabilidades)];
    }

    void joga(int jogos) {
        engine::Director& director = *engine::Director::getInstance();
        const float largura = kLarguras[sorteia(0, std::size(kLarguras) - 1)];
        director.setFrameSize(largura, AppDelegate::kAlturaDesign);
        AppDelegate app;
        if (!app.launch()) {
            falha("the game did not start");
            return;
        }
        ++_contagem.lancamentos;
        preparaProgresso(jogos);

        int feitos = 0;
        int quadrosDoJogo = 0;
        bool contado = false;
        int espera = 0;
        while (feitos < jogos) {
            director.mainLoop(kFrame);
            ++_contagem.quadros;
            if (director.isEnding()) {
                falha("the game ended itself");
                return;
            }
            if (const std::string errado = _verificacao.depoisDoQuadro(); !errado.empty()) {
                ++_contagem.verificacoesFalhas;
                falha("frame " + std::to_string(quadrosDoJogo) + " of a game: " + errado);
                return;
            }
            if (++quadrosDoJogo > kQuadrosPorJogo) {
                falha("no game-over panel after " + std::to_string(kQuadrosPorJogo) +
                      " frames, on " + olha(director.getRunningScene()).classe);
                return;
            }
            if (--espera > 0)
                continue;
            espera = sorteia(4, 18);

            const Tela tela = olha(director.getRunningScene());
            if (tela.classe == "Tela_GameOver" && !contado) {
                contado = true;
                ++feitos;
                ++_contagem.jogos;
                ++_contagem.porTipo[static_cast<int>(_tipoJogado)];
                quadrosDoJogo = 0;
                if (feitos == jogos)
                    break;
                _anterior = _alvo;
                escolheAlvo();
            } else if (tela.classe == "Tela_Game") {
                if (contado || !_jogando)
                    _tipoJogado = tipoEmJogo();
                contado = false;
                _jogando = true;
            }
            age(tela);
        }
        // Leaving as a player would, most often in the middle of something.
        director.mainLoop(kFrame);
    }

  private:
    int sorteia(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(_sorte); }
    bool chance(double p) { return std::bernoulli_distribution(p)(_sorte); }

    void falha(const std::string& motivo) {
        ++_contagem.falhas;
        std::fprintf(stderr, "soak: game seed %u: %s; the last lines it logged:\n", _semente,
                     motivo.c_str());
        _log.print();
    }

    // Progress as a player who reached the launch's targets would have it: every phase before the
    // furthest passed (the world's last too for a prize), some prize characters already won, some
    // later phases played.
    void preparaProgresso(int jogos) {
        int passadas = 0;
        for (int i = 0; i < jogos; ++i) {
            _alvos.push_back(sorteiaAlvo());
            const Alvo& alvo = _alvos.back();
            passadas =
                std::max(passadas, alvo.botao > kFasesPorMundo ? (alvo.mundo + 1) * kFasesPorMundo
                                                               : alvo.fase() - 1 + sorteia(0, 2));
        }
        for (int fase = 1; fase <= passadas; ++fase)
            Configs::bd_setPontosFase(fase, static_cast<int>(Configs::getPontosPassarDeFase(fase)));
        for (const int personagem : {2, 3, 4, 9, 10, 11, 12}) {
            if (chance(0.3))
                Configs::bd_setPersonagemLiberado(personagem);
        }
        escolheAlvo();
    }

    void escolheAlvo() {
        if (_proximoAlvo < _alvos.size())
            _alvo = _alvos[_proximoAlvo++];
        else
            _alvo = sorteiaAlvo();
    }

    // Every phase kind in turn, in a world the seed draws.
    Alvo sorteiaAlvo() {
        const auto tipo = static_cast<Tipo>((_semente + _proximoTipo++) % 4);
        for (;;) {
            Alvo alvo{sorteia(0, kMundos - 1),
                      tipo == Tipo::Bonus ? kBotaoPremio : sorteia(1, kFasesPorMundo)};
            if (tipoDe(alvo) == tipo)
                return alvo;
        }
    }

    Tipo tipoEmJogo() const {
        const Tela_Game* jogo = Tela_Game::getInstance();
        switch (jogo ? jogo->getFaseTipo() : Tela_Game::kNormal) {
            case Tela_Game::kTutorial:
                return Tipo::Tutorial;
            case Tela_Game::kEndless:
                return Tipo::Endless;
            case Tela_Game::kBonus:
                return Tipo::Bonus;
            default:
                return Tipo::Normal;
        }
    }

    void toca(engine::Vec2 ponto) {
        engine::Director& director = *engine::Director::getInstance();
        director.queueTouchBegan(kFinger, ponto);
        director.queueTouchEnded(kFinger, ponto);
        ++_contagem.toques;
    }

    void toca(const engine::Node* node) { toca(centro(node)); }

    // Taps the first of these buttons the screen shows, by chance or in order.
    bool tocaUm(const Tela& tela, std::initializer_list<std::string_view> handlers) {
        for (std::string_view handler : handlers) {
            if (engine::PushButton* b = tela.botao(handler)) {
                toca(b);
                return true;
            }
        }
        return false;
    }

    // Anything at all the screen offers, now and then, as a restless player would.
    bool qualquerUm(const Tela& tela, double p) {
        if (tela.botoes.empty() || !chance(p))
            return false;
        toca(tela.botoes[sorteia(0, static_cast<int>(tela.botoes.size()) - 1)]);
        return true;
    }

    // The tile a hop to that side lands on, as the player sees it below the character.
    static const Tile_Base* destino(const Player& player, bool direita) {
        const int linha = player.getLinha();
        int coluna = player.getColuna();
        if (direita && linha % 2 == 1)
            ++coluna;
        else if (!direita && linha % 2 == 0)
            --coluna;
        const LinhaGrid* abaixo = procuraLinhaGrid(linha + 1);
        if (!abaixo || coluna < 0 || coluna >= static_cast<int>(abaixo->size()))
            return nullptr;
        return (*abaixo)[static_cast<size_t>(coluna)];
    }

    static bool seguro(const Tile_Base* tile) {
        return tile && tile->isAndavel() && !dynamic_cast<const Tile_Buraco*>(tile) &&
               !dynamic_cast<const Tile_Lava*>(tile);
    }

    // Left or right as a player who looks would choose, as often as this player's skill; a reverse
    // tile swaps the sides a tap means, and the player knows it.
    bool ladoDoSalto() {
        const Tela_Game* jogo = Tela_Game::getInstance();
        const Player* player = jogo ? jogo->getPlayer() : nullptr;
        if (!player || !chance(_habilidade))
            return chance(0.5);
        const bool direitaSegura = seguro(destino(*player, true));
        const bool esquerdaSegura = seguro(destino(*player, false));
        bool direita = direitaSegura == esquerdaSegura ? chance(0.5) : direitaSegura;
        return direita != Ex_Reverse;
    }

    void salta() {
        const engine::Size area = engine::Director::getInstance()->getVisibleSize();
        const bool direita = ladoDoSalto();
        const float x = (direita ? 0.55f : 0.05f) * area.width +
                        static_cast<float>(sorteia(0, 40)) / 100.0f * area.width;
        const float y = static_cast<float>(sorteia(15, 75)) / 100.0f * area.height;
        toca(engine::Vec2{x, y});
    }

    void age(const Tela& tela) {
        ++_contagem.telas[tela.classe.empty() ? "(none)" : tela.classe];
        if (tela.classe == "Tela_Splash" || tela.classe.empty())
            return;
        if (tela.classe == "Tela_Intro") {
            if (chance(0.3))
                tocaUm(tela, {"onSkipClicked"});
        } else if (tela.classe == "Tela_Inicial") {
            _jogando = false;
            if (!qualquerUm(tela, 0.15))
                tocaUm(tela, {"onPlayClicked"});
        } else if (tela.classe == "Tela_Level_Select") {
            naSelecao(tela);
        } else if (tela.classe == "Tela_Game") {
            noJogo(tela);
        } else if (tela.classe == "Tela_GameOver") {
            noFimDeJogo(tela);
        } else if (tela.classe == "Tela_New_Skin") {
            if (!tocaUm(tela, {chance(0.6) ? "onEscolherClicked" : "onFecharClicked"}))
                tocaUm(tela, {"onFecharClicked", "onEscolherClicked"});
        } else {
            // The notice, the yes/no dialog, the comment screen and whatever opens later: mostly
            // closed, sometimes answered.
            if (!qualquerUm(tela, 0.3))
                tocaUm(tela, {"onFecharClicked", "onNaoClicked", "onSimClicked"});
        }
    }

    void naSelecao(const Tela& tela) {
        auto* selecao = dynamic_cast<Tela_Level_Select*>(tela.raiz);
        if (qualquerUm(tela, 0.04))
            return;
        // Over a game in play, mostly back to it, now and then home; over its panel, now and
        // then back to the panel.
        if (const Tela_Game* jogo = Tela_Game::jogoRodando()) {
            if (temFilho<Tela_GameOver>(jogo)) {
                if (chance(0.05)) {
                    tocaUm(tela, {"onFecharClicked"});
                    return;
                }
            } else if (chance(0.6)) {
                tocaUm(tela, {chance(0.9) ? "onFecharClicked" : "onHomeClicked"});
                return;
            }
        }
        // The information panel is open: start the game, or now and then think again.
        if (tela.botao("onConfirmaClicked")) {
            if (selecao && selecao->getFaseEscolhida() == _alvo.fase() && chance(0.9))
                tocaUm(tela, {"onConfirmaClicked"});
            else
                tocaUm(tela, {"onVoltarClicked", "onConfirmaClicked"});
            return;
        }
        const int pagina = selecao ? selecao->getPagina() : _alvo.mundo;
        if (pagina < _alvo.mundo) {
            tocaUm(tela, {"onDireitaClicked"});
            return;
        }
        if (pagina > _alvo.mundo) {
            tocaUm(tela, {"onEsquerdaClicked"});
            return;
        }
        // The slot of the phase: 20 to 27 for the world's phases, 29 for its one prize.
        const int slot = _alvo.botao > kFasesPorMundo ? 29 : 19 + _alvo.botao;
        engine::Node* botao = engine::findVisibleNode(
            director().getRunningScene(), engine::NodeSelector{"", {100, slot, _alvo.botao}, 1});
        auto* push = dynamic_cast<engine::PushButton*>(botao);
        if (push && push->isEnabled()) {
            toca(push);
        } else {
            // Locked after all (a prize character not yet won, say): play what the page offers.
            ++_contagem.trancadas;
            _alvo = Alvo{pagina, 1};
            tocaUm(tela, {"onLevelClicked"});
        }
    }

    // Leaves or opens the level select the way the moments between an end and its panel and a
    // hop in flight need: the menu button, restart or the back key.
    void saiNoMeio(const Tela& tela) {
        switch (sorteia(0, 3)) {
            case 0:
                tocaUm(tela, {"onRestartClicked"});
                break;
            case 1:
                director().queueKeyReleased(static_cast<int>(engine::KeyCode::Back));
                break;
            default:
                tocaUm(tela, {"onMenuClicked"});
        }
    }

    // The hop in flight lands on a notice or a present.
    static bool pousoAbreAlgo(const Player& player) {
        const LinhaGrid* linha = procuraLinhaGrid(player.getLinha());
        const int coluna = player.getColuna();
        return linha && coluna >= 0 && coluna < static_cast<int>(linha->size()) &&
               abreAlgo((*linha)[static_cast<size_t>(coluna)]);
    }

    void noJogo(const Tela& tela) {
        const Tela_Game* jogo = Tela_Game::jogoRodando();
        const Player* player = jogo ? jogo->getPlayer() : nullptr;
        // Some games get one press at a moment of their own; the others are played out.
        if (jogo != _jogoDoMomento) {
            _jogoDoMomento = jogo;
            _momentoFeito = !chance(kJogosComMomento);
        }
        if (jogo && !_momentoFeito) {
            // An end waiting for its panel (the second after the goal, a fall or a burn).
            if (jogo->isTerminado() && chance(0.5)) {
                _momentoFeito = true;
                saiNoMeio(tela);
                return;
            }
            if (player && player->get_player_liberado() && !player->isPronto() &&
                pousoAbreAlgo(*player)) {
                _momentoFeito = true;
                tocaUm(tela, {"onMenuClicked"});
                return;
            }
        }
        const bool pausado = tela.botao("onPlayClicked") != nullptr;
        if (pausado) {
            if (chance(0.9))
                tocaUm(tela, {"onPlayClicked"});
            else
                tocaUm(tela, {"onRestartClicked", "onMenuClicked"});
            return;
        }
        if (chance(0.01)) {
            tocaUm(tela, {"onPauseClicked"});
        } else if (chance(0.002)) {
            tocaUm(tela, {chance(0.5) ? "onMenuClicked" : "onRestartClicked"});
        } else if (chance(0.001)) {
            director().queueKeyReleased(static_cast<int>(engine::KeyCode::Back));
        } else {
            salta();
        }
    }

    void noFimDeJogo(const Tela& tela) {
        if (_alvo.fase() == _anterior.fase() && chance(0.8)) {
            tocaUm(tela, {"onRestartClicked", "onMenuClicked", "onHomeClicked"});
            return;
        }
        switch (sorteia(0, 3)) {
            case 0:
                tocaUm(tela, {"onNextClicked", "onMenuClicked"});
                break;
            case 1:
                tocaUm(tela, {"onHomeClicked", "onMenuClicked"});
                break;
            default:
                tocaUm(tela, {"onMenuClicked", "onHomeClicked", "onRestartClicked"});
        }
    }

    static engine::Director& director() { return *engine::Director::getInstance(); }

    // How often the player looks before he hops: from a careless one to one who reaches the goal
    // and finds the prizes.
    static constexpr double kHabilidades[] = {0.5, 0.9, 0.97, 1.0};
    // The share of games that get a press between an end and its panel or under a hop in flight.
    static constexpr double kJogosComMomento = 0.3;

    std::mt19937 _sorte;
    double _habilidade = 0.5;
    uint32_t _semente;
    Contagem& _contagem;
    UltimasLinhas& _log;
    Verificacao _verificacao;
    const Tela_Game* _jogoDoMomento = nullptr;
    bool _momentoFeito = true;
    Alvo _alvo;
    Alvo _anterior;
    Tipo _tipoJogado = Tipo::Normal;
    bool _jogando = false;
    unsigned _proximoTipo = 0;
    std::vector<Alvo> _alvos;
    size_t _proximoAlvo = 0;
};

struct Opcoes {
    long jogos = 10000;
    std::optional<double> segundos;
    long primeiro = 0;
    // Rewritten before each launch with its seed and the games finished before it, so that whoever
    // runs the bot can tell where it died.
    std::string progresso;
};

std::optional<Opcoes> leOpcoes(int argc, char** argv) {
    Opcoes opcoes;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string nome = argv[i];
        if (nome == "--progress") {
            opcoes.progresso = argv[i + 1];
            continue;
        }
        char* fim = nullptr;
        const double valor = std::strtod(argv[i + 1], &fim);
        if (*fim != '\0' || valor < 0)
            return std::nullopt;
        if (nome == "--games")
            opcoes.jogos = static_cast<long>(valor);
        else if (nome == "--seconds")
            opcoes.segundos = valor;
        else if (nome == "--first")
            opcoes.primeiro = static_cast<long>(valor);
        else
            return std::nullopt;
    }
    if (argc % 2 == 0)
        return std::nullopt;
    return opcoes;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Opcoes> opcoes = leOpcoes(argc, argv);
    if (!opcoes) {
        std::fprintf(stderr,
                     "usage: soak_bot [--games N] [--seconds S] [--first "
                     "K] [--progress FILE]\n");
        return 2;
    }
    const char* assets = std::getenv("HEXHOP_ASSETS");
    engine::FileSource::instance().setRoot(assets ? assets : "assets");
    UltimasLinhas log;
    engine::setLogSink([&log](std::string_view line) { log.add(line); });

    Contagem contagem;
    const auto inicio = std::chrono::steady_clock::now();
    const auto passou = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    };
    long semente = opcoes->primeiro;
    while (contagem.jogos < opcoes->jogos && (!opcoes->segundos || passou() < *opcoes->segundos)) {
        const auto seed = static_cast<uint32_t>(semente++);
        if (!opcoes->progresso.empty())
            std::ofstream(opcoes->progresso, std::ios::trunc) << seed << " " << contagem.jogos;
        engine::resetGlobalState(seed);
        log.clear();
        Jogador jogador(seed, contagem, log);
        // One to three games a launch, never more than asked for.
        jogador.joga(
            static_cast<int>(std::min<long>(1 + seed % 3, opcoes->jogos - contagem.jogos)));
        // Measured between launches, once the reset has let go of the last one, as at the end.
        if (contagem.jogosNaMedida == 0 && contagem.jogos >= kMemoriaDepoisDe) {
            engine::resetGlobalState(0);
            contagem.memoriaInicio = memoria();
            contagem.jogosNaMedida = contagem.jogos;
        }
    }
    engine::resetGlobalState(0);
    const Memoria memoriaFim = memoria();

    std::printf(
        "soak: %ld games in %ld launches (seeds %ld to %ld), %ld frames, "
        "%ld taps, "
        "%.0f s\n",
        contagem.jogos, contagem.lancamentos, opcoes->primeiro, semente - 1, contagem.quadros,
        contagem.toques, passou());
    std::printf("  games by phase kind:");
    for (int tipo = 0; tipo < 4; ++tipo)
        std::printf(" %s %ld", kNomesTipos[tipo], contagem.porTipo[tipo]);
    std::printf("\n  screens the bot acted on (times):");
    for (const auto& [classe, vezes] : contagem.telas)
        std::printf(" %s %ld", classe.c_str(), vezes);
    std::printf("\n  phases found locked: %ld\n  faults: %ld\n  failed checks: %ld\n",
                contagem.trancadas, contagem.falhas, contagem.verificacoesFalhas);
    const auto cresceu = [](long antes, long depois) {
        return 100.0 * static_cast<double>(depois - antes) / static_cast<double>(antes);
    };
    if (contagem.jogosNaMedida > 0) {
        const Memoria& medida = contagem.memoriaInicio;
        std::printf(
            "  resident memory: %ld KiB after %ld games, %ld KiB at the "
            "end (%+.1f %%)\n",
            medida.residenteKb, contagem.jogosNaMedida, memoriaFim.residenteKb,
            cresceu(medida.residenteKb, memoriaFim.residenteKb));
        if (medida.vivaKb > 0)
            std::printf("  live heap: %ld KiB after %ld games, %ld KiB at the end (%+.1f %%)\n",
                        medida.vivaKb, contagem.jogosNaMedida, memoriaFim.vivaKb,
                        cresceu(medida.vivaKb, memoriaFim.vivaKb));
    }
    std::fflush(stdout);
    return contagem.falhas == 0 ? 0 : 1;
}
