#pragma once

#include <QString>

#include "app/tools/tool_result.h"

// The two tools of a photo's job as a run found them when it began: each
// one's path, or the toolMissing failure with its install hint. Looked up
// once per run and handed to every photo's job, which runs the paths found
// then and looks nothing up itself; the next run looks again.
struct FoundTools {
  ToolResult<QString> rembg;
  ToolResult<QString> exiftool;

  // Looks both tools up now, as their services do (RemoveBackgroundService,
  // ExifService) but without any context's cached answer, so a tool
  // installed or removed since the last run is seen. Any thread; blocks only
  // for the file-system queries of the search.
  static FoundTools lookUp();
};
