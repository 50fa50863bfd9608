// The Linux entry point: an XScreenSaver hack when the arguments or the
// environment say so, otherwise the Windows command line through Main; then
// the opened window's events run.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "startup/hack_main.h"
#include "startup/launch_arguments.h"
#include "startup/main.h"
#include "startup/x11/x11.h"

int main(int argc, char** argv) {
  using namespace noctaris;
  const std::vector<std::string> arguments(argv, argv + argc);
  const Launch launch = readLaunch(arguments, std::getenv("XSCREENSAVER_WINDOW"));
  switch (launch.kind) {
    case Launch::Kind::usageError:
      std::fprintf(stderr,
                   "noctaris: %s\n"
                   "usage: noctaris [/s | /c]\n"
                   "       noctaris [--root | --window-id ID] [--mode 1-5] [--color 0-2]\n",
                   launch.error.c_str());
      return 1;
    case Launch::Kind::hack:
      x11::setHackWindow(launch.hack.window);
      HackMain(launch.hack.mode, launch.hack.color);
      break;
    case Launch::Kind::windows:
      x11::setCommandLine(launch.commandLine);
      Main();
      break;
  }
  return x11::runEventLoop();
}
