// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/audio.hpp"

#include "game/assets.hpp"

#include <array>
#include <cstddef>
#include <cstdio>

namespace {

constexpr int CHUNK_SIZE = 2048;
// Far more than the cues ever need at once; a cue that finds every channel busy is skipped.
constexpr int MIXER_CHANNELS = 16;
constexpr double MUSIC_VOLUME = 0.45;
constexpr const char* MUSIC_FILE = "assets/music.wav";

struct CueFile {
    Cue cue;
    const char* file;
    double volume;  // 0.0 silent to 1.0 full
};

constexpr std::array<CueFile, 6> CUE_FILES{{
    {Cue::place, "assets/place.wav", 0.4},
    {Cue::match, "assets/match.wav", 0.25},
    {Cue::victory, "assets/win.wav", 0.6},
    {Cue::gameover, "assets/gameover.wav", 0.5},
    {Cue::intro, "assets/intro.wav", 0.8},
    {Cue::extro, "assets/end.wav", 0.4},
}};

using CueChunks = std::array<ChunkPtr, CUE_FILES.size()>;

struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;

// The music operations of one Sound share this: the path formed at start-up and the loaded track.
struct MusicTrack {
    std::string path;
    MusicPtr loaded;
};

// Onto the mixer's 0 to 128 scale, fractions cut.
int mixer_volume(double volume) { return static_cast<int>(volume * MIX_MAX_VOLUME); }

// An empty text would read as success to the music rules.
std::string mixer_error()
{
    const char* error = Mix_GetError();
    return error && *error ? error : "unbekannter Fehler";
}

// Diagnostics go out at once, so that they are seen even if the game is killed.
void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

Mix_Chunk* chunk_of(const CueChunks& chunks, Cue cue) { return chunks[static_cast<std::size_t>(cue)].get(); }

}  // namespace

Sound open_audio()
{
    const bool subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystem ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, CHUNK_SIZE) != 0) {
        if (subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        say("Warnung: Mixer konnte nicht initialisiert werden (kein Sound).");
        return Sound{};
    }
    Mix_AllocateChannels(MIXER_CHANNELS);

    const auto track = std::make_shared<MusicTrack>(MusicTrack{resource_path(MUSIC_FILE), nullptr});
    Sound sound;
    sound.music_playing = [] { return Mix_PlayingMusic() != 0; };
    sound.start_music_track = [track] {
        // Freed first, so that a failed load leaves no stale track for the M key to replay.
        track->loaded.reset();
        track->loaded.reset(Mix_LoadMUS(track->path.c_str()));
        if (!track->loaded) return mixer_error();
        Mix_VolumeMusic(mixer_volume(MUSIC_VOLUME));
        if (Mix_PlayMusic(track->loaded.get(), -1) != 0) return mixer_error();
        return std::string{};
    };
    // With no track loaded yet the title menu starts one on its next frame.
    sound.replay_loaded_music = [track] {
        if (track->loaded) Mix_PlayMusic(track->loaded.get(), -1);
    };
    sound.stop_music = [] { Mix_HaltMusic(); };
    sound.menu_music = true;
    return sound;
}

ChunkPtr try_load_sound(const std::string& relative)
{
    return ChunkPtr(Mix_LoadWAV(resource_path(relative).c_str()));
}

void load_cues(Sound& sound)
{
    const auto chunks = std::make_shared<CueChunks>();
    for (const CueFile& entry : CUE_FILES) {
        ChunkPtr& chunk = (*chunks)[static_cast<std::size_t>(entry.cue)];
        chunk = try_load_sound(entry.file);
        if (chunk) Mix_VolumeChunk(chunk.get(), mixer_volume(entry.volume));
    }
    sound.start_cue = [chunks](Cue cue) {
        if (Mix_Chunk* chunk = chunk_of(*chunks, cue)) Mix_PlayChannel(-1, chunk, 0);
    };
    sound.stop_cue = [chunks](Cue cue) {
        Mix_Chunk* chunk = chunk_of(*chunks, cue);
        if (!chunk) return;
        const int channels = Mix_AllocateChannels(-1);
        for (int channel = 0; channel < channels; ++channel)
            if (Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
    };
}

void close_audio()
{
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void apply_menu_music_rule(Io& io)
{
    // The title menu plays music whatever the setting says.
    if (!io.sound.menu_music || io.sound.music_playing()) return;
    const std::string error = io.sound.start_music_track();
    if (!error.empty()) say("Konnte Musik nicht abspielen: " + error);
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
