/*
 * Moves overlay panels between the middle of the visible area and a point beside it, and fades
 * their dimmer. The four named slides check the node and set its starting point, then go through
 * Desliza, which replaces whatever the node was running with the eased move and an optional
 * follow-up. Slides and fades share kDuracao, so a pair started together ends together.
 */
#include "MoveTelaEngine.h"

#include "VisibleArea.h"
#include "engine/action.h"
#include "engine/layer.h"
#include "engine/log.h"

namespace {

constexpr float kDuracao = 0.5f;

// One visible width beyond each side of the centre while the visible area starts at 0.
engine::Vec2 pontoDireita(engine::Vec2 centro) {
    // With a centre x of 240 this gives 720, one width of 480 to the right of the middle.
    return {centro.x * 3, centro.y};
}
engine::Vec2 pontoEsquerda(engine::Vec2 centro) {
    // With a centre x of 240 this gives -240, the same distance to the left.
    return {centro.x - centro.x * 2, centro.y};
}

void entra(engine::Node* node, engine::Vec2 inicio, const char* quem) {
    if (!node) {
        engine::log("MoveTelaEngine::%s: no node", quem);
        return;
    }
    node->setPosition(inicio);
    MoveTelaEngine::Desliza(node, VisibleArea::centre(), nullptr);
}

void sai(engine::Node* node, engine::Action* callback, bool paraDireita, const char* quem) {
    if (!node) {
        engine::log("MoveTelaEngine::%s: no node", quem);
        return;
    }
    const engine::Vec2 centro = VisibleArea::centre();
    node->setPosition(centro);
    MoveTelaEngine::Desliza(node, paraDireita ? pontoDireita(centro) : pontoEsquerda(centro),
                            callback);
}

}  // namespace

void MoveTelaEngine::Direita_Centro(engine::Node* node) {
    entra(node, pontoDireita(VisibleArea::centre()), "Direita_Centro");
}

void MoveTelaEngine::Esquerda_Centro(engine::Node* node) {
    entra(node, pontoEsquerda(VisibleArea::centre()), "Esquerda_Centro");
}

void MoveTelaEngine::Centro_Direita(engine::Node* node, engine::Action* callback) {
    sai(node, callback, true, "Centro_Direita");
}

void MoveTelaEngine::Centro_Esquerda(engine::Node* node, engine::Action* callback) {
    sai(node, callback, false, "Centro_Esquerda");
}

engine::Action* MoveTelaEngine::Deslizamento(engine::Vec2 destino) {
    return engine::backInOut(engine::moveTo(kDuracao, destino));
}

void MoveTelaEngine::Desliza(engine::Node* node, engine::Vec2 destino, engine::Action* depois) {
    engine::Action* movimento = Deslizamento(destino);
    if (depois)
        movimento = engine::sequence({movimento, depois});
    // An unfinished slide would otherwise keep pulling the node to its old destination; stopping
    // it also drops its pending follow-up.
    node->stopAllActions();
    node->runAction(movimento);
}

void MoveTelaEngine::Mascara_Aparece(engine::LayerColor* mascara) {
    if (!mascara) {
        engine::log("MoveTelaEngine::Mascara_Aparece: no layer");
        return;
    }
    // The target is read before the opacity is zeroed; the other way round, the fade would go from
    // 0 to 0.
    engine::Action* fade = engine::fadeTo(kDuracao, mascara->getOpacity());
    mascara->setOpacity(0);
    mascara->stopAllActions();
    mascara->runAction(fade);
}

void MoveTelaEngine::Mascara_Some(engine::LayerColor* mascara) {
    if (!mascara) {
        engine::log("MoveTelaEngine::Mascara_Some: no layer");
        return;
    }
    mascara->stopAllActions();
    mascara->runAction(engine::fadeOut(kDuracao));
}
