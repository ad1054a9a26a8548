#pragma once

#include <QString>
#include <QStringList>

// Which files are photos to the program: the same rule for a drop, a chosen
// file, a folder walked and the command line.
namespace ImageFilter {

// True when the file must be left out: the MIME type looked up from its
// extension (lower-cased) does not begin with "image/". Only the name is
// looked at; the file is not opened. Any thread.
bool notAllowedExtension(const QString& path);

// The same rule as file-name patterns for a file chooser ("*.jpg", ...): one
// per extension whose type is an image type, lower case (choosers match
// without regard to case). Any thread.
QStringList namePatterns();

}  // namespace ImageFilter
