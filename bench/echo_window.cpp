// The reference for the window's figures: the least an SDL2 program does
// to show a key in a window like the game's. The same window (1440×800,
// resizable, shown once its renderer stands), one streaming texture of
// 720×400 drawn at scale 2; a light blue bar on top as its first frame,
// and each typed character a white cell on row 11 from column 25 on, where
// the game's name line goes.

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 400;

void fill(SDL_Texture* texture, int x, int y, int width, int height, std::uint32_t color) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), color);
    const SDL_Rect area {x, y, width, height};
    SDL_UpdateTexture(texture, &area, pixels.data(), width * 4);
}

void show(SDL_Renderer* renderer, SDL_Texture* texture) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

}  // namespace

int main() {
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Echo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 2 * kWidth,
                                          2 * kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                        SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                    : nullptr;
    if (!texture) return 1;
    fill(texture, 0, 0, kWidth, kHeight, 0xFF000000u);
    fill(texture, 0, 0, kWidth, 16, 0xFF5555FFu);
    SDL_ShowWindow(window);
    show(renderer, texture);
    SDL_StartTextInput();
    int column = 24;
    for (SDL_Event event; SDL_WaitEvent(&event) == 1;) {
        if (event.type == SDL_QUIT) break;
        if (event.type == SDL_TEXTINPUT && column < 80) {
            fill(texture, column * 9, 10 * 16, 9, 16, 0xFFFFFFFFu);
            ++column;
            show(renderer, texture);
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) show(renderer, texture);
    }
    SDL_Quit();
    return 0;
}
