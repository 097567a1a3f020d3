// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The store against files and surroundings a careless user or a second game leaves behind:
// surrogate escapes, FIFOs and devices in place of the file, a file changed behind the game's back,
// two games recording at once, a symlink in place of the file.

#include "highscore/format.hpp"
#include "highscore/store.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

static void PrintTo(const ScoreEntry& e, std::ostream* os) {
    *os << '{' << testing::PrintToString(e.name) << ", " << e.score << '}';
}

namespace {

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Overwrites the file's bytes where they are (same inode) and gives it the modification time `seconds`.
void rewrite_in_place(const fs::path& path, const std::string& bytes, time_t seconds) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
}

// Runs fn in a child process and gives its exit status, or -1 when it had not ended within the
// time given (a hang; the child is then killed).
int in_child(const std::function<int()>& fn, std::chrono::seconds limit = std::chrono::seconds(10)) {
    const pid_t pid = fork();
    if (pid == 0) _exit(fn());
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HighscoreHostile : public testing::Test {
protected:
    fs::path dir_;
    ScoreStore store_;

    void SetUp() override {
        char tmpl[] = "/tmp/kh_hostile_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        store_ = ScoreStore{dir_ / "data", dir_ / "data" / "highscores.json"};
        fs::create_directories(store_.DATA_DIR);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string file() const { return read_bytes(store_.SCORE_FILE); }
};

TEST_F(HighscoreHostile, LoneSurrogateEscapeCostsOnlyItsCharacter) {
    write_bytes(store_.SCORE_FILE, R"([{"name":"A","score":9},{"name":"\ud800x","score":8},{"name":"B","score":7}])");
    EXPECT_EQ(load_scores(store_), (std::vector<ScoreEntry>{{"A", 9}, {"\uFFFDx", 8}, {"B", 7}}));
    add_score(store_, "Neu", 5);
    EXPECT_EQ(file(), format_table({{"A", 9}, {"\uFFFDx", 8}, {"B", 7}, {"Neu", 5}}));
}

TEST_F(HighscoreHostile, WhatIsNoRegularFileReadsAsEmptyAndNeverBlocks) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        const char* label;
        std::function<void()> make;
        fs::file_type left_behind;  // where a FIFO or device was linked, the link is replaced, not the target
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(mkfifo(store_.SCORE_FILE.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"link to a FIFO", [&] { fs::create_symlink(fifo, store_.SCORE_FILE); }, fs::file_type::fifo},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", store_.SCORE_FILE); },
         fs::file_type::character},
    };
    for (const auto& c : cases) {
        fs::remove(store_.SCORE_FILE);
        c.make();
        const bool linked = fs::is_symlink(fs::symlink_status(store_.SCORE_FILE));
        const fs::path target = linked ? fs::read_symlink(store_.SCORE_FILE) : fs::path{};
        ScoreStore& store = store_;
        const int status = in_child([&] {
            if (!load_scores(store).empty()) return 1;
            add_score(store, "Neu", 5);
            return load_scores(store) == std::vector<ScoreEntry>{{"Neu", 5}} ? 0 : 2;
        });
        EXPECT_EQ(status, 0) << c.label << (status == -1 ? ": the store hung" : "");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store_.SCORE_FILE))) << c.label;
        if (linked) {
            EXPECT_EQ(fs::status(target).type(), c.left_behind) << c.label;
        }
    }
}

TEST_F(HighscoreHostile, FileIsReadAgainOnlyWhenItChanged) {
    const time_t an_hour_ago = std::time(nullptr) - 3600;
    const std::string a = R"([{"name": "A", "score": 1}])";
    const std::string b = R"([{"name": "B", "score": 2}])";  // the same size as a
    write_bytes(store_.SCORE_FILE, a);
    rewrite_in_place(store_.SCORE_FILE, a, an_hour_ago);
    EXPECT_EQ(load_scores(store_), (std::vector<ScoreEntry>{{"A", 1}}));

    // New bytes under the old identity, size and time: the file counts as unchanged, so it is not read.
    rewrite_in_place(store_.SCORE_FILE, b, an_hour_ago);
    EXPECT_EQ(load_scores(store_), (std::vector<ScoreEntry>{{"A", 1}}));
    // Any one of them changed: read again.
    rewrite_in_place(store_.SCORE_FILE, b, an_hour_ago + 1);
    EXPECT_EQ(load_scores(store_), (std::vector<ScoreEntry>{{"B", 2}}));
    const fs::path other = dir_ / "other.json";
    write_bytes(other, a);
    rewrite_in_place(other, a, an_hour_ago + 1);
    fs::rename(other, store_.SCORE_FILE);  // another inode, as a save makes
    EXPECT_EQ(load_scores(store_), (std::vector<ScoreEntry>{{"A", 1}}));
    write_bytes(store_.SCORE_FILE, a + " ");
    rewrite_in_place(store_.SCORE_FILE, a + " ", an_hour_ago + 1);
    EXPECT_EQ(load_scores(store_), (std::vector<ScoreEntry>{{"A", 1}}));

    // Changed twice within the file clock's granularity: the second change is seen too.
    for (int round = 0; round < 20; ++round) {
        const std::string& now = round % 2 ? a : b;
        const int fd = ::open(store_.SCORE_FILE.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_EQ(::write(fd, now.data(), now.size()), static_cast<ssize_t>(now.size()));
        ::close(fd);
        EXPECT_EQ(load_scores(store_), read_table(now)) << "round " << round;
    }
}

// The write step of a game that stops inside its write until the test lets it go on.
int paused_fd = -1;  // the game says here that it stopped
int go_fd = -1;      // and waits for a byte here
const FileOps PAUSING_OPS = {
    [](int fd, const void* data, std::size_t size) -> std::ptrdiff_t {
        char byte = 0;
        if (::write(paused_fd, "p", 1) != 1 || ::read(go_fd, &byte, 1) != 1) return -1;
        return ::write(fd, data, size);
    },
    REAL_FILE_OPS.fsync, REAL_FILE_OPS.rename};

TEST_F(HighscoreHostile, TwoGamesRecordingAtOnceKeepBothResults) {
    save_scores(store_, {{"Alt", 5}});
    int paused[2], go[2];
    ASSERT_EQ(pipe(paused), 0);
    ASSERT_EQ(pipe(go), 0);
    paused_fd = paused[1];
    go_fd = go[0];

    // The first game has read the table and is writing its new one...
    const pid_t first = fork();
    if (first == 0) {
        ScoreStore store = store_;
        store.file_ops = &PAUSING_OPS;
        add_score(store, "Erster", 10);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(paused[0], &byte, 1), 1);
    // ...when the second records its result: on its own it would be done at once.
    const pid_t second = fork();
    if (second == 0) {
        add_score(store_, "Zweiter", 20);
        _exit(0);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LOCK_WAIT_MS / 2);
    bool second_done = false;
    while (!second_done && std::chrono::steady_clock::now() < deadline) {
        second_done = waitpid(second, &status, WNOHANG) == second;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(write(go[1], "g", 1), 1);
    waitpid(first, &status, 0);
    if (!second_done) waitpid(second, &status, 0);
    for (int fd : {paused[0], paused[1], go[0], go[1]}) close(fd);

    EXPECT_FALSE(second_done) << "the second game waited for the first";
    EXPECT_EQ(file(), format_table({{"Zweiter", 20}, {"Erster", 10}, {"Alt", 5}}));
}

TEST_F(HighscoreHostile, LockHeldTooLongMeansNotWritten) {
    save_scores(store_, {{"Alt", 5}});
    const std::string before = file();
    const int lock = ::open((store_.DATA_DIR / "highscores.lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);  // another game that does not let go
    add_score(store_, "Neu", 10);
    close(lock);
    EXPECT_EQ(file(), before);
    for (const auto& e : fs::directory_iterator(store_.DATA_DIR))
        EXPECT_NE(e.path().filename().string().rfind("hs_", 0), 0u) << "a temporary file is left: " << e.path();
}

TEST_F(HighscoreHostile, LinkInPlaceOfTheFileIsReplacedNotWrittenThrough) {
    const fs::path elsewhere = dir_ / "elsewhere.json";
    const std::string theirs = format_table({{"Fremd", 7}});
    write_bytes(elsewhere, theirs);
    fs::create_symlink(elsewhere, store_.SCORE_FILE);
    EXPECT_EQ(load_scores(store_), (std::vector<ScoreEntry>{{"Fremd", 7}}));
    add_score(store_, "Neu", 10);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store_.SCORE_FILE)));
    EXPECT_EQ(file(), format_table({{"Neu", 10}, {"Fremd", 7}}));
    EXPECT_EQ(read_bytes(elsewhere), theirs);
}

}  // namespace
