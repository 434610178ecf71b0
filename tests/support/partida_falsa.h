// A game of a few lines for tile and character tests: it writes down what it was asked, in
// order, keeps the last notice and grants only the first request for the end, as the game does.
#pragma once

#include <string>
#include <vector>

#include "Jogo/Partida.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace testing_support {

class PartidaFalsa : public Partida {
  public:
    struct Aviso {
        std::string titulo;
        std::string texto;
        engine::RefPtr<engine::Node> imagem;
    };

    void playerCaindo() override { pedidos.push_back("playerCaindo"); }
    void playerQueimando() override { pedidos.push_back("playerQueimando"); }
    void playerColando() override { pedidos.push_back("playerColando"); }
    void playerCongelando() override { pedidos.push_back("playerCongelando"); }
    void pegaEstrela() override { pedidos.push_back("pegaEstrela"); }
    void exibePresente() override { pedidos.push_back("exibePresente"); }
    void exibeAviso(const std::string& titulo, const std::string& texto,
                    engine::Node* imagem) override {
        pedidos.push_back("exibeAviso");
        aviso = {titulo, texto, imagem};
    }
    bool pedeFimJogo() override {
        pedidos.push_back("pedeFimJogo");
        const bool primeiro = !fimPedido;
        fimPedido = true;
        return primeiro;
    }
    void exibeFimJogo() override { pedidos.push_back("exibeFimJogo"); }
    void setPause(bool pausado) override {
        pedidos.push_back(pausado ? "setPause(true)" : "setPause(false)");
    }
    void criaBlocoLinhaAleatorioMapa() override {
        pedidos.push_back("criaBlocoLinhaAleatorioMapa");
    }

    std::vector<std::string> pedidos;
    Aviso aviso;
    bool fimPedido = false;
};

}  // namespace testing_support
