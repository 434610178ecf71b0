// Every screen that has a layout file, by its table: the layout lint checks each one against
// its layout, and the screen preview opens any of them by class name.
#pragma once

#include <span>
#include <string_view>

#include "Telas/TelaLayout.h"
#include "engine/layout_lint.h"

using TabelaDeTela = const TelaTabela& (*)();

std::span<const TabelaDeTela> telasComLayout();
// Null when no registered screen has that class name.
const TelaTabela* telaComLayout(std::string_view classe);
// What the lint checks the table's layout against: its class, members and kinds, handlers,
// every tagged node (groups included) and the tags of handlers that tell buttons apart.
engine::LayoutRequirements requisitosDaTela(const TelaTabela& tabela);
