// The game-over panel: it drops in over the ended game with the title and text the game left
// for it, the buttons of a won or a lost game and the star balance counting up to its new
// value. It has no close of its own: it stays until the game scene is replaced.
#pragma once

#include "Telas/TelaDialogo.h"

class Tela_GameOver : public TelaDialogo {
  public:
    static const TelaTabela& tabela();
    // The panel after a won or a lost game of `pontos` points, already in the star balance;
    // the game adds it at z 100. Null when its layout cannot be read.
    static Tela_GameOver* get_Layer(bool ganhou, int pontos);

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onMenuClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onRestartClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onNextClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onHomeClicked(engine::Ref* sender, engine::ControlEvent evento);

  protected:
    Tela_GameOver();
    ~Tela_GameOver() override = default;

  private:
    void mostraBotoes();
    void mostraEstrelas();

    engine::Label* _label_1 = nullptr;
    engine::Label* _label_2 = nullptr;
    engine::PushButton* _mascara = nullptr;
    // Won: the first two; lost: the others.
    engine::PushButton* _ganhou1 = nullptr;
    engine::PushButton* _ganhou2 = nullptr;
    engine::PushButton* _perdeu1 = nullptr;
    engine::PushButton* _perdeu2 = nullptr;
    engine::Sprite* _emblema = nullptr;
    engine::Label* _saldo = nullptr;
};

class Tela_GameOver_Loader : public TelaLoader<Tela_GameOver, Tela_GameOver_Loader> {};
