/*
 * Plays a small timeline held in memory and checks frame timing, sequence ends, part states,
 * custom events and the handling of bad files. The fixture's loader hands text to
 * TimelineAsset::create, the asset makes animation objects, and those advance only once they are
 * on the running scene and the test steps engine frames. An engine frame is a sixtieth of a
 * second, so the expected counts follow from the ratio between 60 and the object's own speed. Ends
 * are observed through a delegate or a callback, events through the director's dispatcher.
 */
#include "engine/timeline_animation.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/event.h"
#include "support/headless_app.h"

namespace {

using engine::TimelineAnimation;
using engine::TimelineAsset;

// Six frames: "Walk" 0..2 and "Jump" 3..5; BODY moves 10 units a frame; VARIANT is never in
// a frame; frame 4 raises "Pula" with data "3"; atlas scale 2.
constexpr const char* kTimeline = R"({
  "format": "timeline", "version": 1, "size": [100, 50], "fps": 10,
  "atlas": {"image": "missing.png", "scale": 2,
            "regions": [{"name": "a", "rect": [0, 0, 10, 10]}, {"name": "b", "rect": [10, 0, 20, 8]}]},
  "parts": [{"id": 1, "name": "BODY", "region": "a", "anchor": [0.5, 0]},
            {"id": 2, "name": "HEAD", "region": "b"},
            {"id": 7, "name": "VARIANT", "region": "b", "anchor": [0.25, 0.75]},
            {"id": 9, "name": "MARK"}],
  "frames": [
    {"states": [{"part": 1, "transform": [1, 0, 0, 1, 0, 5], "z": 1}, {"part": 9, "transform": [1, 0, 0, 1, 50, 2]}]},
    {"states": [{"part": 1, "transform": [1, 0, 0, 1, 10, 5], "z": 1}, {"part": 2, "transform": [1, 0, 0, 1, 10, 20], "alpha": 0.5, "z": 2}]},
    {"states": [{"part": 1, "transform": [1, 0, 0, 1, 20, 5], "z": 1}, {"part": 2, "transform": [1, 0, 0, 1, 20, 20], "z": 2}]},
    {"states": [{"part": 1, "transform": [1, 0, 0, 1, 30, 5], "z": 2}, {"part": 2, "transform": [1, 0, 0, 1, 30, 20], "z": 1}]},
    {"states": [{"part": 1, "transform": [0, 1, -1, 0, 40, 5]}, {"part": 2, "transform": [1, 0, 0, 1, 40, 20]}]},
    {"states": [{"part": 1, "transform": [1, 0, 0, 1, 50, 5]}]}
  ],
  "sequences": [{"name": "Walk", "first": 0, "last": 2}, {"name": "Jump", "first": 3, "last": 5},
                {"name": "Still", "first": 5, "last": 5}],
  "labels": {"Jump": 3, "Start": 0},
  "events": [{"frame": 4, "name": "Pula", "parameters": ["Pula", "false", "false", "3"]},
             {"frame": 1, "name": "Passo", "parameters": []}]
})";

// Serves timeline text from a map instead of the disk; a path that is not in the map gives no
// value, which is how the tests stage an absent file.
class MemoryLoader : public engine::TimelineLoader {
  public:
    std::optional<std::string> readText(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end())
            return std::nullopt;
        return it->second;
    }
    std::map<std::string, std::string> files;
};

// Notes the frame shown at the moment of each report as well as the name, so a test can tell
// whether the end is announced before or after the object moves on.
struct EndRecorder : engine::TimelineSequenceDelegate {
    void onSequenceEnded(TimelineAnimation* animation, const std::string& sequence) override {
        ended.push_back(sequence);
        frames.push_back(animation->getCurrentFrameIndex());
    }
    std::vector<std::string> ended;
    std::vector<unsigned> frames;
};

class TimelineAnimationTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = runEmptyScene();
        loader.files["res/test.gaf"] = kTimeline;
    }

    // Stores the text under one fixed path, replacing what the previous call left there, so
    // consecutive cases depend on the asset being read anew each time.
    TimelineAsset* load(const std::string& text) {
        loader.files["res/other.gaf"] = text;
        return TimelineAsset::create("res/other.gaf", nullptr, &loader);
    }

    // A stopped object on the running scene, at 60 frames per second so one engine frame
    // is one animation frame.
    TimelineAnimation* makeObject() {
        TimelineAsset* asset = TimelineAsset::create("res/test.gaf", nullptr, &loader);
        EXPECT_NE(asset, nullptr);
        TimelineAnimation* animation = asset->createObject();
        scene->addChild(animation);
        // Replaces the 10 frames per second that the object took from the file.
        animation->setFps(60);
        return animation;
    }

    engine::Scene* scene = nullptr;
    MemoryLoader loader;
};

TEST_F(TimelineAnimationTest, FramesAdvanceAtTheSetSpeedOnlyWhileStarted) {
    TimelineAsset* asset = TimelineAsset::create("res/test.gaf", nullptr, &loader);
    ASSERT_NE(asset, nullptr);
    TimelineAnimation* animation = asset->createObjectAndRun(false);
    scene->addChild(animation);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_FALSE(animation->isLooped());

    // The file's 10 frames per second: a frame every six engine frames.
    stepFrames(5);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 0u);
    stepFrames(1);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 1u);

    animation->setFps(30);
    // At 30 frames per second each animation frame lasts two engine frames, so two steps go from
    // frame 1 to frame 2.
    stepFrames(2);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 2u);

    animation->stop();
    stepFrames(10);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 2u);

    animation->start();
    // A speed of zero freezes the object even though it has been started, and a later speed lets
    // it go on from the same frame.
    animation->setFps(0);
    stepFrames(10);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 2u);

    // Not looped: the whole timeline plays once and holds its last frame.
    animation->setFps(60);
    stepFrames(20);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 5u);

    TimelineAnimation* looped = asset->createObjectAndRun(true);
    scene->addChild(looped);
    looped->setFps(60);
    // Six frames make a pass, so seven steps go 1, 2, 3, 4, 5, 0, 1.
    stepFrames(7);
    EXPECT_EQ(looped->getCurrentFrameIndex(), 1u);
}

TEST_F(TimelineAnimationTest, TheEndIsReportedOncePerPassLoopedOrNot) {
    struct Case {
        const char* sequence;
        bool looped;
        int frames;
        size_t ends;
        unsigned frameAfter;
    };
    // Playing a sequence shows its first frame at once, and each step then moves one frame. The
    // end is counted on arrival at the last frame: five looped steps of "Walk" show 1, 2, 0, 1, 2
    // and report twice, while a sixth step wraps to 0 without a new report.
    const Case cases[] = {
        {"Walk", false, 10, 1, 2},                             // plays 0, 1, 2 and holds
        {"Walk", true, 5, 2, 2},                               // 0 1 2 | 0 1 2
        {"Walk", true, 6, 2, 0},   {"Still", false, 5, 1, 5},  // one frame: reported once
        {"Still", true, 3, 3, 5},  // one frame looped: every frame is a pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sequence) + (c.looped ? " looped" : ""));
        TimelineAnimation* animation = makeObject();
        EndRecorder recorder;
        animation->setSequenceDelegate(&recorder);
        ASSERT_TRUE(animation->playSequence(c.sequence, c.looped, true));
        stepFrames(c.frames);
        EXPECT_EQ(recorder.ended.size(), c.ends);
        for (const auto& name : recorder.ended)
            EXPECT_EQ(name, c.sequence);
        // The report comes while the last frame is still showing, before a looped sequence wraps
        // to its first.
        for (unsigned frame : recorder.frames)
            EXPECT_EQ(frame, animation->getAsset()->findSequence(c.sequence)->last);
        EXPECT_EQ(animation->getCurrentFrameIndex(), c.frameAfter);
        // The recorder lives only for this pass of the loop, so the object must drop its pointer
        // before the recorder goes out of scope.
        animation->setSequenceDelegate(nullptr);
        animation->removeFromParent();
    }
}

TEST_F(TimelineAnimationTest, TheEndCallbackCanSwitchSequenceFromInside) {
    TimelineAnimation* animation = makeObject();
    std::vector<std::string> ended;
    // The callback changes the very playback that is calling it: the first end sets a new speed
    // and sequence, the second removes the callback and starts a loop. The name is recorded first,
    // so the list shows each call whatever follows.
    animation->setSequenceEndCallback([&](TimelineAnimation* self, const std::string& name) {
        ended.push_back(name);
        if (name == "Walk") {
            self->setFps(30);
            self->playSequence("Jump", false, true);
        } else if (name == "Jump") {
            // Replacing the callback from inside itself is safe too.
            self->setSequenceEndCallback(nullptr);
            self->playSequence("Walk", true, true);
        }
    });
    animation->playSequence("Walk", false, true);
    // Two steps reach frame 2, the end of "Walk", and the callback has already moved the object to
    // frame 3 by the time the step returns.
    stepFrames(2);
    ASSERT_EQ(ended, std::vector<std::string>{"Walk"});
    EXPECT_EQ(animation->getSequenceName(), "Jump");
    EXPECT_EQ(animation->getCurrentFrameIndex(), 3u);

    // At its new 30 frames per second "Jump" needs four engine frames to reach frame 5.
    stepFrames(3);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 4u);
    stepFrames(1);
    EXPECT_EQ(ended, (std::vector<std::string>{"Walk", "Jump"}));
    EXPECT_EQ(animation->getSequenceName(), "Walk");
    EXPECT_TRUE(animation->isLooped());

    // Twelve engine frames at 30 frames per second are six animation frames, two full passes of
    // "Walk". With the callback gone, neither end adds to the list.
    stepFrames(12);
    EXPECT_EQ(ended.size(), 2u);

    // A callback that takes its own object off the scene, its last owner.
    TimelineAnimation* leaving = makeObject();
    leaving->setSequenceEndCallback(
        [](TimelineAnimation* self, const std::string&) { self->removeFromParent(); });
    leaving->playSequence("Walk", true, true);
    // The object leaves on the second step, when "Walk" first ends; the two further steps check
    // that the scene runs on without it. The one child left is the first animation.
    stepFrames(4);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(TimelineAnimationTest, ASequencePlayedBeforeStartWaitsOrResumes) {
    TimelineAnimation* animation = makeObject();
    ASSERT_FALSE(animation->isPlaying());
    EndRecorder recorder;
    animation->setSequenceDelegate(&recorder);

    // With the last flag false, a stopped object jumps to the first frame of the sequence but
    // stays stopped until start() is called.
    ASSERT_TRUE(animation->playSequence("Jump", false, false));
    EXPECT_EQ(animation->getCurrentFrameIndex(), 3u);
    stepFrames(3);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 3u);

    animation->start();
    stepFrames(2);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 5u);
    EXPECT_EQ(recorder.ended, std::vector<std::string>{"Jump"});

    // Played while stopped with the resume flag, it starts by itself.
    animation->stop();
    animation->playSequence("Walk", false, true);
    EXPECT_TRUE(animation->isPlaying());
    stepFrames(2);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 2u);

    // An unknown name returns false and leaves the current sequence in place.
    EXPECT_FALSE(animation->playSequence("Nope", true, true));
    EXPECT_EQ(animation->getSequenceName(), "Walk");
}

TEST_F(TimelineAnimationTest, GoingToALabelStopsThereAndShowFrameMovesAtOnce) {
    TimelineAnimation* animation = makeObject();
    animation->playSequence("Walk", true, true);
    stepFrames(1);

    // The label "Jump" marks frame 3, outside the frames 0 to 2 of the looping "Walk", so the jump
    // is not held to the sequence being played.
    ASSERT_TRUE(animation->goToAndStop("Jump"));
    EXPECT_EQ(animation->getCurrentFrameIndex(), 3u);
    EXPECT_FALSE(animation->isPlaying());
    stepFrames(5);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 3u);
    EXPECT_FALSE(animation->goToAndStop("Nowhere"));
    EXPECT_EQ(animation->getCurrentFrameIndex(), 3u);

    animation->start();
    // Unlike goToAndStop, showFrame leaves playback running: one step later the object is on frame
    // 2. Frame 1 has a state for HEAD but none for MARK, which appears only in frame 0.
    ASSERT_TRUE(animation->showFrame(1));
    EXPECT_EQ(animation->getCurrentFrameIndex(), 1u);
    EXPECT_TRUE(animation->getPart("HEAD")->isInFrame());
    EXPECT_FALSE(animation->getPart("MARK")->isInFrame());
    stepFrames(1);
    EXPECT_EQ(animation->getCurrentFrameIndex(), 2u);

    // The six frames are numbered 0 to 5, so 6 is refused and the current frame stays.
    EXPECT_FALSE(animation->showFrame(6));
    EXPECT_EQ(animation->getCurrentFrameIndex(), 2u);
}

TEST_F(TimelineAnimationTest, FrameStatesAndAtlasScaleGiveMarkerPositions) {
    TimelineAnimation* animation = makeObject();
    EXPECT_EQ(animation->getAtlasScale(), 2.0f);
    // The file's size of 100 by 50 is multiplied by the atlas scale of 2.
    EXPECT_EQ(animation->getContentSize(), (engine::Size{200, 100}));
    EXPECT_EQ(animation->getTotalFrameCount(), 6u);

    // What the game's marker lookup does: the state whose id is the part's, times the scale.
    auto positionOf = [&](const std::string& name) {
        const engine::TimelinePart* part = animation->getPart(name);
        for (const auto& state : animation->getCurrentFrame().states) {
            if (state.partId == part->getPartId())
                return engine::Vec2(state.transform.tx * animation->getAtlasScale(),
                                    state.transform.ty * animation->getAtlasScale());
        }
        // A part with no state in the current frame yields the zero point, as MARK does in frame
        // 4.
        return engine::Vec2();
    };
    // MARK's translation of (50, 2) in frame 0 doubles to (100, 4).
    EXPECT_EQ(positionOf("MARK"), (engine::Vec2{100, 4}));
    animation->showFrame(4);
    EXPECT_EQ(positionOf("BODY"), (engine::Vec2{80, 10}));
    EXPECT_EQ(positionOf("MARK"), (engine::Vec2{0, 0}));

    // The part's anchor lands on the state's translation, turned by its matrix.
    engine::TimelinePart* body = animation->getPart("BODY");
    const engine::AffineTransform t = body->getNodeToParentTransform();
    const engine::Vec2 anchor = t.apply(body->getAnchorPointInPoints());
    EXPECT_FLOAT_EQ(anchor.x, 80.0f);
    EXPECT_FLOAT_EQ(anchor.y, 10.0f);
    // Frame 4 turns BODY a quarter turn, so one unit to the right of the anchor becomes one unit
    // up: (80, 10) goes to (80, 11). The atlas scale applies to the translation, not to the
    // matrix, or the step would measure two units.
    const engine::Vec2 right = t.apply(body->getAnchorPointInPoints() + engine::Vec2{1, 0});
    EXPECT_FLOAT_EQ(right.x, 80.0f);
    EXPECT_FLOAT_EQ(right.y, 11.0f);

    // Alpha and z come from the states.
    animation->showFrame(1);
    engine::TimelinePart* head = animation->getPart("HEAD");
    // An alpha of 0.5 is 127.5 out of 255 and rounds up to 128.
    EXPECT_EQ(head->getOpacity(), 128);
    EXPECT_GT(head->getLocalZOrder(), body->getLocalZOrder());
    // Frame 3 swaps the two z values that frame 1 gives, so the drawing order must follow the
    // frame rather than stay as first set.
    animation->showFrame(3);
    EXPECT_LT(head->getLocalZOrder(), body->getLocalZOrder());
}

TEST_F(TimelineAnimationTest, WhatTheGameSetsOnPartsSurvivesPlayback) {
    TimelineAnimation* animation = makeObject();
    engine::TimelinePart* body = animation->getPart("BODY");
    engine::TimelinePart* head = animation->getPart("HEAD");
    engine::TimelinePart* variant = animation->getPart("VARIANT");
    ASSERT_TRUE(body && head && variant);
    EXPECT_EQ(animation->getPart("NONE"), nullptr);

    // BODY borrows the picture and anchor of VARIANT, and HEAD is hidden. Playback writes
    // transforms, opacity and z from the states, and must leave these three settings alone.
    body->setSpriteFrame(variant->getSpriteFrame());
    body->setAnchorPoint(variant->getAnchorPoint());
    head->setVisible(false);
    engine::Node* rider = engine::Node::create();
    head->addChild(rider);

    animation->playSequence("Walk", true, true);
    engine::Vec2 riderAt = rider->convertToWorldSpace({});
    for (int i = 0; i < 8; ++i) {
        stepFrames(1);
        EXPECT_EQ(body->getSpriteFrame(), variant->getSpriteFrame());
        EXPECT_EQ(body->getAnchorPoint(), (engine::Vec2{0.25f, 0.75f}));
        // The size follows the borrowed region "b", 20 by 8, instead of BODY's own 10 by 10.
        EXPECT_EQ(body->getContentSize(), (engine::Size{20, 8}));
        EXPECT_FALSE(head->isVisible());
        // Variants lend their looks and are never shown themselves.
        EXPECT_FALSE(variant->isInFrame());
        // Being in a frame and being visible are separate flags: the part's absence from the
        // frames does not clear the one that the game controls.
        EXPECT_TRUE(variant->isVisible());
        // HEAD has no state in frame 0, so the rider is compared only between frames 1 and 2,
        // where HEAD stands at different places.
        if (head->isInFrame()) {
            const engine::Vec2 now = rider->convertToWorldSpace({});
            EXPECT_NE(now, riderAt) << "a node on a part follows it";
            riderAt = now;
        }
    }
}

TEST_F(TimelineAnimationTest, ColourOpacityAndFlipOfTheRootReachEveryPart) {
    TimelineAnimation* animation = makeObject();
    engine::TimelinePart* body = animation->getPart("BODY");
    animation->setColor({255, 0, 0});
    animation->setOpacity(51);
    EXPECT_EQ(body->getDisplayedColor(), (engine::Color3B{255, 0, 0}));
    // BODY's state gives no alpha, so the part counts as fully opaque and shows exactly the root's
    // 51.
    EXPECT_EQ(body->getDisplayedOpacity(), 51);

    // White multiplies to no change, which clears the red before the tint runs to blue.
    animation->setColor({255, 255, 255});
    animation->runAction(engine::tintTo(0.2f, 0, 0, 255));
    stepSeconds(0.2f);
    EXPECT_EQ(body->getDisplayedColor(), (engine::Color3B{0, 0, 255}));

    // A flip mirrors the parts inside the root's own box.
    const float before = body->convertToWorldSpaceAR({}).x - animation->getBoundingBox().origin.x;
    animation->setFlippedX(true);
    const float after = body->convertToWorldSpaceAR({}).x - animation->getBoundingBox().origin.x;
    // The distance from the left edge becomes the distance from the right one: BODY's anchor is at
    // 0 in frame 0, so it lands at 200.
    EXPECT_FLOAT_EQ(after, animation->getContentSize().width - before);
}

TEST_F(TimelineAnimationTest, EventFramesRaiseCustomEventsWithTheirData) {
    TimelineAnimation* animation = makeObject();
    std::vector<std::string> data;
    int steps = 0;
    auto* listener = engine::CustomListener::create("Pula", [&](engine::EventCustom* event) {
        // Playback passes the action itself as the event's user data, and the cast relies on that.
        // Anything else raised under the name "Pula" would have to carry the same type.
        auto* action = static_cast<engine::TimelineAction*>(event->getUserData());
        data.push_back(action->getParameter(engine::TimelineAction::kDataParameter));
        // An index past the four parameters reads as an empty string.
        EXPECT_EQ(action->getParameter(40), "");
    });
    director().getEventDispatcher().addListenerWithFixedPriority(listener, 1);
    auto* other = engine::CustomListener::create("Passo", [&](engine::EventCustom*) { ++steps; });
    director().getEventDispatcher().addListenerWithFixedPriority(other, 1);

    // Showing a frame raises nothing; playing through it does, each pass.
    animation->showFrame(4);
    EXPECT_TRUE(data.empty());
    animation->playSequence("Jump", true, true);
    // From frame 3, five steps show 4, 5, 3, 4, 5. Frame 4 is entered twice, so the data arrives
    // twice, and frame 1 with its "Passo" is never reached.
    stepFrames(5);
    EXPECT_EQ(data, (std::vector<std::string>{"3", "3"}));
    EXPECT_EQ(steps, 0);

    animation->playSequence("Walk", false, true);
    // The steps enter frame 1, enter frame 2 and then hold, so "Passo" is raised once.
    stepFrames(3);
    EXPECT_EQ(steps, 1);
}

TEST_F(TimelineAnimationTest, TheLoaderAndNameMapperAreUsedWhenGiven) {
    std::vector<std::string> asked;
    TimelineAsset* asset = TimelineAsset::create(
        "res/test.gaf",
        [&](const std::string& name) {
            asked.push_back(name);
            return "Imagens/" + name;
        },
        &loader);
    ASSERT_NE(asset, nullptr);
    // The mapper is asked once, with the picture's name already joined to the folder of the
    // timeline file.
    EXPECT_EQ(asked, std::vector<std::string>{"res/missing.png"});
    // The message quotes the mapped name, which shows that the mapper's answer is the one looked
    // up. A missing picture is only logged; the asset still loads.
    EXPECT_TRUE(logs.contains("no atlas picture \"Imagens/res/missing.png\""));

    EXPECT_EQ(TimelineAsset::create("res/absent.gaf", nullptr, &loader), nullptr);
}

TEST_F(TimelineAnimationTest, BadFilesLoadNothingOrSkipTheBadItem) {
    // This opening is left without its closing brace, so each case can add its own frames and
    // lists and then close the object.
    const std::string head = R"({"format": "timeline", "version": 1, "size": [10, 10],
        "atlas": {"image": "x.png", "regions": [{"name": "a", "rect": [0, 0, 4, 4]}]},
        "parts": [{"id": 1, "name": "P", "region": "a"}], )";
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    };
    // Each of these faults makes the whole file unusable: create returns null and logs the reason.
    const Case unusable[] = {
        {"not JSON", "{\"format\": ", "not JSON"},
        {"not an object", "[1, 2]", "not a timeline"},
        {"other format", R"({"format": "layout", "version": 1})", "not a timeline"},
        {"newer version", R"({"format": "timeline", "version": 2})", "unknown \"version\""},
        {"no frames", head + R"("frames": []})", "\"frames\" must be"},
        {"no parts", R"({"format": "timeline", "version": 1, "size": [1, 1],
                         "atlas": {"image": "x.png", "regions": []}, "frames": [{}]})",
         "missing \"parts\""},
        {"huge size", R"({"format": "timeline", "version": 1, "size": [1e300, 5],
                          "atlas": {"image": "x.png", "regions": []}, "parts": [], "frames": [{}]})",
         "\"size\" must be"},
        {"zero scale", R"({"format": "timeline", "version": 1, "size": [1, 1],
                           "atlas": {"image": "x.png", "scale": 0, "regions": []}})",
         "\"atlas.scale\""},
    };
    for (const Case& c : unusable) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a message from an earlier one cannot satisfy the check.
        logs.clear();
        EXPECT_EQ(load(c.text), nullptr);
        EXPECT_TRUE(logs.contains(c.logged));
    }

    // Here only the bad item is lost and the rest loads. 1e40 is beyond the range of a float, and
    // 4000000000 fits an unsigned 32-bit number but not a signed one. In the events case, the
    // first lies past the only frame and the second has a number where a string belongs, hence two
    // skipped.
    const Case skipping[] = {
        {"state naming no part", head + R"("frames": [{"states": [
             {"part": 1, "transform": [1, 0, 0, 1, 0, 0]},
             {"part": 5, "transform": [1, 0, 0, 1, 0, 0]}]}]})",
         "skipped 1 part states naming no part"},
        {"huge transform", head + R"("frames": [{"states": [
             {"part": 1, "transform": [1, 0, 0, 1, 1e40, 0]}]}]})",
         "skipped 1 part states without"},
        {"sequence past the end", head + R"("frames": [{}],
             "sequences": [{"name": "S", "first": 0, "last": 4000000000}]})",
         "skipped 1 sequences"},
        {"label past the end", head + R"("frames": [{}], "labels": {"L": -1}})",
         "skipped 1 labels"},
        {"event past the end", head + R"("frames": [{}],
             "events": [{"frame": 3, "name": "E"}, {"frame": 0, "name": "F", "parameters": [3]}]})",
         "skipped 2 events"},
        {"duplicate part id", R"({"format": "timeline", "version": 1, "size": [10, 10],
             "atlas": {"image": "x.png", "regions": []},
             "parts": [{"id": 1, "name": "P"}, {"id": 1, "name": "Q"}], "frames": [{}]})",
         "skipped 1 parts"},
        {"fps out of range", head + R"("frames": [{}], "fps": 100000})", "\"fps\" must be"},
    };
    for (const Case& c : skipping) {
        SCOPED_TRACE(c.name);
        logs.clear();
        TimelineAsset* asset = load(c.text);
        ASSERT_NE(asset, nullptr);
        EXPECT_TRUE(logs.contains(c.logged));
        TimelineAnimation* animation = asset->createObjectAndRun(true);
        scene->addChild(animation);
        // Playing a few frames checks that what remains can be run, not just loaded.
        stepFrames(3);
        EXPECT_TRUE(asset->getSequences().empty());
        EXPECT_TRUE(asset->getLabels().empty());
        EXPECT_LE(animation->getCurrentFrame().states.size(), 1u);
        // The default of 30 applies both when the file gives no speed and when the given one is
        // refused.
        EXPECT_EQ(asset->getFramesPerSecond(), 30u);
    }
}

}  // namespace
