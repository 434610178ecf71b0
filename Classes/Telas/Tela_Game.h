// Tela_Game: the scene a phase is played in. It holds the phase, builds the track and the
// character, drives them every frame, turns taps into hops, shows the score and the goal bar,
// hosts the overlays of a game and stores what the end of a game changes.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Fase.h"
#include "Jogo/Partida.h"
#include "Telas/Rotas.h"
#include "Telas/TelaLayout.h"
#include "engine/scene.h"

namespace engine {
class ProgressBar;
}  // namespace engine

class Map_Controller;
class Player;

// The phase being played, kept for a restart: world (from 0), global phase number and the
// level-select button (1..8 phases, 9..11 prize buttons).
extern int _Game_Nivel;
extern int _Game_Fase;
extern int _Game_Numero_Botao;

class Tela_Game : public TelaLayout,
                  public ComInstancia<Tela_Game>,
                  public Partida,
                  public JogoDasTelas {
  public:
    using TipoFase = Fase::Tipo;
    using enum Fase::Tipo;

    // A new scene tagged 997 holding a new game of that phase, or null when the layout
    // cannot be read.
    static engine::Scene* get_Scene(int nivel, int fase, int botao);
    static const TelaTabela& tabela();
    // The game of the running scene, when the running scene is a game; else null.
    static Tela_Game* jogoRodando();
    // The character of the running game, for the overlays that show it; null without one.
    static engine::TimelineAnimation* personagemDoJogo();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onPauseClicked(engine::Ref* sender, engine::ControlEvent event);
    void onPlayClicked(engine::Ref* sender, engine::ControlEvent event);
    void onRestartClicked(engine::Ref* sender, engine::ControlEvent event) override;
    void onMenuClicked(engine::Ref* sender, engine::ControlEvent event) override;
    void onNextClicked(engine::Ref* sender, engine::ControlEvent event) override;
    void setPause(bool pausado) override;

    void remove_Layer_Old();
    void retorna_Layer_Old() override;

    void trocaPersonagem() override;
    engine::TimelineAnimation* get_Gaf_Sprite();

    void exibeAviso(const std::string& titulo, const std::string& texto,
                    engine::Node* imagem) override;
    void playerCaindo() override;
    void playerQueimando() override;
    void playerColando() override;
    void playerCongelando() override;
    void pegaEstrela() override;
    void exibePresente() override;
    void GanhaPersonagem();
    void GanhaItemAleatorio();
    void GanhaEstrelas();

    void criaBlocoLinhaAleatorioMapa() override;
    void criaBlocoPresenteMapa();
    void exibeFimJogo() override;

    // Asks for the end of the game (the goal, a fall, a burn, the knock-down): true for the
    // first request of a game, which then stops; every later request is refused.
    bool pedeFimJogo() override;
    // Ends this game for good: called before the scene is left, so nothing of it runs on
    // through the fade. An end already asked for is stored first; a game in play stores nothing.
    void encerraJogo() override;

    // The screens a game opens are the routes of every screen. Tests put stand-ins here.
    using Telas = Rotas;
    static Telas& telas() { return rotas(); }
    static void restauraTelas() { restauraRotas(); }

    // What a player sees and what the tests read.
    int getFaseTipo() const { return _fase.tipo; }
    bool isParado() const { return _parado; }
    bool isTerminado() const { return _terminado; }
    bool isMetaAtingida() const { return _metaAtingida; }
    int getPontosBonus() const { return _pontosBonus; }
    int getTotalMostrado() const { return _totalMostrado; }
    Player* getPlayer() const { return _player.get(); }
    Map_Controller* getMapa() const { return _mapa.get(); }
    engine::Node* getTrilho() const { return _node_1; }
    engine::Sprite* getTileBase() const { return _tile_base; }

  protected:
    Tela_Game();
    ~Tela_Game() override;

  private:
    // The tap hints, left and right, until the first hop.
    engine::Node* _dicaEsquerda = nullptr;
    engine::Label* _textoDicaEsquerda = nullptr;
    engine::Node* _dicaDireita = nullptr;
    engine::Label* _textoDicaDireita = nullptr;
    std::array<engine::Sprite*, 4> _nuvens{};
    void decideTipoFase();
    void configuraNuvens();
    void AnimaTouchTela();
    void RemoveTouchTela();
    void atualizaPlacar();
    void toca(engine::Vec2 ponto);
    void teclaSolta(int tecla);
    void abreOverlay(engine::Node* overlay, int tag);
    // Retags the overlay tagged `tagDe` and slides its panel where `destino` says.
    void moveOverlay(int tagDe, int tagPara, engine::Vec2 (*destino)(const engine::Node* painel));
    // What the end of a game stores (stars, the phase's best, the boot used up), once.
    void guardaFimJogo();

    engine::Label* _label_1 = nullptr;
    engine::Sprite* _tile_base = nullptr;
    engine::Node* _node_1 = nullptr;
    engine::PushButton* _btn_pause = nullptr;
    engine::PushButton* _btn_play = nullptr;
    engine::PushButton* _btn_restart = nullptr;
    engine::PushButton* _btn_menu = nullptr;
    engine::Sprite* _progress_base = nullptr;
    engine::Sprite* _progress_fundo = nullptr;
    engine::Sprite* _progress_frente = nullptr;

    std::unique_ptr<Player> _player;
    std::unique_ptr<Map_Controller> _mapa;
    int _pontosBonus = 0;
    int _totalMostrado = 0;
    bool _parado = false;
    bool _metaAtingida = false;
    Fase _fase;
    engine::ProgressBar* _barra = nullptr;
    bool _congelado = false;
    bool _colado = false;
    int _toquesColado = 0;
    // The end of this game has been asked for (goal, fall, burn, knock-down): it runs once and
    // nothing resumes the game after it.
    bool _terminado = false;
    bool _fimGuardado = false;
    bool _fimExibido = false;
    // Paused by the player (the pause button, the menu's level select): only Play resumes it.
    bool _esperaPlay = false;
    engine::RefPtr<engine::Node> _aviso;
};

class Tela_Game_Loader : public TelaLoader<Tela_Game, Tela_Game_Loader> {};
