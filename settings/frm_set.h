// frmSET: the settings dialog. It shows the stored star amount and colour
// scheme as two groups of option buttons and saves them however it closes.
#pragma once

#include <array>

#include "startup/platform.h"

namespace noctaris {

class FrmSET final : public platform::FormHandlers {
 public:
  static constexpr int kComOK = 1;

  FrmSET();

  void show() { form_.show(); }

  void load() override;
  void unload() override;
  void click(int controlId) override;

  platform::Form& form() { return form_; }
  platform::OptionButton& optMODE(int index) { return *optMODE_.at(index); }
  platform::OptionButton& optCOLOR(int index) { return *optCOLOR_.at(index); }

 private:
  platform::Form form_;
  std::array<platform::OptionButton*, 5> optMODE_{};
  std::array<platform::OptionButton*, 3> optCOLOR_{};
};

}  // namespace noctaris
