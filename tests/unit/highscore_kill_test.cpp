// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The store killed with SIGKILL at random moments while it saves in a loop: after every kill the
// file holds a whole table, never a part of one and never nothing.

#include "highscore/format.hpp"
#include "highscore/store.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::vector<ScoreEntry> table(long version)
{
    std::vector<ScoreEntry> t;
    for (int i = 0; i < 10; ++i) t.push_back({"Spielerin " + std::to_string(version) + " Hühnerhof", version * 10 - i});
    return t;
}

TEST(HighscoreKill, EveryKillLeavesAWholeTable)
{
    constexpr int KILLS = 1000;
    char tmpl[] = "/tmp/kh_kill_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    const ScoreStore store{dir, dir / "highscores.json", nullptr};
    save_scores(store, table(0));

    // A save takes from microseconds to many milliseconds, after the build, the disk and the load
    // on the machine, so the kills are placed by what the saver reports: it writes a byte after
    // every finished save; the parent waits for a few of them, timing them, and kills at a random
    // moment within one save's length after the last. A fixed seed, so that a failure can be run
    // again with the same choices.
    std::mt19937 rng(20261216);
    std::uniform_int_distribution<int> saves_before_kill(2, 6);
    std::uniform_real_distribution<double> into_save(0.0, 1.0);
    std::set<std::string> versions;
    const auto start = std::chrono::steady_clock::now();
    for (int kill_no = 0; kill_no < KILLS; ++kill_no) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(reports[0]);
            for (long i = 1;; ++i) {
                save_scores(store, table(kill_no * 1'000'000L + i));
                if (write(reports[1], "s", 1) != 1) _exit(1);
            }
        }
        close(reports[1]);
        const int saves = saves_before_kill(rng);
        int reported = 0;
        std::chrono::steady_clock::time_point first, last;
        for (char byte = 0; reported < saves && read(reports[0], &byte, 1) == 1; ++reported) {
            last = std::chrono::steady_clock::now();
            if (reported == 0) first = last;
        }
        if (reported == saves) {
            const auto one_save = (last - first) / (saves - 1);
            std::this_thread::sleep_for(
                std::chrono::duration_cast<std::chrono::nanoseconds>(one_save * into_save(rng)));
        }
        kill(saver, SIGKILL);
        close(reports[0]);
        int status = 0;
        waitpid(saver, &status, 0);
        ASSERT_EQ(reported, saves) << "the saver stopped reporting";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended before it was killed";

        std::ifstream in(store.SCORE_FILE, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        const auto entries = read_table(bytes);
        ASSERT_EQ(entries.size(), 10u) << "after kill " << kill_no << ":\n" << bytes;
        ASSERT_EQ(format_table(entries), bytes) << "after kill " << kill_no;
        versions.insert(bytes);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Temporary files of the saves that were cut short stay behind; the table never depends on them.
    int leftovers = 0;
    for (const auto& e : fs::directory_iterator(dir)) leftovers += e.path().filename().string().rfind("hs_", 0) == 0;
    // The kills must really have landed among the saves, between them and inside them.
    EXPECT_GT(versions.size(), KILLS / 50u);
    EXPECT_GT(leftovers, 0);

    std::ostringstream figures;
    figures << KILLS << " kills in " << seconds << " s; " << versions.size() << " tables seen; " << leftovers
            << " temporary files of cut-short saves";
    RecordProperty("figures", figures.str());
    std::printf("%s\n", figures.str().c_str());
    fs::remove_all(dir);
}

}  // namespace
