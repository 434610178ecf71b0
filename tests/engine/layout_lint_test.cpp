/*
 * Checks the lint that compares a layout file with what its screen's code needs. Each test writes
 * a layout into a temporary asset root, runs the lint with a list of required members, handlers
 * and tagged nodes, and compares the returned messages in full, order included. The lint loads the
 * layout through the real reader at given design widths, so the reader's own log lines come back
 * among the findings, and an empty result means that the layout fits.
 */
#include "engine/layout_lint.h"

#include <gtest/gtest.h>

#include "engine/label.h"
#include "support/headless_app.h"
#include "support/temp_assets.h"

using namespace engine;

namespace {

class LayoutLint : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        // The base fixture comes first, as the engine must be up before assets are put in place.
        HeadlessTest::SetUp();
        // Labels measure with the game's font, which this root must hold too.
        ASSERT_TRUE(assets.copyGameAsset(Label::kDefaultFont));
    }

    testing_support::TempAssets assets;
    // What an options-like screen needs of its layout.
    const LayoutRequirements required{
        "Tela_Config",
        {{"_label_1", LayoutKind::Label}, {"_mascara", LayoutKind::Button}},
        {"onFecharClicked"},
        {{{100}, LayoutKind::Sprite},
         {{55}, LayoutKind::ColorLayer},
         {{100, 100}, LayoutKind::Node}},
    };
};

}  // namespace

TEST_F(LayoutLint, AcceptsALayoutThatServesItsScreen) {
    // A required tag path is followed from parent to child: {100, 100} is met by the node tagged
    // 100 inside the sprite tagged 100, while {100} and {55} are direct children of the root.
    assets.write("Builder/Tela_Config.ccbi", R"({
      "kind": "layer", "class": "Tela_Config",
      "children": [
        {"kind": "colorLayer", "tag": 55},
        {"kind": "button", "member": "_mascara", "preferredSize": ["100%", "100%"]},
        {"kind": "sprite", "tag": 100, "children": [
          {"kind": "label", "member": "_label_1"},
          {"kind": "node", "tag": 100, "size": [400, 600]},
          {"kind": "button", "handler": {"name": "onFecharClicked", "events": ["touchUpInside"]}}
        ]}
      ]
    })");
    EXPECT_EQ(lintLayout("Builder/Tela_Config.ccbi", required), std::vector<std::string>{});
    // The director is left as it was found.
    EXPECT_EQ(director().getWinSize(), Size(540, 960));
}

TEST_F(LayoutLint, NamesEveryWayALayoutFailsItsScreen) {
    // The reader's warnings come first, then members, handlers and tagged nodes. A misspelt name
    // gives two findings, one for the name that is missing and one for the name nobody knows. The
    // last child's width is 480 - 500 = -20 at design width 480, and turns positive once the
    // design is wider than 500.
    assets.write("Builder/Tela_Config.ccbi", R"({
      "kind": "layer", "class": "Tela_Config",
      "children": [
        {"kind": "sprite", "tag": 55, "frame": "Nada0000"},
        {"kind": "sprite", "member": "_mascara"},
        {"kind": "label", "member": "_label_2"},
        {"kind": "sprite", "tag": 100, "children": [
          {"kind": "button", "handler": {"name": "onFechaClicked", "events": ["touchUpInside"]}}
        ]},
        {"kind": "node", "size": ["right-500", 10]}
      ]
    })");
    // The size only goes negative on the narrowest screen: the layout does not fit there.
    EXPECT_EQ(
        lintLayout("Builder/Tela_Config.ccbi", required),
        (std::vector<std::string>{
            "[warning] LayoutReader: Builder/Tela_Config.ccbi: /children/0: no sprite frame "
            "\"Nada0000\"; skipped (design width 480)",
            "[warning] LayoutReader: Builder/Tela_Config.ccbi: /children/4: \"size\" comes out "
            "negative (-20 x 10); skipped (design width 480)",
            "no member \"_label_1\" (label)",
            "member \"_mascara\" is a sprite where a button is needed",
            "member \"_label_2\" is not one the screen binds",
            "no button calls \"onFecharClicked\"",
            "handler \"onFechaClicked\" is not one the screen has",
            "the node tagged 55 is a sprite where a colorLayer is needed",
            "no node tagged 100/100",
        }));

    // A file that cannot be read gives just this one line: it is not repeated for other widths,
    // and the unmet requirements are not listed on top of it.
    EXPECT_EQ(
        lintLayout("Builder/Tela_Nada.ccbi", required),
        (std::vector<std::string>{
            "[error] LayoutReader: Builder/Tela_Nada.ccbi: cannot be read (design width 480)"}));
}

TEST_F(LayoutLint, ButtonsOfAHandlerMustCarryOneOfItsTags) {
    // Four buttons share the handler. Those tagged 223 and 222 pass wherever they sit in the tree;
    // the one tagged 224 and the one without a tag are each reported.
    assets.write("Builder/Tela_Config.ccbi", R"({
      "kind": "layer", "class": "Tela_Config",
      "children": [
        {"kind": "colorLayer", "tag": 55},
        {"kind": "button", "member": "_mascara", "preferredSize": ["100%", "100%"]},
        {"kind": "sprite", "tag": 100, "children": [
          {"kind": "label", "member": "_label_1"},
          {"kind": "node", "tag": 100, "size": [400, 600], "children": [
            {"kind": "button", "tag": 223,
             "handler": {"name": "onFecharClicked", "events": ["touchUpInside"]}}
          ]},
          {"kind": "button", "tag": 222,
           "handler": {"name": "onFecharClicked", "events": ["touchUpInside"]}},
          {"kind": "button", "tag": 224,
           "handler": {"name": "onFecharClicked", "events": ["touchUpInside"]}},
          {"kind": "button", "handler": {"name": "onFecharClicked", "events": ["touchUpInside"]}}
        ]}
      ]
    })");
    // The shared requirements name no tags for the handler, which leaves its buttons' tags
    // unchecked, as in the first test. This copy adds the two allowed ones.
    LayoutRequirements closes = required;
    closes.handlerTags = {{"onFecharClicked", {222, 223}}};
    EXPECT_EQ(lintLayout("Builder/Tela_Config.ccbi", closes),
              (std::vector<std::string>{
                  "a button calling \"onFecharClicked\" is tagged 224, not 222 or 223",
                  "a button calling \"onFecharClicked\" is untagged, not 222 or 223",
              }));
}
