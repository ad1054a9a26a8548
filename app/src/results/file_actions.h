#pragma once

#include <QString>

// What a result's menu does with its files on the desktop. Each returns at
// once: the desktop is asked without the main thread waiting for it. Main
// thread only.
namespace FileActions {

// Opens the file in the desktop's viewer for its type.
void open(const QString& path);

// Shows the file selected in the file manager, through the desktop's
// file-manager interface (org.freedesktop.FileManager1) where one answers,
// else opens its folder.
void showInFolder(const QString& path);

// Puts the path on the clipboard.
void copyPath(const QString& path);

}  // namespace FileActions
