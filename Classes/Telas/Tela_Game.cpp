#include "Telas/Tela_Game.h"

#include "Jogo/Player.h"
#include "engine/label.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

int _Game_Nivel = 0;
int _Game_Fase = 0;
int _Game_Numero_Botao = 0;
std::string Ex_GameOver_Titulo;
std::string Ex_GameOver_Label;

Tela_Game* Tela_Game::_mySingleton = nullptr;

Tela_Game::Tela_Game() = default;
Tela_Game::~Tela_Game() = default;

engine::Scene* Tela_Game::get_Scene(int nivel, int fase, int botao) {
    _Game_Nivel = nivel;
    _Game_Fase = fase;
    _Game_Numero_Botao = botao;
    return nullptr;
}

Tela_Game* Tela_Game::getInstance() {
    return _mySingleton;
}

Tela_Game* Tela_Game::create() {
    return engine::createAutoreleased<Tela_Game>();
}

void Tela_Game::onEnter() {
    Layer::onEnter();
}
void Tela_Game::onExit() {
    Layer::onExit();
}
void Tela_Game::update(float) {}

engine::ControlHandler Tela_Game::onResolveHandler(engine::Ref*, const std::string&) {
    return {};
}
bool Tela_Game::onAssignMember(engine::Ref*, const std::string&, engine::Node*) {
    return false;
}
void Tela_Game::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

void Tela_Game::onPauseClicked(engine::Ref*, engine::ControlEvent) {}
void Tela_Game::onPlayClicked(engine::Ref*, engine::ControlEvent) {}
void Tela_Game::onRestartClicked(engine::Ref*, engine::ControlEvent) {}
void Tela_Game::onMenuClicked(engine::Ref*, engine::ControlEvent) {}
void Tela_Game::onNextClicked(engine::Ref*, engine::ControlEvent) {}
void Tela_Game::setPause(bool pausado) {
    _parado = pausado;
}
void Tela_Game::remove_Layer_Old() {}
void Tela_Game::retorna_Layer_Old() {}
void Tela_Game::trocaPersonagem() {}
engine::TimelineAnimation* Tela_Game::get_Gaf_Sprite() {
    return _player ? _player->get_Gaf_Sprite() : nullptr;
}
void Tela_Game::exibeAviso(const std::string&, const std::string&, engine::Node*) {}
void Tela_Game::playerCaindo() {}
void Tela_Game::playerQueimando() {}
void Tela_Game::playerColando() {}
void Tela_Game::playerCongelando() {}
void Tela_Game::pegaEstrela() {
    _pontosBonus += 10;
}
void Tela_Game::exibePresente() {}
void Tela_Game::GanhaPersonagem() {}
void Tela_Game::GanhaItemAleatorio() {}
void Tela_Game::GanhaEstrelas() {}
void Tela_Game::criaBlocoLinhaAleatorioMapa() {}
void Tela_Game::criaBlocoPresenteMapa() {}
void Tela_Game::exibeFimJogo() {}
