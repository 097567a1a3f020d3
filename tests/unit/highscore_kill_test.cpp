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

    // A fixed seed, so that a failure can be run again with the same moments.
    std::mt19937 rng(20261216);
    std::uniform_int_distribution<int> delay_us(0, 4000);  // a save takes about a millisecond here
    std::set<std::string> versions;
    const auto start = std::chrono::steady_clock::now();
    for (int kill_no = 0; kill_no < KILLS; ++kill_no) {
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
            for (long i = 1;; ++i) save_scores(store, table(kill_no * 1'000'000L + i));
        usleep(static_cast<useconds_t>(delay_us(rng)));
        kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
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
