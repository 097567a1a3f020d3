// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#pragma once
// The table of the ten best results, kept in one JSON file in the user's data folder.
// No SDL. The file operations are POSIX (Linux, macOS); the folder rule covers Windows too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScoreEntry {
    std::string name;
    std::int64_t score = 0;
    bool operator==(const ScoreEntry&) const = default;
};

inline constexpr std::size_t MAX_SCORES = 10;
// The high-score screen lists entries in file order; a hand-edited file can hold any number, but
// only this many reach the window (the sixteenth already stands below it).
inline constexpr std::size_t MAX_SHOWN_SCORES = 16;

// The operations of the write step that can fail on a full or broken disk; tests point a store
// at their own to make a write fail (e.g. with ENOSPC). Each behaves like its POSIX namesake.
struct FileOps {
    std::ptrdiff_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};
extern const FileOps REAL_FILE_OPS;

// What tells one version of the file from another without reading it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size_bytes = 0;
    std::int64_t mtime_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

// The folder and the file, fixed once at start-up, and what the last load_scores read, so that
// a file that keeps its stamp is not read again.
struct ScoreStore {
    std::filesystem::path DATA_DIR;
    std::filesystem::path SCORE_FILE;
    const FileOps* file_ops = nullptr;  // nullptr: REAL_FILE_OPS
    std::optional<FileStamp> last_stamp = std::nullopt;
    std::vector<ScoreEntry> last_entries = {};
};

// The folder rule as a pure function of the platform and the environment.
enum class Platform { windows, macos, other };
#if defined(_WIN32)
inline constexpr Platform THIS_PLATFORM = Platform::windows;
#elif defined(__APPLE__)
inline constexpr Platform THIS_PLATFORM = Platform::macos;
#else
inline constexpr Platform THIS_PLATFORM = Platform::other;
#endif

struct Environment {
    std::string home;          // HOME; empty when unset or empty
    std::string account_home;  // the home directory in the password database (used when home is empty)
    std::string appdata;       // APPDATA; empty when unset or empty
};
// Empty when there is no home directory to build on.
std::filesystem::path data_dir_for(Platform platform, const Environment& env);
Environment current_environment();

std::filesystem::path get_data_dir();  // data_dir_for(THIS_PLATFORM, current_environment())
ScoreStore open_store();               // DATA_DIR = get_data_dir(), SCORE_FILE = DATA_DIR/highscores.json

// The first MAX_SHOWN_SCORES entries of the file in file order, cleaned (odd items converted or
// dropped) but not sorted; empty for a missing or broken file and for anything but a regular
// file. Creates DATA_DIR. Never fails. The file is read again only when its stamp changed since
// the last read (a file changed in the last seconds is read every time: its time may not yet
// show a further change).
std::vector<ScoreEntry> load_scores(ScoreStore& store);
// Sort (stable, highest first), keep ten and replace the file atomically; entries whose name is
// not valid UTF-8 are dropped first. A failure leaves the old file as it was. Never fails.
void save_scores(const ScoreStore& store, std::vector<ScoreEntry> entries);
// Under the lock file DATA_DIR/highscores.lock (flock, so that two games recording at once both
// keep their result): read the stable top ten of the file afresh, append the result, save_scores.
// When the lock cannot be had within LOCK_WAIT_MS the result is not recorded, as for any failed
// write.
void add_score(const ScoreStore& store, const std::string& name, std::int64_t score);
inline constexpr int LOCK_WAIT_MS = 2000;

// The write step: a private temporary file "hs_XXXXXX" in dir (mkstemp), write, fsync, close,
// rename over target. On any failure the temporary file is removed and false returned.
bool replace_file_atomically(const std::filesystem::path& dir, const std::filesystem::path& target,
                             std::string_view bytes, const FileOps& ops = REAL_FILE_OPS);
