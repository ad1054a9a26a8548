// A program that keeps a child: it starts the command it is given as a kept
// child from a thread that ends right away, prints the child's process id on
// a line of its own, and waits to be ended from outside.
#include <unistd.h>

#include <QStringList>
#include <cstdio>
#include <memory>
#include <thread>

#include "toolkit/foundation/kept_child.h"

int main(int argc, char** argv) {
  QStringList command;
  for (int i = 1; i < argc; ++i) command.append(QString::fromLocal8Bit(argv[i]));
  std::unique_ptr<toolkit::KeptChild> child;
  std::thread([&] { child = std::make_unique<toolkit::KeptChild>(command); }).join();
  std::printf("%lld\n", static_cast<long long>(child->pid()));
  std::fflush(stdout);
  for (;;) ::pause();
}
