// sdl.cpp - the SDL2 back-end: a window showing the PC's picture at 4:3.
// The only file of the project that includes SDL.
#include "backend.h"
#include "host.h"

#ifdef KORVA_HAVE_SDL
#include <SDL.h>

namespace {

SDL_Window *window = nullptr;
SDL_Renderer *renderer = nullptr;
SDL_Texture *texture = nullptr;
int texw = 0, texh = 0;

int open()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
    window = SDL_CreateWindow("Korvane '97", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                              SDL_WINDOW_RESIZABLE);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 0;
    }
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 0;
    }
    // Every PC mode fills a 4:3 screen, whatever its pixel count.
    SDL_RenderSetLogicalSize(renderer, 640, 480);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    return 1;
}

void close()
{
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    texw = texh = 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void pump(uint64_t)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT && hostsinks.quit) hostsinks.quit();
    }
}

uint64_t nextdue() { return UINT64_MAX; }

void present(const uint32_t *pixels, int width, int height)
{
    if (!renderer || width <= 0 || height <= 0) return;
    if (!texture || texw != width || texh != height) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width,
                                    height);
        texw = width;
        texh = height;
    }
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

const HOST_BACKEND backend = {"sdl", open, close, pump, nextdue, present, 1};

} // namespace

const HOST_BACKEND *sdlbackend = &backend;
#else
const HOST_BACKEND *sdlbackend = nullptr;
#endif
