// The notice dialog: a tip over the stopped game, with a title, a text and an optional
// picture. Closing it lets the game go on once the panel has left.
#pragma once

#include <string>

#include "Telas/TelaDialogo.h"

class Tela_Avisos : public TelaDialogo {
  public:
    static const TelaTabela& tabela();
    // The dialog with these texts and picture (null for none), which it takes over; the game
    // adds it at z 100. Null when its layout cannot be read.
    static Tela_Avisos* get_Layer(const std::string& titulo, const std::string& texto,
                                  engine::Node* imagem);

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);

  protected:
    Tela_Avisos();
    ~Tela_Avisos() override = default;

    // The game resumes before the dialog goes.
    void aoSair() override;

  private:
    engine::PushButton* _mascara = nullptr;
};

class Tela_Avisos_Loader : public TelaLoader<Tela_Avisos, Tela_Avisos_Loader> {};
