from .i_command import i_command

command_functions = [i_command]
