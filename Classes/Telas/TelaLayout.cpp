/*
 * Ties a loaded layout to its screen through the screen's table. While the layout is read, names
 * are looked up in the table to bind members and answer for handlers; once it is loaded, tagged
 * nodes and groups are found by walking child tags. _membros and _porTag hold references to the
 * bound nodes, while the screen's fields receive plain pointers through the table's setters. The
 * free functions serve screens that are already open: removal, panel slides, texts, error lines
 * and the borrowed character.
 */
#include "Telas/TelaLayout.h"

#include "Configs.h"
#include "MoveTelaEngine.h"
#include "Telas/Rotas.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace {

// Where an overlay finds the character of the scene under it: the routes of the scenes that
// have one.
struct PersonagemDeCena {
    int tagCena;
    // A pointer to a member, not the function itself, so the table can be constexpr and the route
    // is read from rotas() at each call.
    std::function<engine::TimelineAnimation*()> Rotas::*personagem;
};
constexpr PersonagemDeCena kPersonagens[] = {
    {kTagCenaMenu, &Rotas::personagemDoMenu},
    {kTagCenaJogo, &Rotas::personagemDoJogo},
};

// With no tags the result is raiz itself, which lets a group hang from the root. A null raiz or a
// missing step gives null.
engine::Node* noDoCaminho(engine::Node* raiz, std::span<const int> tags) {
    engine::Node* no = raiz;
    for (size_t i = 0; no && i < tags.size(); ++i)
        no = no->getChildByTag(tags[i]);
    return no;
}

// The part's path under the item `item` of a group hanging from `pai`, of the part's kind.
TelaTag tagAbaixo(const TelaTag& pai, int item, const TelaTag& parte) {
    TelaTag tag = pai;
    tag.tipo = parte.tipo;
    // The entry only describes a place in the layout; the parent's setter must not come along with
    // its path.
    tag.guarda = nullptr;
    const auto acrescenta = [&tag](int t) {
        // Tags beyond the maximum depth of 4 are dropped. Parent {100}, item 20 and part {10} give
        // {100, 20, 10}.
        if (tag.profundidade < TelaTag::kProfundidadeMaxima)
            tag.caminho[tag.profundidade++] = t;
    };
    acrescenta(item);
    for (int t : parte.tags())
        acrescenta(t);
    return tag;
}

}  // namespace

// Creates one null slot per table member, so an index into the table's members is also the index
// into _membros.
TelaLayout::TelaLayout(const TelaTabela& tabela)
    : _tabela(tabela), _membros(tabela.membros.size()) {}

engine::Node* TelaLayout::getMembro(const std::string& nome) const {
    for (size_t i = 0; i < _tabela.membros.size(); ++i) {
        if (nome == _tabela.membros[i].nome)
            return _membros[i].get();
    }
    return nullptr;
}

void TelaLayout::onEnter() {
    engine::Layer::onEnter();
    engine::TextureCache::instance().preload(*this);
}

void TelaLayout::onExit() {
    engine::Layer::onExit();
    engine::Director::getInstance()->getEventDispatcher().removeListenersForNode(this);
}

engine::MenuItemHandler TelaLayout::onResolveMenuItemHandler(engine::Ref*, const std::string&) {
    return {};
}

engine::ControlHandler TelaLayout::onResolveHandler(engine::Ref* target, const std::string& nome) {
    if (target != this)
        return {};
    for (const TelaHandler& h : _tabela.handlers) {
        if (nome == h.nome) {
            // The function pointer is copied, but the screen is captured as a plain pointer: the
            // returned handler must not be called once the screen is gone.
            auto chama = h.chama;
            return [this, chama](engine::Ref* sender, engine::ControlEvent evento) {
                chama(*this, sender, evento);
            };
        }
    }
    return {};
}

bool TelaLayout::onAssignMember(engine::Ref* target, const std::string& nome, engine::Node* no) {
    if (target != this)
        return false;
    for (size_t i = 0; i < _tabela.membros.size(); ++i) {
        const TelaMembro& membro = _tabela.membros[i];
        if (nome != membro.nome)
            continue;
        // The setters made by membro use static_cast, so a node of another kind must not reach
        // them; past the check it is replaced by null.
        const bool doTipo = no && engine::isLayoutKind(no, membro.tipo);
        ENGINE_CHECK(doTipo, engine::format("member \"%s\" is not a %s", membro.nome,
                                            engine::layoutKindName(membro.tipo))
                                 .c_str());
        engine::Node* novo = doTipo ? no : nullptr;
        if (_membros[i].get() != novo)
            _membros[i] = novo;
        membro.guarda(*this, novo);
        // The name counts as handled even when null was stored.
        return true;
    }
    return false;
}

bool TelaLayout::onAssignCustomProperty(engine::Ref*, const std::string&, const engine::Value&) {
    return false;
}

void TelaLayout::guardaPorTag(engine::Node* no) {
    if (no)
        _porTag.emplace_back(no);
}

void TelaLayout::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // A missing node stays null: the step that needs it logs and skips it.
    for (const TelaTag& tag : _tabela.tags) {
        // Entries without a setter bind nothing here, though tagsDaTabela still lists them.
        if (!tag.guarda)
            continue;
        engine::Node* no = noDoCaminho(this, tag.tags());
        guardaPorTag(no);
        tag.guarda(*this, no);
    }
    for (const TelaGrupo& grupo : _tabela.grupos) {
        engine::Node* pai = noDoCaminho(this, grupo.pai.tags());
        // The setters receive the position in itens, not the tag: with tags 20 to 30, the item
        // tagged 23 fills entry 3 of the array.
        for (size_t i = 0; i < grupo.itens.size(); ++i) {
            engine::Node* item = pai ? pai->getChildByTag(grupo.itens[i]) : nullptr;
            for (const TelaParte& parte : grupo.partes) {
                engine::Node* no = item ? noDoCaminho(item, parte.onde.tags()) : nullptr;
                guardaPorTag(no);
                // Runs even when the parent, the item or the part is missing, so that the field is
                // set to null.
                parte.guarda(*this, i, no);
            }
        }
    }
}

std::vector<TelaTag> tagsDaTabela(const TelaTabela& tabela) {
    std::vector<TelaTag> tags(tabela.tags.begin(), tabela.tags.end());
    for (const TelaGrupo& grupo : tabela.grupos) {
        // Items right under the root have no parent of their own to check.
        if (grupo.pai.profundidade > 0)
            tags.push_back(grupo.pai);
        for (int item : grupo.itens) {
            for (const TelaParte& parte : grupo.partes)
                tags.push_back(tagAbaixo(grupo.pai, item, parte.onde));
        }
    }
    return tags;
}

void logRaizErrada(const TelaTabela& tabela) {
    engine::log("%s: the root is not a %s", tabela.arquivo().c_str(), tabela.classe);
}

void removeTela(engine::Node* tela) {
    // Read first, because the removal detaches the screen and may destroy it.
    engine::Node* pai = tela->getParent();
    tela->removeFromParentAndCleanup(true);
    // A page that turned opened the next one inside its own holder.
    while (dynamic_cast<HolderDeTela*>(pai) && pai->getChildrenCount() == 0) {
        // Same order for the holder: its parent is taken before it goes. The climb stops at the
        // first parent that is no holder or still has children.
        engine::Node* acima = pai->getParent();
        pai->removeFromParentAndCleanup(true);
        pai = acima;
    }
}

int tagCenaAtual() {
    const engine::Scene* cena = engine::Director::getInstance()->getRunningScene();
    return cena ? cena->getTag() : engine::Node::kNoTag;
}

void deslizaPainel(engine::LayerColor* mascara, engine::Node* painel, engine::Vec2 destino,
                   bool entrando, std::function<void()> aoChegar) {
    if (mascara) {
        if (entrando)
            MoveTelaEngine::Mascara_Aparece(mascara);
        else
            MoveTelaEngine::Mascara_Some(mascara);
    }
    // An empty aoChegar is passed on as null, since calling an empty std::function would throw.
    MoveTelaEngine::Desliza(painel, destino,
                            aoChegar ? engine::callback(std::move(aoChegar)) : nullptr);
}

std::string textoDe(const std::string& chave) {
    return engine::valueAt(Ex_Idioma, chave).asString();
}

void logNaoAcheiNode() {
    engine::log("NAO ACHEI NODE");
}

void logBuilderIncompleto(std::source_location onde) {
    engine::log("ERRO: Builder incompleto em:\nERRO: %s", onde.function_name());
}

engine::TimelineAnimation* personagemEmprestado(std::source_location onde) {
    const int tag = tagCenaAtual();
    for (const PersonagemDeCena& p : kPersonagens) {
        if (p.tagCena != tag)
            continue;
        // A route that yields null does not end the search, so a scene whose character does not
        // exist yet still reaches the error lines below.
        if (engine::TimelineAnimation* personagem = segueRota(rotas().*p.personagem))
            return personagem;
    }
    engine::log("ERRO: Não achei o _Gaf_Sprite: %s", onde.function_name());
    engine::logAssert("no character to borrow", onde.file_name(), onde.function_name(),
                      static_cast<int>(onde.line()));
    return nullptr;
}
