#include "startup/main.h"

#include <memory>

#include "saver/frm_scr.h"
#include "settings/frm_set.h"
#include "startup/command_line.h"
#include "startup/platform.h"

namespace noctaris {

namespace {
// The window Main opened; it lives until the program ends.
std::unique_ptr<FrmSCR> saverWindow;
std::unique_ptr<FrmSET> settingsWindow;
}  // namespace

void Main() {
  if (platform::previousInstance()) {
    platform::end();
    return;
  }
  const std::string cmd = argumentString(platform::commandLine(), platform::programPath(), platform::samePath);
  switch (chooseStartWindow(cmd)) {
    case StartWindow::saver:
      saverWindow.reset();
      saverWindow = std::make_unique<FrmSCR>();
      saverWindow->show();
      break;
    case StartWindow::settings:
      // A parent window the host may name after "/c:" is not used.
      settingsWindow.reset();
      settingsWindow = std::make_unique<FrmSET>();
      settingsWindow->show();
      break;
    case StartWindow::none:
      break;
  }
}

}  // namespace noctaris
