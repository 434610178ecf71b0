// The achievements and scoreboard overlays, still placeholders: a title, a short text and a
// close button, in from the left and out to the left.
#pragma once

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

    // The tags every placeholder's layout has.
    static constexpr int kTagTitulo = 1;
    static constexpr int kTagTexto = 2;

    engine::PushButton* _mascara = nullptr;

  private:
    const char* _chaveTitulo;
    const char* _chaveTexto;
    engine::Node* _painel = nullptr;
    engine::LayerColor* _fundo = nullptr;
};
