# Cuts photos out with rembg's library, one after another, the session of the
# model in use made once and then kept, for as long as the program keeps it.
# Run as
#
#   <the interpreter of rembg's command> -B rembg_worker.py <socket fd>
#
# Requests and answers travel over the socket whose number is the argument,
# never over standard output, where rembg and the libraries under it print.
# A message is a few fields, each ended by a NUL byte. The keywords are those
# `rembg i` hands to new_session and remove when none of its options is given,
# as rembg_probe.py read them from rembg's command line, so that a worker cuts
# exactly as `rembg i` does while importing only the library. They come with
# each request, so that the worker imports the library while the probe still
# reads them.
#   answer, once at the start:  ready <version> | unusable <reason>
#                             | failed <last line> <printed> (the import failed)
#   request:                   <photo> <work file> <model>
#                              <rembg i's keywords, a JSON object>
#   answer to each request:    done <resident bytes just after making the
#                                   model's session; 0 when it was made before>
#                            | failed <last line> <printed>
# A failure's last line is the one rembg's traceback would end with,
# "<type>: <text>"; what the library printed meanwhile comes with it, and the
# program puts both in words.
#
# A worker holds the session of one model at a time: a run uses one model,
# and each session of a large model takes another gigabyte or two.

import contextlib
import ctypes
import gc
import importlib
import io
import json
import os
import socket
import stat
import sys
import traceback

class Channel:
    def __init__(self, fd):
        self.socket = socket.socket(fileno=fd)
        self.buffered = b""

    def read_fields(self, count):
        fields = []
        while len(fields) < count:
            end = self.buffered.find(b"\0")
            if end < 0:
                more = self.socket.recv(65536)
                if not more:
                    return None
                self.buffered += more
                continue
            fields.append(self.buffered[:end])
            self.buffered = self.buffered[end + 1 :]
        return fields

    def write_fields(self, *fields):
        message = b"".join(field.encode("utf-8", "replace") + b"\0" for field in fields)
        self.socket.sendall(message)


def read_photo(path):
    """The photo's bytes. Opened without waiting (a FIFO would block the open)
    and looked at before reading: a device or a FIFO would be read without end."""
    with open(os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_CLOEXEC), "rb") as source:
        if not stat.S_ISREG(os.fstat(source.fileno()).st_mode):
            raise ValueError("the photo is not a regular file")
        return source.read()


def one_line(text):
    lines = [line.strip() for line in str(text).splitlines() if line.strip()]
    return lines[-1] if lines else ""


def type_name(failure):
    # As a traceback names it: PIL.UnidentifiedImageError, ValueError.
    kind = type(failure)
    module = kind.__module__
    if module in ("__main__", "builtins"):
        return kind.__qualname__
    return f"{module}.{kind.__qualname__}"


def last_line_of(failure, printed):
    """The line `rembg i` would end with had it failed so: what it printed
    before sys.exit, or the exception as its traceback's last line."""
    if isinstance(failure, SystemExit):
        return one_line(printed) or one_line(failure.code) or "rembg exited"
    text = one_line(failure)
    return f"{type_name(failure)}: {text}" if text else type_name(failure)


def give_back_memory():
    # What a dropped session held goes back to the system, not only to
    # malloc's free lists, so the worker's size tells what it holds.
    gc.collect()
    try:
        ctypes.CDLL("libc.so.6").malloc_trim(0)
    except (OSError, AttributeError):
        pass


@contextlib.contextmanager
def printed_into(sink):
    # What the library prints is kept as a possible reason, and also shown
    # on standard error, where the program keeps the worker's last lines.
    class Tee(io.StringIO):
        def write(self, text):
            sys.__stderr__.write(text)
            return super().write(text)

    tee = Tee()
    try:
        with contextlib.redirect_stdout(tee):
            yield tee
    finally:
        sink.append(tee.getvalue())


def keywords_of(text):
    """rembg i's keywords as handed in (JSON), with its lists as the tuples
    click makes of them (remove wants a tuple for bgcolor)."""
    keywords = json.loads(text)
    if not isinstance(keywords, dict):
        raise ValueError("not a JSON object")
    return {
        name: tuple(value) if isinstance(value, list) else value
        for name, value in keywords.items()
    }


def resident_bytes():
    try:
        with open("/proc/self/status", encoding="ascii") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) * 1024
    except (OSError, ValueError):
        pass
    return 1


def library_version():
    try:
        from importlib.metadata import version

        return version("rembg")
    except Exception:
        return "unknown"


def main():
    channel = Channel(int(sys.argv[1]))
    printed = []
    try:
        with printed_into(printed):
            rembg = importlib.import_module("rembg")
    except BaseException as failure:  # SystemExit too: rembg exits when it lacks a backend
        channel.write_fields("failed", last_line_of(failure, printed[-1]), printed[-1])
        return
    new_session = getattr(rembg, "new_session", None)
    remove = getattr(rembg, "remove", None)
    if new_session is None or remove is None:
        channel.write_fields("unusable", f"rembg {library_version()} has no new_session")
        return
    try:
        known = list(importlib.import_module("rembg.sessions").sessions_names)
    except Exception:
        known = None
    # The session in use and what it was made of: the model and the keywords
    # as handed in.
    made_of = None
    session = None
    channel.write_fields("ready", library_version())

    while True:
        request = channel.read_fields(4)
        if request is None:
            return
        photo, work, model = (os.fsdecode(field) for field in request[:3])
        printed = []
        baseline = 0
        try:
            with printed_into(printed):
                try:
                    keywords = keywords_of(request[3].decode("utf-8"))
                except ValueError as failure:
                    raise ValueError(f"rembg i's options were not handed over: {failure}")
                if known is not None and model not in known:
                    raise ValueError(f"rembg has no model named {model}")
                if (model, request[3]) != made_of:
                    session = made_of = None
                    give_back_memory()
                    session = new_session(model, **keywords)
                    made_of = (model, request[3])
                    baseline = resident_bytes()
                data = read_photo(photo)
                result = remove(data, session=session, **keywords)
                with open(work, "wb") as out:
                    out.write(result)
        except BaseException as failure:
            if isinstance(failure, KeyboardInterrupt):
                raise
            traceback.print_exc(file=sys.__stderr__)
            channel.write_fields("failed", last_line_of(failure, printed[-1]), printed[-1])
            continue
        channel.write_fields("done", str(baseline))


main()
