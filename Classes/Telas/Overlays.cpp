/*
 * Opens, fills and closes the overlays of the main menu. Child lookups give null for a child that
 * is missing or of another kind, and escreve accepts that null, so one can feed the other
 * directly. Opening and closing pair a panel slide with a dimmer fade, and closing hangs the
 * screen's removal on the end of the slide.
 */
#include "Telas/Overlays.h"

#include "Configs.h"
#include "MoveTelaEngine.h"
#include "Telas/Rotas.h"
#include "Telas/TelaLayout.h"
#include "engine/action.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/push_button.h"

engine::Label* labelDe(engine::Node* pai, int tag) {
    return pai ? dynamic_cast<engine::Label*>(pai->getChildByTag(tag)) : nullptr;
}

engine::PushButton* botaoDe(engine::Node* pai, int tag) {
    return pai ? dynamic_cast<engine::PushButton*>(pai->getChildByTag(tag)) : nullptr;
}

void escreve(engine::Label* label, const std::string& texto, int contorno, int sombra) {
    if (!label)
        return;
    label->setString(texto);
    Configs::SetaOutlineShadow(label, contorno, sombra);
}

void entra(engine::Node* painel, engine::LayerColor* mascara, Lado lado) {
    if (lado == Lado::Esquerda)
        MoveTelaEngine::Esquerda_Centro(painel);
    else
        MoveTelaEngine::Direita_Centro(painel);
    MoveTelaEngine::Mascara_Aparece(mascara);
}

void sai(engine::Node* tela, engine::Node* painel, engine::LayerColor* mascara, Lado lado) {
    // The panel is the screen's child, so the screen lives until the slide's end.
    engine::Action* remove = engine::callback([tela] { removeTela(tela); });
    if (lado == Lado::Esquerda)
        MoveTelaEngine::Centro_Esquerda(painel, remove);
    else
        MoveTelaEngine::Centro_Direita(painel, remove);
    // The fade carries no callback; the slide alone decides when the screen goes.
    MoveTelaEngine::Mascara_Some(mascara);
}

bool abreNoMenu(engine::Node* overlay, const char* quem) {
    // An empty route and a main menu that is not running both end as a null layer, and then the
    // overlay is left unattached.
    MenuDasTelas* menu = segueRota(rotas().menuRodando);
    engine::Node* camada = menu ? menu->getCamada() : nullptr;
    if (!overlay || !camada) {
        engine::log("%s: nothing to open over the main menu", quem);
        return false;
    }
    camada->addChild(overlay, kZOverlay);
    return true;
}
