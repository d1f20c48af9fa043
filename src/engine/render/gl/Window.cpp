#include "engine/render/gl/Window.h"

#include <SDL.h>

#include <stb/stb_image_write.h>
#include <algorithm>

#include "engine/render/gl/Gl.h"
#include "engine/render/gl/KeyState.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

namespace rh::gl {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullScreen = false;
  glm::ivec2 windowedSize{0};
  bool controllers = false;  // the controller layer started
  SDL_GameController* pad = nullptr;
  PadState padState;

  ~Impl() {
    if (pad) SDL_GameControllerClose(pad);
    if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Takes the first controller there is when none is in use (at start, and when one is
  // plugged in or the used one is pulled out).
  void FindPad() {
    if (pad || !controllers) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (!SDL_IsGameController(i)) continue;
      pad = SDL_GameControllerOpen(i);
      if (pad) return;
    }
  }
  void DropPad(SDL_JoystickID id) {
    if (!pad || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id) return;
    SDL_GameControllerClose(pad);
    pad = nullptr;
    FindPad();
  }
  void ReadPad() {
    padState = PadState{};
    if (!pad) return;
    auto axis = [this](SDL_GameControllerAxis a) {
      return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
    };
    padState.connected = true;
    padState.stickX = std::clamp(axis(SDL_CONTROLLER_AXIS_LEFTX), -1.0f, 1.0f);
    padState.leftTrigger = std::clamp(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0f, 1.0f);
    padState.rightTrigger = std::clamp(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0f, 1.0f);
    padState.a = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
    padState.b = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_B) != 0;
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
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  impl->fullScreen = options.fullScreen;
  impl->windowedSize = {options.width, options.height};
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
  // A game without a controller layer still plays on the keyboard.
  impl->controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  impl->FindPad();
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

const PadState& Window::pad() const {
  return impl_->padState;
}
glm::ivec2 Window::windowedSize() const {
  return impl_->windowedSize;
}
bool Window::fullScreen() const {
  return impl_->fullScreen;
}

void Window::QueueClick(int x, int y) {
  const Uint32 id = SDL_GetWindowID(impl_->window);
  SDL_Event e{};
  e.motion = SDL_MouseMotionEvent{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
  for (Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
    e = SDL_Event{};
    e.button.type = type;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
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
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !impl_->fullScreen &&
            !(SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN))
          impl_->windowedSize = {e.window.data1, e.window.data2};
        break;
      case SDL_CONTROLLERDEVICEADDED:
        impl_->FindPad();
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        impl_->DropPad(e.cdevice.which);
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
  impl_->ReadPad();
  return open;
}

bool SavePng(const std::filesystem::path& file, int width, int height, const void* rgba) {
  return stbi_write_png(file.string().c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace rh::gl
