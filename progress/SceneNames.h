#pragma once

// The scene names the game loads and recognises; each must match its entry in the build's scene
// list (scenes/BuildScenes.cpp) to load.
namespace gf::progress::scenenames {

inline constexpr char kSplash[] = "Splash";
inline constexpr char kMainMenu[] = "MainMenu";
inline constexpr char kGamePlay[] = "GamePlay";
inline constexpr char kGameOver[] = "Game Over";
inline constexpr char kVehicleSelection[] = "Vehicle Selection";
inline constexpr char kLevelSelection[] = "Level Selection";
inline constexpr char kSingleScreenMenu[] = "Single Screen Menu";
inline constexpr char kDrivetrainDemo[] = "Drivetrain Demo";

// Recognised or asked for, never in the build's scene list: the back key knows "Mode Selection",
// and the ad hooks load "Main Menu" and "Pause", which the scene manager refuses and logs.
inline constexpr char kModeSelection[] = "Mode Selection";
inline constexpr char kAdHookMainMenu[] = "Main Menu";
inline constexpr char kAdHookPause[] = "Pause";

}  // namespace gf::progress::scenenames
