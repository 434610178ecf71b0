#include "Configs.h"
#include "engine/global_state.h"
#include "engine/http_client.h"
#include "engine/log.h"

namespace {

// Neutral until the build or the player's set-up names the real page.
constexpr const char* kLojaPadrao = "https://loja.example.com/details?id=com.example.hexhop";

std::string& loja() {
    static std::string endereco = kLojaPadrao;
    return endereco;
}

const engine::GlobalReset kZeraLoja([] { loja() = kLojaPadrao; });

}  // namespace

void Configs::setEnderecoLoja(const std::string& endereco) {
    // The page is handed to the device's opener, so nothing but a web address gets that far.
    if (!engine::isWebUrl(endereco)) {
        engine::log("Loja: \"%s\" is not an http:// or https:// address; keeping %s",
                    endereco.c_str(), loja().c_str());
        return;
    }
    loja() = endereco;
}

const std::string& Configs::getEnderecoLoja() {
    return loja();
}
