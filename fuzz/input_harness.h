// Entry points of the libFuzzer targets over what reaches the game from outside its content:
// the player's files (preferences, settings, credentials, save record), the command line's
// script, image files, animator controllers, the asset manifest, service replies and the name
// lists. Shared with the corpus replay test; each answers whether the input was accepted and
// aborts when a property the game relies on breaks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// prefs.json read by the preference store (a value read back after a save is the value set),
// and the same bytes as settings.json.
bool ReadPreferences(const std::uint8_t* data, std::size_t size);
// credentials.bin beside a fixed key: an odd first byte seals the rest as the plain JSON, an
// even one takes the rest as the file. A value set then reads back after a reload.
bool ReadCredentials(const std::uint8_t* data, std::size_t size);
// A --script file.
bool ParseScript(const std::uint8_t* data, std::size_t size);
// The head of an image file (first byte: PNG when odd, SVG when even) and the raster size made
// of it, which stays within the cap.
bool ReadImageSize(const std::uint8_t* data, std::size_t size);
// An animator controller's JSON, then a few frames of an animator playing it with parameters
// driven by the input.
bool ReadAnimatorController(const std::uint8_t* data, std::size_t size);
// The asset manifest.
bool ReadAssetManifest(const std::uint8_t* data, std::size_t size);
// A service reply (first byte: login, SMS code, id check, rank, rank rows).
bool ReadServiceReply(const std::uint8_t* data, std::size_t size);
// A user-name list.
bool ReadUserNames(const std::uint8_t* data, std::size_t size);
// A save file bound to the player's record, upgraded from the file's sub version; an accepted
// record writes and reads back unchanged.
bool ReadPlayerRecord(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
