// The dialogs that drop in from above (the yes/no dialog, the notice, the game-over panel):
// their panel (tag 100) slides down to where the layout put it while the dimmer (tag 55)
// fades in, and slides back up before the dialog removes itself.
#pragma once

#include <array>
#include <string>

#include "Telas/TelaLayout.h"

class TelaDialogo : public TelaLayout {
  public:
    // 1: in, from 3 times the panel's home height; 2: out, to 3 times its current height,
    // then aoSair. Nothing happens without a panel or for any other mode.
    void movimento(int modo);

  protected:
    using TelaLayout::TelaLayout;
    ~TelaDialogo() override = default;

    // The set-up of a dialog: the dimmer to its opacity, the panel's home recorded.
    void preparaDialogo();
    // The entry of the yes/no and notice dialogs once sliding in: the panel's title (102) and
    // text (103) styled and filled. The text label, or null when the panel lacks a part.
    engine::Label* mostraTextos(const std::string& titulo, const std::string& texto);
    // The end of the slide-out: removes the dialog with clean-up.
    virtual void aoSair();

    // The dimmer, the panel and the panel's frame (101), title (102), text (103) and picture
    // spot (104), for the dialogs' tables.
    static constexpr std::array<TelaTag, 6> tagsDoDialogo() {
        return {{
            noPorTag<&TelaDialogo::_fundo>({kTagMascara}),
            noPorTag<&TelaDialogo::_painel>({kTagPainel}),
            noPorTag<&TelaDialogo::_moldura>({kTagPainel, 101}),
            noPorTag<&TelaDialogo::_titulo>({kTagPainel, 102}),
            noPorTag<&TelaDialogo::_texto>({kTagPainel, 103}),
            noPorTag<&TelaDialogo::_imagem>({kTagPainel, 104}),
        }};
    }

    engine::Vec2 _posicaoInicial;
    engine::LayerColor* _fundo = nullptr;
    engine::Node* _painel = nullptr;
    engine::Sprite* _moldura = nullptr;
    engine::Label* _titulo = nullptr;
    engine::Label* _texto = nullptr;
    engine::Node* _imagem = nullptr;
};
