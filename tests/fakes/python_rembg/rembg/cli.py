import sys

try:
    from .commands import command_functions
except ImportError:
    print("The CLI dependencies are not installed.")
    print("Please install rembg with CLI support:")
    print()
    print('    pip install "rembg[cpu,cli]"  # for CPU')
    print()
    print("For more information, see: https://github.com/danielgatis/rembg#installation")
    sys.exit(1)

import click  # noqa: E402


@click.group()
def _main():
    pass


for command in command_functions:
    _main.add_command(command)


def main():
    _main()
