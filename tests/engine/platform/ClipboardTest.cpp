// The window's clipboard under SDL's dummy video driver: a text set comes back,
// and a read with nothing on it is empty.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/sdl/SdlClipboard.h"
#include "engine/platform/sdl/SdlRuntime.h"

namespace {

TEST(SdlClipboard, ATextPlacedComesBackWholeUtf8Included) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  engine::SdlRuntime sdl(engine::SdlRuntime::Video);
  if (!sdl.ok()) GTEST_SKIP() << sdl.error();
  engine::SdlClipboard clipboard;
  ASSERT_TRUE(clipboard.setText(""));
  EXPECT_EQ(clipboard.text(), "");
  const std::string code = "TMSAVE1.eyJQbGF5ZXJMZXZlbCI6M30.0123456789abcdef 存档";
  ASSERT_TRUE(clipboard.setText(code));
  EXPECT_EQ(clipboard.text(), code);
}

}  // namespace
