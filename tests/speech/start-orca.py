#!/usr/bin/python3
# Starts Debian's Orca (/usr/bin/orca) for the screen-reader check, with two differences from the
# plain command: its debug log is written line by line, so the check sees each sentence as soon as
# Orca speaks it rather than when a buffer fills; and it neither stops nor defers to the other Orcas
# of this user (it keeps its own process name), as other checks may run beside it on their own
# displays and buses. Arguments are Orca's own.
import builtins
import sys

ORCA = "/usr/bin/orca"
log = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open


# The debug log opened line-buffered; every other file as asked.
def open_line_buffered(file, mode="r", buffering=-1, *args, **kwargs):
    return plain_open(file, mode, 1 if file == log else buffering, *args, **kwargs)


builtins.open = open_line_buffered
launcher = {"__name__": "orca_launcher", "__file__": ORCA}
with plain_open(ORCA) as source:
    exec(compile(source.read(), ORCA, "exec"), launcher)
launcher["otherOrcas"] = lambda: []
launcher["setProcessName"] = lambda name: False
sys.argv[0] = ORCA
sys.exit(launcher["main"]())
