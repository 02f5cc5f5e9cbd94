# SPDX-License-Identifier: MIT
# Orca as it is, but with its debug log written line by line: Orca opens the log with a block
# buffer, so a test would read what was said only a key or two later.
#
# It also runs beside any other Orca. Orca names itself "orca" and refuses to start while another
# process of that name runs for the user, so a second run beside the first (or beside the user's
# own Orca) would hear nothing. Each run has its own display, buses and home, so the runs cannot
# disturb each other otherwise: this one skips that check and takes a name of its own, so that it
# neither blocks nor is replaced by ("orca --replace") an Orca of the user.
import builtins
import ctypes
import sys
import types

NAME = b"orca-harness"  # at most 15 bytes: the kernel keeps no more
log = sys.argv[sys.argv.index("--debug-file") + 1]
_open = builtins.open


def open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    if file == log and "w" in mode:
        buffering = 1
    return _open(file, mode, buffering, *args, **kwargs)


def set_harness_name(_name):
    # Orca asks setproctitle for "orca" when that module is there, so this stands in for it.
    PR_SET_NAME = 15
    ctypes.CDLL("libc.so.6").prctl(PR_SET_NAME, ctypes.c_char_p(NAME), 0, 0, 0)


builtins.open = open_line_buffered
sys.modules["setproctitle"] = types.SimpleNamespace(setproctitle=set_harness_name)
orca = "/usr/bin/orca"
sys.argv[0] = orca
with _open(orca, encoding="utf-8") as source:
    code = compile(source.read(), orca, "exec")
launcher = {"__name__": "orca_launcher", "__file__": orca}
exec(code, launcher)
launcher["otherOrcas"] = lambda: []
sys.exit(launcher["main"]())
