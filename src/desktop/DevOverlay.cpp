/*
 * Draws a developer's panel over the game with Dear ImGui: the scene tree and an inspector on the
 * left, frame times, time scale and saved progress on the right. Window events go through Consume,
 * whose result says whether the overlay keeps them from the game. Draw rebuilds both windows and
 * records their rectangles in windows_, by which Consume tells a press on the overlay from one on
 * the game. Edits are queued on the engine instead of being made in the middle of drawing. If
 * ImGui cannot start, ready_ stays false and Draw merely records frame times.
 */
#include "desktop/DevOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registry.h"
#include "shell/PrefKeys.h"

namespace rockhaul {

namespace {

// Read once, by the constructor, so SetOpenAtStart has an effect only before the overlay is built.
bool gOpenAtStart = false;

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontSize = 15.0f;
constexpr float kMargin = 8.0f;
constexpr float kSceneWidth = 420.0f;
constexpr float kEngineWidth = 360.0f;
constexpr float kMaxTimeScale = 4.0f;
// Saved progress is read from SQLite; twice a second is fresh enough to watch it change.
constexpr double kPrefsRefresh = 0.5;

const char* const kKnownKeys[] = {
    keys::kCurrentLevel,
    keys::kTotalLevelsUnlocked,
    keys::kTotalMycoins,
    keys::kTotalCoins,
    keys::kRewardTotal,
    keys::kTotalCarsUnlocked,
    keys::kTotalVehiclesUnlocked,
    keys::kCurrentVehicle,
    keys::kFailedReason,
    keys::kIsFirstTime,
    keys::kSound,
    keys::kOneTimeSoundCheck,
    keys::kControll,
};

const ImVec4 kHidden{0.55f, 0.55f, 0.55f, 1.0f};
const ImVec4 kWarning{1.0f, 0.45f, 0.35f, 1.0f};

}  // namespace

void DevOverlay::SetOpenAtStart(bool open) {
  gOpenAtStart = open;
}

// Needs the window's GL context to be current on this thread. Each early return first undoes what
// was already started, because the destructor does nothing while ready_ is false.
DevOverlay::DevOverlay(rh::Engine& engine) : engine_(engine) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  if (!window || !context) {
    rh::Log::Write("developer overlay: no current GL window; it stays off");
    return;
  }
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the layout is fixed; nothing to keep between runs
  io.LogFilename = nullptr;
  std::error_code ec;
  // Without the font file ImGui falls back to its built-in font. The error_code form keeps a
  // failed lookup from throwing.
  if (std::filesystem::exists(kFont, ec)) io.Fonts->AddFontFromFileTTF(kFont, kFontSize);
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.95f;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context)) {
    rh::Log::Write("developer overlay: ImGui's SDL backend did not start; it stays off");
    ImGui::DestroyContext();
    return;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    rh::Log::Write("developer overlay: ImGui's OpenGL backend did not start; it stays off");
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return;
  }
  // Set last, once both backends run: it is the condition for every later ImGui call and for the
  // tear-down.
  ready_ = true;
  open_ = gOpenAtStart;
}

DevOverlay::~DevOverlay() {
  if (!ready_) return;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// Forgets the overlay's hold and its rectangles, so stale ones cannot claim a later click.
// gameHeld_ is left alone: a drag that began in the game stays the game's when F1 opens the
// overlay halfway through.
void DevOverlay::SetOpen(bool open) {
  if (!ready_ || open == open_) return;
  open_ = open;
  overlayHeld_ = false;
  windows_.clear();
  // ImGui sets the pointer's shape while it is open; the game has only the default one.
  if (!open_) SDL_SetCursor(SDL_GetDefaultCursor());
}

// Tests against the windows as last drawn. The right and bottom edges are exclusive: a window at x
// 8 that is 420 wide covers 8 to 427.
bool DevOverlay::Over(int x, int y) const {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  return std::any_of(windows_.begin(), windows_.end(), [&](const Rect& r) {
    return fx >= r.x0 && fx < r.x1 && fy >= r.y0 && fy < r.y1;
  });
}

// Returns true when the overlay keeps the event and the game must not get it. For the left button,
// the side that took the press owns the drag and the release, wherever the pointer goes;
// overlayHeld_ and gameHeld_ record which side that is.
bool DevOverlay::Consume(const SDL_Event& e) {
  if (!ready_) return false;
  switch (e.type) {
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F1) {
        // A held F1 sends repeats; they are swallowed without toggling, or the overlay would
        // flicker open and shut.
        if (!e.key.repeat) SetOpen(!open_);
        return true;
      }
      if (!open_) return false;
      ImGui_ImplSDL2_ProcessEvent(&e);
      return ImGui::GetIO().WantCaptureKeyboard;
    case SDL_KEYUP:
      // Always seen, so that no key stays down in ImGui; always passed on, for the same
      // reason in the game.
      ImGui_ImplSDL2_ProcessEvent(&e);
      return e.key.keysym.sym == SDLK_F1;
    case SDL_TEXTINPUT:
      if (!open_) return false;
      ImGui_ImplSDL2_ProcessEvent(&e);
      return ImGui::GetIO().WantCaptureKeyboard;
    // ImGui hears of these even while closed, so its idea of the window's state is current when it
    // opens; the game gets them too.
    case SDL_WINDOWEVENT:
      ImGui_ImplSDL2_ProcessEvent(&e);
      return false;
    case SDL_MOUSEWHEEL:
      if (!open_) return false;
      ImGui_ImplSDL2_ProcessEvent(&e);
      return ImGui::GetIO().WantCaptureMouse;
    case SDL_MOUSEMOTION:
      // A drag begun in the game goes on reaching it even when it crosses an overlay window.
      if (!open_ || gameHeld_) return false;
      return overlayHeld_ || Over(e.motion.x, e.motion.y) || ImGui::GetIO().WantCaptureMouse;
    case SDL_MOUSEBUTTONDOWN: {
      if (!open_) {
        // Noted even while closed, in case the overlay opens before the button is let go.
        if (e.button.button == SDL_BUTTON_LEFT) gameHeld_ = true;
        return false;
      }
      // WantCaptureMouse is as of the last frame; the press's own point is checked too, so
      // that a click which moved onto a window in this frame stays with the overlay.
      bool keep = !gameHeld_ &&
                  (overlayHeld_ || Over(e.button.x, e.button.y) || ImGui::GetIO().WantCaptureMouse);
      if (keep) ImGui_ImplSDL2_ProcessEvent(&e);
      // The conditional picks which flag to set. Both cannot become true here, since keep requires
      // gameHeld_ to be false and is true whenever overlayHeld_ is.
      if (e.button.button == SDL_BUTTON_LEFT) (keep ? overlayHeld_ : gameHeld_) = true;
      return keep;
    }
    case SDL_MOUSEBUTTONUP:
      // Other buttons have no recorded owner, so ImGui's wish as of the last frame decides.
      if (e.button.button != SDL_BUTTON_LEFT) return open_ && ImGui::GetIO().WantCaptureMouse;
      if (overlayHeld_) {
        overlayHeld_ = false;
        return true;
      }
      gameHeld_ = false;
      return false;
    default:
      return false;
  }
}

// Times the gap since the previous call before checking whether the overlay is open, so the graph
// already has a history when it opens. The first call has no predecessor and stores only its time.
void DevOverlay::Draw() {
  uint64_t now = SDL_GetPerformanceCounter();
  if (lastDraw_ != 0) {
    // Counter ticks to milliseconds: 16,000 ticks at 1,000,000 a second give 16 ms.
    frameMs_[frameNext_] = static_cast<float>(static_cast<double>(now - lastDraw_) * 1000.0 /
                                              static_cast<double>(SDL_GetPerformanceFrequency()));
    // A ring: frameNext_ is the slot to write next, which holds the oldest time once the ring is
    // full.
    frameNext_ = (frameNext_ + 1) % kHistory;
    frameCount_ = std::min(frameCount_ + 1, kHistory);
  }
  lastDraw_ = now;
  if (!ready_ || !open_) return;

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Each window function below adds its rectangle again; the list then serves Consume until the
  // next open Draw.
  windows_.clear();
  DrawSceneWindow();
  DrawEngineWindow();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawSceneWindow() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos({kMargin, kMargin}, ImGuiCond_Always);
  // The full height less both margins, but at least 200: a display 720 high gives 704.
  ImGui::SetNextWindowSize({kSceneWidth, std::max(200.0f, display.y - 2 * kMargin)},
                           ImGuiCond_Always);
  if (ImGui::Begin(
          "Scene", nullptr,
          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse)) {
    // The tree takes 45% of the height and the inspector the rest. ImGui wants EndChild and End
    // called whatever their Begin returned, which is why neither depends on a result.
    ImGui::BeginChild("tree", {0, ImGui::GetContentRegionAvail().y * 0.45f}, true);
    rh::Scene* active = engine_.activeScene();
    const std::string activeName = active ? active->name() : std::string("(none)");
    if (ImGui::TreeNodeEx("active", ImGuiTreeNodeFlags_DefaultOpen, "Active scene: %s",
                          activeName.c_str())) {
      if (active)
        for (auto& root : active->roots()) DrawTree(*root);
      ImGui::TreePop();
    }
    if (ImGui::TreeNodeEx("persistent", ImGuiTreeNodeFlags_DefaultOpen, "Kept across loads")) {
      for (auto& root : engine_.persistentScene().roots()) DrawTree(*root);
      ImGui::TreePop();
    }
    ImGui::EndChild();
    ImGui::Separator();
    ImGui::BeginChild("inspector");
    // Asked anew each frame, as the reference can come back null.
    if (rh::GameObject* object = selected_.get())
      DrawInspector(*object);
    else
      ImGui::TextColored(kHidden, "Select an object in the tree.");
    ImGui::EndChild();
  }
  // These calls describe the current window, so they must come before End.
  ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  windows_.push_back({at.x, at.y, at.x + size.x, at.y + size.y});
  ImGui::End();
}

// Draws one object and, while its node is open, its children by recursion. The object's address
// serves as the ImGui ID, so siblings of the same name open and close independently.
void DevOverlay::DrawTree(rh::GameObject& object) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_OpenOnDoubleClick |
                             ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_ == &object) flags |= ImGuiTreeNodeFlags_Selected;
  // Grey means hidden for whatever reason, "[off]" that the object itself is switched off. A
  // switched-on child of a switched-off parent is therefore grey without the mark.
  const bool shown = object.activeInHierarchy();
  if (!shown) ImGui::PushStyleColor(ImGuiCol_Text, kHidden);
  bool expanded = ImGui::TreeNodeEx(&object, flags, "%s%s", object.name().c_str(),
                                    object.activeSelf() ? "" : "  [off]");
  if (!shown) ImGui::PopStyleColor();
  // A click that opens or closes the node does not also select it.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) {
    selected_ = &object;
    // The message was about an edit to the former selection.
    editError_.clear();
  }
  if (expanded) {
    for (auto& child : object.children()) DrawTree(*child);
    // Leaves need this too: ImGui reports them as open and pushes their ID.
    ImGui::TreePop();
  }
}

// Shows the object's state and one table of reflected fields per component. Values are read afresh
// each frame, so a rejected edit simply shows the field's current value again.
void DevOverlay::DrawInspector(rh::GameObject& object) {
  ImGui::TextWrapped("%s", object.path().c_str());
  bool active = object.activeSelf();
  if (ImGui::Checkbox("active", &active)) {
    // The queued change holds a reference and checks it when it runs, since the object may be gone
    // by then.
    rh::Ref<rh::GameObject> target = &object;
    engine_.QueueInput([target, active] {
      if (rh::GameObject* o = target.get()) o->SetActive(active);
    });
  }
  ImGui::SameLine();
  ImGui::TextColored(object.activeInHierarchy() ? ImVec4{0.5f, 0.9f, 0.5f, 1.0f} : kHidden,
                     object.activeInHierarchy() ? "shown" : "hidden");
  ImGui::SameLine();
  ImGui::TextColored(kHidden, "tag %s", object.tag().c_str());
  const glm::vec3 p = object.transform().localPosition;
  ImGui::TextColored(kHidden, "local position %.2f, %.2f, %.2f", p.x, p.y, p.z);
  if (!editError_.empty()) ImGui::TextColored(kWarning, "%s", editError_.c_str());

  for (auto& owned : object.components()) {
    rh::Component* c = owned.get();
    // Keeps two components of one class apart; PushID(&f) below does the same for the fields,
    // whose editors all share the label "##v".
    ImGui::PushID(c);
    const std::string title = c->className() + (c->enabled() ? "" : "  (disabled)");
    if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      const rh::ClassInfo* info = c->classInfo();
      if (!info || info->fields.empty()) ImGui::TextColored(kHidden, "no reflected fields");
      if (info && !info->fields.empty() &&
          ImGui::BeginTable("fields", 2,
                            ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingStretchProp)) {
        for (const rh::FieldInfo& f : info->fields) {
          ImGui::PushID(&f);
          ImGui::TableNextRow();
          ImGui::TableNextColumn();
          ImGui::TextUnformatted(f.name.c_str());
          if (f.isStatic) {
            ImGui::SameLine();
            ImGui::TextColored(kHidden, "static");
          }
          ImGui::TableNextColumn();
          ImGui::SetNextItemWidth(-FLT_MIN);
          // A local copy that the widgets edit in place. When one reports a change, the copy is
          // captured for the queued setter.
          rh::Value value = f.get ? f.get(c) : rh::Value{};
          // Lists read as their length and take no writes; everything else that reads as a
          // value writes one back through the field's own setter.
          const bool list = f.kind == "an array";
          bool changed = false;
          // Picks the editor by the type the value holds. Fields with no setter are plain text,
          // and those of no editable type show the paths of the objects they refer to, or else
          // their kind.
          if (list || !f.set) {
            if (list)
              ImGui::TextColored(kHidden, "%s items", rh::ToString(value).c_str());
            else
              ImGui::TextUnformatted(rh::ToString(value).c_str());
          } else if (auto* b = std::get_if<bool>(&value)) {
            changed = ImGui::Checkbox("##v", b);
          } else if (auto* i = std::get_if<int64_t>(&value)) {
            const int64_t step = 1;
            // Typed numbers count only on Enter, so a half-typed one is never written; the step
            // buttons act at once.
            changed = ImGui::InputScalar("##v", ImGuiDataType_S64, i, &step, nullptr, nullptr,
                                         ImGuiInputTextFlags_EnterReturnsTrue);
          } else if (auto* d = std::get_if<double>(&value)) {
            changed = ImGui::InputDouble("##v", d, 0.0, 0.0, "%.4g",
                                         ImGuiInputTextFlags_EnterReturnsTrue);
          } else if (auto* s = std::get_if<std::string>(&value)) {
            changed = ImGui::InputText("##v", s, ImGuiInputTextFlags_EnterReturnsTrue);
          } else if (f.objects) {
            std::string names;
            for (rh::GameObject* o : f.objects(c))
              names += (names.empty() ? "" : ", ") + (o ? o->path() : std::string("none"));
            ImGui::TextColored(kHidden, "%s", names.empty() ? f.kind.c_str() : names.c_str());
          } else {
            ImGui::TextColored(kHidden, "%s", f.kind.c_str());
          }
          if (changed) {
            rh::Ref<rh::Component> target = c;
            const rh::FieldInfo* field = &f;  // the registry keeps its tables for good
            // Runs from the engine's queue, so the component is looked up again, and the overlay
            // must still exist to receive the result. An empty string from the setter means
            // success and clears the earlier message.
            engine_.QueueInput([this, target, field, value] {
              rh::Component* comp = target.get();
              if (!comp) return;
              std::string err = field->set(comp, value);
              editError_ = err.empty() ? std::string() : field->name + ": " + err;
            });
          }
          ImGui::PopID();
        }
        ImGui::EndTable();
      }
    }
    ImGui::PopID();
  }
}

void DevOverlay::DrawEngineWindow() {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // Sits against the right edge: 1280 - 360 - 8 = 912. On a display too narrow for that it starts
  // at the left margin.
  ImGui::SetNextWindowPos({std::max(kMargin, display.x - kEngineWidth - kMargin), kMargin},
                          ImGuiCond_Always);
  ImGui::SetNextWindowSize({kEngineWidth, std::max(200.0f, display.y * 0.6f)}, ImGuiCond_Always);
  if (ImGui::Begin(
          "Engine", nullptr,
          ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse)) {
    // Frame times: the wall time between drawn frames.
    float last = 0.0f, worst = 0.0f, sum = 0.0f;
    std::array<float, kHistory> ordered{};
    for (size_t k = 0; k < frameCount_; ++k) {
      // Unrolls the ring, oldest first. With a history of 4, full, and frameNext_ at 1, k = 0 to 3
      // read slots 1, 2, 3, 0. Adding kHistory before subtracting keeps the sum from going below
      // zero.
      size_t at = (frameNext_ + kHistory - frameCount_ + k) % kHistory;
      ordered[k] = frameMs_[at];
      worst = std::max(worst, frameMs_[at]);
      sum += frameMs_[at];
    }
    if (frameCount_ > 0) last = ordered[frameCount_ - 1];
    // Zero before the first measurement, which avoids dividing by zero. It also sets the graph's
    // top: a mean of 16 ms gives 48, while 5 ms gives the floor of 20.
    const float mean = frameCount_ > 0 ? sum / static_cast<float>(frameCount_) : 0.0f;
    ImGui::Text("frame %.2f ms   mean %.2f   worst %.2f", last, mean, worst);
    // Scaled to the usual frames, so that one long stall does not flatten the rest.
    ImGui::PlotLines("##frames", ordered.data(), static_cast<int>(frameCount_), 0, nullptr, 0.0f,
                     std::max(20.0f, 3.0f * mean), {ImGui::GetContentRegionAvail().x, 48.0f});
    rh::Time& time = engine_.time();
    ImGui::TextColored(kHidden, "game step %.2f ms   frame %lld", time.unscaledDeltaTime() * 1000.0,
                       static_cast<long long>(time.frameCount()));

    // The slider and both buttons work on this copy, so whichever was used, a single queued call
    // sets the scale.
    float scale = static_cast<float>(time.timeScale());
    ImGui::SetNextItemWidth(-90.0f);
    bool changed = ImGui::SliderFloat("time scale", &scale, 0.0f, kMaxTimeScale, "%.2f");
    if (ImGui::Button("pause")) {
      scale = 0.0f;
      changed = true;
    }
    ImGui::SameLine();
    if (ImGui::Button("1x")) {
      scale = 1.0f;
      changed = true;
    }
    if (changed)
      engine_.QueueInput([&time, scale] { time.SetTimeScale(static_cast<double>(scale)); });

    ImGui::Separator();
    ImGui::TextUnformatted("Saved progress");
    double nowTime = time.unscaledTime();
    // Reads when prefsReadAt_ is negative, when the interval has passed (read at 10.0, again from
    // 10.5), or when the clock has gone back, which would otherwise hold up the next read.
    if (prefsReadAt_ < 0.0 || nowTime - prefsReadAt_ >= kPrefsRefresh || nowTime < prefsReadAt_) {
      prefs_ = engine_.prefs().Dump();
      prefsReadAt_ = nowTime;
    }
    // Unlike End and EndChild, EndTable may be called only when BeginTable returned true.
    if (ImGui::BeginTable(
            "prefs", 2,
            ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingStretchProp)) {
      for (const auto& [key, shown] : prefs_) {
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(key.c_str());
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(shown.c_str());
      }
      // The game's own keys that were never written read as 0 or "".
      for (const char* key : kKnownKeys) {
        // Stored keys already have a row above, so only the absent ones are added.
        bool present = std::any_of(prefs_.begin(), prefs_.end(),
                                   [key](const auto& kv) { return kv.first == key; });
        if (present) continue;
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGui::TextColored(kHidden, "%s", key);
        ImGui::TableNextColumn();
        ImGui::TextColored(kHidden, "not set");
      }
      ImGui::EndTable();
    }
  }
  ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  windows_.push_back({at.x, at.y, at.x + size.x, at.y + size.y});
  ImGui::End();
}

}  // namespace rockhaul
