// Runs of the real executable driven by an input script, each in a folder of its own, and
// the dumps they write read back as JSON trees.
#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "support/render_fixture.h"

namespace scripted_run {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One run of the game in a folder of its own.
class Corrida {
  public:
    // Runs the script with the options in `extra`, after the shell words in `antes` (a folder
    // to start in, variables); false when the executable did not end well.
    bool roda(const std::string& script, int frames, const std::string& extra = "",
              const std::string& antes = "") {
        std::ofstream(_pasta.file("script.txt")) << script;
        const std::string comando = antes + "'" + HEXHOP_EXECUTABLE + "' " +
                                    (_janela ? "" : "--headless ") + "--seed 1 --settings '" +
                                    settings() + "' --input '" + _pasta.file("script.txt") +
                                    "' --frames " + std::to_string(frames) + " " + extra + " > '" +
                                    _pasta.file("log.txt") + "' 2>&1";
        return std::system(comando.c_str()) == 0;
    }
    // The runs after it open a window on the screen DISPLAY names.
    void numaJanela() { _janela = true; }
    std::string arquivo(const std::string& nome) const { return _pasta.file(nome); }
    // Quoted for a script line.
    std::string caminho(const std::string& nome) const { return "\"" + arquivo(nome) + "\""; }
    std::string settings() const { return _pasta.file("settings.json"); }
    std::string log() const { return readFile(_pasta.file("log.txt")); }

    // The dump written under that name, parsed; none (a failure) when it is missing or bad, and
    // the caller stops.
    std::optional<rapidjson::Document> dump(const std::string& nome) const {
        rapidjson::Document documento;
        documento.Parse(readFile(arquivo(nome)).c_str());
        if (documento.HasParseError() || !documento.IsObject()) {
            ADD_FAILURE() << "no dump " << nome;
            return std::nullopt;
        }
        return documento;
    }

  private:
    desktop_testing::TempFolder _pasta;
    bool _janela = false;
};

using No = rapidjson::Value;

inline const No* procura(const No& no, const std::function<bool(const No&)>& achou) {
    if (achou(no))
        return &no;
    if (no.HasMember("children")) {
        for (const No& filho : no["children"].GetArray()) {
            if (const No* encontrado = procura(filho, achou))
                return encontrado;
        }
    }
    return nullptr;
}

inline std::string texto(const No& no, const char* campo) {
    return no.HasMember(campo) && no[campo].IsString() ? no[campo].GetString() : "";
}

// The screen of that class in the dump's tree, or null.
inline const No* tela(const rapidjson::Document& dump, const std::string& classe) {
    return procura(dump["tree"], [&](const No& n) { return texto(n, "class") == classe; });
}

inline const No* membro(const No& raiz, const std::string& nome) {
    return procura(raiz, [&](const No& n) { return texto(n, "member") == nome; });
}

// The same under a node that may be missing, and a field of a node that may be missing ("").
inline const No* membro(const No* raiz, const std::string& nome) {
    return raiz ? membro(*raiz, nome) : nullptr;
}
inline std::string texto(const No* no, const char* campo) {
    return no ? texto(*no, campo) : "";
}

inline int cena(const rapidjson::Document& dump) {
    return dump["sceneTag"].GetInt();
}

}  // namespace scripted_run
