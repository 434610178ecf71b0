// The rating overlay of the main menu: asks whether the player likes the game; a yes leads to
// the store page, a no to writing the developer a message. Each step reports its screen name;
// nothing is stored, so it asks again every time.
#pragma once

#include "Telas/TelaLayout.h"

class Tela_Voto : public TelaLayout, public ComInstancia<Tela_Voto> {
  public:
    static const TelaTabela& tabela();
    // A new holder with the screen, which becomes the newest instance; null when the layout
    // cannot be read.
    static engine::Layer* get_Layer();

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onSIMClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onNAOClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onLojaClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onMSGClicked(engine::Ref* sender, engine::ControlEvent evento);

    // One step of the flow: 1 in, 2 out from the question, 5 yes, 6 no, 7 out from the thanks,
    // 8 out from the message panel. Nothing moves without all three panels.
    void movimento(int modo);

  protected:
    Tela_Voto();
    ~Tela_Voto() override = default;

  private:
    engine::PushButton* _mascara = nullptr;
    engine::Vec2 _casaPergunta;
    engine::Vec2 _casaObrigado;
};

class Tela_Voto_Loader : public TelaLoader<Tela_Voto, Tela_Voto_Loader> {};
