// Night flight: the picture library's example. A night landscape scrolls
// with wrap-around under a few masked sprites that drift over it, one step
// per timer tick. Every picture is generated here; the library's picture
// boxes are memory DCs, and the window shows the view box's hdc with one
// BitBlt per paint.
//   night_flight.exe [/frames:N]   ends after N ticks when given
#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "pictures/pictures.h"

namespace pix = noctaris::pictures;

namespace {

constexpr int viewWidth = 400, viewHeight = 300;
constexpr int backgroundWidth = 640, backgroundHeight = 300;
constexpr int spriteSize = 32;
constexpr pix::Colour transparent = pix::rgbColour(255, 0, 255);
constexpr UINT_PTR tickTimer = 1;

// Moves each channel from a to b by the fraction t: 0 gives a, 1 gives b. Nothing clamps t, and
// rgbColour keeps only the low 8 bits, so a channel taken below 0 or past 255 wraps to an
// unrelated value.
pix::Colour mix(pix::Colour a, pix::Colour b, double t) {
  auto channel = [&](int shift) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    return static_cast<int>(ca + (cb - ca) * t);
  };
  return pix::rgbColour(channel(0), channel(8), channel(16));
}

unsigned hash(int x, int y) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Sky, stars, a moon and two ranges of hills whose shapes repeat with the
// picture's width, so that the wrap shows no seam.
pix::Bitmap landscape() {
  constexpr double tau = 6.283185307179586;
  return pix::Bitmap::generate(backgroundWidth, backgroundHeight, [&](int x, int y) {
    const double u = static_cast<double>(x) / backgroundWidth;
    // u runs from 0 to just under 1 across the picture, and each sine turns a whole number of
    // times in it (3, 7, 2 and 9). A fractional count would leave a step in the hills where the
    // picture wraps.
    const double farHills = 190 + 22 * std::sin(tau * u * 3) + 9 * std::sin(tau * u * 7 + 1);
    const double nearHills = 235 + 18 * std::sin(tau * u * 2 + 2) + 7 * std::sin(tau * u * 9);
    // Nearer layers are tested first, since the ranges can overlap: the sums let near hills rise
    // to y 210 and far ones dip to 221. t may pass 1 here: at y 299 over a crest at 210 it is
    // 1.48, which still leaves red at 1.
    if (y > nearHills) return mix(pix::rgbColour(10, 40, 25), pix::rgbColour(4, 16, 10), (y - nearHills) / 60.0);
    if (y > farHills) return mix(pix::rgbColour(30, 45, 80), pix::rgbColour(18, 26, 52), (y - farHills) / 80.0);
    const double mx = x - 470.0, my = y - 70.0;
    if (mx * mx + my * my < 26 * 26) return pix::rgbColour(245, 240, 210);
    if (hash(x, y) % 500 == 0) return pix::rgbColour(255, 255, 230);
    return mix(pix::rgbColour(8, 10, 40), pix::rgbColour(60, 40, 100), y / farHills);
  });
}

// Three sprites on a transparent magenta ground: a ringed planet, a star, a
// little craft.
pix::Bitmap spritePicture(int kind) {
  return pix::Bitmap::generate(spriteSize, spriteSize, [kind](int x, int y) {
    const double cx = x - 15.5, cy = y - 15.5, r = std::sqrt(cx * cx + cy * cy);
    switch (kind) {
      case 0: {
        // Zero on an ellipse reaching 15 pixels across and 5 down from the centre, so the 0.18
        // test keeps a thin band around it. The disc is tested first and covers the ring where
        // they cross.
        const double ring = std::abs((cx * cx) / (15.0 * 15.0) + (cy * cy) / (5.0 * 5.0) - 1);
        if (r < 9) return mix(pix::rgbColour(240, 170, 60), pix::rgbColour(150, 70, 20), (cy + 9) / 18);
        if (ring < 0.18) return pix::rgbColour(220, 210, 180);
        return transparent;
      }
      case 1: {
        const double angle = std::atan2(cy, cx);
        // |cos(2.5 angle)| peaks every 72 degrees, which makes five points; the edge swings
        // between 7 and 15 pixels, and the cube narrows the points.
        const double edge = 7 + 8 * std::pow(std::abs(std::cos(2.5 * angle)), 3);
        return r < edge ? mix(pix::rgbColour(255, 250, 190), pix::rgbColour(255, 190, 40), r / edge) : transparent;
      }
      default: {
        if (std::abs(cy) < 4 && std::abs(cx) < 14 - std::abs(cy)) return pix::rgbColour(180, 200, 230);
        if (cy < 0 && cy > -10 && std::abs(cx) < 6 + cy * 0.3) return pix::rgbColour(90, 220, 255);
        if (cy >= 4 && cy < 7 && std::abs(cx) < 9 && (x / 3) % 2 == 0) return pix::rgbColour(255, 120, 60);
        return transparent;
      }
    }
  });
}

struct Flyer {
  pix::SpriteRecord record;
  double x, y, dx, dy;  // on the background picture
};

struct Scene {
  // Declared first: the references below are set in declaration order by calls on it, and they
  // stay good because the form holds each box by pointer.
  pix::Form form;
  pix::PictureBox& background = form.addPictureBox("picBGOriginal");
  pix::PictureBox& view = form.addPictureBox("picView");
  pix::PictureBox& spritePicture = form.addPictureBox("picSpritePicture");
  pix::PictureBox& spriteMask = form.addPictureBox("picSpriteMaskPicture");
  std::vector<Flyer> flyers;
  int ticks = 0;

  Scene() {
    form.addPictureBoxArray("picSpriteImage");
    form.addPictureBoxArray("picSpriteMask");
    form.addPictureBoxArray("picSpriteSave");
    pix::PictureBox& work = form.addPictureBox("picSpriteWork");
    work.setWidth(spriteSize);
    work.setHeight(spriteSize);

    background.setWidth(backgroundWidth);
    background.setHeight(backgroundHeight);
    background.setPicture(landscape());
    view.setWidth(viewWidth);
    view.setHeight(viewHeight);
    spritePicture.setWidth(spriteSize);
    spritePicture.setHeight(spriteSize);

    const double starts[][4] = {{60, 60, 0.6, 0.35},    {250, 150, -0.4, 0.5}, {420, 110, 1.4, -0.3},
                                {560, 200, -0.8, -0.45}, {150, 190, 2.1, 0.25}, {330, 40, 2.6, 0.6}};
    for (int i = 0; i < 6; ++i) {
      // One box carries each sprite's picture in turn, so the sprite must be created before the
      // next round replaces it. The :: is needed because the member of the same name hides the
      // function.
      spritePicture.setPicture(::spritePicture(i % 3));
      Flyer f{{}, starts[i][0], starts[i][1], starts[i][2], starts[i][3]};
      pix::createSprite(f.record, form, spritePicture, spriteMask, view, 0);
      pix::buildSpriteMask(form, f.record.index, transparent);
      flyers.push_back(f);
    }
  }

  // The background moves two pixels a tick; each sprite drifts over it and
  // bounces between the sky's top and the hills.
  void tick() {
    ++ticks;
    pix::scrollBackground(view, background, 2, 0);
    for (Flyer& f : flyers) {
      // Adding the width first keeps the result from going negative: x 0.2 with dx -0.4 gives
      // 639.8, where fmod alone would give -0.2.
      f.x = std::fmod(f.x + f.dx + backgroundWidth, backgroundWidth);
      f.y += f.dy;
      // y may overshoot by one step: 10.1 with dy -0.3 lands on 9.8, and the turned step then
      // takes it back to 10.1.
      if (f.y < 10 || f.y > 220) f.dy = -f.dy;
      pix::drawSprite(form, f.record, static_cast<std::int16_t>(f.x), static_cast<std::int16_t>(f.y));
    }
  }
};

Scene* scene = nullptr;
int frameLimit = 0;

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      scene->tick();
      ::InvalidateRect(hwnd, nullptr, FALSE);
      // wWinMain's own tick counts too, so /frames:10 closes the window on the ninth timer
      // message. A limit of 0 or less never closes it.
      if (frameLimit > 0 && scene->ticks >= frameLimit) ::DestroyWindow(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(hwnd, &ps);
      ::BitBlt(dc, 0, 0, viewWidth, viewHeight, reinterpret_cast<HDC>(scene->view.hdc()), 0, 0, SRCCOPY);
      ::EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      ::KillTimer(hwnd, tickTimer);
      ::PostQuitMessage(0);
      return 0;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
  if (const wchar_t* frames = std::wcsstr(commandLine, L"/frames:")) frameLimit = std::wcstol(frames + 8, nullptr, 10);

  Scene night;
  scene = &night;
  // Draws the first picture before the window can ask for a paint.
  night.tick();

  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = windowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.lpszClassName = L"NoctarisNightFlight";
  ::RegisterClassW(&windowClass);

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT bounds{0, 0, viewWidth, viewHeight};
  ::AdjustWindowRect(&bounds, style, FALSE);
  // AdjustWindowRect moves left and top below 0, so the outer size is the difference of the sides.
  HWND hwnd = ::CreateWindowW(windowClass.lpszClassName, L"Night flight", style, 40, 40, bounds.right - bounds.left,
                              bounds.bottom - bounds.top, nullptr, nullptr, instance, nullptr);
  ::ShowWindow(hwnd, show);
  ::SetTimer(hwnd, tickTimer, 30, nullptr);

  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on failure, so a plain truth test would keep looping
  // on an error.
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
