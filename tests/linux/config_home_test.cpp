/*
 * Checks how configHome picks the configuration folder from its two arguments: an absolute first
 * value wins, otherwise .config under an absolute home, otherwise an empty string.
 */
#include "startup/x11/config_home.h"

#include <gtest/gtest.h>

namespace noctaris::x11 {
namespace {

TEST(ConfigHomeTest, XdgConfigHomeWhenAbsoluteOtherwiseDotConfigInHome) {
  struct Case {
    const char* xdgConfigHome;
    const char* home;
    const char* folder;
  };
  // nullptr stands for an unset variable. One trailing slash is dropped, so "/home/ann/" gives no
  // double slash, yet "/" itself stays whole.
  const Case cases[] = {
      {"/srv/conf", "/home/ann", "/srv/conf"},
      {"/srv/conf/", "/home/ann", "/srv/conf"},
      {"/", "/home/ann", "/"},
      {nullptr, "/home/ann", "/home/ann/.config"},
      {"", "/home/ann", "/home/ann/.config"},
      {"conf", "/home/ann", "/home/ann/.config"},  // relative: ignored, as the XDG rules say
      {nullptr, "/home/ann/", "/home/ann/.config"},
      {nullptr, "/", "/.config"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
      {"conf", "ann", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(configHome(c.xdgConfigHome, c.home), c.folder)
        << (c.xdgConfigHome ? c.xdgConfigHome : "(unset)") << " / " << (c.home ? c.home : "(unset)");
}

}  // namespace
}  // namespace noctaris::x11
