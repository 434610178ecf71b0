// The stored keys of the support entries, shared by the support code and the game reset.
#pragma once

#include <string>

#include "engine/log.h"

namespace ChavesSuporte {

inline constexpr const char* kMensagemNova = "MENSAGEM_NOVA";

// Entry n's id key ("SUPORTE_001"), or its question / answer key with "_P" / "_R".
inline std::string entrada(int n, const char* sufixo = "") {
    return engine::format("SUPORTE_%03d%s", n, sufixo);
}

// Question n of those sent but not yet acknowledged ("SUPORTE_PENDENTE_001"), or its extra
// text with "_D".
inline std::string pendente(int n, const char* sufixo = "") {
    return engine::format("SUPORTE_PENDENTE_%03d%s", n, sufixo);
}

}  // namespace ChavesSuporte
