/*
 * Turns lists of entries into a text table and lists of lines into one text.
 */
#include "TabelaTextos.h"

engine::ValueMap TabelaTextos::monta(std::span<const TextoIdioma> textos) {
    engine::ValueMap tabela;
    for (const TextoIdioma& entrada : textos) {
        tabela.emplace(entrada.chave, entrada.texto);
    }
    return tabela;
}

std::string TabelaTextos::juntaLinhas(std::initializer_list<std::string> linhas) {
    std::string texto;
    for (const std::string& linha : linhas) {
        // Compares addresses, not contents, so a later line equal to the first still gets its line
        // feed.
        if (&linha != linhas.begin()) {
            texto += '\n';
        }
        texto += linha;
    }
    return texto;
}
