#!/usr/bin/env python3
"""Prints the keys of a key script as xdotool key names, one per line."""
import re
import sys

NAMED = {"enter": "Return", "esc": "Escape", "backspace": "BackSpace", "tab": "Tab",
         "printscreen": "Print"}
CHARS = {".": "period", "-": "minus", " ": "space", ",": "comma", "$": "dollar",
         "<": "less", "/": "slash", "+": "plus"}


def key_names(script):
    for line in script.splitlines():
        if line.startswith("#"):
            continue
        ends_with_named = False
        i = 0
        while i < len(line):
            ends_with_named = False
            if line.startswith("<<", i):
                yield "less"
                i += 2
                continue
            if line[i] == "<":
                close = line.index(">", i)
                name = line[i + 1:close].lower()
                if re.fullmatch(r"f([1-9]|1[0-2])", name):
                    yield name.upper()
                else:
                    yield NAMED[name]
                ends_with_named = True
                i = close + 1
                continue
            c = line[i]
            yield c if c.isalnum() else CHARS[c]
            i += 1
        if not ends_with_named:
            yield "Return"


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as f:
        for name in key_names(f.read()):
            print(name)
