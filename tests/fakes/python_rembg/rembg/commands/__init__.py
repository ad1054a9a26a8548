import os

if os.environ.get("FAKE_REMBG_NO_CLI"):
    raise ModuleNotFoundError("No module named 'click'", name="click")

from .i_command import i_command  # noqa: E402

command_functions = [i_command]
