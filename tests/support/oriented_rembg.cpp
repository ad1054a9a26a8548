/*
 * Writes a small shell script that replaces itself with a program whose path is set at build time,
 * passing all arguments on unchanged.
 */
#include "tests/support/oriented_rembg.h"

namespace testsupport {

OrientedRembg::OrientedRembg(const Sandbox& sandbox, const QString& folder, Layout layout)
    : folder_(sandbox.makeDir(folder)) {
  QByteArray script = "#!/bin/sh\nexec '" ZR_ORIENTED_REMBG "' ";
  if (layout == Layout::keptAsStored) script += "--keep-layout ";
  script += "\"$@\"\n";
  sandbox.writeExecutable(folder + QStringLiteral("/rembg"), script);
}

}  // namespace testsupport
