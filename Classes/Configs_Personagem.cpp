/*
 * Dresses the character and anchors animations by copying data between named parts of a timeline
 * animation. trocaSkinInteira combines a skin row from Ex_Skins with the chosen boot and hands
 * each slot to trocaSkin, which copies the picture. acertaAnchorPoint is separate: it turns the
 * marker position found by getPositionGAF into an anchor.
 */
#include "Configs.h"
#include "engine/log.h"
#include "engine/timeline_animation.h"

namespace {

constexpr const char* kCabeca = "CABECA";
constexpr const char* kFrente = "FRENTE";
constexpr const char* kPe1 = "PE_1";
constexpr const char* kPe2 = "PE_2";
constexpr const char* kMarcador = "AnchorPoint";

}  // namespace

void Configs::trocaSkin(engine::TimelineAnimation* animacao, const std::string& slot,
                        const std::string& variante) {
    engine::TimelinePart* parteSlot = animacao ? animacao->getPart(slot) : nullptr;
    engine::TimelinePart* parteVariante = animacao ? animacao->getPart(variante) : nullptr;
    if (!parteSlot || !parteVariante) {
        engine::log("=== NÃO TROQUEI NADA, TEM NOME ERRADO: %s ou %s", slot.c_str(),
                    variante.c_str());
        return;
    }
    // Frame and anchor travel together: the new picture under the slot's old anchor would be drawn
    // out of place.
    parteSlot->setSpriteFrame(parteVariante->getSpriteFrame());
    parteSlot->setAnchorPoint(parteVariante->getAnchorPoint());
}

void Configs::trocaSkinInteira(engine::TimelineAnimation* animacao, int personagem) {
    const engine::ValueMap skin =
        engine::valueAt(Ex_Skins, engine::format("%d", personagem)).asValueMap();
    // The skin's own feet are read first, so they remain when no boot is chosen or the boot has no
    // picture.
    std::string pe1 = engine::valueAt(skin, kPe1).asString();
    std::string pe2 = engine::valueAt(skin, kPe2).asString();
    const int bota = bd_getBotaEscolhida();
    if (bota >= 1) {
        // A boot missing from the catalogue has no picture: the character keeps its own feet.
        const std::string sprite = engine::valueAt(Ex_Itens, bota)["SPRITE"].asString();
        if (!sprite.empty())
            pe1 = pe2 = sprite;
    }
    for (const auto& [campo, valor] : skin) {
        if (campo == kFrente || campo == kCabeca) {
            trocaSkin(animacao, campo, valor.asString());
        } else if (campo == kPe2) {
            trocaSkin(animacao, kPe2, pe2);
        } else if (campo == kPe1) {
            trocaSkin(animacao, kPe1, pe1);
        }
    }
}

// Scales the part's offset in the current frame by the atlas scale. A missing part and a part with
// no state in this frame both return the default vector.
engine::Vec2 Configs::getPositionGAF(const std::string& nome, engine::TimelineAnimation* animacao) {
    engine::TimelinePart* parte = animacao ? animacao->getPart(nome) : nullptr;
    if (!parte) {
        engine::log("=== NAO ACHEI O SUBOBJETO");
        return {};
    }
    const float escala = animacao->getAtlasScale();
    for (const auto& estado : animacao->getCurrentFrame().states) {
        if (estado.partId == parte->getPartId()) {
            return {estado.transform.tx * escala, estado.transform.ty * escala};
        }
    }
    return {};
}

void Configs::acertaAnchorPoint(engine::TimelineAnimation* animacao, bool) {
    if (!animacao)
        return;
    const engine::Size tamanho = animacao->getContentSize();
    const engine::Vec2 p = getPositionGAF(kMarcador, animacao);
    // An animation without a size cannot be anchored by proportion.
    if (tamanho.width > 0 && tamanho.height > 0) {
        // The anchor is a fraction of the size: a marker at (50, 25) in a 200 by 100 animation
        // gives (0.25, 0.25).
        animacao->setAnchorPoint({p.x / tamanho.width, p.y / tamanho.height});
    } else {
        animacao->setAnchorPoint({});
    }
    animacao->setFlippedX(false);
}
