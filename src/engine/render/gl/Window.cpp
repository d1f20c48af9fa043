#include "engine/render/gl/Window.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/KeyState.h"
#include "engine/render/gl/UiLayout.h"
#include "engine/render/gl/UiPointer.h"

namespace rh::gl {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullScreen = false;

  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  impl->window = SDL_CreateWindow(
      options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
      options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!impl->window) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // Without vsync (or where the driver has none) frames simply run free.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return std::make_unique<Window>(std::move(impl));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

double Window::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

void Window::Present() {
  SDL_GL_SwapWindow(impl_->window);
}

glm::vec2 Window::ToCanvas(int x, int y) const {
  // Mouse positions are in window units, which differ from pixels on high-density screens.
  int ww = 0, wh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  glm::ivec2 px = drawableSize();
  float sx = ww > 0 ? static_cast<float>(px.x) / static_cast<float>(ww) : 1.0f;
  float sy = wh > 0 ? static_cast<float>(px.y) / static_cast<float>(wh) : 1.0f;
  return Letterbox::Fit(px.x, px.y)
      .ToCanvas({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
}

namespace {

void SetKey(KeyState& keys, SDL_Keycode key, bool down) {
  switch (key) {
    case SDLK_LEFT:
    case SDLK_a:
      keys.left = down;
      break;
    case SDLK_RIGHT:
    case SDLK_d:
      keys.right = down;
      break;
    case SDLK_UP:
    case SDLK_w:
      keys.forward = down;
      break;
    case SDLK_DOWN:
    case SDLK_s:
      keys.back = down;
      break;
    case SDLK_SPACE:
      keys.handBrake = down;
      break;
    case SDLK_h:
      keys.horn = down;
      break;
    case SDLK_ESCAPE:
      if (down) keys.escapePressed = true;
      break;
    default:
      break;
  }
}

}  // namespace

bool Window::PollEvents(UiPointer& pointer, KeyState& keys) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) pointer.Leave();
        break;
      case SDL_MOUSEMOTION:
        pointer.Move(ToCanvas(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) pointer.Press(ToCanvas(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) pointer.Release(ToCanvas(e.button.x, e.button.y));
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          impl_->fullScreen = !impl_->fullScreen;
          SDL_SetWindowFullscreen(impl_->window,
                                  impl_->fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        } else if (!e.key.repeat) {
          SetKey(keys, e.key.keysym.sym, true);
        }
        break;
      case SDL_KEYUP:
        SetKey(keys, e.key.keysym.sym, false);
        break;
      default:
        break;
    }
  }
  return open;
}

bool SavePng(const std::filesystem::path& file, int width, int height, const void* rgba) {
  return stbi_write_png(file.string().c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace rh::gl
