// The won-boot overlay: the boot a present has just given, with its name, its effect and the
// boot on the tile it protects from. The game stays stopped until it closes.
#pragma once

#include "Telas/TelaLayout.h"

class Tela_New_Item : public TelaLayout, public ComInstancia<Tela_New_Item> {
  public:
    static const TelaTabela& tabela();
    // A new holder with the overlay for boot `indice`, which becomes the newest instance; the
    // game adds it at z 100, untagged. Null when the layout cannot be read.
    static engine::Layer* get_Layer(int indice);

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    // Finds the panel and the dimmer and fills the texts and the demonstration; false, with
    // the log lines, when the layout lacks the panel or the dimmer.
    bool setaTitulo();

    // Both only close the overlay: the won boot is counted already and is not chosen.
    void onSelectClicked(engine::Ref* sender, engine::ControlEvent evento);
    // Closes only for a button tagged 222; any press fades the dimmer.
    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);

  protected:
    Tela_New_Item();
    ~Tela_New_Item() override = default;

  private:
    // The panel leaves to the right, then the game resumes and the overlay goes.
    void saiPelaDireita();

    engine::PushButton* _mascara = nullptr;
    engine::Node* _painel = nullptr;
    engine::LayerColor* _fundo = nullptr;
    engine::Label* _titulo = nullptr;
    engine::Label* _nome = nullptr;
    engine::Label* _efeito = nullptr;
    // Where the boot shows on the tile it protects from.
    engine::Node* _lugar = nullptr;
    engine::TimelineAnimation* _personagem = nullptr;
};

class Tela_New_Item_Loader : public TelaLoader<Tela_New_Item, Tela_New_Item_Loader> {};
