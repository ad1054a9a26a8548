# Reads, once per installed rembg, what the program needs to know of it
# before a photo is cut. Run as
#
#   <the interpreter of rembg's command> -B rembg_probe.py <model>...
#
# and answers with one JSON object on standard output (whatever rembg and
# the libraries under it print goes to standard error instead):
#
#   version        rembg's version, or null
#   keywords       the keywords `rembg i -m <model> <in> <out>` hands to
#                  new_session and remove, as rembg's command line (click)
#                  builds them; null when they cannot be read
#   whyNoKeywords  why not, in one line; absent when they were read
#   importFailed   when the library itself cannot be imported:
#                  {"lastLine": ..., "printed": ...}, the failure as rembg's
#                  traceback would end and what it printed, for the program
#                  to put in words as it does a photo's failure
#   models         for each model asked about: {"files": [...], "checked": b},
#                  the files rembg would load the model from, in the order it
#                  looks, and whether it fetches a file again when its content
#                  is wrong (an empty one, say); null when this rembg's way of
#                  keeping its models is not known here
#
# Importing the command line imports all of it (its web server's packages
# too): seconds and a few hundred MB, paid here once instead of in every
# worker.

import contextlib
import importlib
import io
import json
import os
import sys


def one_line(text):
    lines = [line.strip() for line in str(text).splitlines() if line.strip()]
    return lines[-1] if lines else ""


def reason_of(failure, printed=""):
    """Why a step failed, in one line: what it printed before sys.exit, or
    the exception's own text."""
    if isinstance(failure, SystemExit):
        return one_line(printed) or one_line(failure.code) or "rembg exited"
    text = one_line(failure)
    name = type(failure).__name__
    return f"{name}: {text}" if text else name


def imported_rembg():
    """Imports rembg's library; None when it can, else how it failed. What
    it prints is kept for the reason and shown on standard error."""

    class Tee(io.StringIO):
        def write(self, text):
            sys.__stderr__.write(text)
            return super().write(text)

    printed = Tee()
    try:
        with contextlib.redirect_stdout(printed):
            importlib.import_module("rembg")
    except BaseException as failure:  # SystemExit too: rembg exits when it lacks a backend
        return {"lastLine": reason_of(failure, printed.getvalue()), "printed": printed.getvalue()}
    return None


def plain(value, unset):
    # From click 8.3, an option without a default may read as click's UNSET
    # marker; its command function gets None.
    if unset is not None and value is unset:
        return None
    if isinstance(value, (list, tuple)):
        return [plain(item, unset) for item in value]
    return value


def command_keywords(model):
    """rembg i's keywords for `rembg i -m <model> <in> <out>`, built by
    click itself. The photo and the result are /dev/null: the input is opened
    for reading and the output lazily, so nothing is read or written."""
    import click.core
    from rembg.commands.i_command import i_command

    unset = getattr(click.core, "UNSET", None)
    context = i_command.make_context("i", ["-m", model, os.devnull, os.devnull])
    try:
        params = dict(context.params)
    finally:
        context.close()
    extras = params.pop("extras", None)
    for name in ("model", "input", "output"):
        params.pop(name, None)
    keywords = {name: plain(value, unset) for name, value in params.items()}
    # As rembg i does: -x adds JSON keywords (never given by this program).
    if isinstance(extras, str):
        try:
            keywords.update(json.loads(extras))
        except ValueError:
            pass
    return keywords


def session_class(model):
    from rembg.sessions import sessions_class

    for candidate in sessions_class:
        if candidate.name() == model:
            return candidate
    return None


def model_files(model):
    """Where rembg looks for `model`'s file, by its own folder rules."""
    found = session_class(model)
    if found is None:
        return None
    name = f"{found.name()}.onnx"
    if hasattr(found, "model_dir"):
        # <root>/models/<model>/<model>.onnx, then the old flat folder; any
        # file that is there is used as it is.
        files = [os.path.join(found.model_dir(), name)]
        if hasattr(found, "legacy_home"):
            files.append(os.path.join(found.legacy_home(), name))
        checked = not hasattr(found, "resolve_existing") and not found.checksum_disabled()
        return {"files": files, "checked": checked}
    if hasattr(found, "u2net_home"):
        # The flat folder: fetched again when its checksum fails, unless
        # checksums are off.
        disabled = os.getenv("MODEL_CHECKSUM_DISABLED") is not None
        return {"files": [os.path.join(found.u2net_home(), name)], "checked": not disabled}
    return None


def facts_of(models):
    facts = {"version": None, "keywords": None, "models": None}
    try:
        from importlib.metadata import version

        facts["version"] = version("rembg")
    except Exception:
        pass
    failed = imported_rembg()
    if failed is not None:
        facts["importFailed"] = failed
        facts["whyNoKeywords"] = "rembg cannot be imported: " + failed["lastLine"]
        return facts
    try:
        facts["keywords"] = command_keywords(models[0] if models else "u2net")
    except BaseException as failure:  # SystemExit too
        facts["whyNoKeywords"] = "rembg i's options cannot be read: " + reason_of(failure)
    try:
        files = {model: model_files(model) for model in models}
        if all(entry is not None for entry in files.values()):
            facts["models"] = files
    except BaseException:
        pass
    return facts


# Standard output is ours alone: what rembg prints, even from C, goes to
# standard error.
_answer = os.fdopen(os.dup(1), "wb")
os.dup2(2, 1)
_answer.write(json.dumps(facts_of(sys.argv[1:])).encode("utf-8") + b"\n")
_answer.flush()
