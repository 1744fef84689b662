/*
 * Runs the game's one window on SDL2: it opens the window with its GL context, renderer and sound
 * device, feeds events to the input model, and takes it all down again. The static Window methods
 * share a single State reached through S(), where a null window means closed. Open adds a hook to
 * the world; at each frame end the hook presents the picture, syncs the audio voices and polls
 * events, which HandleEvent passes on to Input, Screen and Application. Close copes with a
 * half-made window, so Open also calls it when a later step fails.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/Device.h"
#include "engine/render/Display.h"
#include "engine/render/Screen.h"
#include "engine/window/GLRenderer.h"
#include "engine/window/KeyMap.h"

namespace engine {

namespace {
struct State {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GLRenderer> renderer;
  // Set by SDL_QUIT and cleared by the next successful Open, so it still reads true after Close.
  bool closeRequested = false;
  bool minimized = false;
  long hookWorld = -1;  // the world reset count when the frame-end hook was added
  // 0 means no device is open; SDL never hands out 0 as a device id.
  SDL_AudioDeviceID audio = 0;
  // SDL's finger ids mapped to the small touch numbers given to Input, for fingers now down.
  std::map<SDL_FingerID, int> fingers;
  int nextFinger = 0;
};
// Built on first use, so a call made during static initialisation still finds a constructed State.
State& S() {
  static State s;
  return s;
}

#if defined(__SANITIZE_ADDRESS__)
// The GL driver keeps allocations until the process ends. Closing the window unloads it,
// and the leak check at exit could then no longer name the driver behind them (the
// suppression list matches by library), so sanitizer builds keep the drivers loaded.
void KeepGraphicsDriversLoaded() {
  // Must run once a context exists, because the driver libraries are loaded by then. The callback
  // returns 0 to keep the walk going through every loaded library.
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // RTLD_NOLOAD opens nothing new; together with RTLD_NODELETE it marks the library already
        // in memory as never to be unloaded.
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void KeepGraphicsDriversLoaded() {}
#endif

// Drawable pixels per window unit (2 on a doubled-density screen).
Vector2 PixelScale() {
  // The sizes start at 1 and a zero window size yields a scale of 1, so there is no division by
  // zero. A 1280-wide window with 2560 drawable pixels gives 2.
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(S().window, &ww, &wh);
  SDL_GL_GetDrawableSize(S().window, &dw, &dh);
  return {ww > 0 ? static_cast<float>(dw) / ww : 1.0f, wh > 0 ? static_cast<float>(dh) / wh : 1.0f};
}

// Window units, origin at the top left, to the input model's pixels from the bottom left.
Vector2 ToModel(float x, float y) {
  // With a scale of 2 and a screen 1440 pixels high, a window y of 100 becomes 1440 - 200 = 1240.
  Vector2 s = PixelScale();
  return {x * s.x, static_cast<float>(Screen::height()) - y * s.y};
}

// Copies the drawable size to Screen only when it has changed, so repeated calls cost little. A
// zero size is ignored and Screen keeps its last real one.
void UpdateScreen() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(S().window, &w, &h);
  if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::SetSize(w, h);
}

// SDL counts left, middle, right, while the input model wants left 0, right 1, middle 2. An
// unknown button gives -1, which the caller drops.
int MouseButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

void HandleEvent(const SDL_Event& e) {
  State& s = S();
  switch (e.type) {
    case SDL_QUIT:
      // This only records the wish and asks the application to quit; the window itself stays open
      // until Close is called.
      s.closeRequested = true;
      Application::Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        // SDL can send both events for one resize; the second finds the size unchanged and does
        // nothing.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdateScreen();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          Application::NotifyFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          Application::NotifyFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          s.minimized = true;
          Application::NotifyPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          // SDL also sends RESTORED when a maximized window returns to normal size, so the pause
          // is lifted only if a minimize came before.
          if (s.minimized) Application::NotifyPause(false);
          s.minimized = false;
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      // Touches also arrive as made-up mouse events under SDL_TOUCH_MOUSEID; skipping them keeps a
      // finger from being reported twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        Input::SetMousePosition(
            ToModel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself is reported
      if (int b = MouseButton(e.button.button); b >= 0) {
        // The position is set before the button, so the click is seen where it happened even if no
        // motion event came first.
        Input::SetMousePosition(
            ToModel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      }
      break;
    case SDL_MOUSEWHEEL: {
      float y = e.wheel.preciseY;
      // Flipped ("natural") scrolling reports the opposite sign; negating it gives one meaning to
      // up and down.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      Input::AddScroll(y);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      SDL_Keycode sym = e.key.keysym.sym;
      // SDL_TEXTINPUT does not carry backspace or return, so they are added as characters here.
      // This comes before the repeat check so that holding backspace goes on deleting.
      if (down && (sym == SDLK_BACKSPACE)) Input::AddTyped("\b");
      if (down && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)) Input::AddTyped("\n");
      // Auto-repeat must not reach SetKey: a held key is one press.
      if (e.key.repeat) break;
      KeyCode k = KeyCodeFromSdl(sym);
      if (k != KeyCode::None) Input::SetKey(k, down);
      break;
    }
    case SDL_TEXTINPUT:
      Input::AddTyped(e.text.text);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window from the top left. On a
      // 720-pixel-high screen, y = 0.25 becomes 0.75 * 720 = 540 from the bottom.
      Vector2 p{e.tfinger.x * static_cast<float>(Screen::width()),
                (1 - e.tfinger.y) * static_cast<float>(Screen::height())};
      if (e.type == SDL_FINGERDOWN) {
        int id = s.nextFinger++;
        s.fingers[e.tfinger.fingerId] = id;
        Input::TouchDown(id, p);
        break;
      }
      auto it = s.fingers.find(e.tfinger.fingerId);
      // A finger with no entry, such as one put down before Close emptied the map, is ignored.
      if (it == s.fingers.end()) break;
      if (e.type == SDL_FINGERMOTION) {
        Input::TouchMove(it->second, p);
      } else {
        // The lift may carry a newer position than the last motion, so the touch is moved there
        // before it ends.
        Input::TouchMove(it->second, p);
        Input::TouchUp(it->second);
        s.fingers.erase(it);
        // Numbering restarts only when no finger is left. If touches 0 and 1 are down and 0 lifts,
        // the next finger becomes 2, so it cannot clash with 1.
        if (s.fingers.empty()) s.nextFinger = 0;
      }
      break;
    }
    default:
      break;
  }
}

// A WAV clip read by SDL and converted to the device's float stereo.
bool DecodeWav(const std::string& file, int rate, std::vector<float>& out) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) return false;
  SDL_AudioCVT cvt;
  // A negative result means SDL knows no conversion; the WAV buffer is still ours then and must be
  // freed.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, rate) < 0) {
    SDL_FreeWAV(buf);
    return false;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, len * len_mult,
  // and not just the source bytes.
  std::vector<Uint8> work(static_cast<size_t>(len) *
                          static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(buf, buf + len, work.begin());
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
  // len_cvt is the size after conversion. 1000 bytes of 16-bit mono at the device's rate are 500
  // samples, which become 500 * 2 * 4 = 4000 bytes, or 1000 floats. Without a conversion the
  // loaded length stands.
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  out.resize(bytes / sizeof(float));
  std::memcpy(out.data(), work.data(), out.size() * sizeof(float));
  return true;
}

// SDL calls this on its own audio thread. Mix takes frames, not bytes: one stereo float frame is 8
// bytes, so 8192 bytes are 1024 frames.
void AudioCallback(void*, Uint8* stream, int len) {
  AudioMixer::Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

// Sound is optional: each failure logs a warning and returns with s.audio at 0, and the window
// opens without it.
void OpenSound() {
  State& s = S();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Window: no sound: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioCallback;
  // With no changes allowed (the last 0), SDL converts to the hardware itself, so the callback can
  // rely on float stereo.
  s.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!s.audio) {
    Log::Warning(std::string("Window: no sound device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // A newly opened device is paused, so the mixer is ready before the unpause below lets the
  // callback run.
  AudioMixer::Open(have.freq, DecodeWav);
  SDL_PauseAudioDevice(s.audio, 0);
}

std::string ClipboardGet() {
  char* t = SDL_GetClipboardText();
  std::string r = t ? t : "";
  // SDL allocated the text, so SDL must free it, after the copy is made.
  SDL_free(t);
  return r;
}
void ClipboardSet(const std::string& text) { SDL_SetClipboardText(text.c_str()); }
}  // namespace

bool Window::DisplayPresent() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (w && *w);
}

// Drawing and the next events at the end of every frame. The hook outlives a closed
// window and then does nothing; a world reset forgets it, so it is added again.
// The monitors as SDL reports them, each mode once, smallest first.
static std::vector<Monitor> ReadMonitors() {
  std::vector<Monitor> all;
  // SDL returns a negative number on failure, which skips the loop and gives an empty list.
  int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    Monitor m;
    const char* name = SDL_GetDisplayName(i);
    m.name = name ? name : "Display " + std::to_string(i + 1);
    SDL_DisplayMode desk;
    if (SDL_GetDesktopDisplayMode(i, &desk) == 0) {
      m.systemWidth = desk.w;
      m.systemHeight = desk.h;
    }
    for (int j = 0, modes = SDL_GetNumDisplayModes(i); j < modes; ++j) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(i, j, &mode) != 0) continue;
      Resolution r{mode.w, mode.h, mode.refresh_rate};
      // SDL may list a size and rate several times with different pixel formats; Resolution holds
      // no format, so those would show up as duplicates.
      if (std::find(m.resolutions.begin(), m.resolutions.end(), r) == m.resolutions.end())
        m.resolutions.push_back(r);
    }
    std::sort(m.resolutions.begin(), m.resolutions.end(),
              [](const Resolution& a, const Resolution& b) {
                if (a.width != b.width) return a.width < b.width;
                if (a.height != b.height) return a.height < b.height;
                return a.refreshRate < b.refreshRate;
              });
    all.push_back(std::move(m));
  }
  return all;
}

// A full-screen window covers its monitor at the desktop's own mode, so the screen then
// has the monitor's size; a window takes the size asked for.
static void ApplyResolution(int width, int height, bool fullScreen) {
  SDL_Window* w = S().window;
  if (!w) return;
  SDL_SetWindowFullscreen(w, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // The size is set after leaving full screen, since a full-screen window follows its display's
  // mode.
  if (!fullScreen) SDL_SetWindowSize(w, width, height);
  Window::PollEvents();
  // Covers the case where the resize event has not arrived by the poll above.
  UpdateScreen();
}

static void ConnectDisplay() {
  // The callbacks look up S().window at each call, so they hold no stale pointer after the window
  // is closed or reopened.
  Display::SetBackend(
      {ReadMonitors, [] { return S().window ? SDL_GetWindowDisplayIndex(S().window) : 0; },
       [] {
         return S().window && (SDL_GetWindowFlags(S().window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
       },
       ApplyResolution});
}

static void EnsureFrameHook() {
  State& s = S();
  // Equal counts mean the hook is still in place; adding it again would present each frame twice.
  // Open is the caller, so after a world reset Open must be called again for frames to be drawn,
  // even if the window stayed open.
  if (s.hookWorld == World::resetCount()) return;
  World::AddFrameEndHook([] {
    if (!Window::IsOpen()) return;
    Window::Present();
    AudioSource::SyncVoices();
    // Events are read last, so what arrives here is input for the next frame.
    Window::PollEvents();
  });
  s.hookWorld = World::resetCount();
}

bool Window::Open(const Options& o) {
  State& s = S();
  // An open window is kept as it is, and the new options are ignored.
  if (s.window) {
    EnsureFrameHook();
    return true;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");  // the screen never sleeps in play
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("Window: cannot start the video system: ") + SDL_GetError());
    return false;
  }
  // GL attributes take effect when the window and context are made, so they have to be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // frames are drawn off screen
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (o.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int monitor = o.monitor >= 0 && o.monitor < SDL_GetNumVideoDisplays() ? o.monitor : 0;
  s.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(monitor),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(monitor), o.width, o.height, flags);
  if (!s.window) {
    Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  s.context = SDL_GL_CreateContext(s.window);
  if (!s.context) {
    Log::Error(std::string("Window: no OpenGL 3.3 context: ") + SDL_GetError());
    Close();
    return false;
  }
  KeepGraphicsDriversLoaded();
  SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
  s.renderer = std::make_unique<GLRenderer>();
  if (!s.renderer->Init()) {
    Close();
    return false;
  }
  // Forgets a close request left over from an earlier window.
  s.closeRequested = false;
  UpdateScreen();
  float ddpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(s.window), &ddpi, nullptr, nullptr) == 0 &&
      ddpi > 0)
    Screen::SetDpi(ddpi);
  Device::mutableProfile().refreshRate = DisplayRefreshRate();
  ConnectDisplay();
  Application::SetLaunchBrowser(true);
  Input::SetCopyBufferBackend({ClipboardGet, ClipboardSet});
  // Without this SDL may send no SDL_TEXTINPUT events, and typed text would be lost.
  SDL_StartTextInput();
  OpenSound();
  EnsureFrameHook();
  Log::Info(std::string("Window: ") + std::to_string(Screen::width()) + " x " +
            std::to_string(Screen::height()) + ", " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Window::Close() {
  State& s = S();
  if (s.audio) {
    // Sound stops before the mixer closes, otherwise the audio thread could still be mixing.
    SDL_CloseAudioDevice(s.audio);  // the callback has returned once this does
    AudioMixer::Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.audio = 0;
  }
  // The renderer goes first, while its GL context still exists.
  s.renderer.reset();
  if (s.context) SDL_GL_DeleteContext(s.context);
  if (s.window) SDL_DestroyWindow(s.window);
  // Remembered before the pointer is cleared, so SDL's counted subsystems are quit once per
  // successful start and a second Close does nothing.
  bool wasOpen = s.window != nullptr;
  s.context = nullptr;
  s.window = nullptr;
  s.fingers.clear();
  s.nextFinger = 0;
  if (wasOpen) {
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Application::SetLaunchBrowser(false);
    Input::SetCopyBufferBackend({});
    Display::SetBackend({});
  }
}

bool Window::IsOpen() { return S().window != nullptr; }
bool Window::CloseRequested() { return S().closeRequested; }
// State keeps ownership; the pointer is null while closed and dangles after Close.
GLRenderer* Window::renderer() { return S().renderer.get(); }

void Window::PollEvents() {
  if (!IsOpen()) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

// Takes window units, not pixels: at a scale of 2, 800 x 600 gives a 1600 x 1200 screen.
void Window::Resize(int width, int height) {
  if (!IsOpen()) return;
  SDL_SetWindowSize(S().window, width, height);
  PollEvents();
  UpdateScreen();
}

void Window::Present() {
  State& s = S();
  if (!s.window || !s.renderer) return;
  // Refreshed first, so the frame is drawn at the size the window has now.
  UpdateScreen();
  s.renderer->DrawFrame(Screen::width(), Screen::height());
  SDL_GL_SwapWindow(s.window);
}

bool Window::ReadFrame(Image& out) { return IsOpen() && S().renderer->ReadFrame(out); }

bool Window::SaveScreenshot(const std::string& path) {
  Image img;
  if (!ReadFrame(img)) return false;
  return img.SavePng(path);
}

int Window::DisplayRefreshRate() {
  SDL_DisplayMode mode;
  int display = S().window ? SDL_GetWindowDisplayIndex(S().window) : 0;
  // SDL reports a rate of 0 when it is unknown, which falls through to 60 like a failed query.
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

}  // namespace engine
