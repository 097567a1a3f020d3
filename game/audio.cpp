// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The cues and the music on SDL2_mixer, and the rules for when the music plays.

#include "game/audio.hpp"

#include "game/assets.hpp"

#include <cstdio>
#include <optional>
#include <utility>

namespace {

constexpr int CHUNK_FRAMES = 2048;  // sample frames per device buffer, about 46 ms at 44.1 kHz
constexpr double MUSIC_VOLUME = 0.45;
constexpr const char* MUSIC_FILE = "assets/music.wav";

struct CueFile {
    Cue cue;
    const char* file;
    double volume;  // 0.0 silent to 1.0 full
};

constexpr std::array<CueFile, CUE_KINDS> CUE_FILES{{
    {Cue::place, "assets/place.wav", 0.4},
    {Cue::match, "assets/match.wav", 0.25},
    {Cue::victory, "assets/win.wav", 0.6},
    {Cue::gameover, "assets/gameover.wav", 0.5},
    {Cue::intro, "assets/intro.wav", 0.8},
    {Cue::extro, "assets/end.wav", 0.4},
}};

// Onto the mixer's 0 to 128 scale, fractions cut.
int mixer_volume(double volume) { return static_cast<int>(volume * MIX_MAX_VOLUME); }

// Diagnostics go out at once, so that they are seen even if the game is killed.
void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

Mix_Chunk* chunk_of(const Audio& audio, Cue cue) { return audio.cues[static_cast<std::size_t>(cue)].get(); }

// Loads the track and plays it from its start without end; gives the mixer's error text if it
// cannot be played.
std::optional<std::string> start_music(Audio& audio)
{
    // Freed first (which halts it), so that a failed start leaves no stale track for the M key to
    // replay.
    audio.music.reset();
    MusicPtr music(Mix_LoadMUS(audio.music_path.c_str()));
    if (!music) return Mix_GetError();
    Mix_VolumeMusic(mixer_volume(MUSIC_VOLUME));
    if (Mix_PlayMusic(music.get(), -1) != 0) return Mix_GetError();
    audio.music = std::move(music);
    return std::nullopt;
}

}  // namespace

Audio::~Audio()
{
    // The sounds go while the mixer is still open.
    music.reset();
    for (ChunkPtr& cue : cues) cue.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Audio> open_audio()
{
    constexpr const char* WARNING = "Warnung: Mixer konnte nicht initialisiert werden (kein Sound).";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        say(WARNING);
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, CHUNK_FRAMES) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        say(WARNING);
        return nullptr;
    }
    auto audio = std::make_shared<Audio>();
    audio->music_path = resource_path(MUSIC_FILE);
    return audio;
}

Sound sound_of(const std::shared_ptr<Audio>& audio)
{
    if (!audio) return Sound{};
    Sound sound;
    // A cue that finds every channel busy is skipped.
    sound.start_cue = [audio](Cue cue) {
        if (Mix_Chunk* chunk = chunk_of(*audio, cue)) Mix_PlayChannel(-1, chunk, 0);
    };
    // A channel keeps its last chunk after it ends, so only the ones still playing it are halted.
    sound.stop_cue = [audio](Cue cue) {
        Mix_Chunk* chunk = chunk_of(*audio, cue);
        if (!chunk) return;
        const int channels = Mix_AllocateChannels(-1);
        for (int channel = 0; channel < channels; ++channel)
            if (Mix_GetChunk(channel) == chunk && Mix_Playing(channel)) Mix_HaltChannel(channel);
    };
    sound.music_playing = [] { return Mix_PlayingMusic() != 0; };
    sound.start_music_track = [audio] { return start_music(*audio); };
    // With no track loaded yet the title menu starts one on its next frame.
    sound.replay_loaded_music = [audio] {
        if (audio->music) Mix_PlayMusic(audio->music.get(), -1);
    };
    sound.stop_music = [] { Mix_HaltMusic(); };
    sound.menu_music = true;
    return sound;
}

void load_cues(Audio& audio)
{
    for (const CueFile& entry : CUE_FILES) {
        ChunkPtr chunk(Mix_LoadWAV(resource_path(entry.file).c_str()));
        if (chunk) Mix_VolumeChunk(chunk.get(), mixer_volume(entry.volume));
        audio.cues[static_cast<std::size_t>(entry.cue)] = std::move(chunk);
    }
}

void apply_menu_music_rule(Io& io)
{
    // The title menu plays music whatever the setting says.
    if (!io.sound.menu_music || io.sound.music_playing()) return;
    if (const auto error = io.sound.start_music_track()) say("Konnte Musik nicht abspielen: " + *error);
}

void apply_highscore_music_rule(const GameState& gs, Io& io)
{
    // A failure is left for the title menu to report.
    if (gs.music_on && io.sound.menu_music && !io.sound.music_playing()) io.sound.start_music_track();
}

void toggle_music(GameState& gs, Io& io)
{
    gs.music_on = !gs.music_on;
    if (gs.music_on && io.sound.menu_music)
        io.sound.replay_loaded_music();
    else
        io.sound.stop_music();
}

void start_screen_cue(Io& io, Cue cue)
{
    io.sound.stop_music();
    io.sound.start_cue(cue);
}
