#include <array>

#include "Configs.h"
#include "ENGLISH.h"
#include "PORTUGUESE.h"
#include "SPANISH.h"
#include "engine/device.h"
#include "engine/services.h"

namespace {

struct Tabela {
    int idioma;  // the engine's language number
    engine::ValueMap (*constroi)();
};

// Every other language, English among them, reads the English table.
constexpr std::array<Tabela, 2> kTabelas = {{
    {5, SPANISH::get_idioma},
    {11, PORTUGUESE::get_idioma},
}};

}  // namespace

void Configs::SetaIdioma() {
    int idioma = bd_getIdioma();
    // The device is asked at every start until the player picks a language.
    if (idioma < 0)
        idioma = engine::languageNumberForCode(engine::Services::device().languageCode());

    auto constroi = ENGLISH::get_idioma;
    for (const auto& tabela : kTabelas) {
        if (tabela.idioma == idioma)
            constroi = tabela.constroi;
    }
    Ex_Idioma = constroi();
}
