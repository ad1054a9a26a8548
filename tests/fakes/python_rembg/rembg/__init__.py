"""A stand-in for the rembg library with the real one's shape, for tests.

Its costs and faults come from the environment:
  FAKE_REMBG_IMPORT_SECONDS   sleep while importing
  FAKE_REMBG_SESSION_SECONDS  sleep in each new_session
  FAKE_REMBG_PHOTO_SECONDS    sleep in each remove
  FAKE_REMBG_SESSION_MB       memory each session holds
  FAKE_REMBG_PHOTO_MB         memory each photo leaves behind (a leak)
  FAKE_REMBG_WARMUP_MB        memory a session's first photos add to it, as
                              onnxruntime's grows over its first cuts: "300,200"
                              for 300 MB with its first photo, 200 with its second
  FAKE_REMBG_SESSION_LOG      file that gets "<pid> <model>" for each new session
  FAKE_REMBG_THREADS_LOG      file that gets the OMP_NUM_THREADS each new session
                              saw ("unset" when there was none), a line each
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
    # As rembg from 2.0.71 says it.
    print("No onnxruntime backend found.")
    print("Please install rembg with CPU or GPU support:")
    print()
    print('    pip install "rembg[cpu]"  # for CPU')
    print()
    print("For more information, see: https://github.com/danielgatis/rembg#installation")
    sys.exit(1)
if os.environ.get("FAKE_REMBG_CHATTY"):
    print("rembg: importing the model zoo")

time.sleep(float(os.environ.get("FAKE_REMBG_IMPORT_SECONDS", "0")))

from .bg import remove  # noqa: E402

if not os.environ.get("FAKE_REMBG_OLD"):
    from .session_factory import new_session  # noqa: E402,F401
