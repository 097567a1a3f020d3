// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "highscore/store.hpp"

#include "highscore/format.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

const FileOps REAL_FILE_OPS = {
    [](int fd, const void* data, std::size_t size) -> std::ptrdiff_t { return ::write(fd, data, size); },
    [](int fd) { return ::fsync(fd); },
    [](const char* from, const char* to) { return std::rename(from, to); },
};

namespace {

std::string env_value(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string password_home()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int rc = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < (1u << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || !found || !found->pw_dir) return "";
        return found->pw_dir;
    }
}

// Creates DATA_DIR with its parents; false when there is none or it cannot be made.
bool make_data_dir(const ScoreStore& store)
{
    if (store.DATA_DIR.empty()) return false;
    std::error_code ec;
    fs::create_directories(store.DATA_DIR, ec);
    return !ec;
}

// A file descriptor closed when it goes out of scope.
struct OpenFile {
    int fd = -1;
    explicit OpenFile(int fd_) : fd(fd_) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (fd >= 0) ::close(fd);
    }
};

FileStamp stamp_of(const struct stat& info)
{
    return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size),
                     static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

// The score file opened for reading when it is a regular file. Without O_NONBLOCK, opening a FIFO
// waits for a writer, for ever; a device or a FIFO is no table, so the type is tested before a
// single byte is read.
int open_regular(const fs::path& path, struct stat& info)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

ByteSource source_of(int fd)
{
    return [fd](char* into, std::size_t room) -> std::ptrdiff_t {
        for (;;) {
            const ssize_t n = ::read(fd, into, room);
            if (n >= 0 || errno != EINTR) return n;
        }
    };
}

// The stable top ten as entries arrive in file order: a new entry goes below every kept one with
// at least its score, as the save's stable sort would put it. Names that are not valid UTF-8 are
// dropped as the save drops them.
void keep_best(std::vector<ScoreEntry>& best, ScoreEntry&& entry)
{
    if (best.size() == MAX_SCORES && entry.score <= best.back().score) return;
    if (!is_valid_utf8(entry.name)) return;
    const auto at = std::find_if(best.begin(), best.end(), [&](const ScoreEntry& e) { return e.score < entry.score; });
    best.insert(at, std::move(entry));
    if (best.size() > MAX_SCORES) best.pop_back();
}

// File times come from a coarse clock (a few milliseconds on Linux, two seconds on FAT), so a file
// changed this close before a read may change again without its time moving.
constexpr std::int64_t STAMP_SLACK_NS = 2'000'000'000;

std::int64_t now_ns()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The lock of add_score, held while the descriptor is open; -1 when it cannot be had in time.
// flock needs no write access, and the empty file is readable by all, so that a lock file left
// by a run under another account does not keep the owner's games from recording.
int take_lock(const ScoreStore& store)
{
    const int fd = ::open((store.DATA_DIR / "highscores.lock").c_str(),
                          O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    constexpr auto RETRY = std::chrono::milliseconds(10);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(LOCK_WAIT_MS);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd);
            return -1;
        }
        std::this_thread::sleep_for(RETRY);
    }
    return fd;
}

bool write_all(int fd, std::string_view bytes, const FileOps& ops)
{
    while (!bytes.empty()) {
        const std::ptrdiff_t n = ops.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

fs::path data_dir_for(Platform platform, const Environment& env)
{
    const fs::path home = !env.home.empty() ? env.home : env.account_home;
    switch (platform) {
    case Platform::windows: {
        const fs::path base = !env.appdata.empty() ? fs::path(env.appdata) : home;
        return base.empty() ? fs::path{} : base / "Scharrwerk";
    }
    case Platform::macos: return home.empty() ? fs::path{} : home / "Library" / "Application Support" / "Kluckerhof";
    case Platform::other: break;
    }
    return home.empty() ? fs::path{} : home / ".local" / "share" / "Kluckerhof";
}

Environment current_environment()
{
    Environment env;
    env.home = env_value("HOME");
    if (env.home.empty()) env.account_home = password_home();
    env.appdata = env_value("APPDATA");
    return env;
}

fs::path get_data_dir()
{
    try {
        return data_dir_for(THIS_PLATFORM, current_environment());
    } catch (...) {
        return {};
    }
}

ScoreStore open_store()
{
    ScoreStore store;
    store.DATA_DIR = get_data_dir();
    if (!store.DATA_DIR.empty()) store.SCORE_FILE = store.DATA_DIR / "highscores.json";
    return store;
}

std::vector<ScoreEntry> load_scores(ScoreStore& store)
{
    try {
        if (store.DATA_DIR.empty()) return {};
        struct stat info {};
        // A file that is there has its folder, so the folder is only made when there is none:
        // the high-score screen, which reads on every frame, then costs one look-up a frame.
        const bool found = ::stat(store.SCORE_FILE.c_str(), &info) == 0;
        if (!found) make_data_dir(store);
        // A FIFO or a device is not even opened.
        if (!found || !S_ISREG(info.st_mode)) {
            store.last_stamp.reset();
            return {};
        }
        if (store.last_stamp == stamp_of(info)) return store.last_entries;
        store.last_stamp.reset();
        const std::int64_t started_ns = now_ns();
        const OpenFile file(open_regular(store.SCORE_FILE, info));
        if (file.fd < 0) return {};
        std::vector<ScoreEntry> first;
        const bool read = read_entries(source_of(file.fd), [&](ScoreEntry&& e) {
            if (first.size() < MAX_SHOWN_SCORES) first.push_back(std::move(e));
        });
        if (!read) first.clear();
        const FileStamp stamp = stamp_of(info);
        if (stamp.mtime_ns < started_ns - STAMP_SLACK_NS) {
            store.last_stamp = stamp;
            store.last_entries = first;
        }
        return first;
    } catch (...) {
        store.last_stamp.reset();
        return {};
    }
}

void save_scores(const ScoreStore& store, std::vector<ScoreEntry> entries)
{
    try {
        if (!make_data_dir(store)) return;
        std::erase_if(entries, [](const ScoreEntry& e) { return !is_valid_utf8(e.name); });
        std::stable_sort(entries.begin(), entries.end(),
                         [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
        if (entries.size() > MAX_SCORES) entries.resize(MAX_SCORES);
        replace_file_atomically(store.DATA_DIR, store.SCORE_FILE, format_table(entries),
                                store.file_ops ? *store.file_ops : REAL_FILE_OPS);
    } catch (...) {
    }
}

void add_score(const ScoreStore& store, const std::string& name, std::int64_t score)
{
    try {
        if (!make_data_dir(store)) return;
        const OpenFile lock(take_lock(store));
        if (lock.fd < 0) return;
        std::vector<ScoreEntry> best;
        struct stat info {};
        if (const OpenFile file(open_regular(store.SCORE_FILE, info)); file.fd >= 0)
            if (!read_entries(source_of(file.fd), [&](ScoreEntry&& e) { keep_best(best, std::move(e)); })) best.clear();
        best.push_back(ScoreEntry{name, score});
        save_scores(store, std::move(best));
    } catch (...) {
    }
}

bool replace_file_atomically(const fs::path& dir, const fs::path& target, std::string_view bytes, const FileOps& ops)
{
    std::string temp = (dir / "hs_XXXXXX").string();
    const int fd = ::mkstemp(temp.data());  // created with mode 0600
    if (fd < 0) return false;
    // The fsync before the rename: without it a power cut soon after the rename can leave an
    // empty or partial file under the new name.
    bool ok = write_all(fd, bytes, ops) && ops.fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && ops.rename(temp.c_str(), target.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}
