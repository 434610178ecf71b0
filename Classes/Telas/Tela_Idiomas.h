// The language overlay, opened from the options: English, Portuguese and Spanish, each named in
// its own language, and an invitation to translate the game. A choice is stored and the main
// menu is rebuilt in that language.
#pragma once

#include <array>

#include "Telas/TelaLayout.h"

class Tela_Idiomas : public TelaLayout, public ComInstancia<Tela_Idiomas> {
  public:
    static const TelaTabela& tabela();
    // A new holder with the screen, which becomes the newest instance; null when the layout
    // cannot be read.
    static engine::Layer* get_Layer();

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onPortuguesClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onInglesClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onEspanholClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onTraduzirClicked(engine::Ref* sender, engine::ControlEvent evento);

  protected:
    Tela_Idiomas();
    ~Tela_Idiomas() override = default;

  private:
    // The caption of row 1 to 4.
    engine::Label* legendaDaLinha(int linha) const;

    engine::PushButton* _mascara = nullptr;
    engine::Node* _painelLista = nullptr;
    engine::Node* _painelTraducao = nullptr;
    engine::LayerColor* _fundo = nullptr;
    engine::Label* _tituloLista = nullptr;
    // What holds the rows, which go into a scroll view.
    engine::Node* _conteudo = nullptr;
    std::array<TelaItem, 4> _linhas{};
    engine::Label* _tituloTraducao = nullptr;
    engine::Label* _textoTraducao = nullptr;
};

class Tela_Idiomas_Loader : public TelaLoader<Tela_Idiomas, Tela_Idiomas_Loader> {};
