// The boots overlay of the main menu: the six boots with their counts and the chosen mark, a
// details panel with the boot on the tile it protects from, and choosing the boot to wear.
#pragma once

#include <array>

#include "Telas/TelaLayout.h"

class Tela_Itens : public TelaLayout, public ComInstancia<Tela_Itens> {
  public:
    static const TelaTabela& tabela();
    // A new holder with the screen, which becomes the newest instance; null when the layout
    // cannot be read.
    static engine::Layer* get_Layer();

    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onItemClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onSelectClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onVoltarClicked(engine::Ref* sender, engine::ControlEvent evento);

  protected:
    Tela_Itens();
    ~Tela_Itens() override = default;

  private:
    // False, with the log line, when a panel or the dimmer is missing.
    bool setaTitulo();
    void setaBotoesItens(const TelaItem& slot, int indice);

    engine::PushButton* _mascara = nullptr;
    engine::Node* _painelPagina = nullptr;
    engine::Node* _painelDetalhe = nullptr;
    engine::LayerColor* _fundo = nullptr;
    // The page: its title, the six boots' slots (20 to 25, the number is the count held) and
    // the arrows.
    engine::Label* _tituloPagina = nullptr;
    std::array<TelaItem, 6> _slots{};
    engine::PushButton* _anterior = nullptr;
    engine::PushButton* _proxima = nullptr;
    // The details: the boot's name and effect, its demonstration, choosing it.
    engine::Label* _tituloDetalhe = nullptr;
    engine::Label* _nome = nullptr;
    engine::Label* _efeito = nullptr;
    engine::Node* _demonstracao = nullptr;
    engine::PushButton* _selecionar = nullptr;
    engine::TimelineAnimation* _personagem = nullptr;
    int _selecionada = 0;
};

class Tela_Itens_Loader : public TelaLoader<Tela_Itens, Tela_Itens_Loader> {};
