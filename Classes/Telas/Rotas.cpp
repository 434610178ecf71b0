#include "Telas/Rotas.h"

#include "Configs.h"
#include "engine/director.h"
#include "engine/global_state.h"

namespace {

Rotas& atuais() {
    static Rotas rotas = rotasPadrao();
    return rotas;
}

// The reset of the game's data leaves the menu rebuilt over whatever ran.
void refazMenu() {
    if (engine::Scene* menu = segueRota(rotas().menu))
        engine::Director::getInstance()->replaceScene(menu);
}

const engine::GlobalReset kRestauraRotas([] { restauraRotas(); });

}  // namespace

Rotas& rotas() {
    return atuais();
}

void restauraRotas() {
    atuais() = rotasPadrao();
    Configs::setAposZerarDados(&refazMenu);
}
