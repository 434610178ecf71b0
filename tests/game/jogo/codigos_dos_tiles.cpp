/*
 * Turns built tiles back into text codes by asking each tile for its class first and for its
 * ground picture second. codigosDoGrid walks Ex_GridGeral and calls codigoDoTile for each cell,
 * which tries the table of kinds and falls back on chaoDoTile for tiles that are not in it.
 * Nothing is stored between calls, so the result shows the grid as it is at that moment.
 */
#include "codigos_dos_tiles.h"

#include <array>

#include "Jogo/Tile_Areia.h"
#include "Jogo/Tile_Aviso_Areia.h"
#include "Jogo/Tile_Aviso_Buraco.h"
#include "Jogo/Tile_Aviso_Cola.h"
#include "Jogo/Tile_Aviso_Estrela.h"
#include "Jogo/Tile_Aviso_Gelo.h"
#include "Jogo/Tile_Aviso_Lava.h"
#include "Jogo/Tile_Aviso_Normais.h"
#include "Jogo/Tile_Aviso_Presente.h"
#include "Jogo/Tile_Aviso_Reverse.h"
#include "Jogo/Tile_Aviso_Tempo.h"
#include "Jogo/Tile_Bloqueio_Arvore.h"
#include "Jogo/Tile_Bloqueio_Cactus.h"
#include "Jogo/Tile_Bloqueio_Pedra.h"
#include "Jogo/Tile_Buraco.h"
#include "Jogo/Tile_Cola.h"
#include "Jogo/Tile_Estrela.h"
#include "Jogo/Tile_Final.h"
#include "Jogo/Tile_Gelo.h"
#include "Jogo/Tile_Lava.h"
#include "Jogo/Tile_Normal.h"
#include "Jogo/Tile_Placa.h"
#include "Jogo/Tile_Presente.h"
#include "Jogo/Tile_Reverse.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"

namespace {

// Also true for classes derived from T. A kind that derives from another in the table would have
// to come before it, as the first match wins.
template <typename T>
bool eh(const Tile_Base* tile) {
    return dynamic_cast<const T*>(tile) != nullptr;
}

struct Tipo {
    bool (*eh)(const Tile_Base*);
    const char* codigo;
};

constexpr std::array<Tipo, 22> kTipos = {{
    {&eh<Tile_Areia>, "T_11"},
    {&eh<Tile_Lava>, "T_12"},
    {&eh<Tile_Buraco>, "T_13"},
    {&eh<Tile_Gelo>, "T_21"},
    {&eh<Tile_Cola>, "T_22"},
    {&eh<Tile_Reverse>, "T_31"},
    {&eh<Tile_Presente>, "T_41"},
    {&eh<Tile_Estrela>, "T_45"},
    {&eh<Tile_Bloqueio_Arvore>, "T_51"},
    {&eh<Tile_Bloqueio_Cactus>, "T_52"},
    {&eh<Tile_Bloqueio_Pedra>, "T_53"},
    {&eh<Tile_Aviso_Normais>, "T_60"},
    {&eh<Tile_Aviso_Tempo>, "T_61"},
    {&eh<Tile_Aviso_Reverse>, "T_63"},
    {&eh<Tile_Aviso_Gelo>, "T_64"},
    {&eh<Tile_Aviso_Areia>, "T_65"},
    {&eh<Tile_Aviso_Buraco>, "T_66"},
    {&eh<Tile_Aviso_Lava>, "T_67"},
    {&eh<Tile_Aviso_Presente>, "T_68"},
    {&eh<Tile_Aviso_Estrela>, "T_69"},
    {&eh<Tile_Aviso_Cola>, "T_70"},
    {&eh<Tile_Placa>, "T_90"},
}};

constexpr std::array<const char*, 4> kChaos = {"T_02", "T_03", "T_04", "T_05"};

}  // namespace

// Needs a real tile, since it reads its picture; codigoDoTile sorts out null cells beforehand.
std::string chaoDoTile(const Tile_Base* tile) {
    for (const char* chao : kChaos) {
        if (engine::SpriteFrameCache::instance().getSpriteFrameByName(
                Tile_Base::quadroDoChao(chao)) == tile->getSpriteFrame())
            return chao;
    }
    return "T_??";
}

std::string codigoDoTile(const Tile_Base* tile) {
    if (!tile)
        return "----";
    // Kinds are tried before the ground because several stand on plain ground: glue on T_04 shows
    // the T_04 picture and would otherwise read as "T_04" and not "T_22".
    for (const Tipo& tipo : kTipos) {
        if (tipo.eh(tile))
            return tipo.codigo;
    }
    const std::string chao = chaoDoTile(tile);
    return eh<Tile_Final>(tile) ? "F" + chao.substr(1) : chao;
}

std::vector<std::string> codigosDoGrid() {
    std::vector<std::string> linhas;
    for (const LinhaGrid& linha : Ex_GridGeral) {
        std::string texto;
        // No code is an empty text, so texto is empty only before the first cell and no row starts
        // with a blank. A null cell followed by T_02 ground gives "---- T_02".
        for (const Tile_Base* tile : linha)
            texto += (texto.empty() ? "" : " ") + codigoDoTile(tile);
        // A row without cells still adds an empty text, which keeps the indexes equal to those of
        // the grid.
        linhas.push_back(texto);
    }
    return linhas;
}
