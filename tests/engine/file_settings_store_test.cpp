/*
 * Exercises the settings store against real files: what a save writes, what a start reads back,
 * and what remains after crashes, failed steps, damaged files and a second store on the same path.
 * A test usually changes a store, flushes it, then opens another store or reads the raw file to
 * see the result. RecordedSteps and HeldSteps replace the store's file steps, to log them, fail
 * one, or hold a write back. The lock is held for as long as the store that took it lives, so the
 * tests close a store in an inner scope or reset it before another should own the file.
 */
#include "engine/file_settings_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "support/headless_app.h"

namespace fs = std::filesystem;
using engine::FileSettingsStore;
using testing_support::LogCapture;

namespace {

// Reads bytes as they are, without newline translation. A file that can't be opened also gives an
// empty string, so check existence separately where that matters.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary, so it is flushed and closed by the end
// of the statement and a store opened next sees the whole text.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// What a store leaves in its folder once it has saved.
const std::vector<std::string> kSettingsAndLock = {"settings.json", "settings.json.lock"};

// Gives each test a folder of its own, so lists of file names can be compared whole and tests
// running side by side don't meet on a lock.
class FileSettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "settings-test-XXXXXX").string();
        // mkdtemp replaces the six X's in the buffer it is given, which is why pattern is a
        // mutable string and is read only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> filesInDir() const { return filesIn(dir); }
    static std::vector<std::string> filesIn(const fs::path& directory) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        // The directory iterator has no fixed order; sorted names can be compared with a plain
        // list, which must then be sorted as well.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(FileSettingsStoreTest, EveryKindRoundTripsBitForBitAndKeepsItsKind) {
    const float special[] = {
        1.11f,
        0.0f,
        -0.0f,
        3.0f,
        -16777216.0f,
        1.0f / 3.0f,
        0.1f,
        std::numeric_limits<float>::denorm_min(),
        std::bit_cast<float>(uint32_t{0x007fffff}),  // largest denormal
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        1e-30f,
        3e38f,
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
    };
    std::vector<float> floats(std::begin(special), std::end(special));
    // A fixed seed gives the same values on every run, so a failure can be repeated. Random bit
    // patterns cover the exponents evenly, which random numbers from a range would not.
    std::mt19937 bits(2024);
    while (floats.size() < 3000) {
        const float f = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        // NaN is left out because its exact bits are not part of the promise; it gets its own
        // check with isnan.
        if (!std::isnan(f))
            floats.push_back(f);
    }
    const int ints[] = {0, 1, -1, 3, INT_MAX, INT_MIN};
    // Several of these read like a number or a bool. They must come back as strings, just as 3.0f
    // must stay a float and 3 an int.
    const std::string strings[] = {"",    "texto", "3",
                                   "1.5", "true",  "ação, 日本語 \"aspas\" \\ /\n\t"};

    {
        // The scope ends the store and with it the lock, so the one loaded below starts from the
        // file alone.
        FileSettingsStore store(file.string());
        for (size_t i = 0; i < floats.size(); ++i)
            store.setFloat("F" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i)
            store.setInt("I" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i)
            store.setString("S" + std::to_string(i), strings[i]);
        store.setBool("B0", false);
        store.setBool("B1", true);
        store.setFloat("NAN", std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.flush());
    }

    const FileSettingsStore loaded(file.string());
    const auto& values = loaded.values();
    for (size_t i = 0; i < floats.size(); ++i) {
        const auto& stored = values.at("F" + std::to_string(i));
        ASSERT_TRUE(std::holds_alternative<float>(stored)) << floats[i];
        // Compares bits, as == would take -0.0f for 0.0f and let a lost sign pass.
        EXPECT_EQ(std::bit_cast<uint32_t>(std::get<float>(stored)),
                  std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    }
    for (size_t i = 0; i < std::size(ints); ++i) {
        const auto& stored = values.at("I" + std::to_string(i));
        ASSERT_TRUE(std::holds_alternative<int>(stored));
        EXPECT_EQ(std::get<int>(stored), ints[i]);
    }
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(std::get<std::string>(values.at("S" + std::to_string(i))), strings[i]);
    EXPECT_EQ(std::get<bool>(values.at("B0")), false);
    EXPECT_EQ(std::get<bool>(values.at("B1")), true);
    EXPECT_TRUE(std::isnan(loaded.getFloat("NAN", 0.0f)));
    EXPECT_EQ(loaded.getFloat("F0", 0.0f), 1.11f);
}

TEST_F(FileSettingsStoreTest, KeysAreDataAndNeverBecomePaths) {
    // The key with a NUL inside is built with its length, 6, since a plain literal would end at
    // the NUL. The empty key counts as a key like the others.
    const std::string keys[] = {"../../escape",
                                "/etc/passwd",
                                "..",
                                "a\"b",
                                "back\\slash",
                                "new\nline",
                                "ç 日本 🙂",
                                std::string("nul\0in", 6),
                                ""};
    // Neither a nor b exists yet: the store has to create the folders on its way.
    const fs::path nested = dir / "a" / "b" / "settings.json";
    {
        FileSettingsStore store(nested.string());
        for (size_t i = 0; i < std::size(keys); ++i)
            store.setInt(keys[i], static_cast<int>(i));
        ASSERT_TRUE(store.flush());
    }
    const FileSettingsStore loaded(nested.string());
    // An equal count shows that no two keys were merged, for example by cutting one at its NUL.
    ASSERT_EQ(loaded.values().size(), std::size(keys));
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(loaded.getInt(keys[i], -1), static_cast<int>(i)) << keys[i];
    // Had a key been used as a path, a further name would show up beside the nested folder.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"a"});
    EXPECT_EQ(filesIn(dir / "a" / "b"), kSettingsAndLock);
}

TEST_F(FileSettingsStoreTest, CrashBeforeTheRenameLeavesTheLastFlushedSettings) {
    auto store = std::make_unique<FileSettingsStore>(file.string());
    store->setInt("JOGADAS", 1);
    ASSERT_TRUE(store->flush());

    store->setInt("JOGADAS", 2);
    // The two leftovers end in six letters or digits, the form that mkostemp gives a name. One
    // belongs to a save and the other to a copy kept aside, and the next start has to clear both.
    const fs::path stale = dir / "settings.json.tmp-crashd";
    const fs::path staleCopy = dir / "settings.json.corrupt-1.tmp-Crash1";
    // The hook runs when the new file is written but not yet renamed, the moment at which a crash
    // would leave both files behind.
    store->setBeforeReplaceHook([&](const std::string& temporary) {
        // At this instant only the old file counts, and a second copy of the game starting now
        // must not take this flush's file for a leftover, even one that gets a lock of its own
        // because the lock file was deleted.
        fs::remove(dir / "settings.json.lock");
        EXPECT_EQ(FileSettingsStore(file.string()).getInt("JOGADAS", 0), 1);
        EXPECT_TRUE(fs::exists(temporary));
        // Leave torn copies of the new file behind, as a crash during a flush, or during the
        // keeping of a copy aside, would.
        const std::string written = readText(temporary);
        writeText(stale, written.substr(0, written.size() / 2));
        writeText(staleCopy, written.substr(0, written.size() / 3));
    });
    ASSERT_TRUE(store->flush());
    // Releases the lock; a store that found the file in use would leave the leftovers alone.
    store.reset();
    // Names like a leftover's but not one: another file's (one as long as ours too), a longer
    // suffix or one that mkostemp would not make.
    const std::vector<std::string> others = {"other.json.tmp-abcdef",
                                             "progress.json.tmp-abcdef",
                                             "settings.json.tmp-abcdefg",
                                             "settings.json.tmp-",
                                             "settings.json.tmp-ab.def",
                                             "settings.json.corrupt-.tmp-abcdef",
                                             "settings.json.corrupt-x.tmp-abcdef"};
    for (const auto& name : others)
        writeText(dir / name, "x");

    LogCapture logs;
    FileSettingsStore next(file.string());
    EXPECT_EQ(next.getInt("JOGADAS", 0), 2);
    // One line for both files, not one each.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("removed 2 temporary files left by interrupted saves"));
    next.setInt("JOGADAS", 3);
    ASSERT_TRUE(next.flush());
    EXPECT_EQ(FileSettingsStore(file.string()).getInt("JOGADAS", 0), 3);
    // The two torn copies are gone and all seven lookalikes remain.
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), kSettingsAndLock.begin(), kSettingsAndLock.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesInDir(), expected);
}

TEST_F(FileSettingsStoreTest, FailedFlushSaysWhyAndKeepsTheOldFile) {
    {
        FileSettingsStore store(file.string());
        store.setInt("ESTRELAS", 500);
        ASSERT_TRUE(store.flush());
    }
    const std::string good = readText(file);

    FileSettingsStore store(file.string());
    store.setInt("ESTRELAS", 7);
    // Removing the temporary file makes the rename that follows fail for real, without replacing
    // the file steps.
    store.setBeforeReplaceHook([](const std::string& temporary) { fs::remove(temporary); });
    LogCapture logs;
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains("could not save " + file.string()));
    EXPECT_EQ(readText(file), good);
    EXPECT_EQ(filesInDir(), kSettingsAndLock);

    // More than the store would read back.
    store.setBeforeReplaceHook(nullptr);
    // 5 MiB, above the 4 MiB limit used in the tests below. The save has to be refused before the
    // good file is replaced, as the next start would turn such a file down.
    store.setString("S", std::string(5 << 20, 'x'));
    logs.clear();
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logs.contains("could not save " + file.string()));
    EXPECT_EQ(readText(file), good);

    // A parent directory that is a file.
    writeText(dir / "plain", "x");
    // No folder can be made under a plain file, so the store can't place its settings there at
    // all.
    const fs::path blockedPath = dir / "plain" / "settings.json";
    FileSettingsStore blocked(blockedPath.string());
    blocked.setBool("FX_LIGADO", false);
    // Drops what the constructor may have logged, so the count below covers the flush alone.
    logs.clear();
    EXPECT_FALSE(blocked.flush());
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_TRUE(logs.contains(blockedPath.string()));
    EXPECT_EQ(readText(dir / "plain"), "x");
}

// What the store reads it can write back: a file just under its limit, written without an
// indent, would pass the limit with one, four bytes an entry.
TEST_F(FileSettingsStoreTest, AFileJustUnderTheLimitIsSavedAgainWithTheNextProgress) {
    constexpr size_t kLimit = 4u << 20;
    constexpr int kEntries = 2000;
    std::string entries;
    // An entry such as ,"K0000":1 takes 10 bytes, so 2000 of them take 20000. An indent adds a
    // line break, two spaces and a space after the colon, 4 bytes each or 8000 in all, far more
    // than the 100 bytes left free below.
    for (int n = 0; n < kEntries; ++n)
        entries += engine::format(R"(,"K%04d":1)", n);
    const std::string head = R"({"A":")";
    const std::string tail = "\"" + entries + "}";
    // The filler brings the file to exactly 100 bytes under the limit. The new entry
    // ,"ESTRELAS":120 needs 15 of them, so the save fits as long as it is written without the
    // indent.
    const std::string big(kLimit - 100 - head.size() - tail.size(), 'x');
    writeText(file, head + big + tail);
    {
        FileSettingsStore store(file.string());
        // The 2000 numbered entries and A; one more after ESTRELAS is added.
        ASSERT_EQ(store.values().size(), kEntries + 1u);
        store.setInt("ESTRELAS", 120);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_LE(fs::file_size(file), kLimit);
    FileSettingsStore again(file.string());
    EXPECT_EQ(again.getInt("ESTRELAS", 0), 120);
    EXPECT_EQ(again.getString("A", ""), big);
    EXPECT_EQ(again.values().size(), kEntries + 2u);

    // Nor is a file saved at exactly the limit too large to read back.
    const fs::path exact = dir / "exact.json";
    // The text around the value is 14 bytes in its indented form, so the value gets 4194304 - 14 =
    // 4194290 and the file lands on the limit. The limit itself is allowed, both when writing and
    // when reading, and the indent is kept while it fits.
    const std::string text(kLimit - std::string_view("{\n  \"S\": \"\"\n}\n").size(), 'x');
    {
        FileSettingsStore store(exact.string());
        store.setString("S", text);
        ASSERT_TRUE(store.flush());
    }
    ASSERT_EQ(fs::file_size(exact), kLimit);
    EXPECT_EQ(FileSettingsStore(exact.string()).getString("S", ""), text);
}

TEST_F(FileSettingsStoreTest, UnreadableFileIsKeptAsideAndDefaultsUsed) {
    // None of these is a single JSON object that can be read whole. The text with a NUL is 8 + 1 +
    // 8 = 17 bytes and must not pass as the object before the NUL. 1e999 overflows even a double
    // and spoils the whole file, unlike the 1e39 in a later test, which costs just its own entry.
    const std::string bad[] = {
        "",
        "  \n",
        "{\"JOGADAS\": 3",
        "{\"JOGADAS\": 3,",
        "not json",
        "[1, 2]",
        "42",
        "\"text\"",
        "{\"A\": 1} trailing",
        std::string("{\"A\": 1}\0{\"B\": 2}", 17),
        "{\"A\": 1e999}",
        "\xEF\xBB\xBF",
        // Far larger than anything the store writes, even if it reads as JSON.
        std::string(5 << 20, ' ') + "{}",
    };
    for (size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(i);
        writeText(file, bad[i]);
        LogCapture logs;
        FileSettingsStore store(file.string());
        EXPECT_TRUE(store.values().empty());
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(logs.contains(file.string()));
        // The file is moved, not copied, so the next save can't overwrite the only copy of what
        // was there.
        EXPECT_FALSE(fs::exists(file));
        // Earlier copies stay in the folder, so the number grows by one per round: the first bad
        // text ends up in .corrupt-1, the second in .corrupt-2.
        const fs::path aside = file.string() + ".corrupt-" + std::to_string(i + 1);
        EXPECT_EQ(readText(aside), bad[i]);
    }
}

// A mark in front of a valid object is skipped without a word; the same three bytes alone are an
// unreadable file in the test above.
TEST_F(FileSettingsStoreTest, ByteOrderMarkIsAccepted) {
    writeText(file, "\xEF\xBB\xBF{\"JOGADAS\": 3}");
    LogCapture logs;
    FileSettingsStore store(file.string());
    EXPECT_EQ(store.getInt("JOGADAS", 0), 3);
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_EQ(filesInDir(), kSettingsAndLock);
}

// Runs check as a user that is not root, where a file's permissions can stop a read; in a child
// process when the tests run as root. Returns whether check passed.
bool asPlainUser(const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    // The child changes its user for good, which the test process itself could not undo; forking
    // keeps the tests that follow running as root.
    const pid_t child = ::fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group goes first: once the user is no longer root, setgid would be refused.
        const bool dropped = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    // False as well when the fork failed or a signal ended the child, so a check that never
    // finished doesn't count as passed.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(FileSettingsStoreTest, FileThatCannotBeReadIsNeverSetAsideNorReplaced) {
    // The file a store at the path would see, and how to make it.
    struct Case {
        const char* name;
        // Returns nothing, which ASSERT_EQ requires of the function it stands in.
        std::function<void(const fs::path&)> make;
    };
    // Opening a FIFO to read can block until somebody writes to it, and /dev/zero never ends, so a
    // store that simply opened and read to the end would hang on either.
    const Case cases[] = {
        {"no permission to read",
         [](const fs::path& path) {
             writeText(path, "{\"ESTRELAS\": 500}");
             fs::permissions(path, fs::perms::none);
         }},
        {"a folder", [](const fs::path& path) { fs::create_directory(path); }},
        {"a FIFO", [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a device", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }},
    };
    // Others may write in the folder, as in a shared one: a store there could move the file.
    fs::permissions(dir, fs::perms::all);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(file);
        // Looks at the link and not at its target, so the device case checks that the link itself
        // is still in place.
        const auto before = fs::symlink_status(file).type();
        const bool checked = asPlainUser([&] {
            // Captured within the check, since in the forked case the log lines exist in the
            // child's memory alone.
            LogCapture logs;
            FileSettingsStore store(file.string());
            const bool loaded = store.values().empty() && logs.lines().size() == 1 &&
                                logs.contains("cannot read " + file.string());
            // A change gives the flush something to write; it has to be refused, because the
            // contents it would replace were never seen.
            store.setInt("ESTRELAS", 1);
            logs.clear();
            const bool refused = !store.flush() && logs.lines().size() == 1 &&
                                 logs.contains("could not save " + file.string());
            return loaded && refused;
        });
        EXPECT_TRUE(checked);
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        EXPECT_EQ(filesInDir(), kSettingsAndLock);
        // Clears the path for the next case. For the link this removes the link, not the device.
        fs::remove_all(file);
    }
}

TEST_F(FileSettingsStoreTest, BadEntryIsSkippedAndTheRestKept) {
    // Ten entries, of which four can be kept. 2147483648 is one above the largest int, 1e39 is
    // above the largest float (about 3.4e38), and 1e-60 would shrink to zero as a float. The
    // nested list and object are skipped whole under their outer names.
    const std::string text = R"({
        "JOGADAS": 4, "NADA": null, "LISTA": [1, {"x": 2}], "OBJ": {"a": [3]},
        "GRANDE": 2147483648, "MINUSCULO": 1e-60, "IDIOMA": "pt", "VERSAO": 1.11,
        "FX_LIGADO": false, "ENORME": 1e39
    })";
    writeText(file, text);
    LogCapture logs;
    const FileSettingsStore store(file.string());

    EXPECT_EQ(store.values().size(), 4u);
    EXPECT_EQ(store.getInt("JOGADAS", 0), 4);
    EXPECT_EQ(store.getString("IDIOMA", ""), "pt");
    EXPECT_EQ(store.getFloat("VERSAO", 0.0f), 1.11f);
    EXPECT_FALSE(store.getBool("FX_LIGADO", true));
    for (const char* key : {"NADA", "LISTA", "OBJ", "GRANDE", "MINUSCULO", "ENORME"}) {
        EXPECT_FALSE(store.hasKey(key));
        EXPECT_TRUE(logs.contains(std::string("skipped \"") + key + "\" in " + file.string()))
            << key;
    }
    // What was skipped survives the next flush in the copy kept aside.
    EXPECT_EQ(readText(file), text);
    EXPECT_EQ(readText(file.string() + ".corrupt-1"), text);
}

TEST_F(FileSettingsStoreTest, AFileWithASkippedEntryIsKeptAsideOncePerContents) {
    writeText(file, R"({"JOGADAS": 4, "NADA": null})");
    // Each store is a temporary that ends at once and frees the lock, so the three count as three
    // separate starts, each of which may set files aside.
    for (int start = 0; start < 3; ++start)
        FileSettingsStore{file.string()};
    EXPECT_EQ(filesInDir(), (std::vector<std::string>{"settings.json", "settings.json.corrupt-1",
                                                      "settings.json.lock"}));

    // Other contents are another copy.
    writeText(file, R"({"JOGADAS": 5, "NADA": null})");
    FileSettingsStore{file.string()};
    // New contents take the next free number, and the first copy is left as it was.
    EXPECT_EQ(readText(file.string() + ".corrupt-2"), readText(file));
    EXPECT_EQ(readText(file.string() + ".corrupt-1"), R"({"JOGADAS": 4, "NADA": null})");
}

// The file steps of every save, written down as "step name" in order, then taken for real
// unless the step is the one to fail.
class RecordedSteps : public FileSettingsStore::FileSteps {
  public:
    RecordedSteps(std::vector<std::string>& steps, std::string failing = "")
        : _steps(steps), _failing(std::move(failing)) {}

    bool write(int fd, const std::string& path, std::string_view bytes) override {
        return take("write " + name(path)) && FileSteps::write(fd, path, bytes);
    }
    bool syncFile(int fd, const std::string& path) override {
        return take("sync " + name(path)) && FileSteps::syncFile(fd, path);
    }
    bool rename(const std::string& from, const std::string& to) override {
        return take("rename " + name(from) + " " + name(to)) && FileSteps::rename(from, to);
    }
    bool syncFolder(const std::string& folder) override {
        return take("sync folder " + name(folder)) && FileSteps::syncFolder(folder);
    }

  private:
    // Without the random end of a temporary file's name.
    static std::string name(const std::string& path) {
        // For example, settings.json.tmp-Ab12Cd has .tmp- at 13, so the first 18 characters are
        // kept and it becomes settings.json.tmp-*. Names without that part pass unchanged.
        const std::string file = fs::path(path).filename().string();
        const size_t temporary = file.find(".tmp-");
        return temporary == std::string::npos ? file : file.substr(0, temporary + 5) + "*";
    }
    bool take(const std::string& step) {
        _steps.push_back(step);
        // Fails steps that begin with _failing, so "sync settings" hits the file's sync but not
        // "sync folder". An empty prefix matches any text, hence the second test, without which a
        // recorder meant to fail nothing would fail all steps.
        if (step.rfind(_failing, 0) != 0 || _failing.empty())
            return true;
        // Leaves errno as a real I/O error would, in place of whatever an earlier call had set.
        errno = EIO;
        return false;
    }

    std::vector<std::string>& _steps;
    std::string _failing;
};

// The order is what makes a save survive a crash. Syncing the file before the rename keeps the
// settled name from pointing at contents that never reached the disk; syncing the folder after it
// makes the rename itself last.
TEST_F(FileSettingsStoreTest, ASaveWritesAndSyncsTheNewFileThenRenamesItAndSyncsTheFolder) {
    std::vector<std::string> steps;
    FileSettingsStore store(file.string(), std::make_unique<RecordedSteps>(steps));
    store.setInt("ESTRELAS", 12);
    ASSERT_TRUE(store.flush());
    const std::string folder = dir.filename().string();
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "write settings.json.tmp-*", "sync settings.json.tmp-*",
                         "rename settings.json.tmp-* settings.json", "sync folder " + folder}));
    EXPECT_EQ(FileSettingsStore(file.string()).getInt("ESTRELAS", 0), 12);
}

TEST_F(FileSettingsStoreTest, AFlushWithNothingNewSinceTheLastSaveWritesNothing) {
    std::vector<std::string> steps;
    {
        FileSettingsStore store(file.string(), std::make_unique<RecordedSteps>(steps));
        store.setInt("ESTRELAS", 12);
        ASSERT_TRUE(store.flush());
        // The measure for one full save; comparing with it, not with a number, keeps this test
        // valid if the steps change.
        const size_t oneSave = steps.size();
        EXPECT_TRUE(store.flush());
        // A change taken back is nothing new either.
        store.setInt("ESTRELAS", 13);
        // Back at the saved value, so what counts is the contents and not how many times a setter
        // was called.
        store.setInt("ESTRELAS", 12);
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(steps.size(), oneSave);
        store.setInt("ESTRELAS", 14);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(steps.size(), 2 * oneSave);
    }
    EXPECT_EQ(FileSettingsStore(file.string()).getInt("ESTRELAS", 0), 14);

    // A save that did not go through is tried again, with nothing new or not.
    steps.clear();
    // Fails at the last step, when the renamed file already holds 15. The store must still treat
    // the save as undone, or the second flush would find nothing new and report success.
    FileSettingsStore store(file.string(), std::make_unique<RecordedSteps>(steps, "sync folder"));
    store.setInt("ESTRELAS", 15);
    EXPECT_FALSE(store.flush());
    const size_t oneTry = steps.size();
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(steps.size(), 2 * oneTry);
}

TEST_F(FileSettingsStoreTest, AFailedFileStepFailsTheSaveAndKeepsTheOldFile) {
    {
        FileSettingsStore store(file.string());
        store.setInt("ESTRELAS", 500);
        ASSERT_TRUE(store.flush());
    }
    const std::string good = readText(file);
    // step is the prefix given to RecordedSteps, says the start of the reason expected in the log,
    // and replaced whether the new file has taken over by the time the step fails.
    struct Case {
        const char* step;
        std::string says;
        bool replaced;
    };
    const Case cases[] = {
        {"write", "cannot write", false},
        {"sync settings", "cannot sync", false},
        {"rename", "cannot rename", false},
        // The new file is in place, but a crash could still take it back.
        {"sync folder", "cannot sync " + dir.string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Puts the old contents back, since the folder case replaces them. No store is open at
        // this point to hold the lock.
        writeText(file, good);
        std::vector<std::string> steps;
        FileSettingsStore store(file.string(), std::make_unique<RecordedSteps>(steps, c.step));
        store.setInt("ESTRELAS", 7);
        LogCapture logs;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(logs.contains("could not save " + file.string() + ": " + c.says))
            << testing::PrintToString(logs.lines());
        // Old contents when the failure came before the rename, new ones after it. No temporary
        // file may remain either way.
        EXPECT_EQ(readText(file) == good, !c.replaced);
        EXPECT_EQ(filesInDir(), kSettingsAndLock);
    }
}

TEST_F(FileSettingsStoreTest, ASecondStoreOnAFileInUseReadsItAndNeverWrites) {
    // The null entry makes the first store keep a copy aside, so there is such a copy for the
    // second store to leave alone.
    writeText(file, R"({"ESTRELAS": 5187, "NADA": null})");
    auto first = std::make_unique<FileSettingsStore>(file.string());
    EXPECT_FALSE(first->inUse());
    const std::vector<std::string> before = filesInDir();
    // Written after the first store has started, as that store would have cleared it away. The
    // second must not: a file like this could belong to a save that the first is making.
    writeText(dir / "settings.json.tmp-abcdef", "left by a crash");

    LogCapture logs;
    FileSettingsStore second(file.string());
    EXPECT_TRUE(second.inUse());
    EXPECT_TRUE(logs.contains(file.string() + " is in use by another copy of the game"));
    EXPECT_EQ(second.getInt("ESTRELAS", 0), 5187);
    second.setInt("ESTRELAS", 1);
    logs.clear();
    // Reading works without the lock, saving does not, and the change stays in the second store's
    // memory.
    EXPECT_FALSE(second.flush());
    EXPECT_TRUE(logs.contains("could not save " + file.string() +
                              ": another copy of the game is using it"));
    EXPECT_EQ(FileSettingsStore(file.string()).getInt("ESTRELAS", 0), 5187);
    // Neither the first's temporary files nor its copy kept aside are the second's to touch.
    EXPECT_TRUE(fs::exists(dir / "settings.json.tmp-abcdef"));
    fs::remove(dir / "settings.json.tmp-abcdef");
    EXPECT_EQ(filesInDir(), before);
    // Nor is the file, whatever it holds by then: an entry to skip that no copy keeps yet, or
    // no settings at all.
    for (const std::string changed : {R"({"ESTRELAS": 5188, "LISTA": []})", R"({"ESTRELAS": )"}) {
        SCOPED_TRACE(changed);
        writeText(file, changed);
        EXPECT_TRUE(FileSettingsStore(file.string()).inUse());
        EXPECT_EQ(readText(file), changed);
        EXPECT_EQ(filesInDir(), before);
    }

    // The lock goes with its store, and the next store saves again.
    first.reset();
    FileSettingsStore next(file.string());
    EXPECT_FALSE(next.inUse());
    next.setInt("ESTRELAS", 5200);
    EXPECT_TRUE(next.flush());
}

// Real file steps that keep what each save writes; the first write can be held at a gate until
// the test lets it go, so more saves are handed over while one is on its way to the disk.
class HeldSteps : public FileSettingsStore::FileSteps {
  public:
    // Shared by the test's thread and the one that writes; the mutex guards both flags and the
    // list. Neither flag is ever reset, so after one release later writes pass straight through.
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        bool holding = false;
        std::vector<std::string> written;

        // Returns once a write has reached the gate, or at once if one already has. From then on
        // the save is taken and a newer one can no longer replace it.
        void waitUntilHolding() {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return holding; });
        }
        void release() {
            {
                // Setting open under the mutex means a waiter can't check it, find it false and
                // then miss the notification.
                const std::lock_guard lock(mutex);
                open = true;
            }
            changed.notify_all();
        }
        std::vector<std::string> writes() {
            const std::lock_guard lock(mutex);
            return written;
        }
    };

    explicit HeldSteps(Gate& gate) : _gate(gate) {}

    bool write(int fd, const std::string& path, std::string_view bytes) override {
        {
            // The block ends before the real write, so the mutex is not held during disk work.
            std::unique_lock lock(_gate.mutex);
            _gate.holding = true;
            _gate.changed.notify_all();
            _gate.changed.wait(lock, [this] { return _gate.open; });
            // Copies the bytes, as the view is good only for the length of this call. They are
            // noted after the gate opens, so a held write is not in the list yet.
            _gate.written.emplace_back(bytes);
        }
        return FileSteps::write(fd, path, bytes);
    }

  private:
    Gate& _gate;
};

class FileSettingsWriterTest : public FileSettingsStoreTest {
  protected:
    static constexpr auto kOnWriter = FileSettingsStore::Saving::OnWriterThread;
    // The text of a file with this one entry, as the store writes it: stars(1) is an opening
    // brace, an indented "ESTRELAS": 1, a closing brace and a final line break.
    static std::string stars(int count) {
        return "{\n  \"ESTRELAS\": " + std::to_string(count) + "\n}\n";
    }
};

TEST_F(FileSettingsWriterTest, WritesTheNewestSaveHandedOverAndNothingOlderAfterIt) {
    HeldSteps::Gate gate;
    FileSettingsStore store(file.string(), std::make_unique<HeldSteps>(gate), kOnWriter);
    store.setInt("ESTRELAS", 1);
    EXPECT_TRUE(store.flush());
    // Without this wait the writer might not have picked up the first save yet, and 2 or 3 could
    // replace it, leaving a list that depends on timing.
    gate.waitUntilHolding();
    // The first is on its way to the disk; of the two handed over meanwhile only the later
    // counts.
    for (const int count : {2, 3}) {
        store.setInt("ESTRELAS", count);
        EXPECT_TRUE(store.flush());
    }
    gate.release();
    store.waitForWrites();
    // 2 never reaches the disk: 3 took its place while the writer was held at the gate.
    EXPECT_EQ(gate.writes(), (std::vector<std::string>{stars(1), stars(3)}));
    EXPECT_EQ(readText(file), stars(3));

    // Nothing new since the last text handed over: nothing to write.
    EXPECT_TRUE(store.flush());
    store.waitForWrites();
    EXPECT_EQ(gate.writes().size(), 2u);
    EXPECT_EQ(filesInDir(), kSettingsAndLock);
}

// On the writer thread, flush returns true once the text is handed over, so a disk error can't
// show in its result.
TEST_F(FileSettingsWriterTest, AFailedSaveIsLoggedByTheWriterAndTriedAgainAtTheNextFlush) {
    writeText(file, stars(500));
    std::vector<std::string> steps;
    FileSettingsStore store(file.string(), std::make_unique<RecordedSteps>(steps, "rename"),
                            kOnWriter);
    store.setInt("ESTRELAS", 7);
    LogCapture logs;
    // Handed over: the disk's answer comes later, in the log.
    EXPECT_TRUE(store.flush());
    store.waitForWrites();
    EXPECT_TRUE(logs.contains("could not save " + file.string() + ": cannot rename"))
        << testing::PrintToString(logs.lines());
    EXPECT_EQ(readText(file), stars(500));
    EXPECT_EQ(filesInDir(), kSettingsAndLock);

    // The writer adds to steps from its own thread and the list has no lock, so it is read after
    // waitForWrites and not before.
    const size_t oneTry = steps.size();
    EXPECT_TRUE(store.flush());
    store.waitForWrites();
    // The value has not changed since the failed try, yet the steps run again, because a failed
    // save doesn't count as saved.
    EXPECT_EQ(steps.size(), 2 * oneTry);
}

TEST_F(FileSettingsWriterTest, GoingAwayWaitsForTheWritesItHoldsAndKeepsTheLockTillThen) {
    HeldSteps::Gate gate;
    auto store = std::make_unique<FileSettingsStore>(file.string(),
                                                     std::make_unique<HeldSteps>(gate), kOnWriter);
    store->setInt("ESTRELAS", 40);
    ASSERT_TRUE(store->flush());
    gate.waitUntilHolding();
    // The exit's save, handed over while the last is on its way.
    store->setInt("ESTRELAS", 41);
    ASSERT_TRUE(store->flush());
    // Written by one thread while the other reads it, hence atomic.
    std::atomic<bool> gone = false;
    // The store is destroyed on a second thread because its destructor blocks until the gate
    // opens, which this thread does further down. The checks up to the join are EXPECTs: an early
    // return would destroy a thread not yet joined, and that ends the process.
    std::thread exiting([&] {
        store.reset();
        gone = true;
    });
    // Time for a store that did not wait to be gone; one that waits is still there after any.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(gone);
    {
        // A second copy starting meanwhile neither plays on the file nor writes it.
        FileSettingsStore second(file.string(), nullptr, kOnWriter);
        // The lock is still held although the destructor has begun. Freed any earlier, a new copy
        // could load the settings before the last save reached the file.
        EXPECT_TRUE(second.inUse());
        second.setInt("ESTRELAS", 1);
        // False even when saving on a writer thread, since a store without the lock refuses before
        // handing anything over.
        EXPECT_FALSE(second.flush());
    }
    // Must come before the join, or both threads would wait for each other.
    gate.release();
    exiting.join();
    EXPECT_TRUE(gone);
    // Both saves are written: the one on its way and the one handed over behind it.
    EXPECT_EQ(gate.writes(), (std::vector<std::string>{stars(40), stars(41)}));
    EXPECT_EQ(readText(file), stars(41));
    EXPECT_FALSE(FileSettingsStore(file.string()).inUse());
}

TEST_F(FileSettingsStoreTest, MissingFileIsAFreshStart) {
    LogCapture logs;
    const FileSettingsStore store(file.string());
    EXPECT_TRUE(store.values().empty());
    // Said once, as news and not as a fault.
    EXPECT_EQ(logs.lines(),
              std::vector<std::string>{"[info] Settings: no file at " + file.string() +
                                       " yet, starting from defaults"});
    // The lock is taken at the start, while the settings file waits for a first save.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"settings.json.lock"});
}

// A data home is used when it is an absolute path; empty, relative and unset all fall back to
// .local/share under the home.
TEST(DefaultSettingsPath, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> dataHome;
        std::string home;
        std::string expected;
    };
    // Without a home in the environment, the account's own.
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_TRUE(account != nullptr && account->pw_dir != nullptr);
    // Copied at once, because the record from getpwuid sits in storage that a later lookup may
    // overwrite.
    const std::string accountHome = account->pw_dir;
    const Case cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg/hexhop/settings.json"},
        {"", "/home/ana", "/home/ana/.local/share/hexhop/settings.json"},
        {"relative/dir", "/home/ana", "/home/ana/.local/share/hexhop/settings.json"},
        {std::nullopt, "/home/ana", "/home/ana/.local/share/hexhop/settings.json"},
        {std::nullopt, "", accountHome + "/.local/share/hexhop/settings.json"},
    };
    // Returns a copy, as the pointer from getenv may not survive the setenv calls below, and keeps
    // unset apart from empty so that the restore is exact.
    const auto saved = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto setOrUnset = [](const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const std::optional<std::string> savedHome = saved("HOME");
    const std::optional<std::string> savedData = saved("XDG_DATA_HOME");

    for (const auto& c : cases) {
        ::setenv("HOME", c.home.c_str(), 1);
        setOrUnset("XDG_DATA_HOME", c.dataHome);
        // An EXPECT, so a failed case still reaches the lines that restore the environment for the
        // tests that follow.
        EXPECT_EQ(engine::defaultSettingsPath("hexhop"), c.expected)
            << c.dataHome.value_or("(unset)") << " " << c.home;
    }

    setOrUnset("HOME", savedHome);
    setOrUnset("XDG_DATA_HOME", savedData);
}

}  // namespace
