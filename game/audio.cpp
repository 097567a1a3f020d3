#include "game/audio.hpp"

// Silent until the mixer lands.
Sound open_audio() { return Sound{}; }
void load_cues(Sound&) {}
void close_audio() {}
void apply_menu_music_rule(Io&) {}
void apply_highscore_music_rule(const GameState&, Io&) {}
void toggle_music(GameState& gs, Io&) { gs.music_on = !gs.music_on; }
void start_screen_cue(Io& io, Cue cue)
{
    io.sound.stop_music();
    io.sound.start_cue(cue);
}
