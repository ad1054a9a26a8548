import json

import click

from ..bg import remove
from ..session_factory import new_session
from ..sessions import sessions_names


@click.command(name="i", help="for a file as input")
@click.option("-m", "--model", default="u2net", type=click.Choice(sessions_names), show_default=True)
@click.option("-a", "--alpha-matting", is_flag=True, default=False)
@click.option("-af", "--alpha-matting-foreground-threshold", default=240, type=int)
@click.option("-ab", "--alpha-matting-background-threshold", default=10, type=int)
@click.option("-ae", "--alpha-matting-erode-size", default=10, type=int)
@click.option("-om", "--only-mask", is_flag=True, default=False)
@click.option("-ppm", "--post-process-mask", is_flag=True, default=False)
@click.option("-bgc", "--bgcolor", default=(0, 0, 0, 0), type=(int, int, int, int), nargs=4)
@click.option("-x", "--extras", type=str)
@click.argument("input", default="-", type=click.File("rb"))
@click.argument("output", default="-", type=click.File("wb", lazy=True))
def i_command(model, extras, input, output, **kwargs):
    try:
        kwargs.update(json.loads(extras))
    except Exception:
        pass
    output.write(remove(input.read(), session=new_session(model, **kwargs), **kwargs))
