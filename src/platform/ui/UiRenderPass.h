#pragma once
#include <vector>

class DrawTarget;
class GameObject;
class UICanvas;
struct UiDrawContext;

// Draws every UI canvas over the world: canvases by sorting order, each tree depth first with a
// parent before its children and siblings in order, so later elements cover earlier ones.
class UiRenderPass {
 public:
  void Draw(DrawTarget& target);

 private:
  void DrawTree(GameObject& object, const UiDrawContext& context);
  std::vector<const UICanvas*> canvases_;
};
