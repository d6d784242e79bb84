// The reference for the window's figures: the least an SDL2 program does
// to show a key in a window like the game's. The same window (1440×800,
// resizable, shown once it has its first frame) drawn the same way, into
// the window's surface with only the changed rectangle sent to the screen;
// a light blue bar on top as its first frame, and each typed character a
// white cell on row 11 from column 25 on, where the game's name line goes.

#define SDL_MAIN_HANDLED
#include <SDL.h>

namespace {

constexpr int kScale = 2;
constexpr int kCellWidth = 9 * kScale;
constexpr int kCellHeight = 16 * kScale;

}  // namespace

int main() {
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Echo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 720 * kScale,
                                          400 * kScale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) return 1;
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const SDL_Rect bar {0, 0, surface->w, kCellHeight};
    SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0x55, 0x55, 0xFF));
    SDL_UpdateWindowSurface(window);
    SDL_ShowWindow(window);
    SDL_StartTextInput();
    int column = 24;
    for (SDL_Event event; SDL_WaitEvent(&event) == 1;) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_TEXTINPUT && column < 80) {
            const SDL_Rect cell {column * kCellWidth, 10 * kCellHeight, kCellWidth, kCellHeight};
            SDL_FillRect(surface, &cell, SDL_MapRGB(surface->format, 0xFF, 0xFF, 0xFF));
            SDL_UpdateWindowSurfaceRects(window, &cell, 1);
            ++column;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        }
    }
    SDL_Quit();
    return 0;
}
