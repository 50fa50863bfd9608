/*
 * Covers the whole desktop with a black window and passes each timer event to the star field,
 * which moves and draws the stars. A key, a mouse button or continued pointer movement unloads the
 * form, and the unload handler then calls the platform's end.
 */
#include "saver/frm_scr.h"

#include "settings/settings_file.h"
#include "startup/numeric.h"
#include "startup/random.h"
#include "startup/twips.h"

namespace noctaris {

namespace {

platform::FormStyle saverStyle() {
  platform::FormStyle style;
  style.caption = "Screen saver";
  style.borderStyle = 0;
  style.showInTaskbar = false;
  style.backColor = rgb(0, 0, 0);
  style.pointer = platform::Pointer::transparent;
  style.keyPreview = true;
  return style;
}

// txtDUMMY's place on the designed form, in twips.
constexpr TwipsRect kTxtDummyDesign{480, 0, 1215, 495};

}  // namespace

FrmSCR::FrmSCR()
    : form_(*this, saverStyle()),
      txtDUMMY_(form_.addTextBox(toPixels(kTxtDummyDesign, platform::screen()), "Text1")),
      timMAIN_(form_.addTimer(kTimMAIN, 1, true)) {}

void FrmSCR::load() {
  programRandom().seed(clockSeed());
  form_.show();
  form_.setWindowStateNormal();
  form_.refresh();
  // Every monitor, not only the primary one: a saver that leaves the others
  // lit is no saver there.
  form_.move(platform::screen().desktop);
  // Just outside the form's left edge, out of sight but still able to hold the focus: a width of
  // 81 gives -81.
  txtDUMMY_.setLeft(-txtDUMMY_.width());
  form_.show();
  txtDUMMY_.setFocus();
  txtDUMMY_.setImeMode(2);
  txtDUMMY_.setLocked(true);
  form_.makeTopmost();
  starField_.initialise(loadSettings());
}

void FrmSCR::unload() { platform::end(); }

void FrmSCR::keyUp(int, int) { form_.unload(); }

void FrmSCR::mouseUp(int, int, double, double) { form_.unload(); }

void FrmSCR::mouseMove(int, int, double x, double y) {
  // The third changed position in a row closes the saver, and an event at the last position
  // restarts the count: (5,5), (5,5), (6,5), (7,5) counts 1, 0, 1, 2 and stays open.
  if (x != lastX_ || y != static_cast<double>(lastY_)) {
    ++moveCount_;
    if (moveCount_ > 2) {
      form_.unload();
      return;
    }
  } else {
    moveCount_ = 0;
  }
  lastX_ = x;
  lastY_ = roundToInt16(y);
}

void FrmSCR::timer(int timerId) {
  if (timerId == kTimMAIN) starField_.tick(form_, programRandom());
}

}  // namespace noctaris
