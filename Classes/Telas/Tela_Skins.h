// The characters overlay of the main menu: the catalogue in pages of eight, a details panel with
// a live preview of the pressed character (the menu's own character, borrowed), choosing an
// unlocked one and buying a locked one with stars.
#pragma once

#include <array>

#include "Telas/CicloPreview.h"
#include "Telas/TelaLayout.h"
#include "engine/timeline_animation.h"

class Tela_Skins : public TelaLayout,
                   public ComInstancia<Tela_Skins>,
                   public engine::TimelineSequenceDelegate {
  public:
    static const TelaTabela& tabela();
    // A new holder with the page's screen, which becomes the newest instance; null when the
    // layout cannot be read. The first argument is not used.
    static engine::Layer* get_Layer(bool, int pagina, bool entraDaEsquerda);

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;
    void onSequenceEnded(engine::TimelineAnimation* animacao,
                         const std::string& sequencia) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onLevelClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onEsquerdaClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onDireitaClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onSelectClicked(engine::Ref* sender, engine::ControlEvent evento);
    void onComprarClicked(engine::Ref* sender, engine::ControlEvent evento);

    void Gaf_Atualiza(engine::Node* lugar);

  protected:
    Tela_Skins();
    ~Tela_Skins() override = default;

  private:
    // The slot shows character `id`.
    void configuraFases(const TelaItem& slot, int id);
    // The page panel slides out that way, the screen removes itself and the neighbouring page
    // opens in this screen's holder.
    void trocaPagina(int pagina, bool entraDaEsquerda);
    // Hands the character back to the menu, then the panel leaves to the right for good.
    void fecha(engine::Node* painel);

    engine::PushButton* _mascara = nullptr;
    engine::TimelineAnimation* _personagem = nullptr;
    engine::Sprite* _painelPagina = nullptr;
    engine::Node* _painelLiberado = nullptr;
    engine::Node* _painelBloqueado = nullptr;
    engine::LayerColor* _fundo = nullptr;
    engine::Label* _tituloPagina = nullptr;
    engine::Label* _subtitulo = nullptr;
    engine::PushButton* _anterior = nullptr;
    engine::PushButton* _proxima = nullptr;
    // The page's eight characters, slots 20 to 27.
    std::array<TelaItem, 8> _slots{};
    engine::Label* _tituloLiberado = nullptr;
    engine::Label* _nomeLiberado = nullptr;
    engine::Node* _previewLiberado = nullptr;
    engine::Label* _tituloBloqueado = nullptr;
    engine::Label* _nomeBloqueado = nullptr;
    engine::Label* _nota = nullptr;
    engine::Node* _previewBloqueado = nullptr;
    // The price and the buy button, for a character on sale.
    engine::Node* _caixa = nullptr;
    engine::Label* _preco = nullptr;
    engine::PushButton* _comprar = nullptr;
    // The stars badge and its count.
    engine::Sprite* _badge = nullptr;
    engine::Label* _pontos = nullptr;
    engine::PushButton* _voltarBloqueado = nullptr;
    engine::Vec2 _casaBadge;
    CicloPreview _ciclo;
    int _selecionado = 1;
};

class Tela_Skins_Loader : public TelaLoader<Tela_Skins, Tela_Skins_Loader> {};
