// The achievements and scoreboard overlays, still placeholders: a title, a short text and a
// close button, in from the left and out to the left.
#pragma once

#include <array>

#include "Telas/TelaLayout.h"

class TelaEmConstrucao : public TelaLayout {
  public:
    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);

  protected:
    ~TelaEmConstrucao() override = default;
    TelaEmConstrucao(const TelaTabela& tabela, const char* chaveTitulo, const char* chaveTexto)
        : TelaLayout(tabela), _chaveTitulo(chaveTitulo), _chaveTexto(chaveTexto) {}

    // What every placeholder's table binds: the dimmer, the panel, its title (1) and text (2).
    static constexpr std::array<TelaTag, 4> tagsDoPainel() {
        return {{
            noPorTag<&TelaEmConstrucao::_fundo>({kTagMascara}),
            noPorTag<&TelaEmConstrucao::_painel>({kTagPainel}),
            noPorTag<&TelaEmConstrucao::_titulo>({kTagPainel, 1}),
            noPorTag<&TelaEmConstrucao::_texto>({kTagPainel, 2}),
        }};
    }

    engine::PushButton* _mascara = nullptr;

  private:
    const char* _chaveTitulo;
    const char* _chaveTexto;
    engine::Node* _painel = nullptr;
    engine::LayerColor* _fundo = nullptr;
    engine::Label* _titulo = nullptr;
    engine::Label* _texto = nullptr;
};
