/*
 * Checks how a screen gets its member pointers and handlers from a layout file and a constexpr
 * table. One sample screen binds nodes by member name, the other by paths of tags, and each table
 * points at the loader that builds its class. The fixture writes a layout into temporary assets,
 * which has to happen before the screen is opened from it; the tests then compare the bound
 * pointers with the node tree and read the log for errors. Further tests cover failed loads,
 * holders, listeners and a few free helpers.
 */
#include "Telas/TelaLayout.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/event.h"
#include "support/screen_test.h"
#include "support/temp_assets.h"

namespace {

// A screen of every member kind, read from a layout the test writes.
class Tela_Teste : public TelaLayout, public ComInstancia<Tela_Teste> {
  public:
    static const TelaTabela& tabela();
    // As an overlay in a holder and as a scene.
    static engine::Layer* get_Layer();
    static engine::Scene* get_Scene();
    // tabela() is static, so it can be called here while the object is still being built.
    Tela_Teste() : TelaLayout(tabela()) {}

    // Keeps the events in order of arrival, so a test can check both how many came and their
    // sequence.
    void onTocou(engine::Ref*, engine::ControlEvent evento) { eventos.push_back(evento); }

    // These start null and stay null when the layout offers no matching node, which is how the
    // tests tell a failed binding.
    engine::Label* _label_1 = nullptr;
    engine::PushButton* _btn_play = nullptr;
    engine::Sprite* _sprite = nullptr;
    engine::Node* _node_pos = nullptr;
    std::vector<engine::ControlEvent> eventos;
};

class Tela_Teste_Loader : public TelaLoader<Tela_Teste, Tela_Teste_Loader> {};

// Defined below the loader because the table takes the address of Tela_Teste_Loader::carregaNo, so
// that class has to be complete by now. The arrays and the table are static because a reference to
// the table is returned and has to outlive the call.
const TelaTabela& Tela_Teste::tabela() {
    static constexpr TelaMembro kMembros[] = {
        membro<&Tela_Teste::_label_1>("_label_1"),
        membro<&Tela_Teste::_btn_play>("_btn_play"),
        membro<&Tela_Teste::_sprite>("_sprite"),
        membro<&Tela_Teste::_node_pos>("_node_pos"),
    };
    static constexpr TelaHandler kHandlers[] = {handler<&Tela_Teste::onTocou>("onTocou")};
    static constexpr TelaTabela kTabela{
        "Tela_Teste", TipoTela::Overlay, kMembros, kHandlers, {}, &Tela_Teste_Loader::carregaNo};
    return kTabela;
}

engine::Layer* Tela_Teste::get_Layer() {
    return abreNumHolder<Tela_Teste_Loader>(_mySingleton);
}

engine::Scene* Tela_Teste::get_Scene() {
    return abreNumaCena<Tela_Teste_Loader>(kTagCenaJogo, &_mySingleton);
}

// The tests index the root's children by their order here: 0 label, 1 play button, 2 unnamed
// button, 3 sprite, 4 node. Two names are near misses that differ from the bound ones by case
// alone, "ontocou" and "_Label_1". The second button has no member, so it can only be tapped by
// its position.
constexpr const char* kLayoutCerto = R"({
  "kind": "layer", "class": "Tela_Teste",
  "children": [
    {"kind": "label", "member": "_label_1", "text": "a"},
    {"kind": "button", "member": "_btn_play", "position": [100, 100], "preferredSize": [80, 40],
     "handler": {"name": "onTocou", "events": ["touchDown", "touchUpInside"]}},
    {"kind": "button", "position": [300, 100], "preferredSize": [80, 40],
     "handler": {"name": "ontocou", "events": ["touchUpInside"]}},
    {"kind": "sprite", "member": "_sprite", "file": "pic.png"},
    {"kind": "node", "member": "_node_pos", "children": [
      {"kind": "node", "member": "_Label_1"}
    ]}
  ]
})";

// A screen whose tagged nodes and slots come from its table.
class Tela_Tags : public TelaLayout {
  public:
    // The parts of one item of the tag group; a part the layout lacks leaves its pointer null.
    struct Slot {
        engine::Node* no = nullptr;
        engine::PushButton* botao = nullptr;
        engine::Label* numero = nullptr;
    };

    static const TelaTabela& tabela();
    Tela_Tags() : TelaLayout(tabela()) {}

    engine::Node* _painel = nullptr;
    engine::Label* _titulo = nullptr;
    engine::Label* _texto = nullptr;
    engine::Node* _ausente = nullptr;
    std::array<Slot, 3> _slots{};
};

class Tela_Tags_Loader : public TelaLoader<Tela_Tags, Tela_Tags_Loader> {};

const TelaTabela& Tela_Tags::tabela() {
    // Each path runs from the root down, one tag per level: {kTagPainel, 102} is the child tagged
    // 102 of the panel. The test's layout has no node for kTagPainel2, so _ausente covers a
    // missing node.
    static constexpr TelaTag kTags[] = {
        noPorTag<&Tela_Tags::_painel>({kTagPainel}),
        noPorTag<&Tela_Tags::_titulo>({kTagPainel, 102}),
        noPorTag<&Tela_Tags::_texto>({kTagPainel, 103}),
        noPorTag<&Tela_Tags::_ausente>({kTagPainel2}),
    };
    // Item i fills _slots[i]: tag 20 goes to slot 0, 21 to slot 1, 22 to slot 2. The order and the
    // length have to agree with the array.
    static constexpr int kItens[] = {20, 21, 22};
    // Part paths are relative to the item's node. The empty one binds the item itself, and {10}
    // under item 20 of the panel becomes 100/20/10.
    static constexpr TelaParte kPartes[] = {
        parte<&Tela_Tags::_slots, &Slot::no>(),
        parte<&Tela_Tags::_slots, &Slot::botao>({10}),
        parte<&Tela_Tags::_slots, &Slot::numero>({12}),
    };
    static constexpr TelaGrupo kGrupos[] = {
        {{{kTagPainel}, engine::LayoutKind::Node}, kItens, kPartes}};
    // The arguments are positional: the first two empty braces leave out the named members and
    // handlers, so this screen binds by tag alone.
    static constexpr TelaTabela kTabela{
        "Tela_Tags", TipoTela::Cena, {}, {}, kTags, &Tela_Tags_Loader::carregaNo, {}, {}, kGrupos};
    return kTabela;
}

class TelaLayoutTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The sprites in the layouts name this file.
        assets.writePngHeader("pic.png", 8, 8);
        assets.copyGameAsset("fonts/DejaVuSans.ttf");
    }

    // Overwrites the previous layout, so a test may call it with its own text. A failed open
    // passes through the static_cast as null, so callers assert the result before using it.
    Tela_Teste* abre(const std::string& layout) {
        assets.write("Builder/Tela_Teste.ccbi", layout);
        return static_cast<Tela_Teste*>(openScreen(Tela_Teste::tabela()));
    }

    testing_support::TempAssets assets;
};

TEST_F(TelaLayoutTest, MembersAndHandlersBindByTheirExactNames) {
    Tela_Teste* tela = abre(kLayoutCerto);
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->_label_1, tela->getChildren()[0]);
    EXPECT_EQ(tela->_btn_play, tela->getChildren()[1]);
    EXPECT_EQ(tela->_sprite, tela->getChildren()[3]);
    EXPECT_EQ(tela->_node_pos, tela->getChildren()[4]);
    // "_Label_1" is not "_label_1": the label stays bound.
    EXPECT_EQ(tela->getMembro("_label_1"), tela->_label_1);
    EXPECT_FALSE(logs.contains("Assert"));

    // The button calls the handler on each event the layout names; "ontocou" calls nothing.
    tapMember("_btn_play");
    tap(300, 100);
    // Exactly two entries, both from _btn_play. Had "ontocou" been matched without regard to case,
    // the second tap would have added a third, since that button asks for touchUpInside.
    EXPECT_EQ(tela->eventos,
              (std::vector{engine::ControlEvent::TouchDown, engine::ControlEvent::TouchUpInside}));
    // Any line logged fails the test and is shown, so names that match nothing have to be passed
    // over silently.
    for (const auto& line : logs.lines())
        ADD_FAILURE() << line;
}

TEST_F(TelaLayoutTest, AMemberOfTheWrongKindStaysNullWithOneAssertionLine) {
    Tela_Teste* tela = abre(R"({"kind": "layer", "class": "Tela_Teste", "children": [
        {"kind": "sprite", "member": "_label_1", "file": "pic.png"},
        {"kind": "label", "member": "_btn_play", "text": "b"},
        {"kind": "label", "member": "_node_pos", "text": "c"}
    ]})");
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->_label_1, nullptr);
    EXPECT_EQ(tela->_btn_play, nullptr);
    // Any kind is a node.
    EXPECT_EQ(tela->_node_pos, tela->getChildren()[2]);
    // Of the three members, the sprite offered as a label and the label offered as a button are
    // refused, while the label offered as a plain node is accepted. That gives two assertion
    // lines, each naming the source file that raised it.
    int asserts = 0;
    for (const auto& line : logs.lines()) {
        if (line.find("Assert failed") != std::string::npos) {
            ++asserts;
            EXPECT_NE(line.find("TelaLayout.cpp"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(asserts, 2);
}

TEST_F(TelaLayoutTest, BoundMembersLiveAsLongAsTheScreen) {
    // The extra reference keeps the screen alive through the final removeFromParent, until this
    // pointer leaves scope.
    engine::RefPtr<Tela_Teste> tela(abre(kLayoutCerto));
    ASSERT_TRUE(tela);
    engine::Label* label = tela->_label_1;
    label->removeFromParent();
    stepFrames(1);
    // The tree's reference went with removeFromParent, so the one left is the screen's own.
    // Without it the label would be gone and the reads here would touch freed memory.
    EXPECT_EQ(label->getReferenceCount(), 1u);
    EXPECT_EQ(label->getString(), "a");
    // The screen lets go of it when it goes; the leak checker sees a member never released.
    tela->removeFromParent();
}

TEST_F(TelaLayoutTest, TaggedNodesAndSlotsBindFromTheTableAndMissingOnesStayNull) {
    // 103 is a sprite where a label is wanted; slot 21 has no number; slot 22 is not there.
    assets.write("Builder/Tela_Tags.ccbi", R"({"kind": "layer", "class": "Tela_Tags",
      "children": [{"kind": "node", "tag": 100, "children": [
        {"kind": "label", "tag": 102, "text": "t"},
        {"kind": "sprite", "tag": 103, "file": "pic.png"},
        {"kind": "node", "tag": 20, "children": [
          {"kind": "button", "tag": 10}, {"kind": "label", "tag": 12, "text": "1"}]},
        {"kind": "node", "tag": 21, "children": [{"kind": "button", "tag": 10}]}
      ]}]})");
    auto* tela = static_cast<Tela_Tags*>(openScreen(Tela_Tags::tabela()));
    ASSERT_TRUE(tela);
    // findByTags walks the tree by the tags again, giving a second route to compare the table's
    // bindings with.
    ASSERT_EQ(tela->_painel, findByTags(tela, {kTagPainel}));
    EXPECT_EQ(tela->_titulo, findByTags(tela, {kTagPainel, 102}));
    EXPECT_EQ(tela->_texto, nullptr);
    EXPECT_EQ(tela->_ausente, nullptr);
    EXPECT_EQ(tela->_slots[0].no, findByTags(tela, {kTagPainel, 20}));
    EXPECT_EQ(tela->_slots[0].botao, findByTags(tela, {kTagPainel, 20, 10}));
    EXPECT_EQ(tela->_slots[0].numero, findByTags(tela, {kTagPainel, 20, 12}));
    EXPECT_EQ(tela->_slots[1].no, findByTags(tela, {kTagPainel, 21}));
    EXPECT_NE(tela->_slots[1].botao, nullptr);
    EXPECT_EQ(tela->_slots[1].numero, nullptr);
    EXPECT_EQ(tela->_slots[2].no, nullptr);
    EXPECT_EQ(tela->_slots[2].botao, nullptr);

    // A button retagged or a part taken out by the screen's own steps stays bound and alive.
    tela->_slots[0].botao->setTag(1);
    tela->_slots[0].no->removeChild(tela->_slots[0].numero);
    stepFrames(1);
    EXPECT_EQ(tela->_slots[0].numero->getString(), "1");

    // The lint reads the same entries, the slots' parts spelled out.
    std::vector<std::string> caminhos;
    // Turns each entry's tags into a path such as "100/20/10".
    for (const TelaTag& tag : tagsDaTabela(Tela_Tags::tabela())) {
        std::string caminho;
        for (int t : tag.tags())
            caminho += (caminho.empty() ? "" : "/") + std::to_string(t);
        caminhos.push_back(caminho);
    }
    // Four entries from kTags come first, then the group's base "100" a second time, then three
    // paths for each of the three items: 4 + 1 + 9 = 14. Slot 22 and 21's number are listed
    // although the layout lacks them, because the list comes from the table and not from a screen.
    EXPECT_EQ(caminhos,
              (std::vector<std::string>{"100", "100/102", "100/103", "200", "100", "100/20",
                                        "100/20/10", "100/20/12", "100/21", "100/21/10",
                                        "100/21/12", "100/22", "100/22/10", "100/22/12"}));
}

TEST_F(TelaLayoutTest, LeavingTheSceneDropsTheScreensListeners) {
    Tela_Teste* tela = abre(kLayoutCerto);
    ASSERT_TRUE(tela);
    int teclas = 0;
    auto* listener = engine::KeyListener::create();
    listener->onKeyReleased = [&](int) { ++teclas; };
    // Tying the listener to the screen is what makes it go when the screen leaves.
    director().getEventDispatcher().addListener(listener, tela);
    pressBack();
    EXPECT_EQ(teclas, 1);

    // Holds the screen while it has no parent; otherwise removing it could destroy it before it is
    // added again.
    engine::RefPtr<Tela_Teste> mantida(tela);
    tela->removeFromParent();
    runScene()->addChild(tela);
    pressBack();
    // Still 1 with the screen back in a scene: leaving removes the listener for good and does not
    // just pause it.
    EXPECT_EQ(teclas, 1);
}

TEST_F(TelaLayoutTest, ALayoutThatCannotBeReadGivesNoScreenAndNothingToAdd) {
    // The text stops after a comma, so it cannot be parsed.
    assets.write("Builder/Tela_Teste.ccbi", R"({"kind": "layer", "class": "Tela_Teste",)");
    EXPECT_EQ(Tela_Teste_Loader::load(), nullptr);
    EXPECT_TRUE(logs.contains("Builder/Tela_Teste.ccbi"));

    // Taken before the two failing opens, which have to leave the current instance as it was.
    Tela_Teste* antes = Tela_Teste::getInstance();
    EXPECT_EQ(Tela_Teste::get_Layer(), nullptr);
    EXPECT_EQ(Tela_Teste::get_Scene(), nullptr);
    EXPECT_EQ(Tela_Teste::getInstance(), antes);

    // A root of another class is no screen either.
    assets.write("Builder/Tela_Teste.ccbi", R"({"kind": "layer"})");
    EXPECT_EQ(Tela_Teste_Loader::load(), nullptr);
    EXPECT_TRUE(logs.contains("the root is not a Tela_Teste"));
}

TEST_F(TelaLayoutTest, HoldersAndScenesHoldTheNewestScreen) {
    assets.write("Builder/Tela_Teste.ccbi", kLayoutCerto);
    engine::Layer* holder = Tela_Teste::get_Layer();
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildren()[0], Tela_Teste::getInstance());

    // Opening a second screen makes it the instance, while the holder keeps the first one. That is
    // why the same child compares equal above and unequal below.
    engine::Scene* cena = Tela_Teste::get_Scene();
    ASSERT_TRUE(cena);
    EXPECT_EQ(cena->getTag(), kTagCenaJogo);
    EXPECT_EQ(cena->getChildren()[0], Tela_Teste::getInstance());
    EXPECT_NE(holder->getChildren()[0], Tela_Teste::getInstance());

    // Removing its screen takes a holder along, and so the holders around it that it empties;
    // one that still holds another screen stays.
    engine::Scene* scene = runScene();
    // Both holders get detached further down and are still asked for their parent, so the test
    // keeps its own references.
    engine::RefPtr<engine::Layer> fora(holder);
    engine::RefPtr<engine::Layer> dentro(Tela_Teste::get_Layer());
    ASSERT_TRUE(dentro);
    scene->addChild(holder, kZOverlay);
    holder->addChild(dentro.get());
    // holder now has two children, its old screen and dentro. Taking the screen out leaves dentro,
    // so holder stays. Taking dentro's screen out empties dentro, whose leaving empties holder, so
    // both go.
    removeTela(holder->getChildren()[0]);
    EXPECT_EQ(holder->getParent(), scene);
    removeTela(dentro->getChildren()[0]);
    stepFrames(1);
    EXPECT_FALSE(dentro->getParent());
    EXPECT_FALSE(fora->getParent());
}

TEST_F(TelaLayoutTest, RunningSceneTagsAndTheBorrowedCharacter) {
    // With no scene started yet the answer is the same as for a scene without a tag.
    EXPECT_EQ(tagCenaAtual(), engine::Node::kNoTag);
    for (const int tag : {engine::Node::kNoTag, 5, kTagCenaMenu, kTagCenaJogo}) {
        SCOPED_TRACE(tag);
        runScene(tag);
        EXPECT_EQ(tagCenaAtual(), tag);
        // Drops what starting the scene or the previous round logged, so the two lines counted
        // below come from this one call.
        logs.clear();
        // Neither the menu nor the game has a character to lend here.
        EXPECT_EQ(personagemEmprestado(), nullptr);
        ASSERT_EQ(logs.lines().size(), 2u);
        // rfind with position 0 matches at the start alone, so this is a prefix test.
        EXPECT_EQ(logs.lines()[0].rfind("ERRO: Não achei o _Gaf_Sprite: ", 0), 0u);
        // TestBody is the function GoogleTest generates for a test, so the line names the caller
        // and not the helper that logs.
        EXPECT_NE(logs.lines()[0].find("TestBody"), std::string::npos);
        EXPECT_NE(logs.lines()[1].find("Assert failed"), std::string::npos);
        EXPECT_NE(logs.lines()[1].find("tela_layout_test.cpp"), std::string::npos);
    }
}

TEST_F(TelaLayoutTest, TheIncompleteLayoutLineNamesTheFunction) {
    logBuilderIncompleto();
    ASSERT_EQ(logs.lines().size(), 1u);
    // The message holds a line break yet counts as a single log entry.
    EXPECT_EQ(logs.lines()[0].rfind("ERRO: Builder incompleto em:\nERRO: ", 0), 0u);
    EXPECT_NE(logs.lines()[0].find("TestBody"), std::string::npos);
}

}  // namespace
