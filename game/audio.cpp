// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

#include "game/audio.hpp"

#include "game/assets.hpp"
#include "game/wav_file.hpp"

#include <cstdio>
#include <optional>
#include <utility>

namespace {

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

// Onto SDL's 0 to 128 scale, fractions cut.
int mixer_volume(double volume) { return static_cast<int>(volume * SDL_MIX_MAXVOLUME); }

// SDL's own text, never empty.
std::string sdl_error()
{
    const char* error = SDL_GetError();
    return error && *error ? error : "unbekannter Fehler";
}

// Diagnostics go out at once, so that they are seen even if the game is killed.
void say(const std::string& line)
{
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void SDLCALL mix_callback(void* mix, Uint8* stream, int len) { mix_audio(*static_cast<MixState*>(mix), stream, len); }

const CueSound& cue_of(const Audio& audio, Cue cue) { return audio.cues[static_cast<std::size_t>(cue)]; }

// Opens the track from its file and plays it from its start without end; gives the error text if
// it cannot be played. A file in the mixing rate and sample size is streamed as it is; any other
// is converted once and held whole.
std::optional<std::string> start_music(Audio& audio)
{
    MusicTrack& track = audio.music;
    // Freed first, so that a failed load leaves no stale track for the M key to replay.
    {
        const AudioLock lock(audio.device);
        audio.mix.music = MusicStream{};
    }
    track.source.reset();
    track.held = Samples{};

    RWopsPtr file(SDL_RWFromFile(track.path.c_str(), "rb"));
    if (!file) return sdl_error();
    MusicStream stream;
    if (const std::optional<PcmStretch> pcm = find_streamable_pcm(file.get())) {
        stream.data_start = pcm->data_start;
        stream.data_bytes = pcm->data_bytes;
        stream.channels = pcm->channels;
    } else {
        std::string error;
        Samples held = load_wav(file.get(), MUSIC_FORMAT, error);
        const Uint32 whole = held.length - held.length % MIX_FRAME_BYTES;
        if (whole == 0) return error.empty() ? "keine Tondaten in " + track.path : error;
        file.reset(SDL_RWFromConstMem(held.bytes.get(), static_cast<int>(whole)));
        if (!file) return sdl_error();
        stream.data_bytes = whole;
        stream.channels = MIX_SIDES;
        track.held = std::move(held);
    }
    stream.source = file.get();
    stream.volume = mixer_volume(MUSIC_VOLUME);
    stream.playing = true;
    track.source = std::move(file);
    const AudioLock lock(audio.device);
    audio.mix.music = stream;
    return std::nullopt;
}

}  // namespace

Audio::~Audio()
{
    if (device) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<Audio> open_audio()
{
    constexpr const char* WARNING = "Warnung: Mixer konnte nicht initialisiert werden (kein Sound).";
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        say(WARNING);
        return nullptr;
    }
    auto audio = std::make_shared<Audio>();
    SDL_AudioSpec wanted{};
    wanted.freq = MIX_RATE_HZ;
    wanted.format = MIX_FORMAT;
    wanted.channels = MIX_SIDES;
    wanted.samples = MIX_BUFFER_FRAMES;
    wanted.callback = mix_callback;
    wanted.userdata = &audio->mix;
    // No changes allowed: SDL converts the mix to whatever the device plays.
    audio->device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (audio->device == 0) {
        audio.reset();
        say(WARNING);
        return nullptr;
    }
    audio->music.path = resource_path(MUSIC_FILE);
    SDL_PauseAudioDevice(audio->device, 0);
    return audio;
}

Sound sound_of(const std::shared_ptr<Audio>& audio)
{
    if (!audio) return Sound{};
    Sound sound;
    sound.start_cue = [audio](Cue cue) {
        const AudioLock lock(audio->device);
        start_voice(audio->mix, cue_of(*audio, cue));
    };
    sound.stop_cue = [audio](Cue cue) {
        const AudioLock lock(audio->device);
        stop_voices(audio->mix, cue_of(*audio, cue));
    };
    sound.music_playing = [audio] {
        const AudioLock lock(audio->device);
        return audio->mix.music.playing;
    };
    sound.start_music_track = [audio] { return start_music(*audio); };
    // With no track loaded yet the title menu starts one on its next frame.
    sound.replay_loaded_music = [audio] {
        if (!audio->music.source) return;
        const AudioLock lock(audio->device);
        audio->mix.music.position = 0;
        audio->mix.music.playing = true;
    };
    sound.stop_music = [audio] {
        const AudioLock lock(audio->device);
        audio->mix.music.playing = false;
    };
    sound.menu_music = true;
    return sound;
}

Samples try_load_sound(const std::string& relative)
{
    const RWopsPtr file(SDL_RWFromFile(resource_path(relative).c_str(), "rb"));
    std::string error;  // a cue that fails to load is only silent
    return file ? load_wav(file.get(), MIX_FORMAT, error) : Samples{};
}

void load_cues(Audio& audio)
{
    for (const CueFile& entry : CUE_FILES) {
        CueSound loaded{try_load_sound(entry.file), mixer_volume(entry.volume)};
        CueSound& cue = audio.cues[static_cast<std::size_t>(entry.cue)];
        const AudioLock lock(audio.device);
        stop_voices(audio.mix, cue);  // none can play it yet, but none may point at what goes
        cue = std::move(loaded);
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
