// The SDL2 libraries (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer) opened when a window is asked for
// rather than linked, so that a headless run never loads them nor what they pull in. The back
// end calls every SDL function through the table; the macros below route the calls.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

// Every SDL function the back end calls.
#define QO_SDL_FUNCTIONS(X) \
  X(IMG_Init) \
  X(IMG_Load) \
  X(IMG_LoadSizedSVG_RW) \
  X(IMG_Quit) \
  X(IMG_SavePNG_RW) \
  X(Mix_AllocateChannels) \
  X(Mix_CloseAudio) \
  X(Mix_FreeChunk) \
  X(Mix_GetChunk) \
  X(Mix_HaltChannel) \
  X(Mix_MasterVolume) \
  X(Mix_OpenAudio) \
  X(Mix_Pause) \
  X(Mix_PlayChannel) \
  X(Mix_Playing) \
  X(Mix_QuerySpec) \
  X(Mix_QuickLoad_RAW) \
  X(Mix_Resume) \
  X(Mix_Volume) \
  X(SDL_CreateRGBSurfaceWithFormat) \
  X(SDL_CreateRenderer) \
  X(SDL_CreateTexture) \
  X(SDL_CreateTextureFromSurface) \
  X(SDL_CreateWindow) \
  X(SDL_DestroyRenderer) \
  X(SDL_DestroyTexture) \
  X(SDL_DestroyWindow) \
  X(SDL_FreeSurface) \
  X(SDL_GetError) \
  X(SDL_GetRendererOutputSize) \
  X(SDL_GetWindowSize) \
  X(SDL_Init) \
  X(SDL_InitSubSystem) \
  X(SDL_PollEvent) \
  X(SDL_Quit) \
  X(SDL_RWFromFile) \
  X(SDL_RWFromMem) \
  X(SDL_RWclose) \
  X(SDL_RWtell) \
  X(SDL_RenderClear) \
  X(SDL_RenderCopyF) \
  X(SDL_RenderGeometry) \
  X(SDL_RenderPresent) \
  X(SDL_RenderReadPixels) \
  X(SDL_RenderSetClipRect) \
  X(SDL_SetHint) \
  X(SDL_SetRenderDrawBlendMode) \
  X(SDL_SetRenderDrawColor) \
  X(SDL_SetRenderTarget) \
  X(SDL_SetTextureAlphaMod) \
  X(SDL_SetTextureBlendMode) \
  X(SDL_SetTextureColorMod) \
  X(SDL_StartTextInput) \
  X(SDL_StopTextInput) \
  X(TTF_CloseFont) \
  X(TTF_FontAscent) \
  X(TTF_FontLineSkip) \
  X(TTF_GlyphMetrics32) \
  X(TTF_Init) \
  X(TTF_OpenFont) \
  X(TTF_OpenFontIndex) \
  X(TTF_Quit) \
  X(TTF_RenderUTF8_Blended) \
  X(TTF_SetFontStyle) \
  X(TTF_SetFontSize) \
  X(SDL_UpdateTexture) \
  X(SDL_RWFromConstMem) \
  X(SDL_ConvertSurfaceFormat) \
  X(Mix_LoadWAV)

namespace engine::sdl_api {

// Holds one function pointer per name in QO_SDL_FUNCTIONS. A name added to the list gets its
// member here and is looked up by Load with no further work, but calls go through the table only
// once the name also has a routing macro below; without one, a call would name the SDL function
// itself and need it at link time. A macro without a list entry does not compile where it is used,
// as the member is missing.
struct Api {
// decltype takes the type from the function's declaration in the SDL headers, so the member has
// its exact signature and the compiler checks a call through the table as it checks a direct one.
// X(SDL_Quit), for one, becomes a member SDL_Quit that points to a void function without
// arguments. The operand of decltype is not evaluated, so this creates no need to link the
// function.
#define QO_SDL_MEMBER(f) decltype(&::f) f = nullptr;
  // This expansion has to stand above the routing macros: below them each name would already be
  // replaced by its path through the table, and ::f could no longer name the SDL function.
  QO_SDL_FUNCTIONS(QO_SDL_MEMBER)
#undef QO_SDL_MEMBER
};

// Opens the libraries and fills the table once; null (logged) when a library or a function is
// missing. Later calls return the first answer.
const Api* Load();

// The table, once Load succeeded.
extern const Api* api;

}  // namespace engine::sdl_api

#ifndef QO_SDL_API_UNROUTED
// Each macro replaces a bare function name by the table's pointer, so IMG_Init(flags) becomes
// ::engine::sdl_api::api->IMG_Init(flags). The name at the end is not replaced again, because the
// preprocessor does not expand a macro inside its own expansion. The leading :: makes the path
// hold in whatever namespace the call stands. The pointer `api` is null until Load succeeds, so no
// routed call may run before that.
#define IMG_Init ::engine::sdl_api::api->IMG_Init
// Whole names are matched, so this macro leaves IMG_LoadSizedSVG_RW alone, just as SDL_Init leaves
// SDL_InitSubSystem alone.
#define IMG_Load ::engine::sdl_api::api->IMG_Load
#define IMG_LoadSizedSVG_RW ::engine::sdl_api::api->IMG_LoadSizedSVG_RW
#define IMG_Quit ::engine::sdl_api::api->IMG_Quit
#define IMG_SavePNG_RW ::engine::sdl_api::api->IMG_SavePNG_RW
#define Mix_AllocateChannels ::engine::sdl_api::api->Mix_AllocateChannels
#define Mix_CloseAudio ::engine::sdl_api::api->Mix_CloseAudio
#define Mix_FreeChunk ::engine::sdl_api::api->Mix_FreeChunk
#define Mix_GetChunk ::engine::sdl_api::api->Mix_GetChunk
#define Mix_HaltChannel ::engine::sdl_api::api->Mix_HaltChannel
#define Mix_MasterVolume ::engine::sdl_api::api->Mix_MasterVolume
#define Mix_OpenAudio ::engine::sdl_api::api->Mix_OpenAudio
#define Mix_Pause ::engine::sdl_api::api->Mix_Pause
#define Mix_PlayChannel ::engine::sdl_api::api->Mix_PlayChannel
#define Mix_Playing ::engine::sdl_api::api->Mix_Playing
#define Mix_QuerySpec ::engine::sdl_api::api->Mix_QuerySpec
#define Mix_QuickLoad_RAW ::engine::sdl_api::api->Mix_QuickLoad_RAW
#define Mix_Resume ::engine::sdl_api::api->Mix_Resume
#define Mix_Volume ::engine::sdl_api::api->Mix_Volume
#define SDL_CreateRGBSurfaceWithFormat ::engine::sdl_api::api->SDL_CreateRGBSurfaceWithFormat
#define SDL_CreateRenderer ::engine::sdl_api::api->SDL_CreateRenderer
#define SDL_CreateTexture ::engine::sdl_api::api->SDL_CreateTexture
#define SDL_CreateTextureFromSurface ::engine::sdl_api::api->SDL_CreateTextureFromSurface
#define SDL_CreateWindow ::engine::sdl_api::api->SDL_CreateWindow
#define SDL_DestroyRenderer ::engine::sdl_api::api->SDL_DestroyRenderer
#define SDL_DestroyTexture ::engine::sdl_api::api->SDL_DestroyTexture
#define SDL_DestroyWindow ::engine::sdl_api::api->SDL_DestroyWindow
#define SDL_FreeSurface ::engine::sdl_api::api->SDL_FreeSurface
// IMG_GetError, Mix_GetError and TTF_GetError are macros for SDL_GetError in the SDL headers, so
// they reach the table through this line and need no entries of their own.
#define SDL_GetError ::engine::sdl_api::api->SDL_GetError
#define SDL_GetRendererOutputSize ::engine::sdl_api::api->SDL_GetRendererOutputSize
#define SDL_GetWindowSize ::engine::sdl_api::api->SDL_GetWindowSize
#define SDL_Init ::engine::sdl_api::api->SDL_Init
#define SDL_InitSubSystem ::engine::sdl_api::api->SDL_InitSubSystem
#define SDL_PollEvent ::engine::sdl_api::api->SDL_PollEvent
// The libraries stay open and the table stays filled after SDL_Quit, so SDL can be started again
// without filling it anew.
#define SDL_Quit ::engine::sdl_api::api->SDL_Quit
#define SDL_RWFromFile ::engine::sdl_api::api->SDL_RWFromFile
#define SDL_RWFromMem ::engine::sdl_api::api->SDL_RWFromMem
#define SDL_RWclose ::engine::sdl_api::api->SDL_RWclose
#define SDL_RWtell ::engine::sdl_api::api->SDL_RWtell
#define SDL_RenderClear ::engine::sdl_api::api->SDL_RenderClear
#define SDL_RenderCopyF ::engine::sdl_api::api->SDL_RenderCopyF
#define SDL_RenderGeometry ::engine::sdl_api::api->SDL_RenderGeometry
#define SDL_RenderPresent ::engine::sdl_api::api->SDL_RenderPresent
#define SDL_RenderReadPixels ::engine::sdl_api::api->SDL_RenderReadPixels
#define SDL_RenderSetClipRect ::engine::sdl_api::api->SDL_RenderSetClipRect
#define SDL_SetHint ::engine::sdl_api::api->SDL_SetHint
#define SDL_SetRenderDrawBlendMode ::engine::sdl_api::api->SDL_SetRenderDrawBlendMode
#define SDL_SetRenderDrawColor ::engine::sdl_api::api->SDL_SetRenderDrawColor
#define SDL_SetRenderTarget ::engine::sdl_api::api->SDL_SetRenderTarget
#define SDL_SetTextureAlphaMod ::engine::sdl_api::api->SDL_SetTextureAlphaMod
#define SDL_SetTextureBlendMode ::engine::sdl_api::api->SDL_SetTextureBlendMode
#define SDL_SetTextureColorMod ::engine::sdl_api::api->SDL_SetTextureColorMod
#define SDL_StartTextInput ::engine::sdl_api::api->SDL_StartTextInput
#define SDL_StopTextInput ::engine::sdl_api::api->SDL_StopTextInput
#define TTF_CloseFont ::engine::sdl_api::api->TTF_CloseFont
#define TTF_FontAscent ::engine::sdl_api::api->TTF_FontAscent
#define TTF_FontLineSkip ::engine::sdl_api::api->TTF_FontLineSkip
#define TTF_GlyphMetrics32 ::engine::sdl_api::api->TTF_GlyphMetrics32
#define TTF_Init ::engine::sdl_api::api->TTF_Init
#define TTF_OpenFont ::engine::sdl_api::api->TTF_OpenFont
#define TTF_OpenFontIndex ::engine::sdl_api::api->TTF_OpenFontIndex
#define TTF_Quit ::engine::sdl_api::api->TTF_Quit
#define TTF_RenderUTF8_Blended ::engine::sdl_api::api->TTF_RenderUTF8_Blended
#define TTF_SetFontStyle ::engine::sdl_api::api->TTF_SetFontStyle
#define TTF_SetFontSize ::engine::sdl_api::api->TTF_SetFontSize
// The order of these macros need not follow the list, since each pointer is looked up by name.
#define Mix_LoadWAV ::engine::sdl_api::api->Mix_LoadWAV
#define SDL_UpdateTexture ::engine::sdl_api::api->SDL_UpdateTexture
#define SDL_RWFromConstMem ::engine::sdl_api::api->SDL_RWFromConstMem
#define SDL_ConvertSurfaceFormat ::engine::sdl_api::api->SDL_ConvertSurfaceFormat
#endif
