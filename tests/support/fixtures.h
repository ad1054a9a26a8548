#pragma once

#include <QByteArray>

namespace testsupport {

// A valid 1x1 JPEG without metadata.
QByteArray tinyJpeg();
// A valid 1x1 PNG without metadata.
QByteArray tinyPng();

}  // namespace testsupport
