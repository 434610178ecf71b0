// The settings file as the real executable keeps it: a second copy of the game on a file in use,
// a quit right after a game, a save under a file-size limit.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_settings_store.h"
#include "scripted_run.h"

namespace {

using namespace scripted_run;

// How a run of the game ended, and what it wrote to stdout and stderr.
struct Fim {
    int status = -1;
    std::string log;

    bool saiu(int codigo) const { return WIFEXITED(status) && WEXITSTATUS(status) == codigo; }
};

// Headless unless `janela`: then in a window on the screen DISPLAY names.
std::vector<std::string> argumentos(const Corrida& corrida, int frames,
                                    const std::string& script = "", bool janela = false) {
    std::vector<std::string> args = {HEXHOP_EXECUTABLE};
    if (!janela)
        args.push_back("--headless");
    args.insert(args.end(), {"--seed", "1", "--settings", corrida.settings(), "--frames",
                             std::to_string(frames)});
    if (!script.empty()) {
        std::ofstream(corrida.arquivo("script.txt")) << script;
        args.insert(args.end(), {"--input", corrida.arquivo("script.txt")});
    }
    return args;
}

// Starts the game; its output goes to `saida`. A file-size limit, when given, holds for it alone.
pid_t inicia(const std::vector<std::string>& args, int saida, rlim_t limiteArquivo = 0) {
    const pid_t filho = ::fork();
    if (filho != 0)
        return filho;
    ::dup2(saida, 1);
    ::dup2(saida, 2);
    if (limiteArquivo > 0) {
        const rlimit limite{limiteArquivo, limiteArquivo};
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
}

// Runs the game to its end, its output read through a pipe (no file-size limit reaches that).
Fim roda(const std::vector<std::string>& args, rlim_t limiteArquivo = 0) {
    int tubo[2];
    EXPECT_EQ(::pipe(tubo), 0);
    const pid_t filho = inicia(args, tubo[1], limiteArquivo);
    ::close(tubo[1]);
    Fim fim;
    char buffer[4096];
    for (ssize_t lido; (lido = ::read(tubo[0], buffer, sizeof buffer)) > 0;)
        fim.log.append(buffer, static_cast<size_t>(lido));
    ::close(tubo[0]);
    ::waitpid(filho, &fim.status, 0);
    return fim;
}

// True once some process holds the lock beside the settings file.
bool esperaOTrinco(const std::string& settings) {
    for (int tentativa = 0; tentativa < 2000; ++tentativa) {
        const int fd = ::open((settings + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            ::close(fd);
            if (!livre)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// From the main menu into phase 1, with this version's information screen already seen.
constexpr const char* kAteAFase1 =
    "201 tap @onSkipClicked\n"
    "261 tap @_btn_play\n"
    "301 tap @tags:100/20/1\n"
    "341 tap @onConfirmaClicked\n";
constexpr int kFase1Comecou = 420;

}  // namespace

TEST(SettingsRun, ASecondCopyOnAFileInUseSaysSoAndLeavesTheFirstCopysProgress) {
    Corrida corrida;
    const std::string antes = "{\"VERSAO\": 1.11, \"ESTRELAS\": 5187}";
    std::ofstream(corrida.settings()) << antes;
    const int saida = ::open(corrida.arquivo("primeira.txt").c_str(),
                             O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t primeira = inicia(argumentos(corrida, 100000000), saida);
    ASSERT_TRUE(esperaOTrinco(corrida.settings()));

    // It would start a game, and save, if it ran.
    const Fim segunda = roda(argumentos(corrida, kFase1Comecou, kAteAFase1));
    EXPECT_TRUE(segunda.saiu(3)) << segunda.log;
    EXPECT_NE(segunda.log.find("another copy of the game is playing on \"" + corrida.settings()),
              std::string::npos)
        << segunda.log;
    EXPECT_EQ(readFile(corrida.settings()), antes);

    // Killed outright, the first copy leaves no lock behind: the next start plays and saves.
    ::kill(primeira, SIGKILL);
    int status = 0;
    ::waitpid(primeira, &status, 0);
    ::close(saida);
    const Fim depois = roda(argumentos(corrida, kFase1Comecou, kAteAFase1));
    EXPECT_TRUE(depois.saiu(0)) << depois.log;
    EXPECT_EQ(engine::FileSettingsStore(corrida.settings()).getInt("JOGADAS", 0), 1);
}

TEST(SettingsRun, QuittingRightAfterAGameKeepsItsBootUsedUp) {
    Corrida corrida;
    std::ofstream(corrida.settings())
        << "{\"VERSAO\": 1.11, \"BOTA_ESCOLHIDA\": 1, \"BOTA_1_QUANTIDADE\": 1}";
    // A few hops, then he stands until the top of the track knocks him down; home from the
    // panel, and the back key on the menu quits.
    std::ostringstream script;
    script << kAteAFase1 << "440 tap? @onFecharClicked\n"
           << "480 tap? @onFecharClicked\n"
           << "560 tap 420 400\n"
           << "600 tap 120 400\n"
           << "2000 tap @onHomeClicked\n"
           << "2100 back\n";
    const Fim fim = roda(argumentos(corrida, 3000, script.str()));
    ASSERT_TRUE(fim.saiu(0)) << fim.log;
    EXPECT_NE(fim.log.find("Tela_Game::exibeFimJogo()"), std::string::npos) << fim.log;
    const engine::FileSettingsStore guardado(corrida.settings());
    EXPECT_EQ(guardado.getInt("BOTA_1_QUANTIDADE", -1), 0);
    EXPECT_EQ(guardado.getInt("BOTA_ESCOLHIDA", -1), 0);
}

// A window saves on the store's writer; the run still ends only once the exit's save is on the
// disk: here the information screen's version, which the main menu stores and leaves for a
// later flush.
TEST(SettingsRunOnDisplay, TheExitsSaveIsOnTheDiskWhenAWindowsRunEnds) {
    const char* x11 = std::getenv("DISPLAY");
    if (!x11 || !*x11)
        GTEST_SKIP() << "no X display (DISPLAY is not set)";
    Corrida corrida;
    std::ofstream(corrida.settings()) << "{\"ESTRELAS\": 5187}";
    const Fim fim = roda(argumentos(corrida, 300, "201 tap @onSkipClicked\n", true));
    ASSERT_TRUE(fim.saiu(0)) << fim.log;
    const engine::FileSettingsStore guardado(corrida.settings());
    EXPECT_EQ(guardado.getFloat("VERSAO", 0.0f), 1.11f);
    EXPECT_EQ(guardado.getInt("ESTRELAS", 0), 5187);
}

TEST(SettingsRun, ASaveOverAFileSizeLimitFailsWithALogLineAndTheGameGoesOn) {
    Corrida corrida;
    const std::string antes = "{\"VERSAO\": 1.11, \"GRANDE\": \"" + std::string(20000, 'x') + "\"}";
    std::ofstream(corrida.settings()) << antes;
    const Fim fim = roda(argumentos(corrida, kFase1Comecou, kAteAFase1), 16 * 1024);
    EXPECT_TRUE(fim.saiu(0)) << "status " << fim.status << "\n" << fim.log;
    EXPECT_NE(fim.log.find("could not save " + corrida.settings()), std::string::npos) << fim.log;
    EXPECT_NE(fim.log.find("File too large"), std::string::npos) << fim.log;
    EXPECT_EQ(readFile(corrida.settings()), antes);
}
