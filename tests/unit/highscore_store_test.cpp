// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The high-score store on the real file system, with a temporary home directory.

#include "highscore/format.hpp"
#include "highscore/store.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Makes a failed comparison of entries print each name quoted and escaped, not as raw bytes.
static void PrintTo(const ScoreEntry& e, std::ostream* os)
{
    *os << '{' << testing::PrintToString(e.name) << ", " << e.score << '}';
}

namespace {

// A file that cannot be opened gives nullopt, so a missing file is told apart from an empty one.
std::optional<std::string> read_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& path, const std::string& bytes)
{
    // Makes the parent folders, so a test can plant a file before the store has made its folder.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Counts the files that start with "hs_", the prefix of the store's temporary files as these tests
// use it; rfind at position 0 tests for a prefix.
int temp_files_in(const fs::path& dir)
{
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("hs_", 0) == 0) ++n;
    return n;
}

std::vector<ScoreEntry> full_table(std::int64_t base)
{  // ten entries, best first, names by rank
    std::vector<ScoreEntry> t;
    // With base 100 the scores run from 110 down to 101, so a result of 101 ties with the tenth
    // entry.
    for (int i = 0; i < 10; ++i) t.push_back({"Spieler " + std::to_string(i + 1) + " 🐔", base + 10 - i});
    return t;
}

// Runs fn in a child process that cannot bypass file permissions (as root: user nobody).
// Gives the child's exit status; 77 when no such process can be had here.
int run_unprivileged(const std::function<int()>& fn)
{
    const pid_t pid = fork();
    if (pid == 0) {
        // Group before user: once it has given up root, the process could no longer change its
        // group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 when the child did not exit normally, for example when a signal killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each test gets a fresh temporary folder as HOME. The store's paths are worked out from it, and
// TearDown restores the old HOME.
class HighscoreStore : public testing::Test {
protected:
    fs::path home_;
    ScoreStore store_;
    std::optional<std::string> old_home_;

    void SetUp() override
    {
        if (const char* h = std::getenv("HOME")) old_home_ = h;
        char tmpl[] = "/tmp/kh_highscore_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        home_ = tmpl;
        setenv("HOME", tmpl, 1);
        // open_store reads HOME only now, after setenv, so the data folder lies inside the
        // temporary home.
        store_ = open_store();
    }
    void TearDown() override
    {
        std::error_code ec;
        // Gives back the owner rights that UnwritableFolderLeavesTheOldFile takes away; without
        // them remove_all could not delete inside. ec swallows the error when the folder was never
        // made.
        fs::permissions(store_.DATA_DIR, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(home_, ec);
        if (old_home_)
            setenv("HOME", old_home_->c_str(), 1);
        else
            unsetenv("HOME");
    }
    std::string file() const { return read_bytes(store_.SCORE_FILE).value_or("<missing>"); }
};

TEST_F(HighscoreStore, DataDirComesFromHomeOrPasswordDatabase)
{
    // The store keeps the data folder .local/share/Kluckerhof under HOME.
    EXPECT_EQ(store_.DATA_DIR, home_ / ".local/share/Kluckerhof");
    EXPECT_EQ(store_.SCORE_FILE, home_ / ".local/share/Kluckerhof/highscores.json");
    const fs::path account_home = current_environment().account_home;  // empty: HOME is set
    EXPECT_EQ(account_home, "");
    // An empty HOME and an unset HOME both fall back to the home from the password database.
    for (const char* value : {"", static_cast<const char*>(nullptr)}) {
        if (value)
            setenv("HOME", value, 1);
        else
            unsetenv("HOME");
        const Environment env = current_environment();
        EXPECT_FALSE(env.account_home.empty());
        // get_data_dir reads the environment again on each call, so it follows the change just
        // made.
        EXPECT_EQ(get_data_dir(), fs::path(env.account_home) / ".local/share/Kluckerhof");
    }
}

TEST_F(HighscoreStore, ReadingMakesTheFolderTheFirstResultTheFile)
{
    // Loading with no file gives an empty table, yet it makes the folder; the file comes only with
    // the first result.
    EXPECT_TRUE(load_scores(store_).empty());
    EXPECT_TRUE(fs::is_directory(store_.DATA_DIR));
    EXPECT_FALSE(fs::exists(store_.SCORE_FILE));
    // With the whole tree gone, add_score must make the folders again itself.
    fs::remove_all(home_ / ".local");
    add_score(store_, "Anna", 42);
    EXPECT_EQ(file(), "[\n    {\n        \"name\": \"Anna\",\n        \"score\": 42\n    }\n]");
    EXPECT_EQ(load_scores(store_), (std::vector<ScoreEntry>{{"Anna", 42}}));
}

TEST_F(HighscoreStore, WritesExactBytesAndNamesSurviveTheRoundTrip)
{
    const std::vector<ScoreEntry> table = {
        {"Back\\slash", 7},
        {"Anna \"Huhn\"", 300},
        {"Jürgen Größe 🐔", 200},
        {"Steuer\x01zeichen\t/", 200},
    };
    save_scores(store_, table);
    EXPECT_EQ(file(), R"([
    {
        "name": "Anna \"Huhn\"",
        "score": 300
    },
    {
        "name": "Jürgen Größe 🐔",
        "score": 200
    },
    {
        "name": "Steuer\u0001zeichen\t/",
        "score": 200
    },
    {
        "name": "Back\\slash",
        "score": 7
    }
])");
    // Saved best first; the two 200s keep the order in which they were given.
    EXPECT_EQ(load_scores(store_), (std::vector<ScoreEntry>{table[1], table[2], table[3], table[0]}));
    save_scores(store_, {});
    EXPECT_EQ(file(), "[]");
    // The saved file can be read and written by its owner only.
    EXPECT_EQ(fs::status(store_.SCORE_FILE).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(HighscoreStore, NextResultRewritesOddFilesClean)
{
    const std::string one_entry = "[\n    {\n        \"name\": \"Neu\",\n        \"score\": 5\n    }\n]";
    const std::pair<const char*, std::string> cases[] = {
        {"byte order mark", "\xEF\xBB\xBF[{\"name\": \"a\", \"score\": 9}]"},
        {"not an array", R"({"name": "a", "score": 9})"},
        {"broken", "[{"},
        {"odd items only",
         R"([1, null, {"name": "a"}, {"score": 9}, {"name": "x", "score": NaN}, {"name": [], "score": 1}])"},
    };
    // Each of these files counts as an empty table, so the next result stands alone in the
    // rewritten file.
    for (const auto& [label, bytes] : cases) {
        write_bytes(store_.SCORE_FILE, bytes);
        add_score(store_, "Neu", 5);
        EXPECT_EQ(file(), one_entry) << label;
    }
    // The padded string score is read as 12, the name 7 becomes "7", score 3.9 becomes 3, and
    // "junk" and the extra members are dropped.
    write_bytes(
        store_.SCORE_FILE,
        R"([{"rank": 1, "score": "  12 ", "name": "a", "extra": {"x": 1}}, "junk", {"name": 7, "score": 3.9}])");
    add_score(store_, "Neu", 5);
    EXPECT_EQ(file(),
              "[\n    {\n        \"name\": \"a\",\n        \"score\": 12\n    },\n"
              "    {\n        \"name\": \"Neu\",\n        \"score\": 5\n    },\n"
              "    {\n        \"name\": \"7\",\n        \"score\": 3\n    }\n]");
}

TEST_F(HighscoreStore, TenStoredAndALowerOrEqualResult)
{
    save_scores(store_, full_table(100));
    const std::string before = file();
    struct stat old_info {};
    ASSERT_EQ(stat(store_.SCORE_FILE.c_str(), &old_info), 0);
    add_score(store_, "Zu schwach", 100);
    struct stat new_info {};
    ASSERT_EQ(stat(store_.SCORE_FILE.c_str(), &new_info), 0);
    // Even a result that does not enter the table makes a new file.
    EXPECT_NE(new_info.st_ino, old_info.st_ino);  // still rewritten: a new file took the old one's name
    // 101 ties with the tenth score; a tie does not enter, so the bytes stay the same.
    add_score(store_, "Gleich dem Zehnten", 101);
    EXPECT_EQ(file(), before);
    // 102 pushes out the 101 and lands after the 102 already stored.
    add_score(store_, "Besser", 102);
    const auto table = load_scores(store_);
    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table[8], (ScoreEntry{"Spieler 9 🐔", 102}));
    EXPECT_EQ(table[9], (ScoreEntry{"Besser", 102}));  // equal scores keep their order of arrival
}

TEST_F(HighscoreStore, EqualScoresKeepArrivalOrder)
{
    // Three equal results, added one after another.
    for (const char* name : {"Erste", "Zweite", "Dritte"}) add_score(store_, name, 50);
    add_score(store_, "Oben", 60);
    EXPECT_EQ(load_scores(store_),
              (std::vector<ScoreEntry>{{"Oben", 60}, {"Erste", 50}, {"Zweite", 50}, {"Dritte", 50}}));
}

TEST_F(HighscoreStore, HandEditedLongFileLoadsWhole)
{
    std::string bytes = "[";
    for (int i = 0; i < 13; ++i)
        bytes += (i ? "," : "") + std::string(R"({"name": "n", "score": )") + std::to_string(i) + "}";
    write_bytes(store_.SCORE_FILE, bytes + "]");
    const auto table = load_scores(store_);
    ASSERT_EQ(table.size(), 13u);
    EXPECT_EQ(table.front().score, 0);  // file order, not sorted
    add_score(store_, "neu", 0);
    // The next save cuts the table back to ten.
    EXPECT_EQ(load_scores(store_).size(), 10u);
}

TEST_F(HighscoreStore, FolderThatCannotBeCreated)
{
    // A plain file where the folder .local should be, so the data folder cannot be made.
    write_bytes(home_ / ".local", "a file where a folder should be");
    EXPECT_TRUE(load_scores(store_).empty());
    add_score(store_, "Anna", 1);
    EXPECT_TRUE(load_scores(store_).empty());
    EXPECT_TRUE(fs::is_regular_file(home_ / ".local"));
    // A default ScoreStore has empty paths; loading and adding must return quietly.
    ScoreStore nowhere;  // no home directory at all
    EXPECT_TRUE(load_scores(nowhere).empty());
    add_score(nowhere, "Anna", 1);
}

TEST_F(HighscoreStore, UnwritableFolderLeavesTheOldFile)
{
    save_scores(store_, full_table(0));
    const std::string before = file();
    // Others may read and enter the home, so the unprivileged child can reach the file.
    fs::permissions(home_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    // Others may read the file, so the child can load the old table.
    fs::permissions(store_.SCORE_FILE, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    // Nobody but a process that bypasses permissions can write in the data folder.
    fs::permissions(store_.DATA_DIR, fs::perms::owner_write, fs::perm_options::remove);
    ScoreStore store = store_;
    const int status = run_unprivileged([&] {
        if (access(store.DATA_DIR.c_str(), W_OK) == 0) return 77;  // permissions do not bind here
        add_score(store, "Anna", 1000);
        // Ten entries after the failed add show the old table was read and kept.
        return load_scores(store).size() == 10 ? 0 : 1;
    });
    if (status == 77) GTEST_SKIP() << "no process here is bound by file permissions";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(file(), before);
    // A failed save must leave no temporary file behind.
    EXPECT_EQ(temp_files_in(store_.DATA_DIR), 0);
}

TEST_F(HighscoreStore, FailedWriteStepLeavesTheOldFileAndNoTemporaryFile)
{
    const struct {
        const char* label;
        FileOps ops;
    } cases[] = {
        {"disk full after a short write",
         {[](int fd, const void* data, std::size_t size) -> std::ptrdiff_t {
              // Every call that asks for more than 8 bytes writes 8 of them; the first call that
              // asks for 8 or fewer fails with ENOSPC.
              if (size > 8) return write(fd, data, 8);
              errno = ENOSPC;
              return -1;
          },
          REAL_FILE_OPS.fsync, REAL_FILE_OPS.rename}},
        {"write makes no progress",
         {[](int, const void*, std::size_t) -> std::ptrdiff_t { return 0; }, REAL_FILE_OPS.fsync,
          REAL_FILE_OPS.rename}},
        {"fsync fails",
         {REAL_FILE_OPS.write,
          [](int) {
              errno = EIO;
              return -1;
          },
          REAL_FILE_OPS.rename}},
        {"rename fails",
         {REAL_FILE_OPS.write, REAL_FILE_OPS.fsync,
          [](const char*, const char*) {
              errno = ENOSPC;
              return -1;
          }}},
    };
    save_scores(store_, full_table(0));
    const std::string before = file();
    for (const auto& c : cases) {
        ScoreStore failing = store_;
        // Points at the ops of this case, which live in the cases array for the whole loop.
        failing.file_ops = &c.ops;
        // 1000 beats every stored score, so the store must try to write.
        add_score(failing, "Anna", 1000);
        EXPECT_EQ(file(), before) << c.label;
        EXPECT_EQ(temp_files_in(store_.DATA_DIR), 0) << c.label;
    }
}

TEST_F(HighscoreStore, ReaderInAnotherProcessSeesOnlyWholeTables)
{
    constexpr int SAVES = 1000;
    save_scores(store_, full_table(0));
    // Lives in an anonymous shared mapping, so the parent sees the counters the reader child
    // updates.
    struct Shared {
        std::atomic<bool> stop{false};
        std::atomic<long> reads{0}, bad{0}, changes{0};
    };
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    // Placement new builds the atomics inside the mapping itself.
    auto* shared = new (memory) Shared;
    const pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        std::string last;
        while (!shared->stop) {
            const auto bytes = read_bytes(store_.SCORE_FILE);
            // Bad is a missing file, a table not of ten, or bytes that differ from the formatted
            // table: any of these would be a half-written file.
            if (!bytes || read_table(*bytes).size() != 10 || format_table(read_table(*bytes)) != *bytes) ++shared->bad;
            if (bytes && *bytes != last) {
                ++shared->changes;
                last = *bytes;
            }
            ++shared->reads;
        }
        _exit(0);
    }
    int status = 0;
    bool reader_ended = false;
    // Reaps the reader at most once and remembers that, so its pid is not waited for a second
    // time.
    const auto reader_running = [&] {
        if (!reader_ended) reader_ended = waitpid(reader, &status, WNOHANG) == reader;
        return !reader_ended;
    };
    // On a fast disk the saves can all be over before a busy machine gives the reader its turn, so
    // they go on until the reader has seen the file change.
    const auto start = std::chrono::steady_clock::now();
    int saves = 0;
    while (saves < SAVES || (shared->changes < 2 && reader_running())) save_scores(store_, full_table(++saves));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    shared->stop = true;
    // Waits for the reader unless reader_running has already reaped it.
    if (!reader_ended) waitpid(reader, &status, 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shared->bad, 0);
    EXPECT_GT(shared->changes, 1);  // the reader really ran during the saves
    // The last save is what stays in the file.
    EXPECT_EQ(file(), format_table(full_table(saves)));
    EXPECT_EQ(temp_files_in(store_.DATA_DIR), 0);
    std::ostringstream figures;
    figures << saves << " saves in " << seconds << " s; reader: " << shared->reads << " reads, " << shared->changes
            << " versions seen";
    RecordProperty("figures", figures.str());
    std::printf("%s\n", figures.str().c_str());
    munmap(memory, sizeof(Shared));
}

}  // namespace
