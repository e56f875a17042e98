#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
// Textures of sprites not drawn for this many frames are freed (a label's old strings, a closed menu).
constexpr std::uint64_t kTextureIdleFrames = 300;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error(std::string("Could not create a renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error(std::string("Could not create an offscreen image of ") + std::to_string(width) + "x" +
               std::to_string(height) + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    Log::Error(std::string("Could not create the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(r, surface));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, cached] : textures_) SDL_DestroyTexture(cached.texture);
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

Vec2 SdlRenderer::pixelSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::RenderFrame(World& /*world*/) {
  ++frame_;
  const Camera* camera = Camera::main();
  const Color bg = camera ? camera->backgroundColor : clearColor;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
  SDL_RenderClear(renderer_);
  DrawWorld();
  ui_.Draw(*this);
  if (frame_ % 60 == 0) FreeUnusedTextures();
}

void SdlRenderer::DrawWorld() {
  const Camera* camera = Camera::main();
  if (!camera) {
    if (!warnedNoCamera_) Log::Warning("No main camera: world sprites are not drawn");
    warnedNoCamera_ = true;
    return;
  }
  SpriteRenderer::CollectDrawOrder(order_);
  // Consecutive sprites sharing an image go to SDL in one call.
  const Sprite* batchSprite = nullptr;
  auto flush = [&] {
    if (!indices_.empty()) DrawTriangles(batchSprite, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
  };
  for (const SpriteRenderer* sr : order_) {
    if (sr->sprite.get() != batchSprite) {
      flush();
      batchSprite = sr->sprite.get();
    }
    const SpriteRenderer::Quad q = sr->WorldQuad();
    const int base = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i < 4; ++i) {
      const Vec3 s = camera->WorldToScreenPoint(Vec3(q.corners[i]));
      vertices_.push_back({{s.x, s.y}, sr->color, q.uvs[i]});
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  flush();
}

SDL_Texture* SdlRenderer::TextureFor(const Sprite& sprite) {
  if (auto it = textures_.find(sprite.id()); it != textures_.end()) {
    it->second.lastUsedFrame = frame_;
    return it->second.texture;
  }
  const Canvas& image = sprite.image();
  if (image.empty()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(),
                                     image.height());
  if (!t) {
    Log::Error("Could not upload the sprite \"" + sprite.name() + "\": " + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, image.rgba().data(), image.width() * 4);
  sprite.LetImageGo();  // the card has it now; painted again should the texture be freed and needed
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  textures_[sprite.id()] = {t, frame_};
  return t;
}

void SdlRenderer::FreeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsedFrame > kTextureIdleFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// A sprite drawn whole into an upright rectangle in one colour (most UI images) is copied instead of
// drawn as geometry: SDL 2.26's geometry path loses some such quads at fractional positions (a
// tablet's menu icons vanished), its rectangle copy does not.
bool SdlRenderer::DrawWholeSprite(SDL_Texture* texture, std::span<const Vertex> v, std::span<const int> indices) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (v.size() != 4 || !std::equal(indices.begin(), indices.end(), std::begin(kQuad), std::end(kQuad))) return false;
  const bool upright = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                       v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x;
  // The texture coordinates of a whole sprite, to within rounding of the corners' division.
  const auto near = [](Vec2 uv, float u, float w) { return std::abs(uv.x - u) < 1e-4f && std::abs(uv.y - w) < 1e-4f; };
  const bool whole = near(v[0].uv, 0, 0) && near(v[1].uv, 1, 0) && near(v[2].uv, 1, 1) && near(v[3].uv, 0, 1);
  const bool oneColour = v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
  const float w = v[2].position.x - v[0].position.x, h = v[2].position.y - v[0].position.y;
  if (!upright || !whole || !oneColour || w <= 0.0f || h <= 0.0f) return false;
  const Color c = v[0].color;
  SDL_SetTextureColorMod(texture, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(texture, Channel(c.a));
  const SDL_FRect dst{v[0].position.x, v[0].position.y, w, h};
  SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  // The texture's modulation goes back to neutral for geometry, which colours by vertex.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

void SdlRenderer::DrawTriangles(const Sprite* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  SDL_Texture* t = nullptr;
  if (texture) {
    t = TextureFor(*texture);
    if (!t) return;
  }
  if (t && DrawWholeSprite(t, vertices, indices)) return;
  static std::vector<SDL_Vertex> sdl;  // kept between calls: drawing happens on the main thread only
  sdl.clear();
  for (const Vertex& v : vertices)
    sdl.push_back({{v.position.x, v.position.y},
                   {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)},
                   {v.uv.x, v.uv.y}});
  if (SDL_RenderGeometry(renderer_, t, sdl.data(), static_cast<int>(sdl.size()), indices.data(),
                         static_cast<int>(indices.size())) != 0) {
    // SDL draws nothing of a call it refuses: say so once per image rather than lose it silently.
    const std::string name = texture ? texture->name() : std::string("(plain colour)");
    if (refused_.insert(name).second) Log::Error("Could not draw \"" + name + "\": " + SDL_GetError());
  }
}

void SdlRenderer::SetClip(std::optional<Rect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const int x0 = static_cast<int>(std::floor(clip->x)), y0 = static_cast<int>(std::floor(clip->y));
  const int x1 = static_cast<int>(std::ceil(clip->xMax())), y1 = static_cast<int>(std::ceil(clip->yMax()));
  // SDL treats an empty clip rectangle as "no clipping"; a one-pixel rectangle off screen hides everything.
  const SDL_Rect r = (x1 > x0 && y1 > y0) ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::Present() { SDL_RenderPresent(renderer_); }

Canvas SdlRenderer::ReadPixels() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, bytes.data(), w * 4) != 0) {
    Log::Error(std::string("Could not read the frame back: ") + SDL_GetError());
    return {};
  }
  return Canvas::FromRgba(w, h, std::move(bytes));
}
