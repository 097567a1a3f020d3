// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The high-score file at hundreds of megabytes: what the store costs a frame of the high-score
// screen while the file stands still, one read after it changed, and recording a result on top,
// with the peak memory of each; the baseline of the same run is reading the file's bytes and
// nothing else. Not a test; run it by hand (README, "Performance"):
//
//     build/bench/score_file_bench [megabytes, default 200] [folder, default the temporary folder]

#include "highscore/store.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

long peak_kib()  // VmHWM of this process
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

void set_mtime(const fs::path& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Writes the file in pieces of a megabyte: `piece(i)` gives the i-th piece until the size is reached.
void write_file(const fs::path& path, const std::string& head, const std::function<std::string(long)>& piece,
                const std::string& tail, long bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << head;
    long written = static_cast<long>(head.size());
    for (long i = 0; written < bytes; ++i) {
        const std::string p = piece(i);
        out << p;
        written += static_cast<long>(p.size());
    }
    out << tail;
}

double cpu_ms()  // processor time of this process so far; the machine is shared, so wall times alone mislead
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double raw_read_ms(const fs::path& path)
{
    const auto start = Clock::now();
    const int fd = open(path.c_str(), O_RDONLY);
    std::vector<char> buffer(64 * 1024);
    while (read(fd, buffer.data(), buffer.size()) > 0) {
    }
    close(fd);
    return ms_since(start);
}

// Runs in a child of its own so that its peak memory is its own.
void measure(const char* label, const fs::path& dir)
{
    const pid_t pid = fork();
    if (pid != 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        return;
    }
    ScoreStore store{dir, dir / "highscores.json"};
    const long bytes = static_cast<long>(fs::file_size(store.SCORE_FILE));
    const time_t an_hour_ago = std::time(nullptr) - 3600;
    set_mtime(store.SCORE_FILE, an_hour_ago);
    const long peak_at_start = peak_kib();

    const double raw_ms = raw_read_ms(store.SCORE_FILE);
    auto start = Clock::now();
    double cpu_start = cpu_ms();
    const std::size_t shown = load_scores(store).size();
    const double changed_ms = ms_since(start);
    const double changed_cpu_ms = cpu_ms() - cpu_start;

    constexpr int FRAMES = 200;
    std::vector<double> frame_ms;
    for (int i = 0; i < FRAMES; ++i) {
        start = Clock::now();
        load_scores(store);
        frame_ms.push_back(ms_since(start));
    }
    std::sort(frame_ms.begin(), frame_ms.end());

    start = Clock::now();
    cpu_start = cpu_ms();
    add_score(store, "Neu", 999);
    const double record_ms = ms_since(start);
    const double record_cpu_ms = cpu_ms() - cpu_start;
    const long peak = peak_kib();

    std::printf("%s: %.0f MB, %zu entries shown\n", label, bytes / 1e6, shown);
    std::printf("  reading the bytes alone (baseline): %.0f ms\n", raw_ms);
    std::printf("  one read after a change:            %.0f ms (%.1f x the baseline), %.0f ms of processor time\n",
                changed_ms, changed_ms / raw_ms, changed_cpu_ms);
    std::printf("  a frame while unchanged:            %.4f ms median, %.4f ms worst of %d\n",
                frame_ms[FRAMES / 2], frame_ms.back(), FRAMES);
    std::printf("  recording a result on top:          %.0f ms (%.1f x the baseline), %.0f ms of processor time\n",
                record_ms, record_ms / raw_ms, record_cpu_ms);
    std::printf("  peak memory: %.1f MB at the start, %.1f MB after all of it\n", peak_at_start / 1024.0,
                peak / 1024.0);
    std::fflush(stdout);
    _exit(0);
}

}  // namespace

int main(int argc, char** argv)
{
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 200;
    const fs::path base = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path();
    const fs::path dir = base / ("kluckerhof-score-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "highscores.json";
    const long bytes = megabytes * 1'000'000;
    const auto entries = [](long i) {
        std::string p;
        for (long j = i * 20000; j < (i + 1) * 20000; ++j)
            p += "{\"name\": \"Henne " + std::to_string(j) + "\", \"score\": " + std::to_string(j * 7 % 1000) + "},\n";
        return p;
    };
    write_file(file, "[\n", entries, "{\"name\": \"Letzte\", \"score\": 1}\n]", bytes);
    measure("a table of one-line entries", dir);
    write_file(file, "[{\"name\": \"Anna\", \"score\": 5}]", [](long) { return std::string(1'000'000, ' '); }, "",
               bytes);
    measure("a short table followed by blanks", dir);
    write_file(file, "[{\"name\": \"", [](long) { return std::string(1'000'000, 'h'); }, "\", \"score\": 5}]",
               bytes);
    measure("one name of the whole size", dir);
    fs::remove_all(dir);
    return 0;
}
