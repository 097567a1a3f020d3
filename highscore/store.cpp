// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "highscore/store.hpp"

#include "highscore/format.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

const FileOps REAL_FILE_OPS = {
    [](int fd, const void* data, std::size_t size) -> std::ptrdiff_t { return ::write(fd, data, size); },
    [](int fd) { return ::fsync(fd); },
    [](const char* from, const char* to) { return std::rename(from, to); },
};

namespace {

std::string env_value(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string password_home() {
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
bool make_data_dir(const ScoreStore& store) {
    if (store.DATA_DIR.empty()) return false;
    std::error_code ec;
    fs::create_directories(store.DATA_DIR, ec);
    return !ec;
}

bool read_file(const fs::path& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    char chunk[16384];
    while (ok) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0)
            out.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0)
            break;
        else if (errno != EINTR)
            ok = false;
    }
    ::close(fd);
    return ok;
}

bool write_all(int fd, std::string_view bytes, const FileOps& ops) {
    while (!bytes.empty()) {
        const std::ptrdiff_t n = ops.write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

fs::path data_dir_for(Platform platform, const Environment& env) {
    const fs::path home = !env.home.empty() ? env.home : env.account_home;
    switch (platform) {
        case Platform::windows: {
            const fs::path base = !env.appdata.empty() ? fs::path(env.appdata) : home;
            return base.empty() ? fs::path{} : base / "Scharrwerk";
        }
        case Platform::macos:
            return home.empty() ? fs::path{} : home / "Library" / "Application Support" / "Kluckerhof";
        case Platform::other:
            break;
    }
    return home.empty() ? fs::path{} : home / ".local" / "share" / "Kluckerhof";
}

Environment current_environment() {
    Environment env;
    env.home = env_value("HOME");
    if (env.home.empty()) env.account_home = password_home();
    env.appdata = env_value("APPDATA");
    return env;
}

fs::path get_data_dir() {
    try {
        return data_dir_for(THIS_PLATFORM, current_environment());
    } catch (...) {
        return {};
    }
}

ScoreStore open_store() {
    ScoreStore store;
    store.DATA_DIR = get_data_dir();
    if (!store.DATA_DIR.empty()) store.SCORE_FILE = store.DATA_DIR / "highscores.json";
    return store;
}

std::vector<ScoreEntry> load_scores(const ScoreStore& store) {
    try {
        if (!make_data_dir(store)) return {};
        std::string bytes;
        if (!read_file(store.SCORE_FILE, bytes)) return {};
        return read_table(bytes);
    } catch (...) {
        return {};
    }
}

void save_scores(const ScoreStore& store, std::vector<ScoreEntry> entries) {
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

void add_score(const ScoreStore& store, const std::string& name, std::int64_t score) {
    try {
        std::vector<ScoreEntry> entries = load_scores(store);
        entries.push_back(ScoreEntry{name, score});
        save_scores(store, std::move(entries));
    } catch (...) {
    }
}

bool replace_file_atomically(const fs::path& dir, const fs::path& target, std::string_view bytes,
                             const FileOps& ops) {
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
