// Player: the character the player guides down the track. It owns the character's animation
// and its place on the grid, makes the hops, scrolls the track every frame, removes the rows
// that pass the top line and plays the looks of the tiles' effects.
#pragma once

#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/timeline_animation.h"

namespace engine {
class Node;
}  // namespace engine

class Partida;
class SoundEngine;

// Landings in the current game: the tile part of the score and all the goal bar counts.
extern int Ex_Pontos_Tiles;
// The next tap is mirrored (a reverse tile); every landing clears it.
extern bool Ex_Reverse;

class Player : public engine::TimelineSequenceDelegate {
  public:
    // The float is not read; `partida` is the game he asks for more track, the pause and the
    // end, and outlives him. Null when the character's animation cannot be loaded.
    static std::unique_ptr<Player> create(engine::Node* trilho, float naoUsado, int personagem,
                                          Partida& partida);
    ~Player() override;

    // The entry jump onto the middle cell of the first row.
    void posicaoInicial();
    void setPosition(int linha, int coluna);
    void moveToLeft();
    void moveToRight();
    bool verificaLimite() const;
    void desce();
    void UpdateFunction(float dt);

    void cai();
    void queima();
    void congela();
    void descongela();
    void cola();
    void tentaDescolar();
    void descola();
    void trocaPersonagem();

    bool get_player_liberado() const { return _liberado; }
    engine::TimelineAnimation* get_Gaf_Sprite() const { return _gaf.get(); }

    // Stops everything the character has in flight (a hop, a fall, a tint): the game is left.
    void para();

    engine::Node* getHolder() const { return _holder.get(); }
    int getLinha() const { return _linha; }
    int getColuna() const { return _coluna; }
    bool isPronto() const { return _pronto; }
    float getLinhaTopo() const { return _linhaTopo; }
    float getVelocidadeExtra() const { return _velocidadeExtra; }

    void onSequenceEnded(engine::TimelineAnimation* animacao,
                         const std::string& sequencia) override;

    // The catch-up scroll speed for a character at world height y under the top line.
    static float velocidadeExtra(float y, float linhaTopo);

    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

  private:
    Player() = default;
    bool init(engine::Node* trilho, int personagem, Partida& partida);
    void tocaSequencia(const char* nome);
    void atrasDaLinha();
    void aterrissa(int linhaAlvo);
    void derruba();
    // The start of a fall or a burn: his scream, the falling look, behind his row.
    void comecaQueda(void (SoundEngine::*somMasculino)(), void (SoundEngine::*somFeminino)());

    engine::RefPtr<engine::TimelineAnimation> _gaf;
    engine::RefPtr<engine::Node> _holder;
    engine::RefPtr<engine::Node> _trilho;
    Partida* _partida = nullptr;
    engine::Color3B _corBase;
    int _personagem = 0;
    int _linha = 0;
    int _coluna = 0;
    int _linhaAlvo = 0;
    int _colunaAlvo = 0;
    float _linhaTopo = 0.0f;
    bool _pronto = false;
    bool _olhandoEsquerda = true;
    bool _derrubaArmado = false;
    bool _liberado = false;
    float _velocidadeExtra = 0.0f;
};
