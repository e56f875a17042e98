#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/AsyncOperation.h"

enum class LoadSceneMode { Single, Additive };

// A loaded scene: its name and the id its root objects carry (GameObject::sceneId()).
struct Scene {
  std::string name;
  int id = 0;
};

// Scenes are builders registered by name ("MainMenu", "Gameplay") that make the scene's objects in
// code. An asynchronous load spreads over frames, reporting progress, and builds the scene on its
// last frame (Awake of everything it makes runs together, after it is built). Unloading destroys the
// scene's roots except those kept across scene changes (dontDestroyOnLoad).
// Objects made outside any load belong to scene 0, which is not a loaded scene.
// Registrations and the list of loaded scenes belong to one World: a new World starts empty.
class SceneManager {
 public:
  using Builder = std::function<void()>;
  // Frames a load takes unless registered otherwise; the build happens on the last of them.
  static constexpr int kDefaultLoadFrames = 3;

  static void RegisterScene(std::string name, Builder builder, int loadFrames = kDefaultLoadFrames);
  static bool HasScene(std::string_view name);

  // Builds the scene at once (the start-up scene). Single mode first unloads every other scene.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads the most recently loaded scene of that name.
  static AsyncOperation UnloadSceneAsync(std::string_view name);

  static int sceneCount();
  static bool IsLoaded(std::string_view name);
  static const std::vector<Scene>& LoadedScenes();
  // The scene new root objects belong to when no load is building: the first scene loaded in Single
  // mode, else scene 0.
  static int ActiveSceneId();
};
