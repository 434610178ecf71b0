#include "desktop/shell.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "desktop/input_script.h"
#include "engine/desktop/desktop_device.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/file_settings_store.h"
#include "engine/file_source.h"
#include "engine/global_state.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/net/curl_http_client.h"
#include "engine/node_query.h"
#include "engine/regular_file.h"
#include "engine/scene_dump.h"
#include "engine/sdl/audio.h"
#include "engine/sdl/display.h"
#include "engine/sdl/input.h"
#include "engine/sdl/renderer.h"
#include "engine/services.h"
#include "engine/text_field.h"
#include "engine/texture_cache.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::Director;

constexpr const char* kWindowTitle = "HexHop";
// Headless and scripted frames are exact, so a run gives the same pictures every time and a
// script's frame numbers mean the same moments in a window as without one.
constexpr float kExactStep = 1.0f / 60.0f;
// How long the loop sleeps at a time while the app is in the background.
constexpr int kBackgroundWaitMs = 100;
// The layouts fit screens from 480 to 720 units wide for 960 high (docs/screens.md).
constexpr double kNarrowestShape = 480.0 / 960.0;
constexpr double kWidestShape = 720.0 / 960.0;

// The screen the game lays itself out for: this one, or of another shape the nearest that the
// layouts fit, which the screen then shows between borders.
engine::Size layoutFrame(int width, int height) {
    const double shape = static_cast<double>(width) / height;
    const double fitted = std::clamp(shape, kNarrowestShape, kWidestShape);
    const double layoutWidth = fitted == shape ? width : std::round(height * fitted);
    return {static_cast<float>(layoutWidth), static_cast<float>(height)};
}

double now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// A script is typed by hand; anything larger is not one.
constexpr size_t kMaxScriptBytes = 4u << 20;

// Empty when a file can be written at path; why not otherwise. Checked before the run, so a
// long run does not end in a failed write.
std::string whyNotWritable(const std::string& path) {
    std::error_code error;
    const fs::path target(path);
    if (fs::is_directory(target, error))
        return "it is a folder";
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error))
        return "no folder \"" + folder.string() + "\"";
    // A file already there is written in place, whatever its folder allows.
    const fs::path& written = fs::exists(target, error) ? target : folder;
    if (::access(written.c_str(), W_OK) != 0)
        return std::strerror(errno);
    return {};
}

const char* recordName(const ScriptedInput& input) {
    return input.kind == ScriptedInput::Kind::Dump ? "dump" : "screenshot";
}

// The whole script or nothing: a script that cannot be read whole would make a scripted check
// pass by accident, so every bad line is named and the run does not start.
bool loadScript(const std::string& path, bool headless, InputScript& script) {
    std::string text;
    std::string problem;
    if (engine::readRegularFile(path, kMaxScriptBytes, text, problem) !=
        engine::FileReadStatus::Read) {
        engine::log(engine::LogLevel::Error, "hexhop", "cannot read the input script \"%s\": %s",
                    path.c_str(), problem.c_str());
        return false;
    }
    script = parseInputScript(text);
    for (const std::string& error : script.errors)
        engine::log(engine::LogLevel::Error, "hexhop", "%s", error.c_str());
    size_t bad = script.errors.size();
    for (const ScriptedInput& input : script.inputs) {
        if (headless && input.kind == ScriptedInput::Kind::Resize) {
            engine::log(engine::LogLevel::Error, "hexhop",
                        "%s: a headless run has no window to resize: %s", input.where().c_str(),
                        input.source.c_str());
            ++bad;
        }
        if (!input.recordsTheFrame())
            continue;
        if (const std::string why = whyNotWritable(input.text); !why.empty()) {
            engine::log(engine::LogLevel::Error, "hexhop", "%s: cannot write the %s \"%s\": %s",
                        input.where().c_str(), recordName(input), input.text.c_str(), why.c_str());
            ++bad;
        }
    }
    if (bad > 0) {
        engine::log(engine::LogLevel::Error, "hexhop",
                    "the input script \"%s\" has %zu bad line%s; nothing was run", path.c_str(),
                    bad, bad == 1 ? "" : "s");
        return false;
    }
    return true;
}

// The signal that asked the run to stop, or 0.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStopSignal(int signal) {
    stopSignal = signal;
}

// SIGTERM and SIGINT end the run at the next frame, cleanly, so nothing the game was writing is
// cut short; a second one ends the process at once.
class StopSignals {
  public:
    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = noteStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(SIGTERM, &action, &_previousTerm);
        ::sigaction(SIGINT, &action, &_previousInt);
        // SDL would catch them too, and only tell a loop that reads its events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    ~StopSignals() {
        ::sigaction(SIGTERM, &_previousTerm, nullptr);
        ::sigaction(SIGINT, &_previousInt, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    int caught() const { return stopSignal; }

  private:
    struct sigaction _previousTerm {};
    struct sigaction _previousInt {};
};

void installServices(const Options& options, engine::Application& app,
                     std::unique_ptr<engine::FileSettingsStore> settings) {
    engine::Services::setSettings(std::move(settings));
    engine::Services::setDevice(std::make_unique<engine::DesktopDevice>(options.languageCode));
    // A headless run is for machines: it makes no noise and, so it can be repeated, keeps off
    // the network (the offline client fails every request) unless it is given a support
    // server to talk to.
    if (options.headless)
        engine::Services::setAudio(std::make_unique<engine::RecordingAudio>());
    else
        engine::Services::setAudio(engine::SdlAudio::open(false));
    if (!options.headless || !options.supportUrl.empty())
        engine::Services::setHttp(std::make_unique<engine::CurlHttpClient>());
    app.useAddresses(options.supportUrl, options.storeUrl);
    const std::string root = assetRoot();
    if (!fs::is_directory(root))
        engine::log(engine::LogLevel::Error, "hexhop", "no assets folder at \"%s\"", root.c_str());
    else
        engine::log(engine::LogLevel::Info, "hexhop", "reads its assets from \"%s\"", root.c_str());
    engine::FileSource::instance().setRoot(root);
}

// The centre of the node a line picks, in design units: what the screen shows, the scene as
// the last frame left it. Null when nothing matches.
std::optional<engine::Vec2> pickedCentre(const ScriptedInput& input, const Director& director) {
    const engine::Rect screen(director.getVisibleOrigin().x, director.getVisibleOrigin().y,
                              director.getVisibleSize().width, director.getVisibleSize().height);
    engine::Node* node =
        engine::findReachableNode(director.getRunningScene(), input.selector, screen);
    if (!node)
        return std::nullopt;
    return engine::worldCentre(node);
}

// The window's own devices, played through the same path as a person's: the SDL events they
// would send, at the window point where the design point is shown.
struct Devices {
    engine::SdlInput& input;
    SDL_Window* window;

    SDL_Point at(const Director& director, engine::Vec2 point) const {
        const engine::Vec2 pixel = director.designToFrame(point);
        return {static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
    }
    void click(Director& director, engine::Vec2 point) {
        const SDL_Point pixel = at(director, point);
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = pixel.x;
            event.button.y = pixel.y;
            input.handle(event, director);
        }
    }
    void wheel(Director& director, engine::Vec2 point, float notches) {
        const SDL_Point pixel = at(director, point);
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.preciseY = notches;
        event.wheel.y = static_cast<Sint32>(notches);
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        event.wheel.mouseX = pixel.x;
        event.wheel.mouseY = pixel.y;
        input.handle(event, director);
    }
    void key(Director& director, int code) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = code;
            input.handle(event, director);
        }
    }
};

// False when a tap finds nothing to tap and the run must stop.
bool play(const ScriptedInput& input, Director& director, Devices& devices) {
    constexpr int kFinger = engine::SdlInput::kFingerId;
    std::optional<engine::Vec2> picked;
    if (input.picksANode()) {
        picked = pickedCentre(input, director);
        if (!picked && input.optional)
            return true;
        if (!picked) {
            engine::log(engine::LogLevel::Error, "hexhop",
                        "%s: no node on the screen matches at frame %d: %s", input.where().c_str(),
                        input.frame, input.source.c_str());
            return false;
        }
    }
    switch (input.kind) {
        case ScriptedInput::Kind::Tap:
        case ScriptedInput::Kind::TapNode: {
            const engine::Vec2 point = picked.value_or(input.point);
            director.queueTouchBegan(kFinger, point);
            director.queueTouchEnded(kFinger, point);
            break;
        }
        case ScriptedInput::Kind::Click:
        case ScriptedInput::Kind::ClickNode:
            devices.click(director, picked.value_or(input.point));
            break;
        case ScriptedInput::Kind::Wheel:
            devices.wheel(director, input.point, input.notches);
            break;
        case ScriptedInput::Kind::Key:
            devices.key(director, input.keyCode);
            break;
        case ScriptedInput::Kind::Resize:
            // As a window manager may: the window tells the game of its new size when it has it.
            SDL_SetWindowSize(devices.window, input.width, input.height);
            break;
        case ScriptedInput::Kind::Down:
            director.queueTouchBegan(kFinger, input.point);
            break;
        case ScriptedInput::Kind::Move:
            director.queueTouchMoved(kFinger, input.point);
            break;
        case ScriptedInput::Kind::Up:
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
        case ScriptedInput::Kind::Wait:
            // Only the wall clock moves: the game's frames stay exactly 1/60 s.
            std::this_thread::sleep_for(std::chrono::milliseconds(input.milliseconds));
            break;
        case ScriptedInput::Kind::Text:
            if (engine::TextField* field = engine::TextField::focused())
                field->insertText(input.text);
            else
                engine::log(engine::LogLevel::Warning, "hexhop",
                            "frame %d: no text field has the keyboard for \"%s\"", input.frame,
                            input.text.c_str());
            break;
        case ScriptedInput::Kind::Dump:
        case ScriptedInput::Kind::Shot:
            break;
    }
    return true;
}

// Everything the run set up, torn down in the right order whichever way it ends.
struct Session {
    std::unique_ptr<engine::SdlDisplay> display;
    std::unique_ptr<engine::SdlRenderer> renderer;
    bool launched = false;
    // This frame has been drawn already (by the window's hook, a dump's screenshot).
    bool drawn = false;

    ~Session() {
        // Whichever way the run ends (the back key, the window closed, a signal), what the game
        // changed and left for a later flush (a boot used up, a boot won) reaches the disk. A
        // window's store writes it while the rest goes, and going itself waits for the write.
        if (launched)
            engine::Services::settings().flush();
        // The scene goes first: its textures and the director's drawing hook point into us.
        Director::getInstance()->reset();
        renderer.reset();
        display.reset();
        // Before SDL goes: the SDL sound device is one of the services. What the run left in
        // the game's globals stays for the caller; the next run starts with a reset.
        engine::Services::reset();
        SDL_Quit();
    }

    void draw() {
        if (!drawn)
            renderer->drawFrame(*Director::getInstance());
        drawn = true;
    }
    bool writeScreenshot(const std::string& path) {
        draw();
        if (!display->saveScreenshot(path))
            return false;
        engine::log(engine::LogLevel::Info, "hexhop", "wrote the screenshot \"%s\"", path.c_str());
        return true;
    }
};

// What must hold before anything starts: a whole script, a screenshot that can be written and
// settings that no other copy plays on. The exit code to stop with, or none.
std::optional<int> checkBeforeStart(const Options& options, InputScript& script,
                                    std::unique_ptr<engine::FileSettingsStore>& settings) {
    if (!options.inputPath.empty() && !loadScript(options.inputPath, options.headless, script))
        return kExitUsage;
    if (!options.screenshotPath.empty()) {
        if (const std::string problem = whyNotWritable(options.screenshotPath); !problem.empty()) {
            engine::log(engine::LogLevel::Error, "hexhop", "cannot write the screenshot \"%s\": %s",
                        options.screenshotPath.c_str(), problem.c_str());
            return kExitUsage;
        }
    }
    // A window's frames never wait for the disk; a headless run saves as it goes, so it ends
    // with the same files at the same frames every time.
    settings = std::make_unique<engine::FileSettingsStore>(
        options.settingsPath, nullptr,
        options.headless ? engine::FileSettingsStore::Saving::OnCaller
                         : engine::FileSettingsStore::Saving::OnWriterThread);
    if (settings->inUse()) {
        engine::log(engine::LogLevel::Error, "hexhop",
                    "another copy of the game is playing on \"%s\"; this one does not start, so "
                    "neither overwrites the other's progress",
                    settings->path().c_str());
        return kExitInUse;
    }
    return std::nullopt;
}

// The global state, the services, the window (or a headless surface) and the launched game.
// False when the run cannot go on.
bool setUp(const Options& options, engine::Application& app,
           std::unique_ptr<engine::FileSettingsStore> settings, Session& session) {
    Director& director = *Director::getInstance();
    engine::resetGlobalState(options.seed);
    installServices(options, app, std::move(settings));

    // A window decodes pictures on a worker, so a frame that first shows one only uploads it;
    // a headless run draws so few frames that it reads each where it is drawn.
    std::unique_ptr<engine::PictureDecoder> decoder;
    if (!options.headless)
        decoder = std::make_unique<engine::ThreadedPictureDecoder>(engine::decodePictureFile);
    // The game lays itself out for the screen asked for, whatever size the window got.
    const engine::Size layout = layoutFrame(options.width, options.height);
    director.setFrameSize(layout.width, layout.height);
    // A window shows every frame; a headless run draws only the frames it writes, since the
    // game's update alone decides what a frame shows.
    if (!options.headless)
        director.setRenderer([&session](const Director&) { session.draw(); });

    // The game starts before the window opens, so that the pictures its first scene names as
    // it enters decode while the window and its renderer are made.
    if (!app.launch()) {
        engine::log(engine::LogLevel::Error, "hexhop", "the game did not start");
        return false;
    }
    session.launched = true;
    if (decoder) {
        for (const std::string& path : engine::TextureCache::instance().takePreloads())
            decoder->request(path);
    }

    session.display = options.headless
                          ? engine::SdlDisplay::openHeadless(options.width, options.height)
                          : engine::SdlDisplay::openWindow(kWindowTitle, options.width,
                                                           options.height, app.surfaceAttributes());
    if (!session.display)
        return false;
    session.renderer =
        std::make_unique<engine::SdlRenderer>(session.display->renderer(), std::move(decoder));
    // A window manager may have given the window another size than the one asked for, or the
    // size asked for has a shape that the layouts do not fit.
    if (const engine::Size frame = session.display->frameSize(); frame != director.getFrameSize())
        engine::fitDesignArea(director, frame.width, frame.height);
    return true;
}

enum class Pump { Frame, Idle, Quit };

// The window's events since the last frame, each answered; in the background it sleeps until
// something happens to the window. Idle: no frame to run now.
Pump pumpWindow(Session& session, engine::SdlInput& input, engine::Application& app,
                FrameClock& clock, FramePacer& pacer) {
    Director& director = *Director::getInstance();
    bool quit = false;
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
        return Pump::Quit;
    return director.isAnimating() ? Pump::Frame : Pump::Idle;
}

// The input script against the frames: the inputs of a frame go before it, its dumps and
// screenshots after it.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(const std::vector<ScriptedInput>& lines) : _lines(lines) {}

    // False when an input finds nothing to tap and the run must stop.
    bool playUpTo(int frame, Director& director, Devices& devices) {
        _recorded = _next;
        for (; _next < _lines.size() && _lines[_next].frame <= frame; ++_next) {
            if (!_lines[_next].recordsTheFrame() && !play(_lines[_next], director, devices))
                return false;
        }
        return true;
    }
    // False when a dump or a screenshot could not be written.
    bool recordPlayed(Session& session, const Director& director) {
        bool written = true;
        for (; _recorded < _next; ++_recorded) {
            if (_lines[_recorded].recordsTheFrame())
                written = record(_lines[_recorded], session, director) && written;
        }
        return written;
    }
    size_t left() const { return _lines.size() - _next; }

  private:
    static bool record(const ScriptedInput& line, Session& session, const Director& director) {
        if (line.kind == ScriptedInput::Kind::Shot)
            return session.writeScreenshot(line.text);
        std::string problem;
        if (!engine::writeWholeFile(line.text, engine::dumpScene(director, line.frame), problem)) {
            engine::log(engine::LogLevel::Error, "hexhop", "%s: cannot write the dump \"%s\": %s",
                        line.where().c_str(), line.text.c_str(), problem.c_str());
            return false;
        }
        engine::log(engine::LogLevel::Info, "hexhop", "wrote the dump \"%s\"", line.text.c_str());
        return true;
    }

    const std::vector<ScriptedInput>& _lines;
    size_t _next = 0;
    size_t _recorded = 0;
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

std::string assetRoot(const std::string& executable, const char* variable) {
    // An installed game: bin/hexhop beside share/hexhop, wherever the prefix was.
    if (!executable.empty()) {
        const fs::path installed =
            fs::path(executable).parent_path().parent_path() / "share" / "hexhop";
        std::error_code error;
        if (fs::is_directory(installed / "Builder", error))
            return installed.string();
    }
    if (variable && *variable)
        return variable;
    return HEXHOP_SOURCE_ASSETS;
}

std::string assetRoot() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return assetRoot(error ? std::string() : executable.string(), std::getenv("HEXHOP_ASSETS"));
}

RunResult runShell(const Options& options, engine::Application& app) {
    RunResult result;
    InputScript script;
    std::unique_ptr<engine::FileSettingsStore> settings;
    if (const std::optional<int> stop = checkBeforeStart(options, script, settings)) {
        // Started from the desktop, a player sees no log: a second copy says why it closes.
        if (*stop == kExitInUse && !options.headless && options.inputPath.empty())
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, kWindowTitle,
                                     "HexHop is already open. This copy closes, so that neither "
                                     "overwrites the other's progress.",
                                     nullptr);
        result.exitCode = *stop;
        return result;
    }

    // Before SDL starts, which leaves handlers already in place alone.
    StopSignals signals;
    // Under a file-size limit a write past it fails like one to a full disk, with a log line,
    // instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    Session session;
    engine::SdlInput input;
    if (!setUp(options, app, std::move(settings), session)) {
        result.exitCode = kExitFailed;
        return result;
    }
    Director& director = *Director::getInstance();
    Devices devices{input, session.display->window()};

    const std::optional<int> limit = options.frameLimit();
    // Zero: the last frame, whenever the run ends.
    const int shotFrame = options.screenshotFrame.value_or(limit.value_or(0));
    bool shotTaken = false;
    const auto writeScreenshot = [&](const std::string& path) {
        if (!session.writeScreenshot(path))
            result.exitCode = kExitFailed;
    };

    FrameClock clock(now());
    FramePacer pacer;
    pacer.restart(now());
    const bool exactFrames = options.headless || !script.inputs.empty();
    ScriptPlayer player{script.inputs};
    while (!director.isEnding() && (!limit || result.frames < *limit)) {
        if (const int signal = signals.caught()) {
            engine::log(engine::LogLevel::Info, "hexhop", "%s: stopping after frame %d",
                        signal == SIGTERM ? "SIGTERM" : "SIGINT", result.frames);
            result.exitCode = kExitSignal + signal;
            break;
        }
        if (!options.headless) {
            const Pump pump = pumpWindow(session, input, app, clock, pacer);
            if (pump == Pump::Quit)
                break;
            if (pump == Pump::Idle)
                continue;
        }

        const int frameNumber = result.frames + 1;
        if (!player.playUpTo(frameNumber, director, devices)) {
            result.exitCode = kExitFailed;
            return result;
        }
        session.drawn = false;
        director.mainLoop(exactFrames ? kExactStep : clock.tick(now()));
        result.frames = frameNumber;
        if (!player.recordPlayed(session, director))
            result.exitCode = kExitFailed;
        if (!options.screenshotPath.empty() && frameNumber == shotFrame) {
            shotTaken = true;
            writeScreenshot(options.screenshotPath);
        }
        if (!options.headless && session.drawn)
            session.display->present();
        // Sounds are read once the first frame is out, not before it.
        if (frameNumber == 1)
            engine::Services::audio().finishPreloading();
        if (!options.headless) {
            const double wait = pacer.waitAfterPresent(now(), director.getAnimationInterval(),
                                                       session.display->hasVsync());
            if (wait > 0.0)
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }

    if (const size_t left = player.left(); left > 0)
        engine::log(engine::LogLevel::Warning, "hexhop",
                    "%zu script lines come after the last frame and were not played", left);
    if (!options.screenshotPath.empty() && !shotTaken) {
        writeScreenshot(options.screenshotPath);
    }
    return result;
}

}  // namespace desktop
