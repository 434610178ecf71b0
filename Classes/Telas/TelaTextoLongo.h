// The credits and information overlays: a title and a long text scrolling inside the panel,
// its bar always shown. Each screen gives its keys, its bar and the side it slides on.
#pragma once

#include "Telas/Overlays.h"
#include "Telas/TelaLayout.h"
#include "Telas/TelaLista.h"

struct TextoLongo {
    const char* chaveTitulo;
    // The text takes the font and colour of the panel's label 2, which is hidden, when set;
    // else of the title.
    bool comModelo;
    BarraDeRolagem barra;
    TextoRolante texto;
    Lado lado;
    // Whether only a push button closes it.
    bool fechaSoComBotao;
};

class TelaTextoLongo : public TelaLayout {
  public:
    void onEnter() override;
    void onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) override;

    void onFecharClicked(engine::Ref* sender, engine::ControlEvent evento);

    // The label the long text was built in, or null.
    engine::Label* getTexto() const { return _texto; }

  protected:
    ~TelaTextoLongo() override = default;
    TelaTextoLongo(const TelaTabela& tabela, const TextoLongo& jeito)
        : TelaLayout(tabela), _jeito(jeito) {}

    // The tags of these screens: the dimmer (55), the panel (100) with its title (1), the
    // label the text takes its look from (2, with `comModelo`) and the area of the text (100).
    static constexpr int kTagTitulo = 1;
    static constexpr int kTagModelo = 2;
    static constexpr int kTagConteudo = 100;

    engine::PushButton* _mascara = nullptr;
    // Bound by each screen's table.
    engine::Node* _painel = nullptr;
    engine::LayerColor* _fundo = nullptr;
    engine::Label* _titulo = nullptr;
    engine::Label* _modelo = nullptr;
    engine::Node* _conteudo = nullptr;

  private:
    const TextoLongo& _jeito;
    engine::Label* _texto = nullptr;
};
