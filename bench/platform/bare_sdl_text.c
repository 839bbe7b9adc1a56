/* The physical reference of a cold start and of the app's peak memory: SDL's offscreen video
 * driver, a software renderer on a 1080x1920 surface, the UI font, one line of text drawn and
 * presented, and (when named) the question bank read into memory. Nothing else.
 *
 *   bare_sdl_text FONT_FILE [BANK_FILE]
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>

static long readWhole(const char* path, char** out) {
    FILE* file = fopen(path, "rb");
    long size = 0;
    *out = NULL;
    if (file == NULL) {
        return -1;
    }
    if (fseek(file, 0, SEEK_END) == 0) {
        size = ftell(file);
    }
    rewind(file);
    if (size > 0) {
        *out = malloc((size_t)size);
        if (*out == NULL || fread(*out, 1, (size_t)size, file) != (size_t)size) {
            size = -1;
        }
    }
    fclose(file);
    return size;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: bare_sdl_text FONT_FILE [BANK_FILE]\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        fprintf(stderr, "no SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : NULL;
    TTF_Font* font = TTF_OpenFont(argv[1], 40);
    if (renderer == NULL || font == NULL) {
        fprintf(stderr, "no renderer or font: %s\n", SDL_GetError());
        return 1;
    }
    char* bank = NULL;
    if (argc > 2 && readWhole(argv[2], &bank) < 0) {
        fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    const SDL_Color black = {0, 0, 0, 255};
    SDL_Surface* line = TTF_RenderUTF8_Blended(font, "Question 1/767", black);
    SDL_Texture* texture = line ? SDL_CreateTextureFromSurface(renderer, line) : NULL;
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderClear(renderer);
    if (texture != NULL) {
        const SDL_Rect where = {40, 40, line->w, line->h};
        SDL_RenderCopy(renderer, texture, NULL, &where);
        SDL_DestroyTexture(texture);
    }
    SDL_RenderPresent(renderer);
    SDL_FreeSurface(line);
    free(bank);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
