import os
import time

from .sessions import sessions_names


class FakeSession:
    def __init__(self, model_name, options):
        self.model_name = model_name
        self.options = options
        megabytes = int(os.environ.get("FAKE_REMBG_SESSION_MB", "0"))
        # Written to, so that the pages count in the resident size.
        self.weights = b"\x01" * (megabytes * 1024 * 1024)
        # What its first photos add, as they would to onnxruntime's arenas.
        self.grown = []


def _fetch(model_name):
    # Where the real one downloads the model's file on its first use.
    from .sessions import sessions_class

    found = next(session for session in sessions_class if session.name() == model_name)
    path, usable = found.model_file()
    if usable:
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".part", "wb") as out:
        out.write(b"model bytes")
    os.replace(path + ".part", path)


def new_session(model_name="u2net", *args, **kwargs):
    if model_name not in sessions_names:
        raise ValueError(f"No session class found for model '{model_name}'")
    _fetch(model_name)
    time.sleep(float(os.environ.get("FAKE_REMBG_SESSION_SECONDS", "0")))
    threads = os.environ.get("FAKE_REMBG_THREADS_LOG")
    if threads:
        with open(threads, "a", encoding="utf-8") as out:
            out.write(os.environ.get("OMP_NUM_THREADS", "unset") + "\n")
    log = os.environ.get("FAKE_REMBG_SESSION_LOG")
    if log:
        with open(log, "a", encoding="utf-8") as out:
            out.write(f"{os.getpid()} {model_name}\n")
    return FakeSession(model_name, kwargs)
