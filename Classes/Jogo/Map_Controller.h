// Map_Controller: the track generator of one played phase. It lays the opening rows (or the
// tutorial map), then blocks and random lines on request, passes every row through the gate
// against the phase's goal (arrival row, seven finish rows, nothing after), turns abstract codes
// into the world's concrete ones and appends each built row of tiles to Ex_GridGeral.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Fase.h"
#include "Jogo/GridGeral.h"
#include "engine/value.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Partida;
class Tile_Base;

class Map_Controller {
  public:
    // One row of tile codes, column 0 first.
    using Codigos = std::span<const char* const>;

    // Block ids drawn from the bag besides the nine normal models 1 to 9.
    static constexpr int kBlocoPresenteUnico = 100;
    static constexpr int kBlocoPresente = 200;

    // Makes the generator of a phase and lays its first rows (at least 9). Empties Ex_GridGeral
    // and restarts Ex_Linha_Maxima_Atual; the tiles of an earlier game stay with their node.
    // Every tile it builds acts on `partida` when landed on; a track built without a game (for
    // a test or a benchmark) has tiles that ask no one.
    static std::unique_ptr<Map_Controller> create(engine::Node* nodeBase, engine::Sprite* tileBase,
                                                  const Fase& fase, Partida* partida = nullptr);

    // Appends more track: one block (with its entry rows) or one random line.
    void criaBlocoLinhaAleatorio();
    // The next refill of the bag is the single-present block alone.
    void LiberaBlocoPresenteUnico();
    // Empties the bag and lets the present block join the later refills.
    void LiberaBlocosEspeciais();

    // Hands one row to the gate; a passage of -1 keeps the stored one.
    void criaLinha(Codigos codigos, int passagem0, int passagem1);
    // The 0 to 2 rows that bring a block onto a four-wide row.
    void criaInicioBlocos(int a, int b, int c);
    // One concrete code per abstract family for the block about to be laid (none with
    // "MISTURADO"); cleared after its last row.
    void setaPreSelecaoDeTroca();
    void zeraPreSelecaoDeTroca();

    // The block models.
    void BlocoModelo01();
    void BlocoModelo02();
    void BlocoModelo03();
    void BlocoModelo04();
    void BlocoModelo05();
    void BlocoModelo06();
    void BlocoModelo07();
    void BlocoModelo08();
    void BlocoModelo09();
    void BlocoPresenteUnico01();
    void BlocoPresente01();

    // The tutorial maps, each writing its goal into the world catalogue first.
    void cria_Tutorial_0_1();
    void cria_Tutorial_0_2();
    void cria_Tutorial_1_1();
    void cria_Tutorial_1_2();
    void cria_Tutorial_2_1();

    // What the generator holds, for the game's checks and its tests.
    const std::vector<int>& getSacola() const { return _sacola; }
    const std::array<int, 3>& getPassagens() const { return _passagens; }
    int getLinhasDesdePresente() const { return _linhasDesdePresente; }
    int getUltimoBloco() const { return _ultimoBloco; }
    const engine::ValueMap& getMapaDoNivel() const { return _mapaNivel; }

    // The tables behind the block models and the tutorial maps.
    struct Bloco;
    struct Tutorial;

  private:
    Map_Controller() = default;

    void criaInicio();
    void criaLinhaVisual(Codigos codigos, int passagem0, int passagem1, int passagem2);
    void criaLinhaFinal();
    std::string trocaTilesParaChegada(const std::string& codigo);
    std::string trocaTilesDeAcordoComNivel(const std::string& codigo);
    std::string trocaTilesDeAcordoComNivelBuracoEspecial(const std::string& codigo);
    std::string pegaNaListaDeFaseOsNormais();
    void defineBlocos();
    void LinhaAleatoria01(bool juntar);
    void sorteiaPassagem();
    void juntaPassagem();

    void colocaBloco(int id);
    void colocaBloco(const Bloco& bloco);
    void colocaTutorial(const Tutorial& tutorial);
    Tile_Base* criaTile(const std::string& codigo, int linha, int coluna,
                        const std::string& codigoChao);
    // The tile, now acting on this generator's game.
    Tile_Base* entregaPartida(Tile_Base* tile) const;

    engine::Sprite* _tileBase = nullptr;
    engine::Node* _nodeBase = nullptr;
    Partida* _partida = nullptr;
    Fase _fase;
    engine::ValueMap _mapaNivel;
    std::array<int, 3> _passagens = {2, 2, 2};
    int _linhasDesdePresente = 0;
    // For "T_10", "T_01", "T_20", "T_30" and "T_50"; empty means none.
    std::array<std::string, 5> _preSelecao;
    std::vector<int> _sacola;
    int _ultimoBloco = 0;
    bool _blocosNormais = true;
    bool _presenteUnicoPedido = false;
    bool _presentesLiberados = false;
};
