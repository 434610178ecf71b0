// The options overlay of the main menu: a scrolling list with the language, the top-line
// knock-down, effects and music switches, the credits and the reset. Every switch stores and
// flushes at once.
#pragma once

#include "Telas/Rotas.h"
#include "Telas/TelaLayout.h"

class Tela_Config : public TelaLayout {
  public:
    static const TelaTabela& tabela();
    // The screen, for the caller to add at z 100; null when the layout cannot be read.
    static Tela_Config* get_Layer();

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onLimparClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onMontanhaONClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onMontanhaOFFClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onFxONClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onFxOFFClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onBgmONClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onBgmOFFClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onIdiomaClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onCreditosClicked(engine::Ref* sender, engine::ControlEvent evento);

  protected:
    Tela_Config();
    ~Tela_Config() override = default;

  private:
    // Shows the switch's other button, hides the sender and stores the value.
    void troca(engine::Ref* sender, int tagIrmao, void (*grava)(bool), bool valor);
    // The panel leaves to the left while the next screen comes in over the menu.
    void segue(Rotas::Overlay Rotas::*abre, const char* quem);

    engine::Label* _label_1 = nullptr;
    engine::PushButton* _mascara = nullptr;
    engine::Sprite* _painel = nullptr;
    engine::LayerColor* _fundo = nullptr;
    // The rows of the options, which go into a scroll view.
    engine::Node* _conteudo = nullptr;
    // The flag of the language in use.
    engine::PushButton* _bandeira = nullptr;
};

class Tela_Config_Loader : public TelaLoader<Tela_Config, Tela_Config_Loader> {};
