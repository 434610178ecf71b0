/*
 * Runs the desktop shell inside the test process and checks what a run leaves behind: its exit
 * code and frame count, its log lines, and the images, dumps and settings on disk. Most tests
 * build Options with headless(), write a small input script into a temporary folder and pass both
 * to runShell with a probe application. The probe records what the shell did to it, from launch to
 * input to background calls, and can raise signals, store a setting or quit at a chosen frame.
 * Frames number from 1 in scripts, in the probe and in the expected logs, so the three can be
 * compared directly.
 */
#include "desktop/shell.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>

#include "AppDelegate.h"
#include "desktop/demo_scene.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/file_settings_store.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/net/curl_http_client.h"
#include "engine/scene.h"
#include "engine/sdl/audio.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "support/render_fixture.h"

using namespace engine;
using desktop::Options;
using desktop::runShell;

namespace {

// A path that cannot be opened gives an empty string, not an error, so two unreadable files
// compare equal. Callers that compare files must rule that out first.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A node that counts the times it is drawn.
class CountedNode : public Node {
  public:
    // The counter is static because draw() is const and the tests want one total over all nodes.
    // It outlives a run, so launch() sets it back to zero.
    void draw(DrawList&, const AffineTransform&) const override { ++draws; }
    inline static int draws = 0;
};

// A scene that turns from red to blue at frame 10 and writes down the input it hears with the
// frame that heard it. It holds nodes named as a layout names them, which draw nothing:
// "_btn" three times (the topmost off the screen, centred on -350, 650, then one centred on
// 350, 650, the lowest on 100, 100), a hidden "_oculto", and a node tagged 3 in one tagged 7,
// centred on 410, 110. At frame `storeAtFrame` it stores "GUARDADO" without a flush.
class ProbeApp : public Application {
  public:
    // Everything a test reads about the start is recorded before the refusal check, so even a
    // refused launch fills these fields. A launchedFrame still at its empty size therefore shows
    // that launch() was not called.
    bool launch() override {
        Director* director = Director::getInstance();
        launchedFrame = director->getFrameSize();
        // The concrete type behind each service shows which one the shell installed before
        // launching the game.
        launchedWithRecordingAudio = dynamic_cast<RecordingAudio*>(&Services::audio()) != nullptr;
        launchedOnTheNetwork = dynamic_cast<CurlHttpClient*>(&Services::http()) != nullptr;
        if (refuse)
            return false;
        Scene* scene = Scene::create();
        LayerColor* layer = LayerColor::create({255, 0, 0, 255});
        scene->addChild(layer);
        layer->schedule(
            [this, layer](float step) {
                steps.push_back(step);
                // The count is one behind the frame being run, so 9 here means frame 10: frames 1
                // to 9 are red, and 10 onwards are blue.
                if (Director::getInstance()->getFrameCount() >= 9)
                    layer->setColor({0, 0, 255});
                // The default of 0 keeps this off, since frame() starts at "1". The signal is
                // raised in the middle of the frame, which lets the tests check that the frame is
                // still finished and counted.
                if (frame() == std::to_string(raiseAtFrame)) {
                    // All the raises happen within one frame, so the shell gets no chance to stop
                    // between the first and the second.
                    for (int n = 0; n < raiseTimes; ++n)
                        std::raise(raiseSignal);
                }
                // The value stored is the frame number itself, which a test can then look for on
                // disk. What follows the store depends on afterStoring: carry on, end the
                // director, or post the event SDL sends when a window is closed.
                if (frame() == std::to_string(storeAtFrame)) {
                    Services::settings().setInt("GUARDADO", storeAtFrame);
                    if (afterStoring == Then::Quit)
                        Director::getInstance()->end();
                    SDL_Event close{};
                    close.type = SDL_QUIT;
                    if (afterStoring == Then::CloseTheWindow)
                        SDL_PushEvent(&close);
                }
            },
            0.0f, "turn");
        // Positions are the lower corner of the box, not its centre, so a node's centre is origin
        // plus half the size: {50, 50, 100, 100} is centred on 100, 100.
        const auto add = [](Node* parent, const std::string& member, Rect box, int z = 0) {
            Node* node = createAutoreleased<CountedNode>();
            node->setLayoutNames({"", member, ""});
            node->setPosition(box.origin);
            node->setContentSize(box.size);
            parent->addChild(node, z);
            return node;
        };
        // Insertion order runs opposite to the z order given, so a lookup that simply took the
        // first child added would pick the wrong button. Scripts expect the topmost one on the
        // screen first, at 350, 650, and this one as "#2".
        add(layer, "_btn", {50, 50, 100, 100});
        add(layer, "_btn", {300, 600, 100, 100}, 1);
        // Spans x from -400 to -300, wholly off the screen. It has the highest z, so "@_btn"
        // reaches 350, 650 only if off-screen nodes are passed over.
        add(layer, "_btn", {-400, 600, 100, 100}, 2);
        add(layer, "_oculto", {0, 0, 10, 10})->setVisible(false);
        Node* group = add(layer, "", {400, 100, 0, 0});
        group->setTag(7);
        // The position is relative to the group at 400, 100, and half of the 20 by 20 size puts
        // the centre on 410, 110.
        add(group, "", {0, 0, 20, 20})->setTag(3);
        // Starts the count afresh for each launch. Five nodes are visible and counted per drawn
        // frame: the three buttons, the group and its child. The off-screen button is among them,
        // the hidden node is not.
        CountedNode::draws = 0;

        auto* touches = TouchListener::create();
        // Each entry reads "frame phase x y", with coordinates cut to whole numbers. The callbacks
        // below hold their own copies of this lambda, because the local one is gone once launch()
        // returns.
        const auto hear = [this](const char* phase, Touch* touch) {
            heard.push_back(frame() + " " + phase + " " +
                            std::to_string(int(touch->getLocation().x)) + " " +
                            std::to_string(int(touch->getLocation().y)));
        };
        touches->onTouchBegan = [hear](Touch* touch) {
            hear("down", touch);
            return true;
        };
        touches->onTouchMoved = [hear](Touch* touch) { hear("move", touch); };
        touches->onTouchEnded = [hear](Touch* touch) { hear("up", touch); };
        director->getEventDispatcher().addListener(touches, scene);
        auto* keys = KeyListener::create();
        // Only the release is written down, so a full key press leaves one entry.
        keys->onKeyReleased = [this](int code) {
            heard.push_back(frame() + " key " + std::to_string(code));
        };
        director->getEventDispatcher().addListener(keys, scene);
        auto* wheel = WheelListener::create();
        wheel->onWheel = [this](Vec2 at, float distance) {
            heard.push_back(frame() + " wheel " + std::to_string(int(at.x)) + " " +
                            std::to_string(int(at.y)) + " " + std::to_string(int(distance)));
            return true;
        };
        director->getEventDispatcher().addListener(wheel, scene);
        director->runWithScene(scene);
        return true;
    }
    void useAddresses(const std::string& support, const std::string& store) override {
        // The pair holds support first and store second, the order of the parameters.
        addresses = {support, store};
    }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }

    // The director's count covers the frames already finished, so one is added to name the frame
    // in progress. That matches script numbering: "3 tap" is heard as "3 down".
    static std::string frame() {
        return std::to_string(Director::getInstance()->getFrameCount() + 1);
    }

    // Makes launch() return false before any scene is built.
    bool refuse = false;
    // The app raises the signal while running that frame, that many times.
    int raiseSignal = 0;
    int raiseAtFrame = 0;
    int raiseTimes = 1;
    int storeAtFrame = 0;
    enum class Then { GoOn, Quit, CloseTheWindow } afterStoring = Then::GoOn;
    Size launchedFrame;
    bool launchedWithRecordingAudio = false;
    bool launchedOnTheNetwork = false;
    // The support server's and the store page's, as the run gave them.
    std::pair<std::string, std::string> addresses;
    // Neither launch() nor the shell's calls clear this list, calls or steps, so they grow over
    // repeated runs of the same probe. A test that compares a whole list has to make a single run.
    std::vector<std::string> heard;
    std::vector<std::string> calls;
    // The game time each frame advanced by.
    std::vector<float> steps;
};

// GoogleTest builds a new fixture for each test, so the folder and the probe start fresh each
// time. Within one test they are shared by all its runs, including the settings file and whatever
// was set on the probe.
class Shell : public testing_support::HeadlessTest {
  protected:
    // Options for a run of exactly `frames` frames unless something ends it sooner. Settings go to
    // the test's own folder, and tests that want a window switch headless off afterwards.
    Options headless(int frames) {
        Options options;
        options.headless = true;
        options.frames = frames;
        options.settingsPath = folder.file("settings.json");
        options.languageCode = "en";
        return options;
    }

    // The PNG's size and the colour at its centre.
    static bool readPng(const std::string& path, Size& size, Color4B& centre) {
        // A capture with no pixels means the PNG could not be read. The outputs are then left
        // untouched, so callers assert on the result before using them.
        const engine::FrameCapture shot = desktop_testing::readPng(path);
        if (shot.rgba.empty())
            return false;
        size = {static_cast<float>(shot.width), static_cast<float>(shot.height)};
        // Integer halves are enough for a scene of one colour: a 108 by 192 image is sampled at
        // 54, 96.
        centre = shot.at(shot.width / 2, shot.height / 2);
        return true;
    }

    desktop_testing::TempFolder folder;
    ProbeApp app;
};

TEST_F(Shell, AHeadlessRunWritesTheFrameAskedFor) {
    struct Case {
        int frame;
        Color4B centre;
    };
    // A frame of 0 leaves screenshotFrame unset. The shot is then of the last frame, 20, which is
    // past the turn at frame 10 and so blue, while frame 5 is still red.
    for (const Case c : {Case{5, desktop_testing::kRed}, Case{0, desktop_testing::kBlue}}) {
        SCOPED_TRACE(c.frame);
        Options options = headless(20);
        options.width = 108;
        options.height = 192;
        options.screenshotPath = folder.file("shot.png");
        if (c.frame)
            options.screenshotFrame = c.frame;
        const auto result = runShell(options, app);
        EXPECT_EQ(result.exitCode, desktop::kExitOk);
        // Taking the shot at frame 5 does not shorten the run.
        EXPECT_EQ(result.frames, 20);
        EXPECT_EQ(app.launchedFrame, Size(108, 192));
        // A run for machines opens no sound device, not even SDL's dummy one.
        EXPECT_TRUE(app.launchedWithRecordingAudio);
        Size size;
        Color4B centre;
        ASSERT_TRUE(readPng(options.screenshotPath, size, centre));
        EXPECT_EQ(size, Size(108, 192));
        EXPECT_TRUE(desktop_testing::colorNear(centre, c.centre));
        EXPECT_TRUE(logs.contains("wrote the screenshot"));
    }
}

// The game keeps them (AppDelegate's test); the shell hands them to the application.
TEST_F(Shell, TheAddressesChosenOnTheCommandLineReachTheGame) {
    Options options = headless(1);
    options.storeUrl = "https://store.test/details?id=hexhop";
    options.supportUrl = "http://support.test:8080";
    runShell(options, app);
    EXPECT_EQ(app.addresses.first, "http://support.test:8080");
    EXPECT_EQ(app.addresses.second, "https://store.test/details?id=hexhop");
    // A headless run goes on the network only to the support server it is given.
    EXPECT_TRUE(app.launchedOnTheNetwork);
    // Uses new options without a support address. The probe's flag is written again by this second
    // launch, so it does not carry over from the first.
    runShell(headless(1), app);
    EXPECT_FALSE(app.launchedOnTheNetwork);
}

// Covers each kind of scripted input at once and compares the complete list heard, so a lost,
// extra or reordered event fails. Lines for the same frame are played in the order written.
TEST_F(Shell, ScriptedInputsArriveOnTheirFrames) {
    const std::string script = folder.file("play.txt");
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
    // script is complete on disk before the run reads it. The other tests rely on the same thing.
    std::ofstream(script) << "3 tap 10 20\n"
                             "4 down 30 40\n"
                             "5 move 35 40\n"
                             "5 back\n"
                             "6 up 36 41\n"
                             "7 menu\n"
                             "8 text \"hi\"\n"
                             "9 tap @_btn\n"
                             "9 tap @_btn#2\n"
                             "9 tap @tags:7/3\n"
                             "9 tap? @_oculto\n"
                             "10 click 10 20\n"
                             "10 click @_btn\n"
                             "10 click? @_oculto\n"
                             "10 wheel 100 200 -2\n"
                             "10 key Escape\n"
                             "10 key F1\n"
                             "50 back\n";
    Options options = headless(10);
    options.inputPath = script;
    const auto result = runShell(options, app);
    EXPECT_EQ(result.exitCode, desktop::kExitOk);
    // Some lines leave no entry on purpose. The question mark in "tap?" and "click?" lets the
    // hidden node be skipped instead of stopping the run, the text has no field to go to, and
    // frame 50 is never reached. "back" and Escape both arrive as key 6, "menu" and F1 both as key
    // 18, and a wheel of -2 is heard as a distance of 100.
    EXPECT_EQ(app.heard, (std::vector<std::string>{
                             "3 down 10 20", "3 up 10 20", "4 down 30 40", "5 move 35 40",
                             "5 key 6", "6 up 36 41", "7 key 18", "9 down 350 650", "9 up 350 650",
                             "9 down 100 100", "9 up 100 100", "9 down 410 110", "9 up 410 110",
                             // The window's own mouse, wheel and keys, through their SDL events.
                             "10 down 10 20", "10 up 10 20", "10 down 350 650", "10 up 350 650",
                             "10 wheel 100 200 100", "10 key 6", "10 key 18"}));
    EXPECT_TRUE(logs.contains("frame 8: no text field has the keyboard for \"hi\""));
    // Leftover lines are reported but do not fail the run, as the exit code above shows.
    EXPECT_TRUE(logs.contains("1 script lines come after the last frame"));
}

TEST_F(Shell, TheAssetsAreFoundBesideAnInstalledGameThenWhereTheVariableSaysThenInTheSources) {
    const std::filesystem::path prefix = folder.path() / "usr";
    // Only the asset folders are created, not the executables: the root is worked out from the
    // path of the program and the folders near it.
    std::filesystem::create_directories(prefix / "share" / "hexhop" / "Builder");
    const std::string installed = (prefix / "bin" / "hexhop").string();
    const std::string elsewhere = (folder.path() / "build" / "desktop" / "hexhop").string();
    struct Case {
        std::string executable;
        const char* variable;
        std::string root;
    };
    // The order of preference, case by case: installed assets win even when the variable is set,
    // the variable is used otherwise, and a variable that is empty counts the same as one that is
    // unset.
    const Case cases[] = {
        {installed, "/somewhere/else", (prefix / "share" / "hexhop").string()},
        {installed, nullptr, (prefix / "share" / "hexhop").string()},
        {elsewhere, "/somewhere/else", "/somewhere/else"},
        {elsewhere, "", HEXHOP_SOURCE_ASSETS},
        {"", nullptr, HEXHOP_SOURCE_ASSETS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.executable);
        EXPECT_EQ(desktop::assetRoot(c.executable, c.variable), c.root);
    }
}

// Without a question mark, a target that is hidden is an error. The first tap still plays, which
// shows that the check is made when the line's frame comes and not when the script is loaded.
TEST_F(Shell, ATapOnANodeThatIsNotThereStopsTheRunAndNamesTheLine) {
    const std::string script = folder.file("play.txt");
    std::ofstream(script) << "4 tap @_btn\n"
                             "6 tap @_oculto\n"
                             "8 back\n";
    Options options = headless(10);
    options.inputPath = script;
    const auto result = runShell(options, app);
    EXPECT_EQ(result.exitCode, desktop::kExitFailed);
    // The run stops before frame 6 is completed, so only five frames count and "8 back" is never
    // played.
    EXPECT_EQ(result.frames, 5);
    EXPECT_EQ(app.heard, (std::vector<std::string>{"4 down 350 650", "4 up 350 650"}));
    EXPECT_TRUE(logs.contains(
        "input script line 2: no node on the screen matches at frame 6: 6 tap @_oculto"));
}

TEST_F(Shell, AScriptThatCannotBeReadWholeIsRefusedBeforeAnythingRuns) {
    struct Case {
        const char* bad;
        const char* message;
    };
    // Each bad line is placed second, between two good ones, so the message must give the right
    // line number and the count of bad lines must be exactly one. Even the dump's folder and the
    // resize are judged before the first frame.
    const Case cases[] = {
        {"5 jump", "input script line 2: unknown input \"jump\""},
        {"x tap 1 2", "input script line 2: the line must start with a frame number"},
        {"0 back", "input script line 2: frame 0 is before the first frame"},
        {"5 text \"open", "input script line 2: the string has no closing quote"},
        {"5 dump no/such/folder/a.json",
         "input script line 2: cannot write the dump \"no/such/folder/a.json\": no folder"},
        {"5 resize 800 600", "input script line 2: a headless run has no window to resize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        // The log is shared by all the cases, so it is emptied to keep a message from an earlier
        // case from satisfying this one.
        logs.clear();
        app.launchedFrame = {};
        const std::string script = folder.file("play.txt");
        std::ofstream(script) << "1 tap 10 20\n" << c.bad << "\n3 back\n";
        Options options = headless(10);
        options.inputPath = script;
        const auto result = runShell(options, app);
        EXPECT_EQ(result.exitCode, desktop::kExitUsage);
        EXPECT_EQ(result.frames, 0);
        // The good first line is not played either: the game is not even launched.
        EXPECT_EQ(app.launchedFrame, Size());
        EXPECT_TRUE(logs.contains(c.message));
        EXPECT_TRUE(logs.contains("has 1 bad line; nothing was run"));
    }
}

TEST_F(Shell, OnlyARegularScriptFileOfASaneSizeIsRead) {
    const std::string pipe = folder.file("pipe");
    // Opening a pipe for reading normally blocks until somebody writes to it. Nobody does here, so
    // a reader that opened it plainly would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string large = folder.file("large.txt");
    // resize_file needs an existing file, so an empty one is made first. It then grows to 5 << 20
    // = 5242880 bytes, above the limit of 4194304.
    std::ofstream(large).close();
    std::filesystem::resize_file(large, 5u << 20);
    struct Case {
        std::string path;
        const char* why;
    };
    const Case cases[] = {
        {folder.path().string(), "a folder, not a file"},
        {pipe, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {large, "larger than 4194304 bytes"},
        {folder.file("missing.txt"), "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Options options = headless(10);
        options.inputPath = c.path;
        const auto result = runShell(options, app);
        EXPECT_EQ(result.exitCode, desktop::kExitUsage);
        EXPECT_EQ(result.frames, 0);
        // Only the start of the reason is compared, which leaves room for the rest of the system's
        // own error text.
        EXPECT_TRUE(logs.contains("cannot read the input script \"" + c.path + "\": " + c.why));
    }
}

TEST_F(Shell, TermAndInterruptSignalsEndTheRunCleanlyAfterTheFrame) {
    struct Case {
        int signal;
        bool headless;
        const char* line;
    };
    const Case cases[] = {
        {SIGTERM, true, "SIGTERM: stopping after frame 5"},
        {SIGINT, true, "SIGINT: stopping after frame 5"},
        {SIGTERM, false, "SIGTERM: stopping after frame 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        logs.clear();
        // A window on the drivers that need no screen and no sound card.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        // A limit far beyond frame 5, so only the signal can explain a run that ends there.
        Options options = headless(1000000);
        options.headless = c.headless;
        options.width = 90;
        options.height = 160;
        app.raiseSignal = c.signal;
        app.raiseAtFrame = 5;
        const auto result = runShell(options, app);
        // The signal's number is added to a base, so a calling process can tell which signal ended
        // the run.
        EXPECT_EQ(result.exitCode, desktop::kExitSignal + c.signal);
        EXPECT_EQ(result.frames, 5);
        EXPECT_TRUE(logs.contains(c.line));
        // The run's handlers leave with it: the one that caught the signal, and the other.
        for (const int signal : {SIGTERM, SIGINT}) {
            // With a null new action, sigaction changes nothing and only reports the current one.
            // A handler left behind would keep catching signals after the run that could act on
            // them had ended.
            struct sigaction after {};
            ::sigaction(signal, nullptr, &after);
            EXPECT_EQ(after.sa_handler, SIG_DFL) << signal;
        }
    }
}

// A run that does not stop at the first signal (a frame that hangs) stops at the second.
TEST_F(Shell, ASecondStopSignalEndsTheProcessAtOnce) {
    app.raiseSignal = SIGINT;
    app.raiseAtFrame = 5;
    app.raiseTimes = 2;
    // The statement runs in a child process, so the signal kills that child and not the test
    // program. If runShell returned after all, _Exit(0) would end the child normally and the
    // expectation would fail.
    EXPECT_EXIT(
        {
            runShell(headless(1000000), app);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
}

TEST_F(Shell, DumpsAndShotsRecordTheirFramesAndRepeatExactly) {
    const std::string script = folder.file("play.txt");
    // The second image has a space in its name, so its path is quoted in the script.
    std::ofstream(script) << "4 dump " << folder.file("a4.json") << "\n"
                          << "4 shot " << folder.file("a4.png") << "\n"
                          << "12 shot \"" << folder.file("a 12.png") << "\"\n"
                          << "12 dump " << folder.file("a12.json") << "\n";
    Options options = headless(20);
    options.width = 108;
    options.height = 192;
    options.inputPath = script;
    options.seed = 3;
    ASSERT_EQ(runShell(options, app).exitCode, desktop::kExitOk);
    Size size;
    Color4B centre;
    ASSERT_TRUE(readPng(folder.file("a4.png"), size, centre));
    EXPECT_TRUE(desktop_testing::colorNear(centre, desktop_testing::kRed));
    ASSERT_TRUE(readPng(folder.file("a 12.png"), size, centre));
    EXPECT_TRUE(desktop_testing::colorNear(centre, desktop_testing::kBlue));

    const std::string dump = readFile(folder.file("a4.json"));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for a prefix.
    EXPECT_EQ(dump.rfind("{\n  \"frame\": 4,\n", 0), 0u) << dump;
    // Hidden nodes are listed in a dump, although scripted taps do not match them.
    EXPECT_NE(dump.find("\"member\": \"_oculto\""), std::string::npos);
    EXPECT_NE(readFile(folder.file("a12.json")).find("\"frame\": 12"), std::string::npos);
    EXPECT_TRUE(logs.contains("wrote the dump"));

    // Run again over what the first run left, made longer: each file is replaced whole.
    for (const char* name : {"a4.json", "a4.png"}) {
        std::filesystem::copy_file(folder.file(name), folder.file(std::string("first-") + name));
        // The 100 extra newlines make the old file longer than the new one. A write that did not
        // truncate would leave some of them at the end, and the comparison with the copy would
        // fail.
        std::ofstream(folder.file(name), std::ios::app) << std::string(100, '\n');
    }
    ASSERT_EQ(runShell(options, app).exitCode, desktop::kExitOk);
    for (const char* name : {"a4.json", "a4.png"})
        EXPECT_EQ(readFile(folder.file(name)), readFile(folder.file(std::string("first-") + name)))
            << name;
}

TEST_F(Shell, AHeadlessRunDrawsOnlyTheFramesItWrites) {
    const std::string script = folder.file("play.txt");
    std::ofstream(script) << "10 shot " << folder.file("a.png") << "\n"
                          << "10 shot " << folder.file("b.png") << "\n";
    Options options = headless(30);
    // Both shots ask for frame 10, so they have to share a single drawing of it for the count
    // below to hold.
    options.inputPath = script;
    options.screenshotPath = folder.file("last.png");
    ASSERT_EQ(runShell(options, app).exitCode, desktop::kExitOk);
    // Each of the five visible counted nodes, once for frame 10 and once for the last frame.
    EXPECT_EQ(CountedNode::draws, 2 * 5);
}

// Frames that change in every way drawing could remember: a label's text, a colour, a picture
// made in code, and a fade to another scene.
class ChangingApp : public Application {
  public:
    bool launch() override {
        Director* director = Director::getInstance();
        Scene* scene = Scene::create();
        LayerColor* layer = LayerColor::create({0, 0, 0, 255});
        scene->addChild(layer);
        Label* label = Label::create("", Label::kDefaultFont, 60);
        label->setPosition(270, 480);
        layer->addChild(label);
        layer->schedule(
            [layer, label](float) {
                const auto frame = Director::getInstance()->getFrameCount() + 1;
                // The cast is needed because braces do not allow narrowing. With 20 frames the
                // largest value is 200, which fits in a byte.
                layer->setColor({static_cast<uint8_t>(frame * 10), 40, 90});
                label->setString("frame " + std::to_string(frame));
                if (frame == 6) {
                    // Four bytes for each of the 16 by 16 pixels, 1024 in all. The texture comes
                    // into being during the update of frame 6, which a run that draws only later
                    // frames does not draw.
                    std::vector<uint8_t> pixels(16 * 16 * 4, 200);
                    Texture* texture = Texture::createWithPixels("made", 16, 16, pixels);
                    Sprite* sprite =
                        Sprite::createWithSpriteFrame(SpriteFrame::create(texture, {0, 0, 16, 16}));
                    sprite->setPosition(100, 100);
                    sprite->setScale(4);
                    layer->addChild(sprite);
                }
                if (frame == 8) {
                    Scene* next = Scene::create();
                    next->addChild(LayerColor::create({0, 120, 0, 255}));
                    // The fade spans many frames, so a later frame depends on updates that were
                    // made while nothing was being drawn.
                    Director::getInstance()->replaceSceneWithFade(next, 0.5f);
                }
            },
            0.0f, "change");
        director->runWithScene(scene);
        return true;
    }
    void enterBackground() override {}
    void enterForeground() override {}
};

TEST_F(Shell, AFrameDrawnAloneLooksExactlyAsInARunThatDrewEveryFrame) {
    // Plays one run whose script shoots the given frames, naming each image after the run and the
    // frame. The application is new each time, so nothing is carried from one run to the next.
    const auto run = [this](const std::string& name, const std::vector<int>& shots) {
        const std::string script = folder.file(name + ".txt");
        {
            // The inner scope closes the script before the shell opens it.
            std::ofstream out(script);
            for (const int frame : shots)
                out << frame << " shot " << folder.file(name + std::to_string(frame) + ".png")
                    << "\n";
        }
        Options options = headless(20);
        options.inputPath = script;
        ChangingApp changing;
        EXPECT_EQ(runShell(options, changing).exitCode, desktop::kExitOk);
    };
    std::vector<int> everyFrame(20);
    std::iota(everyFrame.begin(), everyFrame.end(), 1);
    // Asking for a shot of each frame from 1 to 20 forces a headless run to draw them all. The
    // second run draws only the two it is asked for.
    run("every", everyFrame);
    // In the middle of the fade, and after it.
    run("alone", {12, 20});
    for (const int frame : {12, 20}) {
        SCOPED_TRACE(frame);
        const std::string alone = readFile(folder.file("alone" + std::to_string(frame) + ".png"));
        // readFile gives an empty string for a file it cannot open, so without this line two
        // absent images would pass as equal.
        ASSERT_FALSE(alone.empty());
        // Compared inside EXPECT_TRUE so that a difference does not print the bytes of both PNGs.
        EXPECT_TRUE(alone == readFile(folder.file("every" + std::to_string(frame) + ".png")));
    }
}

TEST_F(Shell, ABadScreenshotPathStopsTheRunBeforeItStarts) {
    Options options = headless(10);
    options.screenshotPath = folder.file("no/such/folder/shot.png");
    const auto result = runShell(options, app);
    EXPECT_EQ(result.exitCode, desktop::kExitUsage);
    EXPECT_EQ(result.frames, 0);
    EXPECT_TRUE(logs.contains("cannot write the screenshot"));

    // The folder exists this time, but the path names the folder itself, which is refused in the
    // same way.
    options.screenshotPath = folder.path().string();
    EXPECT_EQ(runShell(options, app).exitCode, desktop::kExitUsage);
    EXPECT_TRUE(logs.contains("it is a folder"));
}

TEST_F(Shell, AScreenshotOrDumpThatCannotBeWrittenFailsTheRunWithoutWaiting) {
    const std::string pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string line;
        std::string screenshot;
        std::string says;
    };
    // These paths all pass the checks made before the run, since their folders exist, and fail
    // only when written. Writes to /dev/full always report a full disk, and a non-blocking open of
    // a pipe without a reader fails with "No such device or address".
    const Case cases[] = {
        {"3 shot /dev/full", "", "cannot write \"/dev/full\": No space left on device"},
        {"3 dump /dev/full", "", "cannot write the dump \"/dev/full\": No space left on device"},
        // Nobody reads the pipe: the write fails at once instead of waiting for ever.
        {"3 shot " + pipe, "", "cannot write \"" + pipe + "\": No such device or address"},
        {"3 dump " + pipe, "", "cannot write the dump \"" + pipe + "\": No such device"},
        {"", "/dev/full", "cannot write \"/dev/full\": No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + c.screenshot);
        logs.clear();
        std::ofstream(folder.file("play.txt")) << c.line << "\n";
        Options options = headless(5);
        options.inputPath = folder.file("play.txt");
        options.screenshotPath = c.screenshot;
        const auto result = runShell(options, app);
        EXPECT_EQ(result.exitCode, desktop::kExitFailed);
        // A failed write does not cut the run short: all five frames are run and the failure shows
        // in the exit code.
        EXPECT_EQ(result.frames, 5);
        EXPECT_TRUE(logs.contains(c.says)) << testing::PrintToString(logs.lines());
        EXPECT_FALSE(logs.contains("wrote the"));
    }
}

TEST_F(Shell, ASecondCopyOnSettingsInUseDoesNotStartAndWritesNothing) {
    const std::string settings = folder.file("settings.json");
    std::ofstream(settings) << "{\"ESTRELAS\": 5187}";
    // Plays the part of the first copy. It stays alive to the end of the test, so it holds the
    // settings for the whole of the run below.
    engine::FileSettingsStore first(settings);
    const auto result = runShell(headless(10), app);
    EXPECT_EQ(result.exitCode, desktop::kExitInUse);
    EXPECT_EQ(result.frames, 0);
    EXPECT_EQ(app.launchedFrame, Size{}) << "the game never launched";
    EXPECT_TRUE(logs.contains("another copy of the game is playing on \"" + settings + "\""));
    // Byte for byte the text written above, so the refused run did not even reformat it.
    EXPECT_EQ(readFile(settings), "{\"ESTRELAS\": 5187}");
}

TEST_F(Shell, WhatTheGameLeftUnsavedReachesTheDiskHoweverTheRunEnds) {
    using Then = ProbeApp::Then;
    struct Case {
        const char* ending;
        int frames;
        int signal;
        Then then;
        int exitCode;
    };
    // The window first: after headless runs in the same process, a dummy window closed this way
    // leaves LeakSanitizer blocks of libraries SDL has already unloaded.
    const Case cases[] = {
        {"the window is closed", 1000, 0, Then::CloseTheWindow, desktop::kExitOk},
        {"the frames run out", 6, 0, Then::GoOn, desktop::kExitOk},
        {"the game quits (the back key on the menu)", 1000, 0, Then::Quit, desktop::kExitOk},
        {"SIGTERM", 1000, SIGTERM, Then::GoOn, desktop::kExitSignal + SIGTERM},
        {"SIGINT", 1000, SIGINT, Then::GoOn, desktop::kExitSignal + SIGINT},
    };
    // A window on the drivers that need no screen and no sound card.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        // Without this, the 4 saved by an earlier case would hide a run that saved nothing.
        std::filesystem::remove(folder.file("settings.json"));
        app.storeAtFrame = 4;
        app.afterStoring = c.then;
        app.raiseSignal = c.signal;
        // The signal comes one frame after the store, so there is a value waiting to be saved when
        // the run is told to stop.
        app.raiseAtFrame = c.signal ? 5 : 0;
        Options options = headless(c.frames);
        // Closing a window needs a window, so only that case runs with one.
        options.headless = c.then != Then::CloseTheWindow;
        options.width = 90;
        options.height = 160;
        EXPECT_EQ(runShell(options, app).exitCode, c.exitCode);
        // A new store reads the file back from disk. The fallback of 0 differs from the stored 4,
        // so a value that was not saved is noticed.
        EXPECT_EQ(engine::FileSettingsStore(folder.file("settings.json")).getInt("GUARDADO", 0), 4);
    }
}

TEST_F(Shell, AGameThatDoesNotStartEndsTheRun) {
    app.refuse = true;
    EXPECT_EQ(runShell(headless(10), app).exitCode, desktop::kExitFailed);
    EXPECT_TRUE(logs.contains("the game did not start"));
}

TEST_F(Shell, AWindowedRunDrawsPresentsAndCapturesOnAnyVideoDriver) {
    // The machine may have no screen and no sound card; the window's path is the same on the
    // drivers that need neither. The shell's shutdown clears these hints.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Options options = headless(3);
    options.headless = false;
    options.width = 90;
    options.height = 160;
    options.screenshotPath = folder.file("window.png");
    const auto result = runShell(options, app);
    EXPECT_EQ(result.exitCode, desktop::kExitOk);
    EXPECT_EQ(result.frames, 3);
    // A window shows every frame.
    EXPECT_EQ(CountedNode::draws, 3 * 5);
    Size size;
    Color4B centre;
    ASSERT_TRUE(readPng(options.screenshotPath, size, centre));
    EXPECT_EQ(size, Size(90, 160));
    // The run ends at frame 3, before the turn to blue at frame 10.
    EXPECT_TRUE(desktop_testing::colorNear(centre, desktop_testing::kRed));
}

// A script's frame numbers name the same moments in a window as without one, however long the
// machine takes to draw a frame.
TEST_F(Shell, AScriptedRunInAWindowStepsEachFrameByASixtiethOfASecond) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // The tap itself is not checked. The script is there because its presence is what this test's
    // fixed step depends on.
    std::ofstream(folder.file("play.txt")) << "2 tap 10 20\n";
    Options options = headless(10);
    options.headless = false;
    options.width = 90;
    options.height = 160;
    options.inputPath = folder.file("play.txt");
    ASSERT_EQ(runShell(options, app).exitCode, desktop::kExitOk);
    // Exact equality of floats is intended: ten steps, each the very same value, with no measured
    // time mixed in.
    EXPECT_EQ(app.steps, std::vector<float>(10, 1.0f / 60.0f));
}

TEST_F(Shell, BackgroundAndForegroundReachTheAppAndTheClockSkipsTheTimeAway) {
    desktop::FrameClock clock(0.0);
    desktop::FramePacer pacer;
    using Signal = SdlInput::Signal;
    // respond() returns true when the run should end, and of the signals tried here only Quit does
    // that.
    EXPECT_FALSE(desktop::respond(Signal::Background, app, clock, pacer, 1.0));
    EXPECT_FALSE(desktop::respond(Signal::Foreground, app, clock, pacer, 30.0));
    // The clock starts again from the return at 30.0. Had it counted the time away, this step
    // would cover about 30 seconds instead of a sixtieth of one.
    EXPECT_FLOAT_EQ(clock.tick(30.0 + 1.0 / 60.0), 1.0f / 60.0f);
    EXPECT_FALSE(desktop::respond(Signal::Exposed, app, clock, pacer, 31.0));
    EXPECT_TRUE(desktop::respond(Signal::Quit, app, clock, pacer, 31.0));
    // Exposed and Quit are dealt with by the shell and do not reach the application.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(Shell, TheGameStartsHeadlessFindingEverythingItLoads) {
    // A windowed run earlier in the same process may have read them already.
    const char* const libraries[] = {SdlAudio::kMixerLibrary, CurlHttpClient::kCurlLibrary};
    const auto loaded = [](const char* library) {
        // RTLD_NOLOAD makes dlopen answer only whether the library is already in the process.
        // Without it, the question would load the library and spoil the check.
        return dlopen(library, RTLD_LAZY | RTLD_NOLOAD) != nullptr;
    };
    std::vector<bool> loadedBefore;
    // Taken before the run, so that a library which an earlier test brought in is not blamed on
    // this one.
    for (const char* library : libraries)
        loadedBefore.push_back(loaded(library));
    AppDelegate game;
    const auto result = runShell(headless(5), game);
    EXPECT_EQ(result.exitCode, desktop::kExitOk);
    EXPECT_EQ(result.frames, 5);
    EXPECT_EQ(director().getWinSize(), Size(540, 960));
    for (const std::string& line : logs.lines())
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    // A run that makes no sound and sends nothing reads neither the mixer nor libcurl.
    for (size_t i = 0; i < std::size(libraries); ++i)
        EXPECT_TRUE(loadedBefore[i] || !loaded(libraries[i])) << libraries[i];
}

// The layouts fit widths 480 to 720 of a screen 960 high: a screen of another shape shows the
// game laid out for the nearest of those, as large as fits, between black borders.
TEST_F(Shell, AScreenOfAnotherShapeShowsTheNearestShapeTheLayoutsFitBetweenBorders) {
    struct Case {
        int width, height;
        const char* designBox;
        // A pixel of the border, or none when the game fills the screen.
        std::optional<std::pair<int, int>> border;
    };
    // The scale follows from fitting the clamped shape. At 1280x720, 720/960 = 0.75 gives a width
    // of about 1707, clamped to 720. That is 540 pixels wide, with borders of 370 on each side,
    // and x = 100 lies in one. At 400x960 the width is raised to 480, so the scale is 400/480, the
    // game is 800 pixels high with borders of 80, and y = 20 lies in one.
    const Case cases[] = {
        {360, 640, "[0.0, 0.0, 540.0, 960.0]", std::nullopt},
        {600, 960, "[0.0, 0.0, 600.0, 960.0]", std::nullopt},
        {1280, 720, "[0.0, 0.0, 720.0, 960.0]", std::pair{100, 360}},
        {400, 960, "[0.0, 0.0, 480.0, 960.0]", std::pair{200, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const std::string script = folder.file("look.txt");
        std::ofstream(script) << "2 dump " << folder.file("look.json") << "\n2 shot "
                              << folder.file("look.png") << "\n";
        AppDelegate game;
        Options options = headless(2);
        options.width = c.width;
        options.height = c.height;
        options.inputPath = script;
        ASSERT_EQ(runShell(options, game).exitCode, desktop::kExitOk);
        const std::string dump = readFile(folder.file("look.json"));
        const std::string box = "\"box\": " + std::string(c.designBox);
        EXPECT_NE(dump.find(box), std::string::npos) << dump.substr(0, 300);
        const engine::FrameCapture shot = desktop_testing::readPng(folder.file("look.png"));
        ASSERT_FALSE(shot.rgba.empty());
        // The image keeps the size of the screen asked for, borders included, while the box in the
        // dump is in design units.
        EXPECT_EQ(shot.width, c.width);
        EXPECT_EQ(shot.height, c.height);
        const auto black = [&shot](int x, int y) {
            const Color4B p = shot.at(x, y);
            return p.r == 0 && p.g == 0 && p.b == 0;
        };
        if (c.border) {
            EXPECT_TRUE(black(c.border->first, c.border->second));
        } else {
            // The game's own picture may be black at one corner, so it is enough that the two top
            // corners are not both black.
            EXPECT_FALSE(black(0, 0) && black(c.width - 1, 0));
        }
    }
}

TEST_F(Shell, TheDemoRunsThroughItsFadesWithEveryPictureFoundAndQuitsOnBack) {
    const std::string script = folder.file("play.txt");
    // The frame limit is 1000, so a run that ends at 330 shows that the demo itself quits on the
    // back key. The long wait before it gives the fades time to play.
    std::ofstream(script) << "60 tap 100 500\n"
                             "330 back\n";
    Options options = headless(1000);
    options.inputPath = script;
    options.seed = 7;
    auto demo = desktop::createDemoApplication();
    const auto result = runShell(options, *demo);
    EXPECT_EQ(result.exitCode, desktop::kExitOk);
    EXPECT_EQ(result.frames, 330);
    // Problems in loading appear only as log lines and need not change the exit code, so each line
    // is searched for the words such messages use.
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
        EXPECT_EQ(line.find("no frame"), std::string::npos) << line;
    }
}

}  // namespace
