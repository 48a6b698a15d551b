// Rasterises an SVG picture to a square PNG of the given size: icon_raster IN.svg SIZE OUT.png
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_raster IN.svg SIZE OUT.png\n");
    return 2;
  }
  // atoi gives 0 for text with no leading number, which the range check then turns away with exit
  // code 2, the code for bad arguments.
  const int size = std::atoi(argv[2]);
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "icon_raster: size %s is not 1 to 1024\n", argv[2]);
    return 2;
  }
  SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "icon_raster: %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
  // The loader leaves the stream open, and closing it before the test covers success and failure
  // alike.
  SDL_RWclose(in);
  if (!picture) {
    std::fprintf(stderr, "icon_raster: %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  const int saved = IMG_SavePNG(picture, argv[3]);
  // Freed before the result is tested, so both exits release it.
  SDL_FreeSurface(picture);
  if (saved != 0) {
    std::fprintf(stderr, "icon_raster: %s: %s\n", argv[3], IMG_GetError());
    return 1;
  }
  return 0;
}
