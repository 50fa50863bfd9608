#include "startup/hack_main.h"

#include <memory>

#include "saver/frm_scr.h"
#include "settings/settings_file.h"

namespace noctaris {

namespace {
std::unique_ptr<FrmSCR> saverWindow;
}  // namespace

void HackMain(std::optional<std::uint8_t> mode, std::optional<std::uint8_t> color) {
  saverWindow.reset();
  saverWindow = std::make_unique<FrmSCR>();
  saverWindow->show();
  if (!mode && !color) return;
  // The window's load has read the file; the field starts again, before its
  // first tick, with the options over what was read. A file that cannot be
  // read gives 3 and 0 as usual for whatever the options leave open.
  SettingsValues chosen = loadSettings().value_or(SettingsValues{});
  if (mode) chosen.MODE = *mode;
  if (color) chosen.COLOR = *color;
  saverWindow->starField().initialise(chosen);
}

FrmSCR* hackWindow() { return saverWindow.get(); }

}  // namespace noctaris
