// Tela_Game: the scene a phase is played in. It holds the phase, builds the track and the
// character, drives them every frame, turns taps into hops, shows the score and the goal bar,
// hosts the overlays of a game and stores what the end of a game changes.
#pragma once

#include <memory>
#include <string>

#include "engine/layer.h"
#include "engine/layout_reader.h"
#include "engine/push_button.h"
#include "engine/scene.h"

namespace engine {
class Label;
class ProgressBar;
class Sprite;
class TimelineAnimation;
}  // namespace engine

class Player;

// The phase being played, kept for a restart: world (from 0), global phase number and the
// level-select button (1..8 phases, 9..11 prize buttons).
extern int _Game_Nivel;
extern int _Game_Fase;
extern int _Game_Numero_Botao;

// What the next game-over panel shows.
extern std::string Ex_GameOver_Titulo;
extern std::string Ex_GameOver_Label;

class Tela_Game : public engine::Layer,
                  public engine::LayoutHandlerResolver,
                  public engine::LayoutMemberBinder,
                  public engine::LayoutLoadedListener {
  public:
    static constexpr int kTagCena = 997;
    static constexpr int kTagOverlay = 999;
    static constexpr int kTagOverlayAntigo = 998;
    static constexpr int kZOverlay = 100;

    enum TipoFase { kTutorial = 1, kNormal = 2, kEndless = 3, kBonus = 4 };

    // A new scene tagged 997 holding a new game of that phase, or null when the layout
    // cannot be read.
    static engine::Scene* get_Scene(int nivel, int fase, int botao);
    static Tela_Game* getInstance();
    static Tela_Game* create();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    engine::ControlHandler onResolveHandler(engine::Ref* target, const std::string& name) override;
    bool onAssignMember(engine::Ref* target, const std::string& name, engine::Node* node) override;
    void onNodeLoaded(engine::Node* root, engine::NodeLoader* loader) override;

    void onPauseClicked(engine::Ref* sender, engine::ControlEvent event);
    void onPlayClicked(engine::Ref* sender, engine::ControlEvent event);
    void onRestartClicked(engine::Ref* sender, engine::ControlEvent event);
    void onMenuClicked(engine::Ref* sender, engine::ControlEvent event);
    void onNextClicked(engine::Ref* sender, engine::ControlEvent event);
    void setPause(bool pausado);

    void remove_Layer_Old();
    void retorna_Layer_Old();

    void trocaPersonagem();
    engine::TimelineAnimation* get_Gaf_Sprite();

    void exibeAviso(const std::string& titulo, const std::string& texto, engine::Node* imagem);
    void playerCaindo();
    void playerQueimando();
    void playerColando();
    void playerCongelando();
    void pegaEstrela();
    void exibePresente();
    void GanhaPersonagem();
    void GanhaItemAleatorio();
    void GanhaEstrelas();

    void criaBlocoLinhaAleatorioMapa();
    void criaBlocoPresenteMapa();
    void exibeFimJogo();

    // What a player sees and what the tests read.
    int getFaseTipo() const { return _Fase_Tipo; }
    bool isParado() const { return _parado; }
    bool isTerminado() const { return _terminado; }
    bool isMetaAtingida() const { return _metaAtingida; }
    int getPontosBonus() const { return _pontosBonus; }
    int getTotalMostrado() const { return _totalMostrado; }
    Player* getPlayer() const { return _player.get(); }
    engine::Node* getTrilho() const { return _node_1; }

  protected:
    Tela_Game();
    ~Tela_Game() override;

  private:
    void decideTipoFase();
    void configuraNuvens();
    void AnimaTouchTela();
    void RemoveTouchTela();
    void atualizaPlacar();
    // Asks for the end of the game; only the first request of a game is honoured.
    bool pedeFim();
    // Stops this game for good before the scene is left.
    void encerra();
    void trocaCena(engine::Scene* cena);
    void abreOverlay(engine::Node* overlay, bool comTag);
    bool isBonus() const;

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
    int _pontosBonus = 0;
    int _totalMostrado = 0;
    bool _parado = false;
    bool _metaAtingida = false;
    int _fase = 0;
    int _Fase_Tipo = kNormal;
    engine::ProgressBar* _barra = nullptr;
    bool _congelado = false;
    bool _colado = false;
    int _toquesColado = 0;
    // The end of this game has been asked for (goal, fall, burn, knock-down): it runs once and
    // nothing resumes the game after it.
    bool _terminado = false;
    bool _fimExibido = false;

    static Tela_Game* _mySingleton;
};
