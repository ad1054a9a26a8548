import click

from .commands import command_functions


@click.group()
def _main():
    pass


for command in command_functions:
    _main.add_command(command)


def main():
    _main()
