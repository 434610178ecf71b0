// Seeded tracks of every world and each tutorial map, compared row by row with tables of tile
// codes: any change in what is drawn, or in the order of the draws, shows as a diff of codes.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "codigos_dos_tiles.h"
#include "trilha_fixture.h"
#include "trilhas_douradas.h"

namespace {

constexpr uint32_t kSemente = 20261226;
constexpr int kPedidosMaximos = 2000;

struct Trilha {
    const char* nome;
    int mundo;
    int botao;
    // Appends go on until this many rows exist (or the phase stops growing).
    int linhas;
    // A bonus phase reaches its goal here: the present blocks are released. -1: never.
    int presentesEm;
    // Refills of the bag the run must go through after the first rows.
    int reposicoes;
    // Added to the common seed, so no two tables share a stretch.
    uint32_t semente;
    const char* esperada;
};

const Trilha kTrilhas[] = {
    {"mundo0_bonus", 0, 9, 130, 56, 2, 0, kMundo0Bonus},
    {"mundo0_normal", 0, 2, 60, -1, 0, 1, kMundo0Normal},
    {"mundo1_endless", 1, 4, 140, -1, 2, 2, kMundo1Endless},
    {"mundo1_normal", 1, 2, 90, -1, 1, 3, kMundo1Normal},
    {"mundo2_normal", 2, 2, 120, -1, 2, 4, kMundo2Normal},
    {"mundo3_normal", 3, 1, 150, -1, 2, 5, kMundo3Normal},
    {"mundo4_endless", 4, 4, 140, -1, 2, 6, kMundo4Endless},
    {"mundo5_endless", 5, 4, 140, -1, 2, 7, kMundo5Endless},
    {"mundo6_bonus", 6, 9, 110, 80, 2, 8, kMundo6Bonus},
    {"tutorial_0_1", 0, 1, 36, -1, 0, 9, kTutorial01},
    {"tutorial_0_2", 0, 5, 18, -1, 0, 10, kTutorial02},
    {"tutorial_1_1", 1, 1, 16, -1, 0, 11, kTutorial11},
    {"tutorial_1_2", 1, 5, 16, -1, 0, 12, kTutorial12},
    {"tutorial_2_1", 2, 1, 16, -1, 0, 13, kTutorial21},
};

std::vector<std::string> linhasDe(const char* texto) {
    std::vector<std::string> linhas;
    std::istringstream entrada(texto);
    for (std::string linha; std::getline(entrada, linha);) {
        if (!linha.empty())
            linhas.push_back(linha);
    }
    return linhas;
}

}  // namespace

class MapControllerGolden : public TrilhaTest, public testing::WithParamInterface<Trilha> {};

TEST_P(MapControllerGolden, BuildsTheSeededTrackRowByRow) {
    const Trilha& trilhaEsperada = GetParam();
    semeia(kSemente + trilhaEsperada.semente);
    auto mapa = Map_Controller::create(trilha, tileBase,
                                       Fase::doBotao(trilhaEsperada.mundo, trilhaEsperada.botao));
    int reposicoes = 0;
    bool presentes = false;
    for (int i = 0; i < kPedidosMaximos && Ex_Linha_Maxima_Atual < trilhaEsperada.linhas; ++i) {
        if (!presentes && trilhaEsperada.presentesEm >= 0 &&
            Ex_Linha_Maxima_Atual >= trilhaEsperada.presentesEm) {
            if (trilhaEsperada.mundo == 0)
                mapa->LiberaBlocoPresenteUnico();
            mapa->LiberaBlocosEspeciais();
            presentes = true;
        }
        const size_t antes = mapa->getSacola().size();
        mapa->criaBlocoLinhaAleatorio();
        if (mapa->getSacola().size() > antes)
            ++reposicoes;
    }
    EXPECT_GE(reposicoes, trilhaEsperada.reposicoes);

    const std::vector<std::string> obtidas = codigosDoGrid();
    const std::vector<std::string> esperadas = linhasDe(trilhaEsperada.esperada);
    for (size_t n = 0; n < std::max(obtidas.size(), esperadas.size()); ++n) {
        EXPECT_EQ(n < obtidas.size() ? obtidas[n] : "(none)",
                  n < esperadas.size() ? esperadas[n] : "(none)")
            << "row " << n;
    }
    if (obtidas != esperadas) {
        std::cout << "Built track of " << trilhaEsperada.nome << ":\nR\"(\n";
        for (const std::string& linha : obtidas)
            std::cout << linha << "\n";
        std::cout << ")\"\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Trilhas, MapControllerGolden, testing::ValuesIn(kTrilhas),
                         [](const testing::TestParamInfo<Trilha>& caso) {
                             return std::string(caso.param.nome);
                         });
