#include "Configs.h"

// The catalogues live for the whole process; start-up fills them.
engine::ValueMap Ex_Idioma;
engine::ValueMap Ex_Skins;
engine::ValueMapIntKey Ex_Fases;
engine::ValueMapIntKey Ex_Itens;
engine::ValueMap Ex_Animacoes;
