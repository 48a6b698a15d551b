// The table is filled here under the functions' own names.
#define QO_SDL_API_UNROUTED
#include "engine/sdl/sdl_api.h"

#include <dlfcn.h>

#include <array>

#include "engine/core/log.h"

namespace engine::sdl_api {

// Null until Load succeeds, so routed SDL calls must wait for that.
const Api* api = nullptr;

namespace {

const Api* Open() {
  static constexpr std::array<const char*, 4> kLibraries = {"libSDL2-2.0.so.0", "libSDL2_image-2.0.so.0",
                                                            "libSDL2_ttf-2.0.so.0", "libSDL2_mixer-2.0.so.0"};
  std::array<void*, kLibraries.size()> handles{};
  for (size_t i = 0; i < kLibraries.size(); ++i) {
    // RTLD_NOW makes an unresolved symbol fail here, not at a later call. The handles stay open,
    // as the table points into the libraries.
    handles[i] = ::dlopen(kLibraries[i], RTLD_NOW | RTLD_GLOBAL);
    if (!handles[i]) {
      const char* why = ::dlerror();
      LogError("The SDL library ", kLibraries[i], " could not be opened: ", why ? why : "unknown error");
      return nullptr;
    }
  }
  static Api table;
  bool complete = true;
  auto find = [&](const char* name) -> void* {
    for (void* h : handles)
      if (void* f = ::dlsym(h, name)) return f;
    // The search goes on after a miss, so one run logs every missing function.
    LogError("The SDL function ", name, " is missing");
    complete = false;
    return nullptr;
  };
#define QO_SDL_RESOLVE(f) table.f = reinterpret_cast<decltype(table.f)>(find(#f));
  QO_SDL_FUNCTIONS(QO_SDL_RESOLVE)
#undef QO_SDL_RESOLVE
  return complete ? &table : nullptr;
}

}  // namespace

const Api* Load() {
  // The static's initializer runs once, so a failure is remembered too: later calls return null
  // without trying again.
  static const Api* loaded = Open();
  api = loaded;
  return loaded;
}

}  // namespace engine::sdl_api
