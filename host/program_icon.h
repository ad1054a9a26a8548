#pragma once

#include <QIcon>

// The program's icon (the app bar's badge, drawn at build time) at every size
// it was drawn in, each decoded only when a pixmap of it is asked for. Needs
// the application object; main thread only.
QIcon programIcon();
