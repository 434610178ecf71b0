// The tutorial maps: fixed opening stretches that teach one feature at a time, a notice tile
// beside a sign followed by rows of that feature. Each writes its phase's goal first.
#include <array>
#include <vector>

#include "Configs.h"
#include "Jogo/Map_Controller.h"
#include "engine/log.h"

// One fixed map as data for colocaTutorial. Rows must alternate five and four codes and begin with
// five, because the four shared rows end on a four-wide one and row 4 is even.
struct Map_Controller::Tutorial {
    // The points goal written into the world catalogue, read back by the points rule.
    int meta;
    // Rows from 4 on; the four before are the same in every map.
    std::vector<std::vector<const char*>> linhas;
    // Open columns of the map's last row, where the generated track has to join. In kTutorial_0_1
    // the last row is T_50, T_45, T_50, T_45, T_50, so the pair is 1 and 3; the other maps end on
    // T_50, T_01, T_01, T_50, hence 1 and 2.
    std::array<int, 2> passagens;
};

namespace {

using Tutorial = Map_Controller::Tutorial;

// Open ground, then narrowed by blockers at both ends.
const std::vector<std::vector<const char*>> kLinhasIniciais = {
    {"T_01", "T_01", "T_01", "T_01", "T_01"},
    {"T_01", "T_01", "T_01", "T_01"},
    {"T_50", "T_01", "T_01", "T_01", "T_50"},
    {"T_50", "T_01", "T_01", "T_50"},
};

// cria_Tutorial_0_1: world 0, button 1.
const Tutorial kTutorial_0_1 = {
    30,
    {
        {"T_02", "T_50", "T_60", "T_90", "T_02"}, {"T_05", "T_05", "T_05", "T_05"},
        {"T_50", "T_04", "T_04", "T_04", "T_50"}, {"T_50", "T_03", "T_03", "T_50"},
        {"T_02", "T_90", "T_61", "T_50", "T_02"}, {"T_50", "T_01", "T_50", "T_01"},
        {"T_50", "T_01", "T_50", "T_01", "T_01"}, {"T_50", "T_01", "T_50", "T_01"},
        {"T_01", "T_50", "T_70", "T_90", "T_01"}, {"T_01", "T_22", "T_22", "T_01"},
        {"T_01", "T_22", "T_01", "T_22", "T_01"}, {"T_50", "T_01", "T_01", "T_50"},
        {"T_01", "T_01", "T_01", "T_01", "T_01"}, {"T_50", "T_01", "T_01", "T_50"},
        {"T_01", "T_90", "T_66", "T_50", "T_01"}, {"T_50", "T_01", "T_01", "T_01"},
        {"T_01", "T_01", "T_13", "T_01", "T_01"}, {"T_01", "T_13", "T_13", "T_01"},
        {"T_50", "T_01", "T_50", "T_01", "T_50"}, {"T_50", "T_01", "T_01", "T_50"},
        {"T_50", "T_50", "T_69", "T_90", "T_50"}, {"T_50", "T_45", "T_45", "T_01"},
        {"T_50", "T_45", "T_45", "T_45", "T_50"}, {"T_50", "T_45", "T_45", "T_50"},
        {"T_50", "T_45", "T_50", "T_45", "T_50"},
    },
    {1, 3}};

// cria_Tutorial_0_2: world 0, button 5.
const Tutorial kTutorial_0_2 = {10,
                                {
                                    {"T_01", "T_90", "T_63", "T_50", "T_01"},
                                    {"T_01", "T_31", "T_31", "T_01"},
                                    {"T_01", "T_31", "T_01", "T_31", "T_01"},
                                    {"T_01", "T_01", "T_01", "T_01"},
                                    {"T_31", "T_31", "T_31", "T_31", "T_31"},
                                    {"T_31", "T_31", "T_31", "T_31"},
                                    {"T_50", "T_31", "T_01", "T_31", "T_50"},
                                    {"T_50", "T_01", "T_01", "T_50"},
                                },
                                {1, 2}};

// cria_Tutorial_1_1: world 1, button 1.
const Tutorial kTutorial_1_1 = {12,
                                {
                                    {"T_01", "T_50", "T_65", "T_90", "T_01"},
                                    {"T_11", "T_11", "T_01", "T_11"},
                                    {"T_11", "T_11", "T_11", "T_01", "T_11"},
                                    {"T_11", "T_11", "T_01", "T_11"},
                                    {"T_11", "T_11", "T_01", "T_11", "T_11"},
                                    {"T_50", "T_01", "T_01", "T_50"},
                                },
                                {1, 2}};

// cria_Tutorial_1_2: world 1, button 5.
const Tutorial kTutorial_1_2 = {12,
                                {
                                    {"T_01", "T_50", "T_64", "T_90", "T_01"},
                                    {"T_01", "T_21", "T_21", "T_01"},
                                    {"T_01", "T_21", "T_01", "T_21", "T_01"},
                                    {"T_50", "T_01", "T_01", "T_50"},
                                    {"T_01", "T_01", "T_01", "T_01", "T_01"},
                                    {"T_50", "T_01", "T_01", "T_50"},
                                },
                                {1, 2}};

// cria_Tutorial_2_1: world 2, button 1.
const Tutorial kTutorial_2_1 = {12,
                                {
                                    {"T_01", "T_50", "T_67", "T_90", "T_01"},
                                    {"T_12", "T_12", "T_01", "T_12"},
                                    {"T_12", "T_12", "T_12", "T_01", "T_12"},
                                    {"T_12", "T_12", "T_01", "T_12"},
                                    {"T_12", "T_12", "T_01", "T_12", "T_12"},
                                    {"T_50", "T_01", "T_01", "T_50"},
                                },
                                {1, 2}};

}  // namespace

// Lays a whole map through criaLinha, shared rows first, and leaves the generator ready to
// continue below it. It needs _fase to be set already.
void Map_Controller::colocaTutorial(const Tutorial& tutorial) {
    // The key comes from _fase, not from the table: button 5 of world 0 gives "5_TUTO" in entry 0,
    // which kTutorial_0_2 sets to 10. Calling a map for a different phase would write its goal
    // under that phase.
    Ex_Fases[_fase.mundo].asValueMap()[engine::format("%d_TUTO", _fase.botao)] = tutorial.meta;
    // Rows 0 to 3. The -1 pair leaves the stored passages alone, since these rows are fixed and
    // not built around a passage.
    for (const std::vector<const char*>& linha : kLinhasIniciais)
        criaLinha(linha, -1, -1);
    for (const std::vector<const char*>& linha : tutorial.linhas)
        criaLinha(linha, -1, -1);
    // Set after the last row, so that the next generated row starts from the openings this map
    // ends on. The third passage keeps its value.
    _passagens[0] = tutorial.passagens[0];
    _passagens[1] = tutorial.passagens[1];
}

// The longest map: 25 rows of its own, 4 to 28, so it ends on a five-wide row and the next one
// laid is four wide.
void Map_Controller::cria_Tutorial_0_1() {
    colocaTutorial(kTutorial_0_1);
}

// Rows 4 to 11. Rows 8 and 9 are T_31 from edge to edge, so no path gets around that code.
void Map_Controller::cria_Tutorial_0_2() {
    colocaTutorial(kTutorial_0_2);
}

// Rows 4 to 9. The T_01 codes form an unbroken lane through T_11: from column 2 of row 5 hop right
// to column 3, then left to column 2 of row 7 and left to column 2 of row 8. Moving one code can
// close it.
void Map_Controller::cria_Tutorial_1_1() {
    colocaTutorial(kTutorial_1_1);
}

// Rows 4 to 9. From T_64 in column 2 of row 4, both hops lead to T_21, in columns 1 and 2 of row
// 5.
void Map_Controller::cria_Tutorial_1_2() {
    colocaTutorial(kTutorial_1_2);
}

// The same lane as in cria_Tutorial_1_1, with T_12 around it in place of T_11.
void Map_Controller::cria_Tutorial_2_1() {
    colocaTutorial(kTutorial_2_1);
}
