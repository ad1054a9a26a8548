// Entry point of every test executable: the toolkit's application object
// exists for the whole run, as it does in the program (offscreen: no display).
#include <gtest/gtest.h>

#include "toolkit/foundation/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  toolkit::Application app(argc, argv);
  return RUN_ALL_TESTS();
}
