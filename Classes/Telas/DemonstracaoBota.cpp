/*
 * Draws a boot's preview: a sample of the tile it cancels, with the boot above it. The boot's
 * Ex_Itens entry gives the tile through "IGNORAR" and the character part through "SPRITE". The
 * boot is drawn from that part's frame, so the character must already show the look wanted.
 */
#include "Telas/DemonstracaoBota.h"

#include <string>

#include "Configs.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/timeline_animation.h"
#include "engine/timeline_part.h"

namespace {

struct TileDaBota {
    // Compared with the boot's "IGNORAR" text; a text that matches no row gets kTileComum.
    const char* ignora;
    const char* tile;
    // Drawn over the tile, or null.
    const char* extra;
};
constexpr TileDaBota kTiles[] = {
    {"LAVA", "Tile_Lava0000", nullptr},       {"GELO", "Tile_Gelo0000", nullptr},
    {"BURACO", "Tile_Areia0000", nullptr},    {"COLA", "Tile_Grama0000", "Cola_10000"},
    {"REVERSE", "Tile_Reverse0000", nullptr},
};
constexpr TileDaBota kTileComum{"", "Tile_Grama0000", nullptr};

// Stacking order within the place: tile, then extra, then boot.
constexpr int kZTile = 1;
constexpr int kZExtra = 2;
constexpr int kZBota = 10;
constexpr float kAlturaExtra = 28.0f;
constexpr engine::Vec2 kPosicaoBota{0.0f, 40.0f};
constexpr float kEscalaBota = 1.2f;

const TileDaBota& tileDa(const std::string& ignora) {
    for (const TileDaBota& tile : kTiles) {
        if (ignora == tile.ignora)
            return tile;
    }
    return kTileComum;
}

}  // namespace

// Finds the part that the boot's entry names, or else the chosen character's own "PE_2" part. The
// result can be null, as can the character passed in.
engine::TimelinePart* parteDaBota(engine::TimelineAnimation* personagem, int indice) {
    if (!personagem)
        return nullptr;
    const engine::ValueMap& bota = engine::valueAt(Ex_Itens, indice).asValueMap();
    if (engine::TimelinePart* parte =
            personagem->getPart(engine::valueAt(bota, "SPRITE").asString()))
        return parte;
    // Ex_Skins is keyed by text, so character 3 is looked up as "3".
    const engine::Value escolhido =
        engine::valueAt(Ex_Skins, engine::format("%d", Configs::bd_getPersonagemEscolhido()));
    return personagem->getPart(escolhido["PE_2"].asString());
}

void montaDemonstracaoBota(engine::Node* lugar, int indice, engine::TimelineAnimation* personagem) {
    if (!lugar)
        return;
    // A boot without an entry reads as empty: the plain tile, and the character's own foot.
    const engine::ValueMap& bota = engine::valueAt(Ex_Itens, indice).asValueMap();
    const TileDaBota& tile = tileDa(engine::valueAt(bota, "IGNORAR").asString());
    // A tile sprite that cannot be made is skipped, and the boot is still drawn.
    if (engine::Sprite* chao = engine::Sprite::createWithSpriteFrameName(tile.tile))
        lugar->addChild(chao, kZTile);
    if (tile.extra) {
        if (engine::Sprite* extra = engine::Sprite::createWithSpriteFrameName(tile.extra)) {
            extra->setPositionY(kAlturaExtra);
            lugar->addChild(extra, kZExtra);
        }
    }
    engine::TimelinePart* parte = parteDaBota(personagem, indice);
    // The tile is already in place here, so a missing character, part or frame leaves a preview
    // without a boot.
    if (!parte || !parte->getSpriteFrame())
        return;
    // A new sprite from the same frame leaves the character's own part where it is.
    if (engine::Sprite* desenho = engine::Sprite::createWithSpriteFrame(parte->getSpriteFrame())) {
        desenho->setPosition(kPosicaoBota);
        desenho->setScale(kEscalaBota);
        // Takes over the part's anchor, so kPosicaoBota places the same point of the drawing that
        // the character's part is placed by.
        desenho->setAnchorPoint(parte->getAnchorPoint());
        lugar->addChild(desenho, kZBota);
    }
}
