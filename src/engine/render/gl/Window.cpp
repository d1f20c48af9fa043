/*
 * Owns the SDL window, its GL context and the game controller in use, and turns SDL's events into
 * the engine's own input events. Open brings up video, window, context and controllers in that
 * order, and Impl's destructor undoes whatever part of that was reached. PollEvents then drains
 * SDL's queue, passing keys on through ToKey, and afterwards compares the pad with its last
 * reported state. The Queue methods push made-up events into the same SDL queue, so they travel
 * the path of real input. SavePng stands apart and needs no window.
 */
#include "engine/render/gl/Window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <stb/stb_image_write.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/render/gl/Gl.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

namespace rh::gl {

namespace {

// The context asked for: WebGL2 is OpenGL ES 3.0 to SDL, and rejects a core profile.
#ifdef __EMSCRIPTEN__
constexpr int kGlMinor = 0;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kGlName = "OpenGL ES 3.0 (WebGL2)";
#else
constexpr int kGlMinor = 3;
constexpr int kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kGlName = "OpenGL 3.3 core";
#endif

constexpr size_t kButtons = static_cast<size_t>(PadButton::kCount);
constexpr size_t kAxes = static_cast<size_t>(PadAxis::kCount);

// Must stay in the order of PadButton: ReadPad fills slot i from entry i, and ReportPad casts i
// back to a PadButton. An entry left out at the end would be zero, which SDL reads as button A.
constexpr std::array<SDL_GameControllerButton, kButtons> kSdlButtons = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
// Same rule as the buttons: entry i has to be the SDL axis for PadAxis value i.
constexpr std::array<SDL_GameControllerAxis, kAxes> kSdlAxes = {
    SDL_CONTROLLER_AXIS_LEFTX,  SDL_CONTROLLER_AXIS_LEFTY,       SDL_CONTROLLER_AXIS_RIGHTX,
    SDL_CONTROLLER_AXIS_RIGHTY, SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
};

// The buttons and axes of the pad in use; all at rest while none is plugged in.
struct PadReading {
  std::array<bool, kButtons> buttons{};
  std::array<float, kAxes> axes{};
};

// Letters and digits are mapped by offset, so Key has to keep kA to kZ and k0 to k9 in unbroken
// runs: SDLK_c is SDLK_a + 2 and becomes kA + 2. Keys without a counterpart give kUnknown, which
// PollEvents does not report.
Key ToKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::kA) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::k0) + (k - SDLK_0));
  switch (k) {
    case SDLK_LEFT:
      return Key::kLeft;
    case SDLK_RIGHT:
      return Key::kRight;
    case SDLK_UP:
      return Key::kUp;
    case SDLK_DOWN:
      return Key::kDown;
    case SDLK_SPACE:
      return Key::kSpace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::kEnter;
    case SDLK_ESCAPE:
      return Key::kEscape;
    case SDLK_TAB:
      return Key::kTab;
    case SDLK_BACKSPACE:
      return Key::kBackspace;
    default:
      return Key::kUnknown;
  }
}

}  // namespace

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool fullScreen = false;
  // The size to return to from full screen; PollEvents leaves it alone while full screen is on.
  glm::ivec2 windowedSize{0};
  bool controllers = false;  // the controller layer started
  SDL_GameController* pad = nullptr;
  // The state onInput was last told of. It starts at rest, so a button already held at the first
  // poll is reported as a press.
  PadReading reported;

  // Also runs when Open gives up halfway, hence the null checks. The pad closes before its
  // subsystem and the context goes before its window; video goes last because the others rest on
  // it.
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
      // A controller that fails to open leaves `pad` null, and the loop tries the next one.
      pad = SDL_GameControllerOpen(i);
      if (pad) return;
    }
  }
  void DropPad(SDL_JoystickID id) {
    // SDL names a removed device by its instance id, not by its index in the device list. Pulling
    // out a controller that is not in use changes nothing.
    if (!pad || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) != id) return;
    SDL_GameControllerClose(pad);
    pad = nullptr;
    FindPad();
  }
  PadReading ReadPad() const {
    PadReading now;
    // No pad reads as everything at rest, which ReportPad turns into releases.
    if (!pad) return now;
    for (size_t i = 0; i < kButtons; ++i)
      now.buttons[i] = SDL_GameControllerGetButton(pad, kSdlButtons[i]) != 0;
    for (size_t i = 0; i < kAxes; ++i) {
      const SDL_GameControllerAxis a = kSdlAxes[i];
      const bool trigger =
          a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      // SDL's axes run from -32768 to 32767, so the lowest raw value gives about -1.00003 and
      // needs the clamp below. Sticks end up in -1..1 and triggers in 0..1.
      const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / 32767.0f;
      now.axes[i] = std::clamp(v, trigger ? 0.0f : -1.0f, 1.0f);
    }
    return now;
  }
  // Reports what changed since the last reading, so that a pad pulled out lets go of all it held.
  void ReportPad(const std::function<void(const InputEvent&)>& onInput) {
    // Values are compared exactly and no dead zone is applied, so the slightest stick movement
    // sends an event.
    const PadReading now = ReadPad();
    for (size_t i = 0; i < kButtons; ++i)
      if (now.buttons[i] != reported.buttons[i])
        onInput(PadButtonEvent{static_cast<PadButton>(i), now.buttons[i]});
    for (size_t i = 0; i < kAxes; ++i)
      if (now.axes[i] != reported.axes[i])
        onInput(PadAxisEvent{static_cast<PadAxis>(i), now.axes[i]});
    reported = now;
  }
};

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    return nullptr;
  }
  // Made only after video has started, since its destructor shuts video down: each successful
  // start is matched by one stop.
  auto impl = std::make_unique<Impl>();
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  impl->fullScreen = options.fullScreen;
  // Recorded even when opening full screen, so that windowedSize() has an answer before the window
  // has ever been windowed.
  impl->windowedSize = {options.width, options.height};
  if (!impl->window) {
    error = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context) {
    error = std::string("no ") + kGlName + " context: " + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  // Without vsync (or where the driver has none) frames simply run free.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // A game without a controller layer still plays on the keyboard.
  impl->controllers = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Picks up a controller plugged in before the start; an added event for it later finds `pad` set
  // and does nothing.
  impl->FindPad();
  return std::make_unique<Window>(std::move(impl));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
#ifdef __EMSCRIPTEN__
  // SDL works the size out from the window and the pixel ratio; the page sets the canvas's
  // drawing size itself (it follows the frame rate), so the canvas is asked.
  emscripten_get_canvas_element_size("#canvas", &w, &h);
#else
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
#endif
  return {w, h};
}

int Window::refreshRate() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(impl_->window, &mode) != 0) return 0;
  return mode.refresh_rate;
}

// Only differences between two calls mean anything, as the counter's zero point is arbitrary.
double Window::Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

uint32_t Window::id() const {
  return SDL_GetWindowID(impl_->window);
}
glm::ivec2 Window::windowedSize() const {
  return impl_->windowedSize;
}
bool Window::fullScreen() const {
  return impl_->fullScreen;
}

void Window::SetFullScreen(bool on) {
  if (on == impl_->fullScreen) return;
  // Set before SDL is asked to switch, so that PollEvents judges size events by the new state.
  impl_->fullScreen = on;
  SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::SetWindowedSize(glm::ivec2 size) {
  impl_->windowedSize = size;
  SDL_SetWindowSize(impl_->window, size.x, size.y);
}

void Window::QueueClose() {
  SDL_Event e{};
  e.window = SDL_WindowEvent{};
  e.window.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  e.window.windowID = id();
  SDL_PushEvent(&e);
}

// The motion comes first so that the pointer is already at (x, y) when the press arrives; the
// release follows in the same batch.
void Window::QueueClick(int x, int y) {
  const Uint32 windowId = id();
  SDL_Event e{};
  e.motion = SDL_MouseMotionEvent{};
  e.motion.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId;
  e.motion.x = x;
  e.motion.y = y;
  SDL_PushEvent(&e);
  for (Uint32 type : {Uint32{SDL_MOUSEBUTTONDOWN}, Uint32{SDL_MOUSEBUTTONUP}}) {
    // SDL_Event is a union, so it is cleared before each button event to keep fields of the
    // previous one from showing through.
    e = SDL_Event{};
    e.button.type = type;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

void Window::QueueKey(Key key, bool down) {
  // The keyboard's keys that ToKey knows, searched so that the two ways stay one table.
  SDL_Keycode sym = SDLK_UNKNOWN;
  for (SDL_Keycode k : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_SPACE, SDLK_RETURN,
                        SDLK_ESCAPE, SDLK_TAB, SDLK_BACKSPACE})
    if (ToKey(k) == key) sym = k;
  for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k)
    if (ToKey(k) == key) sym = k;
  for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k)
    if (ToKey(k) == key) sym = k;
  // Key::kUnknown ends here too, as every key searched above maps to a known one. kEnter becomes
  // the main Return key, because the keypad's Enter is not in the list.
  if (sym == SDLK_UNKNOWN) return;
  SDL_Event e{};
  e.key.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = id();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  SDL_PushEvent(&e);
}

void Window::Present() {
  SDL_GL_SwapWindow(impl_->window);
}

glm::vec2 Window::ToCanvas(int x, int y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  // Mouse positions are in window units while the canvas is laid out in pixels. On a high-density
  // display the two differ, say 1280x720 against 2560x1440, so both sizes are passed.
  return WindowToCanvas({static_cast<float>(x), static_cast<float>(y)}, {ww, wh}, drawableSize());
}

glm::vec2 Window::TouchToCanvas(float x, float y) const {
  // The rh:: is needed: inside the class the plain name finds this member instead of the free
  // function.
  return rh::TouchToCanvas({x, y}, drawableSize());
}

bool Window::PollEvents(UiPointer& pointer, const std::function<void(const InputEvent&)>& onInput) {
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
        // Both the wanted state and SDL's actual one must say windowed, or a size seen during a
        // switch would overwrite the one to return to. The desktop full-screen flag includes the
        // bit tested here.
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
      case SDL_KEYDOWN:
        // Holding F11 toggles once: its repeats fall through to ToKey, which does not know the
        // key, so nothing is reported.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
          SetFullScreen(!impl_->fullScreen);
          break;
        }
        [[fallthrough]];
      case SDL_KEYUP:
        if (Key key = ToKey(e.key.keysym.sym); key != Key::kUnknown)
          onInput(KeyEvent{key, e.type == SDL_KEYDOWN, e.key.repeat != 0});
        break;
      default:
        break;
    }
  }
  // Read after the queue is drained, so that pads added or removed in this call, and SDL's latest
  // controller state, are taken into account.
  impl_->ReportPad(onInput);
  return open;
}

bool SavePng(const std::filesystem::path& file, int width, int height, const void* rgba) {
  // stb's own file writer ignores failed writes (a full disk); encode to memory, then check the
  // write and the close ourselves.
  std::string png;
  // Captures nothing, so it can be passed as a plain C callback; the string to append to arrives
  // through `out`.
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                           static_cast<size_t>(size));
  };
  // Four bytes a pixel, rows packed without gaps: a width of 1280 gives a stride of 5120. A failed
  // encode returns before the file is opened, leaving an existing one untouched.
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4)) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  // The fail state sticks, so this one check covers the open, the write and the close.
  return !out.fail();
}

}  // namespace rh::gl
