#pragma once
// The table of the ten best results, kept in one JSON file in the user's data folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ScoreEntry {
    std::string name;
    std::int64_t score = 0;
};

// The folder and the file, fixed once at start-up.
struct ScoreStore {
    std::filesystem::path DATA_DIR;
    std::filesystem::path SCORE_FILE;
};

std::filesystem::path get_data_dir();
ScoreStore open_store();

std::vector<ScoreEntry> load_scores(const ScoreStore& store);
void save_scores(const ScoreStore& store, std::vector<ScoreEntry> entries);
void add_score(const ScoreStore& store, const std::string& name, std::int64_t score);
