#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "Jogo/Tile_Final.h"
#include "codigos_dos_tiles.h"
#include "trilha_fixture.h"

class MapController : public TrilhaTest {
  protected:
    std::unique_ptr<Map_Controller> cria(int mundo, int botao) {
        return Map_Controller::create(trilha, tileBase, Fase::doBotao(mundo, botao));
    }

    // Appends until the track holds at least that many rows or stops growing.
    static void cresce(Map_Controller& mapa, int linhas, int pedidos = 1000) {
        for (int i = 0; i < pedidos && Ex_Linha_Maxima_Atual < linhas; ++i)
            mapa.criaBlocoLinhaAleatorio();
    }
};

TEST_F(MapController, EveryRowHoldsFiveCellsWhenEvenAndFourWhenOdd) {
    // Endless and bonus phases of every world, long enough for many refills of the bag.
    const int fases[][2] = {{0, 7}, {1, 4}, {2, 9}, {3, 10}, {4, 4}, {5, 8}, {6, 11}};
    for (const auto& [mundo, botao] : fases) {
        const Fase fase = Fase::doBotao(mundo, botao);
        SCOPED_TRACE(testing::Message() << fase.mundo << "/" << fase.botao);
        auto mapa = cria(fase.mundo, fase.botao);
        cresce(*mapa, 300);
        ASSERT_EQ(Ex_GridGeral.size(), static_cast<size_t>(Ex_Linha_Maxima_Atual));
        for (size_t n = 0; n < Ex_GridGeral.size(); ++n) {
            const LinhaGrid& linha = Ex_GridGeral[n];
            ASSERT_EQ(linha.size(), n % 2 == 0 ? 5u : 4u) << "row " << n;
            for (size_t coluna = 0; coluna < linha.size(); ++coluna) {
                ASSERT_NE(linha[coluna], nullptr) << n << "," << coluna;
                EXPECT_EQ(linha[coluna]->getLinha(), static_cast<int>(n));
                EXPECT_EQ(linha[coluna]->getColuna(), static_cast<int>(coluna));
                EXPECT_FALSE(dynamic_cast<Tile_Final*>(linha[coluna]));
            }
        }
        EXPECT_FALSE(logs.contains("Não existe"));
    }
}

TEST_F(MapController, TheSameSeedBuildsTheSameTrack) {
    // Nothing of one game may leak into the next: two games from one seed are equal.
    std::vector<std::string> primeira;
    for (int vez = 0; vez < 2; ++vez) {
        semeia(7);
        auto mapa = cria(6, 4);
        cresce(*mapa, 120);
        if (vez == 0) {
            primeira = codigosDoGrid();
        } else {
            EXPECT_EQ(codigosDoGrid(), primeira);
        }
    }
    semeia(8);
    auto outra = cria(6, 4);
    cresce(*outra, 120);
    EXPECT_NE(codigosDoGrid(), primeira);
}

TEST_F(MapController, RowsKeepTheirNumbersOnceTheOldestHaveScrolledOut) {
    auto mapa = cria(2, 4);
    Ex_GridGeral.erase(Ex_GridGeral.begin(), Ex_GridGeral.begin() + 4);
    cresce(*mapa, 40);
    for (size_t i = 0; i < Ex_GridGeral.size(); ++i) {
        const int numero = static_cast<int>(i) + 4;
        ASSERT_EQ(numeroDaLinhaGrid(Ex_GridGeral[i]), numero);
        EXPECT_EQ(Ex_GridGeral[i].size(), numero % 2 == 0 ? 5u : 4u);
        EXPECT_EQ(procuraLinhaGrid(numero), &Ex_GridGeral[i]);
    }
    EXPECT_EQ(procuraLinhaGrid(3), nullptr);
    EXPECT_EQ(procuraLinhaGrid(Ex_Linha_Maxima_Atual), nullptr);
}

TEST_F(MapController, ANormalPhaseEndsWithTheArrivalRowAndSevenFinishRows) {
    // One distinct code per family, so every abstract cell can be told apart afterwards.
    engine::ValueMap& blocos = Ex_Fases[0].asValueMap()["BLOCOS"].asValueMap();
    blocos = engine::ValueMap{{"T_10", engine::ValueVector{"T_12"}},
                              {"T_20", engine::ValueVector{"T_21"}},
                              {"T_30", engine::ValueVector{"T_31"}},
                              {"T_50", engine::ValueVector{"T_53"}},
                              {"T_01", engine::ValueVector{"T_04", "T_05"}}};
    const int meta = static_cast<int>(Configs::getPontosPassarDeFase(2));
    ASSERT_EQ(meta, 24);
    auto mapa = cria(0, 2);
    cresce(*mapa, 1000, 300);

    EXPECT_EQ(Ex_Linha_Maxima_Atual, meta + 8);
    ASSERT_EQ(Ex_GridGeral.size(), static_cast<size_t>(meta + 8));
    const std::vector<std::string> codigos = codigosDoGrid();
    for (const char* familia : {"T_12", "T_21", "T_31", "T_53"}) {
        EXPECT_EQ(codigos[static_cast<size_t>(meta)].find(familia), std::string::npos)
            << codigos[static_cast<size_t>(meta)];
    }
    std::string antes;
    for (int n = 0; n < meta; ++n)
        antes += codigos[static_cast<size_t>(n)];
    EXPECT_NE(antes.find("T_53"), std::string::npos);
    EXPECT_NE(antes.find("T_12"), std::string::npos);
    for (int n = meta + 1; n <= meta + 7; ++n) {
        const std::string& linha = codigos[static_cast<size_t>(n)];
        const std::string uma = linha.substr(0, 4);
        EXPECT_TRUE(uma == "F_04" || uma == "F_05") << linha;
        EXPECT_EQ(linha, n % 2 == 0 ? uma + " " + uma + " " + uma + " " + uma + " " + uma
                                    : uma + " " + uma + " " + uma + " " + uma);
    }
}

TEST_F(MapController, KindsStandingOnTheGroundShowTheGroundOfTheirRow) {
    // Blockers, the sign, glue, the present, the star and every notice.
    static constexpr const char* kNoChao[] = {"T_51", "T_52", "T_53", "T_90", "T_22", "T_41",
                                              "T_45", "T_60", "T_61", "T_63", "T_64", "T_65",
                                              "T_66", "T_67", "T_68", "T_69", "T_70"};
    for (const char* chao : {"T_02", "T_03", "T_04", "T_05"}) {
        SCOPED_TRACE(chao);
        // Every row of world 6 then draws this one ground.
        Ex_Fases[6].asValueMap()["BLOCOS"] =
            engine::ValueMap{{"T_01", engine::ValueVector{engine::Value(chao)}}};
        // A bonus phase: no goal cuts the rows short.
        auto mapa = cria(6, 9);
        for (const char* codigo : kNoChao) {
            const std::array<const char*, 5> linha = {codigo, codigo, codigo, codigo, codigo};
            mapa->criaLinha(linha, -1, -1);
            for (const Tile_Base* tile : Ex_GridGeral.back()) {
                ASSERT_EQ(codigoDoTile(tile), codigo);
                EXPECT_EQ(chaoDoTile(tile), chao) << codigo;
            }
        }
    }
}

TEST_F(MapController, AFamilyListedWithoutCodesKeepsItsRowsWhole) {
    // The abstract code stays, has no kind and becomes the spare ground, saying why; a hole on
    // the edge of a five-cell row, with no blockers to draw from, becomes a tree.
    struct Caso {
        const char* familia;
        const char* codigo;
        const char* beirada;
        const char* meio;
    };
    const Caso casos[] = {
        {"T_10", "T_10", "T_03", "T_03"}, {"T_01", "T_01", "T_03", "T_03"},
        {"T_20", "T_20", "T_03", "T_03"}, {"T_30", "T_30", "T_03", "T_03"},
        {"T_50", "T_50", "T_03", "T_03"}, {"T_50", "T_13", "T_51", "T_13"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.familia << " " << caso.codigo);
        logs.clear();
        Ex_Fases[6].asValueMap()["BLOCOS"] =
            engine::ValueMap{{caso.familia, engine::ValueVector{}}};
        auto mapa = cria(6, 9);
        // A block draws its pre-selection from the same lists.
        mapa->setaPreSelecaoDeTroca();
        if (Ex_Linha_Maxima_Atual % 2 != 0)
            cresce(*mapa, Ex_Linha_Maxima_Atual + 1);
        const std::array<const char*, 5> linha = {caso.codigo, caso.codigo, caso.codigo,
                                                  caso.codigo, caso.codigo};
        mapa->criaLinha(linha, -1, -1);
        mapa->zeraPreSelecaoDeTroca();
        const std::string b = caso.beirada;
        const std::string m = caso.meio;
        EXPECT_EQ(codigosDoGrid().back(), b + " " + m + " " + m + " " + m + " " + b);
        if (std::string(caso.codigo) == caso.familia) {
            EXPECT_TRUE(logs.contains(std::string("tile ") + caso.familia +
                                      " sem lista de troca no nível"));
        }
    }
}

TEST_F(MapController, AGoalThatDropsEveryRowStillEndsTheOpening) {
    // No phase of the catalogue has a goal below zero, but a phase before the first has, and
    // its gate lets no row through.
    ASSERT_LT(Configs::getPontosPassarDeFase(-8), 0.0f);
    auto mapa = Map_Controller::create(trilha, tileBase, Fase::de(0, -8, 2));
    ASSERT_TRUE(mapa);
    EXPECT_EQ(Ex_Linha_Maxima_Atual, 0);
    EXPECT_TRUE(Ex_GridGeral.empty());
}

TEST_F(MapController, WorldsZeroAndOneLayTheirLaterPhasesFromTheSecondMap) {
    struct Caso {
        int mundo;
        int botao;
        const char* mapa;
    };
    const Caso casos[] = {{0, 2, "BLOCOS"},    {0, 4, "BLOCOS"}, {0, 6, "BLOCOS_2"},
                          {0, 11, "BLOCOS_2"}, {1, 3, "BLOCOS"}, {1, 5, "BLOCOS_2"},
                          {1, 9, "BLOCOS_2"},  {2, 6, "BLOCOS"}, {6, 10, "BLOCOS"}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.mundo << "/" << caso.botao);
        auto mapa = cria(caso.mundo, caso.botao);
        EXPECT_EQ(mapa->getMapaDoNivel(),
                  engine::valueAt(Ex_Fases, caso.mundo)[caso.mapa].asValueMap());
    }
}

TEST_F(MapController, AHoleOnTheEdgeOfAFiveCellRowBecomesABlocker) {
    static constexpr const char* kBuracos[] = {"T_13", "T_13", "T_13", "T_13", "T_13"};
    // World 6 lists "T_51" and "T_53" as blockers; world 5 keeps one per block.
    for (int mundo : {6, 5}) {
        SCOPED_TRACE(mundo);
        auto mapa = cria(mundo, 4);
        if (mundo == 5)
            mapa->setaPreSelecaoDeTroca();
        for (int i = 0; i < 2; ++i)
            mapa->criaLinha(kBuracos, -1, -1);
        mapa->zeraPreSelecaoDeTroca();
        for (size_t i = Ex_GridGeral.size() - 2; i < Ex_GridGeral.size(); ++i) {
            const LinhaGrid& linha = Ex_GridGeral[i];
            for (size_t coluna = 0; coluna < linha.size(); ++coluna) {
                const std::string codigo = codigoDoTile(linha[coluna]);
                const bool beirada = linha.size() == 5 && (coluna == 0 || coluna == 4);
                if (!beirada)
                    EXPECT_EQ(codigo, "T_13") << i << "," << coluna;
                else
                    EXPECT_TRUE(codigo == "T_51" || codigo == "T_52" || codigo == "T_53") << codigo;
            }
            if (mundo == 5 && linha.size() == 5) {
                EXPECT_EQ(codigoDoTile(linha[0]), codigoDoTile(linha[4]));
            }
        }
    }
}

TEST_F(MapController, OneCodePerFamilyInABlockUnlessTheWorldMixesThem) {
    // Block 1's "T_10" cells, leaving out the edge cells of its five-wide rows.
    struct Casa {
        size_t linha;
        size_t coluna;
    };
    const Casa kFamilia10[] = {{0, 0}, {0, 3}, {1, 2}, {2, 1}, {2, 2}};
    // World 5 has no "MISTURADO"; world 4 has.
    for (int mundo : {5, 4}) {
        SCOPED_TRACE(mundo);
        auto mapa = cria(mundo, 4);
        int blocosMisturados = 0;
        for (int i = 0; i < 30; ++i) {
            mapa->BlocoModelo01();
            const size_t inicio = Ex_GridGeral.size() - 5;
            const std::string primeiro =
                codigoDoTile(Ex_GridGeral[inicio + kFamilia10[0].linha][kFamilia10[0].coluna]);
            for (const Casa& casa : kFamilia10) {
                if (codigoDoTile(Ex_GridGeral[inicio + casa.linha][casa.coluna]) != primeiro) {
                    ++blocosMisturados;
                    break;
                }
            }
        }
        if (mundo == 5) {
            EXPECT_EQ(blocosMisturados, 0);
        } else {
            EXPECT_GT(blocosMisturados, 0);
        }
    }
}

namespace {

// A seed whose first draw in 1..2 gives 2: an append made right after seeding with it lays a
// random line instead of a block (once more than 9 rows exist).
uint32_t sementeDeLinhaAleatoria(uint32_t inicio) {
    for (uint32_t semente = inicio;; ++semente) {
        engine::seedRandom(semente);
        if (engine::randomInt(1, 2) == 2)
            return semente;
    }
}

bool ehBloqueio(const std::string& codigo) {
    return codigo == "T_51" || codigo == "T_52" || codigo == "T_53";
}

}  // namespace

TEST_F(MapController, ARandomLineGrowsItsPassagesFromTheLastRowsColumns) {
    struct Caso {
        void (Map_Controller::*bloco)();
        // The columns each passage may move to on the next row.
        std::array<std::vector<int>, 3> permitidas;
    };
    const Caso casos[] = {
        // Block 4 ends on a five-wide row at 0, 4, 1: 0 stays, 4 becomes 3, 1 draws 0 or 1.
        {&Map_Controller::BlocoModelo04, {{{0}, {3}, {0, 1}}}},
        // Block 8 ends on a five-wide row at 1, 3, 4.
        {&Map_Controller::BlocoModelo08, {{{0, 1}, {2, 3}, {3}}}},
        // Block 2 ends on a four-wide row at 0, 1, 3: each moves to p or p + 1.
        {&Map_Controller::BlocoModelo02, {{{0, 1}, {1, 2}, {3, 4}}}},
    };
    auto mapa = cria(6, 4);
    uint32_t semente = 1;
    for (const Caso& caso : casos) {
        for (int vez = 0; vez < 12; ++vez) {
            (mapa.get()->*caso.bloco)();
            semente = sementeDeLinhaAleatoria(semente + 1);
            engine::seedRandom(semente);
            const size_t antes = Ex_GridGeral.size();
            mapa->criaBlocoLinhaAleatorio();
            ASSERT_EQ(Ex_GridGeral.size(), antes + 1);

            const std::array<int, 3>& passagens = mapa->getPassagens();
            for (size_t i = 0; i < passagens.size(); ++i) {
                EXPECT_NE(
                    std::find(caso.permitidas[i].begin(), caso.permitidas[i].end(), passagens[i]),
                    caso.permitidas[i].end())
                    << "passage " << i << " at " << passagens[i];
            }
            // The passage cells are open, every other cell is a blocker.
            const LinhaGrid& linha = Ex_GridGeral.back();
            for (size_t coluna = 0; coluna < linha.size(); ++coluna) {
                const bool passagem = std::find(passagens.begin(), passagens.end(),
                                                static_cast<int>(coluna)) != passagens.end();
                EXPECT_EQ(ehBloqueio(codigoDoTile(linha[coluna])), !passagem) << coluna;
            }
        }
    }
}

TEST_F(MapController, RandomLinesHoldAPresentOnlyAfterFifteenRowsWithoutOne) {
    // Outside bonus phases every present comes from a random line.
    auto mapa = cria(1, 8);
    cresce(*mapa, 3000);
    const std::vector<std::string> codigos = codigosDoGrid();
    int ultimo = -1;
    int presentes = 0;
    bool distanciaMinima = false;
    for (size_t n = 0; n < codigos.size(); ++n) {
        const size_t primeiro = codigos[n].find("T_41");
        if (primeiro == std::string::npos)
            continue;
        EXPECT_EQ(codigos[n].find("T_41", primeiro + 1), std::string::npos) << codigos[n];
        // Rows 0 to n - 1 have passed since the start, or since the last present's row.
        const int passadas = static_cast<int>(n) - ultimo - (ultimo < 0 ? 1 : 0);
        EXPECT_GE(passadas, 15) << "row " << n;
        distanciaMinima = distanciaMinima || passadas == 15;
        ultimo = static_cast<int>(n);
        ++presentes;
    }
    EXPECT_GT(presentes, 20);
    EXPECT_TRUE(distanciaMinima);
}

TEST_F(MapController, TheBagNeverHoldsTheLastBlockAndTakesThePresentBlockOnceReleased) {
    struct Reposicao {
        std::vector<int> sacola;  // sorted, as it was before its first draw
        int ultimo;               // the block laid just before it
        bool presentes;           // presents were on
    };
    auto mapa = cria(0, 9);
    ASSERT_EQ(mapa->getSacola().size(), 7u) << "two blocks of the first bag on the first rows";

    std::vector<Reposicao> reposicoes;
    std::vector<int> sorteados;
    bool presentes = false;
    for (int i = 0; i < 400; ++i) {
        // The game releases the present blocks once the goal of the bonus phase is reached.
        if (i == 40) {
            mapa->LiberaBlocoPresenteUnico();
            mapa->LiberaBlocosEspeciais();
            presentes = true;
        }
        const int ultimo = mapa->getUltimoBloco();
        const size_t antes = mapa->getSacola().size();
        mapa->criaBlocoLinhaAleatorio();
        std::vector<int> sacola = mapa->getSacola();
        // No block follows itself, so a new last block means one was drawn.
        if (mapa->getUltimoBloco() != ultimo) {
            sacola.push_back(mapa->getUltimoBloco());
            sorteados.push_back(mapa->getUltimoBloco());
        }
        if (sacola.size() > antes) {
            std::sort(sacola.begin(), sacola.end());
            reposicoes.push_back({sacola, ultimo, presentes});
        }
    }

    ASSERT_GT(reposicoes.size(), 10u);
    int comBlocoPresente = 0;
    for (size_t i = 0; i < reposicoes.size(); ++i) {
        const Reposicao& reposicao = reposicoes[i];
        SCOPED_TRACE(testing::Message() << "refill " << i << " after block " << reposicao.ultimo);
        if (reposicao.sacola == std::vector<int>{100})
            continue;
        std::vector<int> esperada;
        for (int id = 1; id <= 9; ++id) {
            if (id != reposicao.ultimo)
                esperada.push_back(id);
        }
        if (reposicao.presentes && reposicao.ultimo != 100 && reposicao.ultimo != 200) {
            esperada.push_back(200);
            ++comBlocoPresente;
        }
        EXPECT_EQ(reposicao.sacola, esperada);
    }
    EXPECT_GT(comBlocoPresente, 3);

    // World 0: the request makes 100 the next block; the refill after it holds all nine
    // without 200, the one after that eight of them and 200.
    const auto primeiroPresente = std::find(sorteados.begin(), sorteados.end(), 100);
    ASSERT_NE(primeiroPresente, sorteados.end());
    EXPECT_EQ(std::count(sorteados.begin(), sorteados.end(), 100), 1);
    const auto depois = std::find_if(reposicoes.begin(), reposicoes.end(),
                                     [](const Reposicao& r) { return r.ultimo == 100; });
    ASSERT_NE(depois, reposicoes.end());
    EXPECT_EQ(depois->sacola, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_NE(depois + 1, reposicoes.end());
    EXPECT_EQ((depois + 1)->sacola.size(), 9u);
    EXPECT_EQ((depois + 1)->sacola.back(), 200);
}

TEST_F(MapController, TutorialMapsWriteTheirGoalBeforeTheirRows) {
    struct Mapa {
        int mundo;
        int botao;
        int meta;
        int linhas;
    };
    const Mapa mapas[] = {
        {0, 1, 30, 29}, {0, 5, 10, 12}, {1, 1, 12, 10}, {1, 5, 12, 10}, {2, 1, 12, 10}};
    for (const Mapa& caso : mapas) {
        SCOPED_TRACE(testing::Message() << caso.mundo << "/" << caso.botao);
        const std::string chave = std::to_string(caso.botao) + "_TUTO";
        ASSERT_TRUE(engine::valueAt(Ex_Fases, caso.mundo)[chave].isNull());
        auto mapa = cria(caso.mundo, caso.botao);
        EXPECT_EQ(engine::valueAt(Ex_Fases, caso.mundo)[chave].asInt(), caso.meta);
        // With the goal read before it was written, the gate would have cut the map short.
        EXPECT_EQ(Ex_Linha_Maxima_Atual, caso.linhas);
        EXPECT_EQ(mapa->getPassagens()[2], 2);
        ASSERT_NE(Ex_GridGeral[0][2], nullptr);
        EXPECT_TRUE(Ex_GridGeral[0][2]->isAndavel());
    }
    // The points rule reads the goal back for the first tutorial.
    EXPECT_EQ(Configs::getPontosPassarDeFase(1), 30.0f);
}

TEST_F(MapController, ATutorialWithoutAMapStartsWithBlocks) {
    // The last world's tutorial has no map, and that world lists no substitutes: every
    // abstract cell ends as "T_03" ground, with a log line.
    auto mapa = cria(7, 1);
    EXPECT_GE(Ex_Linha_Maxima_Atual, 9);
    EXPECT_EQ(codigosDoGrid()[0], "T_03 T_03 T_03 T_03 T_03");
    EXPECT_TRUE(logs.contains(" ===> Tile (0,0): Tipo: T_50 Não existe, precisa adicionar aqui"));
    EXPECT_NE(mapa->getUltimoBloco(), 0);
}

TEST_F(MapController, ATileThatCannotBeBuiltLeavesItsCellEmpty) {
    engine::SpriteFrameCache::instance().removeAll();
    cria(3, 2);
    ASSERT_GE(Ex_GridGeral.size(), 9u);
    for (size_t n = 0; n < Ex_GridGeral.size(); ++n) {
        EXPECT_EQ(Ex_GridGeral[n].size(), n % 2 == 0 ? 5u : 4u);
        EXPECT_EQ(std::count(Ex_GridGeral[n].begin(), Ex_GridGeral[n].end(), nullptr),
                  static_cast<long>(Ex_GridGeral[n].size()));
        EXPECT_EQ(numeroDaLinhaGrid(Ex_GridGeral[n]), -1);
    }
    EXPECT_TRUE(logs.contains("Tile (0,0): T_0"));
    EXPECT_TRUE(logs.contains("a casa fica vazia"));
}

TEST_F(MapController, EntryRowsBringEveryBlockOntoAFourCellRow) {
    // World 5 has one ground ("T_05"); its blockers show as "B" here.
    const auto semBloqueios = [](std::string linha) {
        for (const char* bloqueio : {"T_51", "T_52", "T_53"}) {
            for (size_t i = linha.find(bloqueio); i != std::string::npos; i = linha.find(bloqueio))
                linha.replace(i, 4, "B");
        }
        return linha;
    };
    struct Caso {
        void (Map_Controller::*antes)();
        std::vector<std::string> entrada;
    };
    const Caso casos[] = {
        // Ends on a five-cell row at 0, 4, 1: two rows, open then split in the middle.
        {&Map_Controller::BlocoModelo04, {"T_05 T_05 T_05 T_05", "T_05 T_05 B T_05 T_05"}},
        // Ends on a four-cell row at 0, 1, 2: one open row.
        {&Map_Controller::BlocoModelo01, {"T_05 T_05 T_05 T_05 T_05"}},
        // Ends on a four-cell row at 1, 2, 2: one row narrowed at both ends.
        {&Map_Controller::BlocoPresenteUnico01, {"B T_05 T_05 T_05 B"}},
        // Ends on a five-cell row at 1, 2, 3: nothing to add.
        {&Map_Controller::BlocoModelo06, {}},
    };
    auto mapa = cria(5, 4);
    for (const Caso& caso : casos) {
        (mapa.get()->*caso.antes)();
        const size_t inicio = Ex_GridGeral.size();
        mapa->BlocoModelo07();
        const std::vector<std::string> codigos = codigosDoGrid();
        ASSERT_EQ(codigos.size(), inicio + caso.entrada.size() + 2);
        for (size_t i = 0; i < caso.entrada.size(); ++i)
            EXPECT_EQ(semBloqueios(codigos[inicio + i]), caso.entrada[i]);
        EXPECT_EQ(Ex_GridGeral[inicio + caso.entrada.size()].size(), 4u);
    }

    // Entry columns other than 1 and 2 are a programming error: reported, and with neither
    // 1 nor 2 among them nothing is laid.
    const int linhas = Ex_Linha_Maxima_Atual;
    mapa->criaInicioBlocos(0, 3, 4);
    EXPECT_EQ(Ex_Linha_Maxima_Atual, linhas);
    EXPECT_TRUE(logs.contains("ERRO, A ENTRADA ESTÁ EM 0 ou 3 ou 4"));
}
