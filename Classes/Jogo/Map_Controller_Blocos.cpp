// The block models: short hand-made stretches of track in abstract codes, each ending in three
// passages, laid when an append draws their id from the bag.
#include <array>
#include <vector>

#include "Jogo/Map_Controller.h"
#include "engine/log.h"

// Pure data for one block: colocaBloco lays linhas in order, then stores passagens. Since the
// widths alternate from four, an odd number of rows ends four wide (columns 0 to 3) and an even
// number ends five wide (columns 0 to 4), and passagens must stay within that range. In these
// tables no passage falls on a T_50.
struct Map_Controller::Bloco {
    // First row first; rows alternate 4 and 5 codes, starting with 4.
    std::vector<std::vector<const char*>> linhas;
    // Columns of the last row that the next random line grows from.
    std::array<int, 3> passagens;
};

namespace {

// Every block enters through these columns.
constexpr int kEntrada1 = 1;
// Given to criaInicioBlocos twice, as second and third column, so the entry is just columns 1 and
// 2.
constexpr int kEntrada2 = 2;

using Bloco = Map_Controller::Bloco;

// Five rows, so the last is four wide: the passages take its three T_01 cells and leave out the
// T_50 at column 3.
const Bloco kModelo01 = {{
                             {"T_10", "T_20", "T_30", "T_10"},
                             {"T_50", "T_30", "T_10", "T_20", "T_10"},
                             {"T_01", "T_10", "T_10", "T_01"},
                             {"T_10", "T_01", "T_50", "T_01", "T_50"},
                             {"T_01", "T_01", "T_01", "T_50"},
                         },
                         {0, 1, 2}};

// The last row has its T_50 at column 2, so the passages jump from 1 to 3.
const Bloco kModelo02 = {{
                             {"T_30", "T_30", "T_30", "T_30"},
                             {"T_10", "T_01", "T_10", "T_01", "T_10"},
                             {"T_01", "T_10", "T_50", "T_01"},
                         },
                         {0, 1, 3}};

const Bloco kModelo03 = {{
                             {"T_10", "T_01", "T_01", "T_10"},
                             {"T_50", "T_30", "T_20", "T_10", "T_50"},
                             {"T_30", "T_10", "T_01", "T_01"},
                             {"T_10", "T_01", "T_01", "T_30", "T_10"},
                             {"T_01", "T_50", "T_01", "T_10"},
                         },
                         {0, 2, 3}};

// Four rows end five wide, which is what makes column 4 a valid passage here.
const Bloco kModelo04 = {{
                             {"T_10", "T_30", "T_20", "T_10"},
                             {"T_01", "T_20", "T_10", "T_30", "T_50"},
                             {"T_01", "T_10", "T_10", "T_01"},
                             {"T_01", "T_10", "T_50", "T_10", "T_01"},
                         },
                         {0, 4, 1}};

const Bloco kModelo05 = {{
                             {"T_01", "T_01", "T_01", "T_01"},
                             {"T_01", "T_30", "T_01", "T_20", "T_01"},
                             {"T_10", "T_01", "T_30", "T_10"},
                             {"T_50", "T_30", "T_10", "T_01", "T_50"},
                             {"T_10", "T_01", "T_01", "T_50"},
                         },
                         {0, 1, 2}};

// Six rows end five wide with a T_50 at each edge, so the passages are the three middle columns.
const Bloco kModelo06 = {{
                             {"T_50", "T_01", "T_01", "T_10"},
                             {"T_50", "T_01", "T_20", "T_01", "T_50"},
                             {"T_30", "T_10", "T_01", "T_30"},
                             {"T_10", "T_01", "T_30", "T_10", "T_01"},
                             {"T_01", "T_01", "T_10", "T_01"},
                             {"T_50", "T_01", "T_01", "T_01", "T_50"},
                         },
                         {1, 2, 3}};

// The shortest model. Its passages 0, 2 and 4 stand on the T_10 cells of the last row, not on the
// T_01 cells between them.
const Bloco kModelo07 = {{
                             {"T_20", "T_20", "T_20", "T_20"},
                             {"T_10", "T_01", "T_10", "T_01", "T_10"},
                         },
                         {0, 2, 4}};

// The last row has T_50 at columns 0 and 2, which leaves 1, 3 and 4.
const Bloco kModelo08 = {{
                             {"T_01", "T_01", "T_01", "T_01"},
                             {"T_30", "T_01", "T_30", "T_01", "T_30"},
                             {"T_10", "T_20", "T_10", "T_20"},
                             {"T_50", "T_01", "T_50", "T_01", "T_01"},
                         },
                         {1, 3, 4}};

const Bloco kModelo09 = {{
                             {"T_20", "T_01", "T_01", "T_20"},
                             {"T_01", "T_20", "T_30", "T_20", "T_01"},
                             {"T_30", "T_10", "T_01", "T_01"},
                             {"T_20", "T_01", "T_30", "T_20", "T_20"},
                             {"T_01", "T_20", "T_01", "T_10"},
                             {"T_50", "T_01", "T_30", "T_10", "T_50"},
                         },
                         {1, 2, 3}};

// The single-present block: a present notice with its sign, then one present.
const Bloco kPresenteUnico01 = {{
                                    {"T_50", "T_01", "T_01", "T_50"},
                                    {"T_01", "T_50", "T_68", "T_90", "T_01"},
                                    {"T_01", "T_01", "T_01", "T_01"},
                                    {"T_50", "T_01", "T_41", "T_01", "T_50"},
                                    {"T_50", "T_01", "T_01", "T_50"},
                                },
                                {1, 2, 2}};

// The present block: one present.
const Bloco kPresente01 = {{
                               {"T_01", "T_01", "T_01", "T_01"},
                               {"T_50", "T_01", "T_41", "T_01", "T_50"},
                               {"T_50", "T_01", "T_01", "T_50"},
                           },
                           {1, 2, 2}};

}  // namespace

// Turns one table into track. The phase's goal is not looked at here, because criaLinha checks it
// for every row.
void Map_Controller::colocaBloco(const Bloco& bloco) {
    // The tables start four wide, so the entry rows must first bring the track to that width. They
    // are laid before the pre-selection and so do not take part in the block's choice of codes.
    criaInicioBlocos(kEntrada1, kEntrada2, kEntrada2);
    // From here on a family keeps one concrete code, so all T_10 cells of the block come out alike
    // unless the choice was left empty.
    setaPreSelecaoDeTroca();
    for (const std::vector<const char*>& linha : bloco.linhas)
        criaLinha(linha, -1, -1);
    // Left in place, the choice would carry over into the rows laid after the block.
    zeraPreSelecaoDeTroca();
    // Stored last because the columns refer to the block's final row: after model 4 the next
    // random line grows from 0, 4 and 1.
    _passagens = bloco.passagens;
}

// Runs the method of the model with this id. The ids have gaps (1 to 9, then 100 and 200), so they
// are searched for and not used as an index.
void Map_Controller::colocaBloco(int id) {
    struct Modelo {
        int id;
        void (Map_Controller::*coloca)();
    };
    // A new model needs an entry here besides its table and method, otherwise its id ends in the
    // log below.
    static constexpr std::array<Modelo, 11> kModelos = {{
        {1, &Map_Controller::BlocoModelo01},
        {2, &Map_Controller::BlocoModelo02},
        {3, &Map_Controller::BlocoModelo03},
        {4, &Map_Controller::BlocoModelo04},
        {5, &Map_Controller::BlocoModelo05},
        {6, &Map_Controller::BlocoModelo06},
        {7, &Map_Controller::BlocoModelo07},
        {8, &Map_Controller::BlocoModelo08},
        {9, &Map_Controller::BlocoModelo09},
        {kBlocoPresenteUnico, &Map_Controller::BlocoPresenteUnico01},
        {kBlocoPresente, &Map_Controller::BlocoPresente01},
    }};
    for (const Modelo& modelo : kModelos) {
        if (modelo.id == id) {
            (this->*modelo.coloca)();
            return;
        }
    }
    // Reached only with an id that has no entry: no row is laid and the passages stay as they
    // were, so this call does not lengthen the track.
    engine::log("Bloco %d não existe", id);
}

// The argument is a Bloco, so this picks the overload that lays rows, not the one that searches by
// id and leads here.
void Map_Controller::BlocoModelo01() {
    colocaBloco(kModelo01);
}

void Map_Controller::BlocoModelo02() {
    colocaBloco(kModelo02);
}

void Map_Controller::BlocoModelo03() {
    colocaBloco(kModelo03);
}

void Map_Controller::BlocoModelo04() {
    colocaBloco(kModelo04);
}

void Map_Controller::BlocoModelo05() {
    colocaBloco(kModelo05);
}

void Map_Controller::BlocoModelo06() {
    colocaBloco(kModelo06);
}

void Map_Controller::BlocoModelo07() {
    colocaBloco(kModelo07);
}

void Map_Controller::BlocoModelo08() {
    colocaBloco(kModelo08);
}

void Map_Controller::BlocoModelo09() {
    colocaBloco(kModelo09);
}

// The last row has only two T_01 cells, at columns 1 and 2, so the third passage repeats column 2.
// T_68, T_90 and T_41 belong to none of the pre-selected families.
void Map_Controller::BlocoPresenteUnico01() {
    colocaBloco(kPresenteUnico01);
}

// Lays the same three rows that close the single-present block, without the notice, and so leaves
// the same passages 1, 2 and 2.
void Map_Controller::BlocoPresente01() {
    colocaBloco(kPresente01);
}
