#include "toolkit/foundation/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace toolkit {

QString plainTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  const QString full = QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());

  // Drop the qualifiers in front of the outermost name, leaving template
  // arguments (which may hold "::" themselves) alone.
  int templateDepth = 0;
  qsizetype nameStart = 0;
  for (qsizetype i = 0; i < full.size(); ++i) {
    const QChar c = full[i];
    if (c == QLatin1Char('<')) {
      ++templateDepth;
    } else if (c == QLatin1Char('>')) {
      --templateDepth;
    } else if (templateDepth == 0 && c == QLatin1Char(':') && i + 1 < full.size() &&
               full[i + 1] == QLatin1Char(':')) {
      nameStart = i + 2;
      ++i;
    }
  }
  return full.mid(nameStart);
}

}  // namespace toolkit
