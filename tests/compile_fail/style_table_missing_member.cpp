// Must not compile: the table leaves out a member of its struct.
#include "toolkit/painting/style_members.h"

struct Style {
  std::optional<double> size;
  std::optional<double> weight;
};

constexpr auto kTable = toolkit::membersOf(toolkit::member(&Style::size));
