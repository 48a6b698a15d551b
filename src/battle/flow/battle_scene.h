// The objects of the one scene that the battle controller and the screens find by name: the
// main, support and skin cameras, the battle background, the UI root with its two layers and
// the loading cover.
#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace BattleScene {

constexpr const char* kLoadingPath = "UIRoot/Up/Loading";
constexpr const char* kBackground = "Background";
// The battle background, drawn behind everything through the main camera.
constexpr const char* kBackgroundSprite = "Assets/Resource/Resource/Maps/Sprites/Battle_BG.svg";
// Half the main camera's visible height: the play field is 12 units wide on a 9:16 screen.
constexpr float kMainCameraSize = 10.6667f;

// Builds whatever of the scene is missing (safe to call again).
void Create();
// Writes the game's title on the loading cover, while it shows.
void ShowLoadingTitle(const std::string& title);
// Shows `message` on the loading cover (shown again when it was hidden or removed).
void ShowLoadingMessage(const std::string& message);

}  // namespace BattleScene
