// Partida: what the character and the tiles may ask of the game being played. The game scene
// implements it and hands it to the character and to the track generator, which hands it on to
// every tile it builds; gameplay never reaches up into the screens.
#pragma once

#include <string>

namespace engine {
class Node;
}  // namespace engine

// What the next game-over panel shows; the character and the tiles write the texts of a lost
// game, the game scene those of a won one.
extern std::string Ex_GameOver_Titulo;
extern std::string Ex_GameOver_Label;

class Partida {
  public:
    virtual ~Partida() = default;

    // Hazards: the fall and the burn end the game; ice and glue hold the character a while.
    virtual void playerCaindo() = 0;
    virtual void playerQueimando() = 0;
    virtual void playerColando() = 0;
    virtual void playerCongelando() = 0;
    // A star's bonus points; a present's prize draw.
    virtual void pegaEstrela() = 0;
    virtual void exibePresente() = 0;
    // Stops the game and shows a notice; the picture (or null) passes to the notice.
    virtual void exibeAviso(const std::string& titulo, const std::string& texto,
                            engine::Node* imagem) = 0;
    // True for the first request for the end of this game, which then stops; later requests
    // are refused.
    virtual bool pedeFimJogo() = 0;
    // Stores what the game changed and opens the game-over panel.
    virtual void exibeFimJogo() = 0;
    virtual void setPause(bool pausado) = 0;
    // More track below the last row built.
    virtual void criaBlocoLinhaAleatorioMapa() = 0;
};
