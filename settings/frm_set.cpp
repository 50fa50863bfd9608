#include "settings/frm_set.h"

#include <cmath>
#include <string>

#include "noctaris_version.h"
#include "settings/settings_file.h"
#include "startup/twips.h"

namespace noctaris {

namespace {

constexpr char kFontName[] = "ＭＳ ゴシック";
constexpr int kJapaneseCharset = 128;
constexpr int kModeGroup = 1;
constexpr int kColorGroup = 2;

// The inner area the controls below are laid out in, in twips.
constexpr double kInnerWidth = 5625;
constexpr double kInnerHeight = 3390;

// Where each frame sits; its controls are placed relative to it.
constexpr TwipsRect kFrame1{120, 360, 5415, 1215};
constexpr TwipsRect kFrame2{120, 1680, 5415, 735};

platform::Font font(double points, bool bold = false) { return {kFontName, points, bold, kJapaneseCharset}; }

platform::FormStyle dialogStyle() {
  platform::FormStyle style;
  style.caption = "設定";
  style.borderStyle = 1;
  style.minButton = false;
  style.maxButton = false;
  style.icon = true;
  style.persistentImage = false;
  return style;
}

TwipsRect inside(const TwipsRect& frame, TwipsRect r) { return {frame.left + r.left, frame.top + r.top, r.width, r.height}; }

}  // namespace

FrmSET::FrmSET() : form_(*this, dialogStyle()) {
  const platform::ScreenInfo screen = platform::screen();
  auto px = [&](const TwipsRect& r) { return toPixels(r, screen); };
  form_.setInnerSize(twipsToPixelsX(kInnerWidth, screen), twipsToPixelsY(kInnerHeight, screen));

  platform::LabelStyle title{font(12, true)};
  title.centred = true;
  form_.addLabel(px({0, 0, 5535, 240}), "Noctaris", title);

  // The controls go in Tab order; the labels between the groups keep the
  // arrow keys inside each group.
  form_.addFrame(px(kFrame1), "MODE", font(11.25));
  platform::LabelStyle caption{font(12)};
  caption.sizeToText = true;
  form_.addLabel(px(inside(kFrame1, {120, 240, 480, 240})), "星が", caption);
  form_.addLabel(px(inside(kFrame1, {240, 480, 720, 240})), "少ない", caption);
  form_.addLabel(px(inside(kFrame1, {4320, 240, 480, 240})), "星が", caption);
  form_.addLabel(px(inside(kFrame1, {4560, 480, 480, 240})), "多い", caption);
  for (int i = 0; i < 5; ++i)
    optMODE_[i] = &form_.addOptionButton(px(inside(kFrame1, {360.0 + 1080.0 * i, 720, 255, 375})), "", font(12),
                                         kModeGroup);

  form_.addFrame(px(kFrame2), "COLOR", font(11.25));
  // As designed, each of the first two buttons reached 255 and 375 twips over
  // the next one's radio circle; they end where the next begins instead.
  optCOLOR_[0] = &form_.addOptionButton(px(inside(kFrame2, {240, 240, 1800 - 240, 375})), "シンプル", font(12),
                                        kColorGroup);
  optCOLOR_[1] = &form_.addOptionButton(px(inside(kFrame2, {1800, 240, 3240 - 1800, 375})), "カラフル", font(12),
                                        kColorGroup);
  optCOLOR_[2] = &form_.addOptionButton(px(inside(kFrame2, {3240, 240, 2055, 375})), "グラデーション", font(12),
                                        kColorGroup);

  platform::LabelStyle credit{font(12, true)};
  credit.centred = true;
  credit.border = true;
  credit.customColours = true;
  credit.foreColor = rgb(0, 192, 192);
  credit.backColor = rgb(0, 0, 128);
  form_.addLabel(px({120, 2520, 5415, 300}), "Noctaris " NOCTARIS_VERSION_TEXT "  (C) 2026 Noctaris", credit);

  form_.addCommandButton(px({120, 2880, 5415, 495}), "OK", font(12), kComOK, true);
}

void FrmSET::load() {
  // Centred on the primary monitor, worked out in twips with exact division.
  const platform::ScreenInfo screen = platform::screen();
  const platform::PixelRect outer = form_.bounds();
  const double width = outer.width * screen.twipsPerPixelX;
  const double height = outer.height * screen.twipsPerPixelY;
  const double left = (screen.primary.width * screen.twipsPerPixelX - width) / 2;
  const double top = (screen.primary.height * screen.twipsPerPixelY - height) / 2;
  form_.move({twipsToPixelsX(left, screen), twipsToPixelsY(top, screen), outer.width, outer.height});

  const std::optional<SettingsValues> stored = loadSettings();
  const bool usable = stored && stored->MODE >= 1 && stored->MODE <= 5 && stored->COLOR <= 2;
  const SettingsValues shown = usable ? *stored : SettingsValues{};
  optMODE(shown.MODE - 1).setValue(true);
  optCOLOR(shown.COLOR).setValue(true);
  // The focus starts on the chosen amount, so the arrow keys change it.
  optMODE(shown.MODE - 1).setFocus();
}

void FrmSET::unload() {
  SettingsValues chosen;
  for (int i = 0; i < 5; ++i)
    if (optMODE(i).value()) {
      chosen.MODE = static_cast<std::uint8_t>(i + 1);
      break;
    }
  for (int i = 0; i < 3; ++i)
    if (optCOLOR(i).value()) {
      chosen.COLOR = static_cast<std::uint8_t>(i);
      break;
    }
  saveSettings(chosen);
  platform::end();
}

void FrmSET::click(int controlId) {
  if (controlId == kComOK) form_.unload();
}

}  // namespace noctaris
