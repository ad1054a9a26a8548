# Cuts photos out with rembg's library, one after another, each model's
# session made once and then kept, for as long as the program keeps it. Run as
#
#   <the interpreter of rembg's command> -B rembg_worker.py <socket fd>
#
# Requests and answers travel over the socket whose number is the argument,
# never over standard output, where rembg and the libraries under it print.
# A message is a few fields, each ended by a NUL byte:
#   answer, once at the start: ready <version> | unusable <reason>
#   request:                   <photo> <work file> <model>
#   answer to each request:    done <resident bytes just after making the
#                                   model's session; 0 when it was made before>
#                            | failed <reason>

import contextlib
import importlib
import io
import os
import socket
import stat
import sys
import traceback

# rembg i's options that are not passed on to remove() as keywords.
NOT_KEYWORDS = ("model", "extras", "input", "output")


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


def reason_of(failure, printed):
    """The reason a step failed, in one line: what it printed before
    sys.exit, or the exception's own text."""
    if isinstance(failure, SystemExit):
        return one_line(printed) or one_line(failure.code) or "rembg exited"
    text = one_line(failure)
    name = type(failure).__name__
    return f"{name}: {text}" if text else name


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


def command_defaults():
    """The keywords `rembg i` passes to new_session and remove when none of
    its options is given, read from the installed command itself."""
    try:
        command = importlib.import_module("rembg.commands.i_command").i_command
        params = list(command.params)
    except Exception:
        return {}
    try:
        import click

        context = click.Context(command)
    except Exception:
        context = None
    defaults = {}
    extras = None
    for param in params:
        try:
            value = param.get_default(context) if context is not None else param.default
        except Exception:
            value = param.default
        if callable(value):
            value = value()
        if isinstance(value, list):
            value = tuple(value)
        if param.name == "extras":
            extras = value
        elif param.name not in NOT_KEYWORDS:
            defaults[param.name] = value
    if extras:
        try:
            import json

            defaults.update(json.loads(extras))
        except Exception:
            pass
    return defaults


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
        channel.write_fields("unusable", "rembg cannot be imported: " + reason_of(failure, printed[-1]))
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
    keywords = command_defaults()
    sessions = {}
    channel.write_fields("ready", library_version())

    while True:
        request = channel.read_fields(3)
        if request is None:
            return
        photo, work, model = (os.fsdecode(field) for field in request)
        printed = []
        baseline = 0
        try:
            with printed_into(printed):
                if known is not None and model not in known:
                    raise ValueError(f"rembg has no model named {model}")
                session = sessions.get(model)
                if session is None:
                    session = sessions[model] = new_session(model, **keywords)
                    baseline = resident_bytes()
                data = read_photo(photo)
                result = remove(data, session=session, **keywords)
                with open(work, "wb") as out:
                    out.write(result)
        except BaseException as failure:
            if isinstance(failure, KeyboardInterrupt):
                raise
            traceback.print_exc(file=sys.__stderr__)
            channel.write_fields("failed", reason_of(failure, printed[-1]))
            continue
        channel.write_fields("done", str(baseline))


main()
