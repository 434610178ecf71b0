#include "Telas/Tela_Avisos.h"

#include <utility>

#include "Telas/Rotas.h"
#include "engine/global_state.h"

namespace {

// What the next dialog shows: no instance exists yet when they are given. The picture is held
// until a dialog takes it, so one whose dialog never opened is not left dangling.
std::string s_titulo;
std::string s_texto;
engine::RefPtr<engine::Node> s_imagem;
const engine::GlobalReset kZeraAviso([] {
    s_titulo.clear();
    s_texto.clear();
    s_imagem = nullptr;
});

}  // namespace

const TelaTabela& Tela_Avisos::tabela() {
    static constexpr TelaMembro kMembros[] = {membro<&Tela_Avisos::_mascara>("_mascara")};
    static constexpr TelaHandler kHandlers[] = {
        handler<&Tela_Avisos::onFecharClicked>("onFecharClicked"),
    };
    static constexpr auto kTags = tagsDoDialogo();
    static constexpr TelaTabela kTabela{"Tela_Avisos", TipoTela::Overlay,
                                        kMembros,      kHandlers,
                                        kTags,         &Tela_Avisos_Loader::carregaNo};
    return kTabela;
}

Tela_Avisos* Tela_Avisos::get_Layer(const std::string& titulo, const std::string& texto,
                                    engine::Node* imagem) {
    s_titulo = titulo;
    s_texto = texto;
    s_imagem = imagem;
    return Tela_Avisos_Loader::load();
}

Tela_Avisos::Tela_Avisos() : TelaDialogo(tabela()) {}

void Tela_Avisos::onNodeLoaded(engine::Node* raiz, engine::NodeLoader* loader) {
    TelaDialogo::onNodeLoaded(raiz, loader);
    preparaDialogo();
}

void Tela_Avisos::onEnter() {
    TelaDialogo::onEnter();
    movimento(1);
    const engine::RefPtr<engine::Node> imagem = std::exchange(s_imagem, nullptr);
    engine::Label* texto = mostraTextos(s_titulo, s_texto);
    if (!texto || !imagem)
        return;
    // The picture stands below the text, which keeps to the top so as not to cover it.
    texto->setVerticalAlignment(engine::TextVAlignment::Top);
    _imagem->addChild(imagem.get());
}

void Tela_Avisos::onFecharClicked(engine::Ref*, engine::ControlEvent) {
    movimento(2);
}

void Tela_Avisos::aoSair() {
    if (JogoDasTelas* jogo = segueRota(rotas().jogoRodando))
        jogo->setPause(false);
    TelaDialogo::aoSair();
}
