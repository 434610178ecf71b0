#include "desktop/shell.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "Configs.h"
#include "desktop/input_script.h"
#include "engine/desktop/desktop_device.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/file_settings_store.h"
#include "engine/file_source.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/net/curl_http_client.h"
#include "engine/random.h"
#include "engine/sdl/audio.h"
#include "engine/sdl/display.h"
#include "engine/sdl/input.h"
#include "engine/sdl/renderer.h"
#include "engine/services.h"
#include "engine/text_field.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::Director;

constexpr const char* kWindowTitle = "HexHop";
// Headless frames are exact, so a run gives the same pictures every time.
constexpr float kHeadlessStep = 1.0f / 60.0f;
// How long the loop sleeps at a time while the app is in the background.
constexpr int kBackgroundWaitMs = 100;

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

bool loadScript(const std::string& path, InputScript& script) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log("hexhop: cannot read the input script \"%s\": %s", path.c_str(),
                    std::strerror(errno));
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = parseInputScript(text.str());
    for (const std::string& error : script.errors)
        engine::log("hexhop: %s", error.c_str());
    return true;
}

// Checked before the run, so a long run does not end in a failed write.
bool screenshotWritable(const std::string& path) {
    std::error_code error;
    const fs::path target(path);
    if (fs::is_directory(target, error)) {
        engine::log("hexhop: cannot write the screenshot \"%s\": it is a folder", path.c_str());
        return false;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) {
        engine::log("hexhop: cannot write the screenshot \"%s\": no folder \"%s\"", path.c_str(),
                    folder.c_str());
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        engine::log("hexhop: cannot write the screenshot \"%s\": %s", path.c_str(),
                    std::strerror(errno));
        return false;
    }
    return true;
}

void seedEverything(const Options& options) {
    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    engine::seedRandom(seed);
    std::srand(seed);
    if (options.seed)
        engine::setShuffleSeedSource([seed] { return seed; });
}

void installServices(const Options& options) {
    engine::Services::setSettings(
        std::make_unique<engine::FileSettingsStore>(options.settingsPath));
    engine::Services::setDevice(std::make_unique<engine::DesktopDevice>(options.languageCode));
    // A headless run is for machines: it makes no noise and, so it can be repeated, keeps off
    // the network (the offline client fails every request).
    engine::Services::setAudio(engine::SdlAudio::open(options.headless));
    if (!options.headless)
        engine::Services::setHttp(std::make_unique<engine::CurlHttpClient>());
    if (!options.supportUrl.empty())
        Configs::setServidorSuporte(options.supportUrl);
    if (!options.storeUrl.empty())
        Configs::setEnderecoLoja(options.storeUrl);
    const std::string root = assetRoot();
    if (!fs::is_directory(root))
        engine::log("hexhop: no assets folder at \"%s\"", root.c_str());
    engine::FileSource::instance().setRoot(root);
}

void play(const ScriptedInput& input, Director& director) {
    constexpr int kFinger = engine::SdlInput::kFingerId;
    switch (input.kind) {
        case ScriptedInput::Kind::Tap:
            director.queueTouchBegan(kFinger, input.point);
            director.queueTouchEnded(kFinger, input.point);
            break;
        case ScriptedInput::Kind::Back:
            director.queueKeyPressed(static_cast<int>(engine::KeyCode::Back));
            director.queueKeyReleased(static_cast<int>(engine::KeyCode::Back));
            break;
        case ScriptedInput::Kind::Menu:
            director.queueKeyPressed(static_cast<int>(engine::KeyCode::Menu));
            director.queueKeyReleased(static_cast<int>(engine::KeyCode::Menu));
            break;
        case ScriptedInput::Kind::Text:
            if (engine::TextField* field = engine::TextField::focused())
                field->insertText(input.text);
            else
                engine::log("hexhop: frame %d: no text field has the keyboard for \"%s\"",
                            input.frame, input.text.c_str());
            break;
    }
}

// Everything the run set up, torn down in the right order whichever way it ends.
struct Session {
    std::unique_ptr<engine::SdlDisplay> display;
    std::unique_ptr<engine::SdlRenderer> renderer;

    ~Session() {
        // The scene goes first: its textures and the director's drawing hook point into us.
        Director::getInstance()->reset();
        renderer.reset();
        display.reset();
        engine::Services::reset();
        engine::setShuffleSeedSource({});
        IMG_Quit();
        SDL_Quit();
    }
};

}  // namespace

bool respond(engine::SdlInput::Signal signal, engine::Application& app, FrameClock& clock,
             FramePacer& pacer, double now) {
    switch (signal) {
        case engine::SdlInput::Signal::Quit:
            return true;
        case engine::SdlInput::Signal::Background:
            app.enterBackground();
            break;
        case engine::SdlInput::Signal::Foreground:
            app.enterForeground();
            clock.restart(now);
            pacer.restart(now);
            break;
        case engine::SdlInput::Signal::Exposed:
        case engine::SdlInput::Signal::None:
            break;
    }
    return false;
}

std::string assetRoot() {
    const char* root = std::getenv("HEXHOP_ASSETS");
    if (root && *root)
        return root;
    return HEXHOP_SOURCE_ASSETS;
}

RunResult runShell(const Options& options, engine::Application& app) {
    RunResult result;
    InputScript script;
    if (!options.inputPath.empty() && !loadScript(options.inputPath, script)) {
        result.exitCode = kExitUsage;
        return result;
    }
    if (!options.screenshotPath.empty() && !screenshotWritable(options.screenshotPath)) {
        result.exitCode = kExitUsage;
        return result;
    }

    Session session;
    Director& director = *Director::getInstance();
    director.reset();
    seedEverything(options);
    installServices(options);
    IMG_Init(IMG_INIT_PNG);

    session.display = options.headless
                          ? engine::SdlDisplay::openHeadless(options.width, options.height)
                          : engine::SdlDisplay::openWindow(kWindowTitle, options.width,
                                                           options.height, app.surfaceAttributes());
    if (!session.display) {
        result.exitCode = kExitFailed;
        return result;
    }
    session.renderer = std::make_unique<engine::SdlRenderer>(session.display->renderer());
    const engine::Size frame = session.display->frameSize();
    director.setFrameSize(frame.width, frame.height);
    bool drawn = false;
    director.setRenderer([&](const Director& d) {
        session.renderer->drawFrame(d);
        drawn = true;
    });

    engine::SdlInput input;

    if (!app.launch()) {
        engine::log("hexhop: the game did not start");
        result.exitCode = kExitFailed;
        return result;
    }

    const bool headless = options.headless;
    const std::optional<int> limit = options.frameLimit();
    // Zero: the last frame, whenever the run ends.
    const int shotFrame = options.screenshotFrame.value_or(limit.value_or(0));
    bool shotTaken = false;
    const auto takeScreenshot = [&] {
        shotTaken = true;
        if (session.display->saveScreenshot(options.screenshotPath))
            engine::log("hexhop: wrote the screenshot \"%s\"", options.screenshotPath.c_str());
        else
            result.exitCode = kExitFailed;
    };

    FrameClock clock(now());
    FramePacer pacer;
    pacer.restart(now());
    size_t nextInput = 0;
    bool quit = false;
    while (!quit && !director.isEnding() && (!limit || result.frames < *limit)) {
        if (!headless) {
            // In the background the loop sleeps until something happens to the window.
            bool wait = !director.isAnimating();
            SDL_Event event;
            while (wait ? SDL_WaitEventTimeout(&event, kBackgroundWaitMs) != 0
                        : SDL_PollEvent(&event) != 0) {
                wait = false;
                const engine::SdlInput::Signal signal = input.handle(event, director);
                quit = respond(signal, app, clock, pacer, now()) || quit;
                // A stopped game still shows its last frame.
                if (signal == engine::SdlInput::Signal::Exposed && !director.isAnimating()) {
                    session.renderer->drawFrame(director);
                    session.display->present();
                }
            }
            if (quit)
                break;
            if (!director.isAnimating())
                continue;
        }

        const int frameNumber = result.frames + 1;
        const auto& inputs = script.inputs;
        while (nextInput < inputs.size() && inputs[nextInput].frame <= frameNumber)
            play(inputs[nextInput++], director);

        drawn = false;
        director.mainLoop(headless ? kHeadlessStep : clock.tick(now()));
        result.frames = frameNumber;
        if (!options.screenshotPath.empty() && frameNumber == shotFrame)
            takeScreenshot();
        if (!headless) {
            if (drawn)
                session.display->present();
            const double wait = pacer.waitAfterFrame(now(), director.getAnimationInterval());
            if (wait > 0.0)
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }

    if (nextInput < script.inputs.size())
        engine::log("hexhop: %zu scripted inputs come after the last frame and were not played",
                    script.inputs.size() - nextInput);
    if (!options.screenshotPath.empty() && !shotTaken) {
        session.renderer->drawFrame(director);
        takeScreenshot();
    }
    return result;
}

}  // namespace desktop
