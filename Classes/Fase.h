// Fase: one phase as the level select names it and the game plays it, with the rules that follow
// from its world and button: eight phases a world, the kind of a button, the bonus of a prize
// button and the prize it plays for.
#pragma once

struct Fase {
    enum Tipo { kTutorial = 1, kNormal = 2, kEndless = 3, kBonus = 4 };

    static constexpr int kPorMundo = 8;
    // What the world catalogue names a button's kind; a button it leaves out is a normal phase.
    static constexpr const char* kTextoTutorial = "TUTORIAL";
    static constexpr const char* kTextoEndless = "ENDLESS";

    int mundo = 0;   // from 0
    int numero = 0;  // global: mundo * 8 + botao
    int botao = 0;   // 1..8 the world's phases, 9..11 its prize buttons
    Tipo tipo = kNormal;

    // That button of that world; its kind comes from the world catalogue.
    static Fase doBotao(int mundo, int botao);
    // The phase as it was handed on (the level select's choice, kept for a restart).
    static Fase de(int mundo, int numero, int botao);
    // The button that plays the world's prize `premio` (1..3).
    static int botaoDoPremio(int premio);
    // The world that holds the global phase `numero` (phases 1..8 are world 0).
    static int mundoDaFase(int numero);
    // The catalogue's text for the kind of a world's phase button ("" for a normal one).
    static const char* textoDoTipo(Tipo tipo);

    // Past the world's eight phases: the bonus phase of a prize button.
    bool isBonus() const;
    // The prize it plays for, as the world's "PREMIOS" keys it (1..3 on a prize button).
    int indicePremio() const;
};
