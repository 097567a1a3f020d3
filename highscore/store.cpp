#include "highscore/store.hpp"
// Placeholder until the store lands.
std::filesystem::path get_data_dir() { return {}; }
ScoreStore open_store() { return {}; }
std::vector<ScoreEntry> load_scores(const ScoreStore&) { return {}; }
void save_scores(const ScoreStore&, std::vector<ScoreEntry>) {}
void add_score(const ScoreStore&, const std::string&, std::int64_t) {}
