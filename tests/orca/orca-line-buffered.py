# SPDX-License-Identifier: MIT
# Orca as it is, but with its debug log written line by line: Orca opens the log with a block
# buffer, so a test would read what was said only a key or two later.
import builtins
import runpy
import sys

log = sys.argv[sys.argv.index("--debug-file") + 1]
_open = builtins.open


def open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


builtins.open = open_line_buffered
orca = "/usr/bin/orca"
sys.argv[0] = orca
runpy.run_path(orca, run_name="__main__")
