// Must not compile: the table names one member twice and so misses another.
#include "toolkit/painting/style_members.h"

struct Style {
  std::optional<double> size;
  std::optional<double> weight;
};

constexpr auto kTable =
    toolkit::membersOf(toolkit::member(&Style::size), toolkit::member(&Style::size));
