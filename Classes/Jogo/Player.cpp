#include "Jogo/Player.h"

#include "engine/node.h"

int Ex_Pontos_Tiles = 0;
bool Ex_Reverse = false;

std::unique_ptr<Player> Player::create(engine::Node*, float, int) {
    return nullptr;
}
Player::~Player() = default;
void Player::posicaoInicial() {}
void Player::setPosition(int, int) {}
void Player::moveToLeft() {}
void Player::moveToRight() {}
bool Player::verificaLimite() const {
    return false;
}
void Player::desce() {}
void Player::UpdateFunction(float) {}
void Player::cai() {}
void Player::queima() {}
void Player::congela() {}
void Player::descongela() {}
void Player::cola() {}
void Player::tentaDescolar() {}
void Player::descola() {}
void Player::trocaPersonagem() {}
void Player::para() {}
void Player::onSequenceEnded(engine::TimelineAnimation*, const std::string&) {}
float Player::velocidadeExtra(float, float) {
    return 0.0f;
}
