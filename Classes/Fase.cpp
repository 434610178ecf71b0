/*
 * Builds a phase from a world and button, testing the catalogue's text before the bonus rule. The
 * world must travel with the number, because numbers overlap: button 9 of world 0 and button 1 of
 * world 1 are both 9.
 */
#include "Fase.h"

#include <cmath>
#include <string>

#include "Configs.h"

Fase Fase::doBotao(int mundo, int botao) {
    return de(mundo, mundo * kPorMundo + botao, botao);
}

Fase Fase::de(int mundo, int numero, int botao) {
    Fase fase{mundo, numero, botao, kNormal};
    const std::string texto = engine::valueAt(Ex_Fases, mundo)[std::to_string(botao)].asString();
    if (texto == kTextoTutorial)
        fase.tipo = kTutorial;
    else if (texto == kTextoEndless)
        fase.tipo = kEndless;
    else if (fase.isBonus())
        fase.tipo = kBonus;
    return fase;
}

int Fase::botaoDoPremio(int premio) {
    return kPorMundo + premio;
}

// The 0.001 keeps a world's last phase on its own page: 8 gives 0.999, so world 0, and 9 gives
// 1.124, so world 1.
int Fase::mundoDaFase(int numero) {
    // In single precision, as the level select has always found its page.
    return static_cast<int>(std::floor(static_cast<float>(
        static_cast<double>(static_cast<float>(numero) / static_cast<float>(kPorMundo)) - 0.001)));
}

const char* Fase::textoDoTipo(Tipo tipo) {
    switch (tipo) {
        case kTutorial:
            return kTextoTutorial;
        case kEndless:
            return kTextoEndless;
        default:
            return "";
    }
}

bool Fase::isBonus() const {
    return numero > (mundo + 1) * kPorMundo;
}

int Fase::indicePremio() const {
    return numero - mundo * kPorMundo - kPorMundo;
}
