// The committed animations load cleanly with our reader and hold every name the game asks for.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/file_source.h"
#include "engine/timeline_animation.h"
#include "support/headless_app.h"

namespace {

using engine::TimelineAnimation;
using engine::TimelineAsset;

// Checks the real animation files against the names and positions the game depends on. Both tests
// load through loadCleanly and then compare part ids with the ids found in the frames, so a
// renamed, missing or misplaced part in an exported file shows up here.
class TimelineAssetsTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        const char* root = std::getenv("HEXHOP_ASSETS");
        // A fatal failure in SetUp keeps the test body from running, so a missing variable gives
        // one clear message instead of a series of load errors.
        ASSERT_NE(root, nullptr) << "HEXHOP_ASSETS names the asset folder";
        engine::FileSource::instance().setRoot(root);
    }
    void TearDown() override {
        // The file source is one shared instance, so without this a later test in the same process
        // would still look in the asset folder.
        engine::FileSource::instance().setRoot(".");
        HeadlessTest::TearDown();
    }

    // Loads without a single complaint and with its atlas picture.
    TimelineAsset* loadCleanly(const std::string& path) {
        // Log lines from an earlier load would otherwise count against this one.
        logs.clear();
        TimelineAsset* asset = TimelineAsset::create(path);
        EXPECT_NE(asset, nullptr) << path;
        // The message after << is built only when the check fails, so front() is called only when
        // there is a line to read.
        EXPECT_TRUE(logs.lines().empty()) << path << ": " << logs.lines().front();
        // The expectations above do not stop the function, so a failed load gets this far with a
        // null asset.
        if (asset) {
            for (const auto& part : asset->getParts()) {
                if (engine::SpriteFrame* frame = spriteFrameOf(asset, part)) {
                    EXPECT_NE(frame->getTexture(), nullptr) << part.name;
                }
            }
        }
        return asset;
    }

    static engine::SpriteFrame* spriteFrameOf(TimelineAsset* asset,
                                              const engine::TimelinePartInfo& part) {
        // A part may have no region, as a bare position marker does; it has no picture to check.
        return part.region.empty() ? nullptr : asset->getRegion(part.region);
    }

    // Collects the ids of the parts that have a state in at least one frame from first to last,
    // both included. The same number twice asks about a single frame. last must be a valid frame
    // index, as the frames are indexed directly.
    static std::set<int> idsInFrames(TimelineAsset* asset, unsigned first, unsigned last) {
        std::set<int> ids;
        for (unsigned f = first; f <= last; ++f) {
            for (const auto& state : asset->getFrames()[f].states)
                ids.insert(state.partId);
        }
        return ids;
    }
};

TEST_F(TimelineAssetsTest, TheCharacterHoldsEverySlotVariantSequenceAndLabel) {
    TimelineAsset* asset = loadCleanly("res/Gaf-Personagem.gaf");
    ASSERT_NE(asset, nullptr);
    TimelineAnimation* character = asset->createObject();

    std::vector<std::string> variants;
    for (int i = 1; i <= 10; ++i)
        variants.push_back(engine::format("C_%02d", i));
    // Runs from F_00 to F_16 and passes over F_06, which the file does not have; its absence is
    // checked further down.
    for (int i = 0; i <= 16; ++i) {
        if (i != 6)
            variants.push_back(engine::format("F_%02d", i));
    }
    for (int i = 0; i <= 7; ++i)
        variants.push_back(engine::format("PE_%02d", i));
    for (const char* boot :
         {"BOTA_CHAMA", "BOTA_VOADORA", "BOTA_GELO", "BOTA_COLA", "BOTA_REVERSE", "PADRAO"})
        variants.push_back(boot);

    // Covers the whole timeline, so a variant found in even one frame fails the check below.
    const std::set<int> shown = idsInFrames(asset, 0, character->getTotalFrameCount() - 1);
    for (const std::string& name : variants) {
        engine::TimelinePart* part = character->getPart(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_NE(part->getSpriteFrame(), nullptr) << name;
        EXPECT_EQ(shown.count(part->getPartId()), 0u) << name << " is a variant, never shown";
    }
    // Slots are the parts that do appear. Their names come close to those of the variants: PE_1 is
    // a slot, PE_01 a variant.
    for (const char* slot : {"CABECA", "FRENTE", "PE_1", "PE_2", "GRAMA", "AnchorPoint"}) {
        engine::TimelinePart* part = character->getPart(slot);
        ASSERT_NE(part, nullptr) << slot;
        EXPECT_EQ(shown.count(part->getPartId()), 1u) << slot;
    }
    EXPECT_EQ(character->getPart("F_06"), nullptr);

    for (const char* name : {"Parado", "Pulando", "Nada", "Caindo", "Colado", "Start_1", "Start_2",
                             "Start_3", "Start_4", "Intro_1", "Intro_2"}) {
        const engine::TimelineSequence* sequence = asset->findSequence(name);
        ASSERT_NE(sequence, nullptr) << name;
        // Both ends belong to the sequence, so a difference of 5 means at least six frames.
        EXPECT_GE(sequence->last - sequence->first, 5u) << name;
        // The head, body and feet show in every frame.
        for (const char* slot : {"CABECA", "FRENTE", "PE_1", "PE_2"})
            EXPECT_EQ(idsInFrames(asset, sequence->first, sequence->first)
                          .count(character->getPart(slot)->getPartId()),
                      1u)
                << name << " " << slot;
    }
    for (const char* label : {"Parado", "Intro_1"})
        EXPECT_TRUE(asset->findLabel(label).has_value()) << label;

    // The marker stands at the feet, at the bottom middle, in every frame, so the anchor
    // taken from frame 1 holds for every sequence.
    const int marker = character->getPart("AnchorPoint")->getPartId();
    for (const auto& frame : asset->getFrames()) {
        int found = 0;
        for (const auto& state : frame.states) {
            if (state.partId != marker)
                continue;
            // Counted so that a frame without the marker, or with two of them, fails as well; the
            // position checks alone would pass over an absent one.
            ++found;
            // Translations are stored before the atlas scale, while the size already includes it,
            // so they are multiplied before being compared.
            EXPECT_FLOAT_EQ(state.transform.tx * asset->getAtlasScale(),
                            asset->getSize().width / 2);
            EXPECT_LT(state.transform.ty * asset->getAtlasScale(), asset->getSize().height * 0.1f);
        }
        EXPECT_EQ(found, 1);
    }
    // Heads and bodies hang from one point, the neck, so the menus' busts (both pictures
    // placed on one spot) come out whole; at rest both states sit on that point.
    const auto& rest = asset->getFrames()[*asset->findLabel("Parado")].states;
    auto translationOf = [&](const char* slot) {
        for (const auto& state : rest) {
            if (state.partId == character->getPart(slot)->getPartId())
                return engine::Vec2(state.transform.tx, state.transform.ty);
        }
        // A point far outside the picture stands for a slot with no state in this frame, so it
        // cannot pass as close to one that has.
        return engine::Vec2(-1000, -1000);
    };
    // The tolerance of 3 is in the file's own units, since these translations are not multiplied
    // by the atlas scale.
    EXPECT_NEAR(translationOf("CABECA").x, translationOf("FRENTE").x, 3.0f);
    EXPECT_NEAR(translationOf("CABECA").y, translationOf("FRENTE").y, 3.0f);

    // About 150 to 200 units tall: the head's top is well above the middle of the box.
    EXPECT_GE(asset->getSize().height, 150.0f);
    EXPECT_LE(asset->getSize().height, 260.0f);
}

TEST_F(TimelineAssetsTest, TheIntroHoldsItsSequencesCarrierAndTheShout) {
    TimelineAsset* asset = loadCleanly("res/Animacao-Inicial.gaf");
    ASSERT_NE(asset, nullptr);
    TimelineAnimation* intro = asset->createObjectAndRun(false);
    EXPECT_GE(intro->getContentSize().width, 540.0f);
    EXPECT_LE(intro->getContentSize().width, 720.0f);
    EXPECT_EQ(intro->getContentSize().height, 960.0f);

    engine::TimelinePart* carrier = intro->getPart("AnchorPoint");
    ASSERT_NE(carrier, nullptr);
    EXPECT_TRUE(carrier->isVisible());

    // Kept in this order because the event check below takes "Montanha" as element 2.
    const engine::TimelineSequence* order[3] = {asset->findSequence("Carros"),
                                                asset->findSequence("Pula"),
                                                asset->findSequence("Montanha")};
    for (const auto* sequence : order) {
        ASSERT_NE(sequence, nullptr);
        EXPECT_EQ(idsInFrames(asset, sequence->first, sequence->first).count(carrier->getPartId()),
                  1u)
            << sequence->name << " starts with the character in view";
    }

    // The "Pula" events come while "Montanha" plays, once the character's jump is over; one
    // of them carries "3", the shout.
    std::vector<std::string> data;
    for (unsigned f = 0; f < asset->getFrames().size(); ++f) {
        for (const auto& action : asset->getFrames()[f].actions) {
            EXPECT_EQ(action.getName(), "Pula");
            // "Pula" is the name of a sequence and of these events alike. They may not fall on the
            // first frame of "Montanha", but may fall on its last.
            EXPECT_GT(f, order[2]->first);
            EXPECT_LE(f, order[2]->last);
            data.push_back(action.getParameter(engine::TimelineAction::kDataParameter));
        }
    }
    // Other "Pula" events may carry different data, but a second "3" would raise the shout twice.
    EXPECT_EQ(std::count(data.begin(), data.end(), "3"), 1);
}

}  // namespace
