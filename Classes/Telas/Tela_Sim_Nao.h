// The yes/no dialog: a title, a text and two buttons over a dimmed screen. No flow of the game
// opens it yet.
#pragma once

#include <string>

#include "Telas/TelaDialogo.h"

class Tela_Sim_Nao : public TelaDialogo {
  public:
    static const TelaTabela& tabela();
    // The dialog with these texts, for the caller to add at z 100; null when its layout
    // cannot be read.
    static Tela_Sim_Nao* get_Layer(const std::string& titulo, const std::string& texto);

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onSimClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onNaoClicked(engine::Ref* sender, engine::ControlEvent evento);

  protected:
    Tela_Sim_Nao();
    ~Tela_Sim_Nao() override = default;

  private:
    engine::PushButton* _mascara = nullptr;
};

class Tela_Sim_Nao_Loader : public TelaLoader<Tela_Sim_Nao, Tela_Sim_Nao_Loader> {};
