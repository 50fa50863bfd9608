// frmSCR: the full-screen saver window. It owns the window, its two controls,
// the load sequence and the input that closes it; the star field draws.
#pragma once

#include <cstdint>

#include "saver/star_field.h"
#include "startup/platform.h"

namespace noctaris {

class FrmSCR final : public platform::FormHandlers {
 public:
  static constexpr int kTimMAIN = 1;

  FrmSCR();

  void show() { form_.show(); }

  void load() override;
  void unload() override;
  void keyUp(int keyCode, int shift) override;
  void mouseUp(int button, int shift, double x, double y) override;
  void mouseMove(int button, int shift, double x, double y) override;
  void timer(int timerId) override;

  platform::Form& form() { return form_; }
  platform::TextBox& txtDUMMY() { return txtDUMMY_; }
  std::uint8_t moveCount() const { return moveCount_; }
  double lastX() const { return lastX_; }
  std::int16_t lastY() const { return lastY_; }
  StarField& starField() { return starField_; }

 private:
  platform::Form form_;
  platform::TextBox& txtDUMMY_;
  platform::Timer& timMAIN_;

  // Consecutive mouse moves that changed the position, and the last position.
  std::uint8_t moveCount_ = 0;
  double lastX_ = 0.0;
  std::int16_t lastY_ = 0;

  StarField starField_;
};

}  // namespace noctaris
