// Tile_Base: one cell of the track, a sprite from the game's atlas placed on the staggered grid
// inside the track node. Rows alternate 5 cells (even rows) and 4 cells (odd rows, shifted half
// a cell right); every kind of cell derives from it and overrides the landing effect.
#pragma once

#include <string>
#include <vector>

#include "engine/sprite.h"

class Partida;

class Tile_Base : public engine::Sprite {
  public:
    static constexpr float kLarguraCelula = 95.5f;
    static constexpr float kMeiaCelula = kLarguraCelula / 2;
    static constexpr float kAlturaLinha = 81.0f;
    // Row 0 lies this far below the top of the track node.
    static constexpr float kMargemTopo = 54.0f;
    static constexpr float kLarguraLinhaCheia = 5 * kLarguraCelula;

    // 5 cells on even rows, 4 on odd rows.
    static int larguraDaLinha(int linha) { return linha % 2 == 0 ? 5 : 4; }
    // Where cell (linha, coluna) stands in a track node of the given content size.
    static engine::Vec2 posicaoNaGrade(int linha, int coluna, const engine::Size& tamanhoTrilha);
    // The atlas frame of a ground code ("T_02" to "T_05"), or null for any other code.
    static const char* quadroDoChao(const std::string& codigoChao);

    void setaOpcoes(int linha, int coluna, engine::Sprite* tileBase, engine::Node* nodeBase);
    // Places the tile on the grid and adds it to the track node (z-order and tag: its row).
    void configura();
    // Fades the tile and its elements out while moving them by (0, dy), then removes them.
    void apagaAnimado(float duracao, float dy);

    // The landing effect, run once each time the character lands here; the base does nothing.
    virtual void comandoTile();
    // The tile's sound; the base plays grass. No flow of the game calls it.
    virtual void somTile();

    int getLinha() const { return _linha; }
    int getColuna() const { return _coluna; }
    // The character may land on this cell.
    bool isAndavel() const { return _andavel; }
    void setAndavel(bool andavel) { _andavel = andavel; }
    engine::Sprite* getTileBase() const { return _tileBase; }
    engine::Node* getNodeBase() const { return _nodeBase; }
    // Decoration nodes that fade, move and go together with the tile; plain references.
    const std::vector<engine::Node*>& getElementos() const { return _elementos; }
    // The game the landing effect acts on; the track generator hands it to every tile it builds.
    void setPartida(Partida* partida) { _partida = partida; }

  protected:
    Tile_Base() = default;
    // A tile that goes also leaves every cell of the track that still names it empty, so no
    // one reads it through Ex_GridGeral afterwards.
    ~Tile_Base() override;

    // The factory steps every kind shares: allocate, set the options, take the atlas frame
    // (none when it does not exist: the object is destroyed), hand it to the autorelease pool
    // and place it on the track node.
    template <typename T>
    static T* criaTile(int linha, int coluna, engine::Sprite* tileBase, engine::Node* nodeBase,
                       const char* quadro);
    // The whole factory: the shared steps, then the kind's decorations (when it has any) and
    // its walkable flag.
    template <typename T>
    static T* criaDecorado(int linha, int coluna, engine::Sprite* tileBase, engine::Node* nodeBase,
                           const char* quadro, void (T::*decora)(), bool andavel);

    // A picture standing on the tile at (0.5 x width, fatorAltura x height), anchor (0.5, 0);
    // mirrored on a coin flip when asked. Null (logged) when the frame does not exist.
    engine::Sprite* adicionaElemento(const char* quadro, float fatorAltura, bool espelhaAoAcaso);
    // Particles from that file standing on the tile at (0.5 x width, 0.65 x height).
    void adicionaParticulas(const char* arquivo);
    // The confetti of a collected present or star: above every tile and the character, 20
    // units over the tile's place; it goes once it has finished.
    void adicionaConfete();
    // The pictures of a collected present or star grow and fade away; the tile stays as bare
    // ground, so a later removal of its row fades only the tile.
    void someElementos();
    void registraElemento(engine::Node* elemento) { _elementos.push_back(elemento); }

    // The boot chosen for this game cancels hazards of that keyword ("LAVA", "BURACO" ...).
    // Read afresh at every landing; a boot without a catalogue entry cancels nothing.
    static bool botaCancela(const char* palavra);
    // The title ("OVER_TITULO") and the text of that key that the game-over panel shows when
    // the game ends as lost.
    static void escreveFimDeJogo(const char* chaveTexto);

    // The game the landing effects act on; null (logged) when the tile was given none.
    Partida* jogoAtual() const;

    // The tile's picture could not be found in the atlas: logged once per failure.
    static void logQuadroAusente(const char* quadro, int linha, int coluna);

  private:
    int _linha = 0;
    int _coluna = 0;
    engine::Sprite* _tileBase = nullptr;
    engine::Node* _nodeBase = nullptr;
    bool _andavel = false;
    std::vector<engine::Node*> _elementos;
    Partida* _partida = nullptr;
};

template <typename T>
T* Tile_Base::criaTile(int linha, int coluna, engine::Sprite* tileBase, engine::Node* nodeBase,
                       const char* quadro) {
    T* tile = engine::createAutoreleasedWith<T>([&](T& novo) {
        novo.setaOpcoes(linha, coluna, tileBase, nodeBase);
        if (quadro && novo.initWithSpriteFrameName(quadro))
            return true;
        logQuadroAusente(quadro, linha, coluna);
        return false;
    });
    if (tile)
        tile->configura();
    return tile;
}

template <typename T>
T* Tile_Base::criaDecorado(int linha, int coluna, engine::Sprite* tileBase, engine::Node* nodeBase,
                           const char* quadro, void (T::*decora)(), bool andavel) {
    T* tile = criaTile<T>(linha, coluna, tileBase, nodeBase, quadro);
    if (!tile)
        return nullptr;
    if (decora)
        (tile->*decora)();
    tile->setAndavel(andavel);
    return tile;
}
