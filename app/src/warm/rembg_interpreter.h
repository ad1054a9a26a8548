#pragma once

#include <QString>

// The Python interpreter that an installed `rembg` command runs on, read
// from the command's first line, so that a worker of ours imports the same
// rembg library with the same packages.
struct RembgInterpreter {
  // The interpreter's path; empty when none was found.
  QString path;
  // Why none was found, in a few words for a person; empty when one was.
  QString whyNot;

  // Reads the command at `rembgPath`. Its first line may name the
  // interpreter directly ("#!/venv/bin/python"), through env
  // ("#!/usr/bin/env python3", looked up on PATH), or, for paths too long
  // for a first line, through pip's shell form ("#!/bin/sh" and then
  // "'''exec' "/venv/bin/python" "$0" "$@""). Anything else (a binary, a
  // shell script, an interpreter that is not Python or not there) finds
  // none. Any thread.
  static RembgInterpreter of(const QString& rembgPath);
};
