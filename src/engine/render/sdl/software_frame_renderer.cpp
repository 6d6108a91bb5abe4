/*
 * Paints the requests with a short-lived painter and software renderer onto an SDL surface in
 * memory, then copies that surface row by row into the returned image. A failure to create either
 * SDL object returns an empty image.
 */
#include "engine/render/sdl/software_frame_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/render/sdl/sdl_canvas_painter.h"

namespace engine {

Image SoftwareFrameRenderer::render(const std::vector<DrawRequest>& requests, int width, int height,
                                    const Color& background, std::string& error, int scale) {
    scale = std::max(1, scale);
    width *= scale;
    height *= scale;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = SDL_GetError();
        return {};
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = SDL_GetError();
        SDL_FreeSurface(surface);
        return {};
    }
    {
        // The inner scope ends the painter's life before the renderer is destroyed.
        SdlCanvasPainter painter(renderer);
        painter.paint(requests, background, scale);
        // Flushes drawing SDL may have batched, so the surface holds the finished frame before it
        // is read.
        SDL_RenderPresent(renderer);
    }
    Image image(width, height);
    SDL_LockSurface(surface);
    std::vector<Image::Rgba> row(width);
    for (int y = 0; y < height; ++y) {
        // Rows are found by pitch, which may exceed width * 4.
        std::memcpy(row.data(), static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch,
                    width * 4);
        for (int x = 0; x < width; ++x) image.set_pixel(x, y, row[x]);
    }
    SDL_UnlockSurface(surface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace engine
