// SPDX-FileCopyrightText: 2026 Team Kluckerhof
// SPDX-License-Identifier: MIT

// The start-up floor of the game's libraries: the bare window of bench/bare_window.cpp that also
// opens SDL2_mixer with the library's defaults, opens one font with SDL2_ttf and loads one picture
// with SDL2_image before it presents its one filled frame, then waits to be closed: what any
// program on these libraries pays in time and memory before its first frame.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>

constexpr int WIDTH_PX = 712;
constexpr int HEIGHT_PX = 572;
constexpr int MIXER_CHUNK_FRAMES = 2048;
constexpr int FONT_SIZE_PX = 22;
// The default face of the game (fonts-dejavu-extra); the game finds it through fontconfig.
constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
// Below the working directory, as the game finds its pictures.
constexpr const char* PICTURE_FILE = "assets/BG.png";

int fail(const char* step)
{
    std::fprintf(stderr, "library floor: %s: %s\n", step, SDL_GetError());
    return 1;
}

int main(int, char**)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return fail("SDL_Init");
    if (TTF_Init() != 0) return fail("TTF_Init");
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) return fail("IMG_Init");
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, MIXER_CHUNK_FRAMES) != 0)
        return fail("Mix_OpenAudio");
    SDL_Window* window = SDL_CreateWindow("library floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH_PX,
                                          HEIGHT_PX, SDL_WINDOW_SHOWN);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen) return fail("window");
    TTF_Font* font = TTF_OpenFont(FONT_FILE, FONT_SIZE_PX);
    if (!font) return fail(FONT_FILE);
    SDL_Surface* picture = IMG_Load(PICTURE_FILE);
    if (!picture) return fail(PICTURE_FILE);

    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 200, 120, 40));
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    while (SDL_WaitEvent(&event) && event.type != SDL_QUIT && event.type != SDL_KEYDOWN) {
    }

    TTF_CloseFont(font);
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    Mix_CloseAudio();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
