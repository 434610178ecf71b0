/*
 * Places a dialog's panel for its slides and fills its title and text. preparaDialogo has to run
 * before the slide in, which ends at the position recorded there.
 */
#include "Telas/TelaDialogo.h"

#include "Configs.h"

namespace {

constexpr float kFatorAltura = 3.0f;
constexpr int kContornoTitulo = 2;
constexpr int kSombraTitulo = 3;
constexpr int kContornoTexto = 3;
constexpr int kSombraTexto = 4;

}  // namespace

void TelaDialogo::movimento(int modo) {
    if (!_painel || (modo != 1 && modo != 2))
        return;
    if (modo == 1) {
        // The jump is immediate and overwrites the height: a home of 200 starts the slide at 600.
        _painel->setPositionY(_painel->getPositionY() * kFatorAltura);
        deslizaPainel(_fundo, _painel, _posicaoInicial, true, {});
    } else {
        const engine::Vec2 fim{_painel->getPositionX(), _painel->getPositionY() * kFatorAltura};
        deslizaPainel(_fundo, _painel, fim, false, [this] { aoSair(); });
    }
}

void TelaDialogo::preparaDialogo() {
    Configs::AcertaFundoTransparente(this);
    if (_painel)
        _posicaoInicial = _painel->getPosition();
}

engine::Label* TelaDialogo::mostraTextos(const std::string& titulo, const std::string& texto) {
    if (!_painel) {
        logNaoAcheiNode();
        return nullptr;
    }
    // The frame and the picture are required too: without either, null comes back and no text has
    // been changed.
    if (!_moldura || !_titulo || !_texto || !_imagem)
        return nullptr;
    Configs::SetaOutlineShadow(_titulo, kContornoTitulo, kSombraTitulo);
    Configs::SetaOutlineShadow(_texto, kContornoTexto, kSombraTexto);
    _titulo->setString(titulo);
    _texto->setString(texto);
    return _texto;
}

void TelaDialogo::aoSair() {
    removeFromParentAndCleanup(true);
}
