/*
 * Runs a Python server as a child process and talks to it through files in a temporary folder. The
 * constructor writes a first configuration, starts the child and waits for it to write its port; a
 * port of zero means that it did not start. Later calls replace the configuration file or parse
 * the request log, and the destructor stops the child before it removes the folder.
 */
#include "support/support_server.h"

#include <rapidjson/document.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

constexpr auto kStartLimit = std::chrono::seconds(10);

// A file that does not exist yet reads as an empty string, which the wait for the port and the
// request log both rely on.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string fromHex(const std::string& hex) {
    std::string bytes;
    // Two digits make one byte, so "41c3" gives 0x41 and 0xc3; an odd last digit is dropped.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

}  // namespace

SupportServer::SupportServer() {
    char pattern[] = "/tmp/hexhop-support-XXXXXX";
    if (!mkdtemp(pattern))
        return;
    _dir = pattern;
    // Written before the child starts, so that a configuration is there for its first request.
    configure("{}");
    const std::string portFile = _dir + "/port";
    const std::string log = _dir + "/requests.jsonl";
    const std::string config = _dir + "/config.json";
    std::vector<std::string> args = {
        "python3", HEXHOP_SUPPORT_SERVER, "--port-file", portFile, "--log", log, "--config",
        config};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn. The
    // list has to end in a null pointer.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&_pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        _pid = -1;
        return;
    }
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < limit) {
        const std::string port = readFile(portFile);
        if (!port.empty()) {
            _port = std::atoi(port.c_str());
            return;
        }
        // A child that exits early is reaped here and its id forgotten, so the destructor cannot
        // signal a process that has since been given the same number. On a timeout the id is kept,
        // and the destructor still stops the child.
        if (waitpid(_pid, nullptr, WNOHANG) == _pid) {
            _pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

SupportServer::~SupportServer() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        // Waiting avoids a zombie and makes sure the server no longer writes to the folder when it
        // is deleted.
        waitpid(_pid, nullptr, 0);
    }
    if (!_dir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
}

std::string SupportServer::address() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

void SupportServer::configure(const std::string& json) const {
    const std::string path = _dir + "/config.json";
    {
        // The inner scope closes and flushes the file before the rename. The rename swaps it in as
        // a whole, so a reader gets the old or the new text, never half of one.
        std::ofstream out(path + ".tmp", std::ios::binary);
        out << json;
    }
    std::filesystem::rename(path + ".tmp", path);
}

std::vector<SupportServer::Request> SupportServer::requests() const {
    std::vector<Request> requests;
    std::istringstream lines(readFile(_dir + "/requests.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        rapidjson::Document entry;
        entry.Parse(line.c_str());
        // A line that is not a complete JSON object, such as one still being written, is skipped.
        if (entry.HasParseError() || !entry.IsObject())
            continue;
        Request request;
        request.kind = entry["kind"].GetString();
        request.mode = entry["mode"].GetString();
        // The body was logged byte for byte as Latin-1 text.
        const std::string utf8 = entry["body"].GetString();
        for (size_t i = 0; i < utf8.size(); ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if (c < 0x80 || i + 1 >= utf8.size()) {
                request.body += static_cast<char>(c);
            } else {
                const auto next = static_cast<unsigned char>(utf8[++i]);
                // Joins a two-byte UTF-8 sequence back into the byte it stands for: C3 A9 gives
                // 0xC0 | 0x29, which is 0xE9.
                request.body += static_cast<char>(((c & 0x03) << 6) | (next & 0x3f));
            }
        }
        for (const auto& field : entry["fields_hex"].GetObject())
            request.fields[field.name.GetString()] = fromHex(field.value.GetString());
        requests.push_back(std::move(request));
    }
    return requests;
}

}  // namespace testing_support
