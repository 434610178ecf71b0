#include "desktop/shell.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Configs.h"
#include "desktop/demo_scene.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "support/render_fixture.h"

using namespace engine;
using desktop::Options;
using desktop::runShell;

namespace {

// A scene that turns from red to blue at frame 10 and writes down the input it hears with the
// frame that heard it.
class ProbeApp : public Application {
  public:
    bool launch() override {
        Director* director = Director::getInstance();
        launchedFrame = director->getFrameSize();
        if (refuse)
            return false;
        Scene* scene = Scene::create();
        LayerColor* layer = LayerColor::create({255, 0, 0, 255});
        scene->addChild(layer);
        layer->schedule(
            [layer](float) {
                if (Director::getInstance()->getFrameCount() >= 9)
                    layer->setColor({0, 0, 255});
            },
            0.0f, "turn");
        auto* touches = TouchListener::create();
        touches->onTouchBegan = [this](Touch* touch) {
            heard.push_back(frame() + " tap " + std::to_string(int(touch->getLocation().x)) + " " +
                            std::to_string(int(touch->getLocation().y)));
            return true;
        };
        director->getEventDispatcher().addListener(touches, scene);
        auto* keys = KeyListener::create();
        keys->onKeyReleased = [this](int code) {
            heard.push_back(frame() + " key " + std::to_string(code));
        };
        director->getEventDispatcher().addListener(keys, scene);
        director->runWithScene(scene);
        return true;
    }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }

    static std::string frame() {
        return std::to_string(Director::getInstance()->getFrameCount() + 1);
    }

    bool refuse = false;
    Size launchedFrame;
    std::vector<std::string> heard;
    std::vector<std::string> calls;
};

class Shell : public testing_support::HeadlessTest {
  protected:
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
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded)
            return false;
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!surface)
            return false;
        size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
        const auto* p = static_cast<const uint8_t*>(surface->pixels) +
                        (surface->h / 2) * surface->pitch + (surface->w / 2) * 4;
        centre = {p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(surface);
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
        EXPECT_EQ(result.frames, 20);
        EXPECT_EQ(app.launchedFrame, Size(108, 192));
        Size size;
        Color4B centre;
        ASSERT_TRUE(readPng(options.screenshotPath, size, centre));
        EXPECT_EQ(size, Size(108, 192));
        EXPECT_TRUE(desktop_testing::colorNear(centre, c.centre));
        EXPECT_TRUE(logs.contains("wrote the screenshot"));
    }
}

TEST_F(Shell, TheAddressesChosenOnTheCommandLineReachTheGame) {
    const std::string store = Configs::getEnderecoLoja();
    const std::string support = Configs::getServidorSuporte();
    Options options = headless(1);
    options.storeUrl = "https://store.test/details?id=hexhop";
    options.supportUrl = "http://support.test:8080";
    runShell(options, app);
    EXPECT_EQ(Configs::getEnderecoLoja(), "https://store.test/details?id=hexhop");
    EXPECT_EQ(Configs::getServidorSuporte(), "http://support.test:8080");
    Configs::setEnderecoLoja(store);
    Configs::setServidorSuporte(support);
}

TEST_F(Shell, ScriptedInputsArriveOnTheirFramesAndBadLinesAreSkipped) {
    const std::string script = folder.file("play.txt");
    std::ofstream(script) << "3 tap 10 20\n"
                             "3 tap nowhere 5\n"
                             "5 back\n"
                             "7 menu\n"
                             "8 text \"hi\"\n"
                             "50 back\n";
    Options options = headless(10);
    options.inputPath = script;
    const auto result = runShell(options, app);
    EXPECT_EQ(result.exitCode, desktop::kExitOk);
    EXPECT_EQ(app.heard, (std::vector<std::string>{"3 tap 10 20", "5 key 6", "7 key 18"}));
    EXPECT_TRUE(logs.contains("input script line 2: tap: X \"nowhere\" is not a number"));
    EXPECT_TRUE(logs.contains("frame 8: no text field has the keyboard for \"hi\""));
    EXPECT_TRUE(logs.contains("1 scripted inputs come after the last frame"));
}

TEST_F(Shell, BadPathsStopTheRunBeforeItStartsWithAClearMessage) {
    Options options = headless(10);
    options.inputPath = folder.file("missing.txt");
    EXPECT_EQ(runShell(options, app).exitCode, desktop::kExitUsage);
    EXPECT_TRUE(logs.contains("cannot read the input script"));

    options = headless(10);
    options.screenshotPath = folder.file("no/such/folder/shot.png");
    const auto result = runShell(options, app);
    EXPECT_EQ(result.exitCode, desktop::kExitUsage);
    EXPECT_EQ(result.frames, 0);
    EXPECT_TRUE(logs.contains("cannot write the screenshot"));

    options.screenshotPath = folder.path().string();
    EXPECT_EQ(runShell(options, app).exitCode, desktop::kExitUsage);
    EXPECT_TRUE(logs.contains("it is a folder"));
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
    Size size;
    Color4B centre;
    ASSERT_TRUE(readPng(options.screenshotPath, size, centre));
    EXPECT_EQ(size, Size(90, 160));
    EXPECT_TRUE(desktop_testing::colorNear(centre, desktop_testing::kRed));
}

TEST_F(Shell, BackgroundAndForegroundReachTheAppAndTheClockSkipsTheTimeAway) {
    desktop::FrameClock clock(0.0);
    desktop::FramePacer pacer;
    using Signal = SdlInput::Signal;
    EXPECT_FALSE(desktop::respond(Signal::Background, app, clock, pacer, 1.0));
    EXPECT_FALSE(desktop::respond(Signal::Foreground, app, clock, pacer, 30.0));
    EXPECT_FLOAT_EQ(clock.tick(30.0 + 1.0 / 60.0), 1.0f / 60.0f);
    EXPECT_FALSE(desktop::respond(Signal::Exposed, app, clock, pacer, 31.0));
    EXPECT_TRUE(desktop::respond(Signal::Quit, app, clock, pacer, 31.0));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(Shell, TheDemoStopsInTheBackgroundAndLeavesSoundToTheGameWhenItComesBack) {
    auto demo = desktop::createDemoApplication();
    director().setFrameSize(540, 960);
    ASSERT_TRUE(demo->launch());
    auto recording = std::make_unique<RecordingAudio>();
    RecordingAudio* audio = recording.get();
    Services::setAudio(std::move(recording));
    audio->playMusic("res/a.mp3", true);
    demo->enterBackground();
    EXPECT_FALSE(director().isAnimating());
    EXPECT_EQ(audio->musicState(), RecordingAudio::MusicState::Paused);
    EXPECT_TRUE(audio->effectsPaused());
    demo->enterForeground();
    EXPECT_TRUE(director().isAnimating());
    EXPECT_EQ(audio->musicState(), RecordingAudio::MusicState::Paused);
}

TEST_F(Shell, TheDemoRunsThroughItsFadesWithEveryPictureFoundAndQuitsOnBack) {
    const std::string script = folder.file("play.txt");
    std::ofstream(script) << "60 tap 100 500\n"
                             "330 back\n";
    Options options = headless(1000);
    options.inputPath = script;
    options.seed = 7;
    auto demo = desktop::createDemoApplication();
    const auto result = runShell(options, *demo);
    EXPECT_EQ(result.exitCode, desktop::kExitOk);
    EXPECT_EQ(result.frames, 330);
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
        EXPECT_EQ(line.find("no frame"), std::string::npos) << line;
    }
}

}  // namespace
