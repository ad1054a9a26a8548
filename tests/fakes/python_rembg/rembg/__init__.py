"""A stand-in for the rembg library with the real one's shape, for tests.

Its costs and faults come from the environment:
  FAKE_REMBG_IMPORT_SECONDS   sleep while importing
  FAKE_REMBG_SESSION_SECONDS  sleep in each new_session
  FAKE_REMBG_PHOTO_SECONDS    sleep in each remove
  FAKE_REMBG_SESSION_MB       memory each session holds
  FAKE_REMBG_PHOTO_MB         memory each photo leaves behind
  FAKE_REMBG_SESSION_LOG      file that gets "<pid> <model>" for each new session
  FAKE_REMBG_DIE_ON_WIDTH     a photo this many pixels wide kills the process
  FAKE_REMBG_IMPORT_FAILS     the import raises
  FAKE_REMBG_NO_ONNXRUNTIME   the import prints the missing-backend message and exits 1
  FAKE_REMBG_OLD              a version that exports no new_session
  FAKE_REMBG_CHATTY           the library prints on standard output
  FAKE_REMBG_NO_CLI           its command line's packages (click) are missing
  FAKE_REMBG_LAYOUT           "models": models kept as 2.0.80 and later keep them
"""

import os
import sys
import time

if os.environ.get("FAKE_REMBG_IMPORT_FAILS"):
    raise ImportError("cannot import name 'InferenceSession' from 'onnxruntime'")
if os.environ.get("FAKE_REMBG_NO_ONNXRUNTIME"):
    print("No onnxruntime backend found.")
    print('Please install rembg with CPU or GPU support: pip install "rembg[cpu]"')
    sys.exit(1)
if os.environ.get("FAKE_REMBG_CHATTY"):
    print("rembg: importing the model zoo")

time.sleep(float(os.environ.get("FAKE_REMBG_IMPORT_SECONDS", "0")))

from .bg import remove  # noqa: E402

if not os.environ.get("FAKE_REMBG_OLD"):
    from .session_factory import new_session  # noqa: E402,F401
